<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MyToolBar</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
</context>
</TS>
