<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Command</name>
    <message>
        <source>Channels per universe</source>
        <translation>每个空间地址的通道数</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>空间地址</translation>
    </message>
    <message>
        <source>Channel Begin From</source>
        <translation>起始通道</translation>
    </message>
    <message>
        <source>Channel End To</source>
        <translation>结束通道</translation>
    </message>
    <message>
        <source>Enter a whole number from %1 to %2.</source>
        <translation>请输入 %1 到 %2 之间的整数。</translation>
    </message>
    <message>
        <source>Only a whole number from %1 to %2 is allowed here.</source>
        <translation>此处只能输入 %1 到 %2 之间的整数。</translation>
    </message>
    <message>
        <source>%1 is outside the range from %2 to %3.</source>
        <translation>%1 超出了 %2 到 %3 的范围。</translation>
    </message>
    <message>
        <source>No pixels were drawn. %1: %2</source>
        <translation>未绘制任何像素。%1：%2</translation>
    </message>
    <message>
        <source>A pixel count is a whole number from 1 to %1; leave it empty for one pixel per cell.</source>
        <translation>像素数量须为 1 到 %1 之间的整数；留空则每个格子一个像素。</translation>
    </message>
    <message>
        <source>No pixels were drawn. %1</source>
        <translation>未绘制任何像素。%1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>PatchFile</name>
    <message>
        <source>The file cannot be read. It may be missing, a folder, or not readable for you.</source>
        <translation>无法读取文件。文件可能不存在、是文件夹，或您没有读取权限。</translation>
    </message>
    <message>
        <source>The patch file is of an older format version that this editor does not read.</source>
        <translation>该布线文件的格式版本较旧，本编辑器无法读取。</translation>
    </message>
    <message>
        <source>The patch file is truncated or damaged.</source>
        <translation>该布线文件不完整或已损坏。</translation>
    </message>
    <message>
        <source>A colour has the unknown kind %1.</source>
        <translation>某个颜色的类型 %1 无法识别。</translation>
    </message>
    <message>
        <source>A pixel lies at (%1, %2), beyond the %3 units a map reaches.</source>
        <translation>某个像素位于 (%1, %2)，超出了图层所能达到的 %3 个单位。</translation>
    </message>
    <message>
        <source>A pixel starts at channel %1; channels run from 0 to 511.</source>
        <translation>某个像素起始于通道 %1；通道范围为 0 到 511。</translation>
    </message>
    <message>
        <source>A pixel takes %1 channels; a pixel takes 1 to 512.</source>
        <translation>某个像素占用 %1 个通道；一个像素占用 1 到 512 个通道。</translation>
    </message>
    <message>
        <source>A universe holds %1 channels; a count cannot be negative.</source>
        <translation>某个空间地址包含 %1 个通道；数量不能为负。</translation>
    </message>
    <message>
        <source>The patch holds more than %1 pixels.</source>
        <translation>该布线包含超过 %1 个像素。</translation>
    </message>
    <message>
        <source>The next universe is %1, outside 0 to %2.</source>
        <translation>下一个空间地址为 %1，超出了 0 到 %2 的范围。</translation>
    </message>
    <message>
        <source>A universe has the unknown colour order %1.</source>
        <translation>某个空间地址的颜色顺序 %1 无法识别。</translation>
    </message>
    <message>
        <source>A colour order names universe %1 on map %2, which the file does not hold.</source>
        <translation>颜色顺序指向图层 %2 上的空间地址 %1，但文件中没有它。</translation>
    </message>
    <message>
        <source>A layer&apos;s name is longer than %1 characters.</source>
        <translation>某个图层的名称超过 %1 个字符。</translation>
    </message>
    <message>
        <source>A layer name belongs to map %1, which the file does not hold.</source>
        <translation>某个图层名称属于图层 %1，但文件中没有它。</translation>
    </message>
    <message>
        <source>A map has the z index %1; maps are stacked from %2 to %3.</source>
        <translation>某个图层的 Z 序号为 %1；图层的 Z 序号范围为 %2 到 %3。</translation>
    </message>
    <message>
        <source>Map %1 measures %2 by %3 units, beyond what a map can be.</source>
        <translation>图层 %1 的尺寸为 %2 × %3 个单位，超出了图层的最大尺寸。</translation>
    </message>
    <message>
        <source>The file is not a patch file.</source>
        <translation>该文件不是布线文件。</translation>
    </message>
    <message>
        <source>This is not a plain file (it is a folder, a pipe or a device).</source>
        <translation>这不是普通文件（而是文件夹、管道或设备）。</translation>
    </message>
    <message>
        <source>The file is larger than any patch the editor can hold.</source>
        <translation>该文件大于编辑器所能容纳的任何布线。</translation>
    </message>
    <message>
        <source>The file holds values the editor cannot use.</source>
        <translation>该文件包含编辑器无法使用的数值。</translation>
    </message>
    <message>
        <source>It has %1 bytes; a patch of %2 pixels takes at most %3.</source>
        <translation>它有 %1 字节；%2 个像素的布线最多占用 %3 字节。</translation>
    </message>
</context>
<context>
    <name>PixelExportFile</name>
    <message>
        <source>more than %1</source>
        <translation>超过 %1</translation>
    </message>
    <message>
        <source>The export would take %1, more than the %2 an export may take: its pixels span %3 × %4 cells on %5 layers. Nothing was written.</source>
        <translation>导出将占用 %1，超过了导出文件允许的 %2：其像素在 %5 个图层上跨越 %3 × %4 格。未写入任何内容。</translation>
    </message>
    <message>
        <source>The export would take %1, more than the %2 an export may take: its pixels span %3 × %4 cells on 1 layer. Nothing was written.</source>
        <translation>导出将占用 %1，超过了导出文件允许的 %2：其像素在 1 个图层上跨越 %3 × %4 格。未写入任何内容。</translation>
    </message>
    <message>
        <source>The export would take %1, but the disk has only %2 free. Nothing was written.</source>
        <translation>导出将占用 %1，但磁盘仅剩 %2 可用空间。未写入任何内容。</translation>
    </message>
    <message>
        <source>The export of %1 could not be written. %2</source>
        <translation>无法写入 %1 的导出文件。%2</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>The disk is full. Any earlier file of that name was left as it was.</source>
        <translation>磁盘已满。同名的原有文件保持原样。</translation>
    </message>
    <message>
        <source>The file cannot be written. The folder may be read-only or missing. Any earlier file of that name was left as it was.</source>
        <translation>无法写入文件。文件夹可能为只读或不存在。同名的原有文件保持原样。</translation>
    </message>
</context>
<context>
    <name>Autosave</name>
    <message>
        <source>Autosave is off: this system names no folder for the editor&apos;s data.</source>
        <translation>自动保存已关闭：系统没有为编辑器的数据指定文件夹。</translation>
    </message>
    <message>
        <source>Autosave is off: the folder %1 cannot be made.</source>
        <translation>自动保存已关闭：无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Autosave is off: the folder %1 cannot be written (it may be read-only or full). Unsaved changes are lost if the editor stops unexpectedly: save them yourself.</source>
        <translation>自动保存已关闭：无法写入文件夹 %1（可能为只读或已满）。如果编辑器意外退出，未保存的更改将会丢失：请自行保存。</translation>
    </message>
    <message>
        <source>Autosave is off: %1 editors are running already, each with an autosave of its own. Unsaved changes are lost if this editor stops unexpectedly.</source>
        <translation>自动保存已关闭：已有 %1 个编辑器在运行，各自使用自己的自动保存。如果本编辑器意外退出，未保存的更改将会丢失。</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>Change to English Version</source>
        <translation>Change to English Version</translation>
    </message>
    <message>
        <source>ZorPatch3D</source>
        <translation>ZorPatch3D</translation>
    </message>
    <message>
        <source>Version 2.2.1</source>
        <translation>版本 2.2.1</translation>
    </message>
    <message>
        <source>Switch the language to Chinese</source>
        <translation>将界面切换为中文</translation>
    </message>
    <message>
        <source>Switch the language to English</source>
        <translation>将界面切换为英文</translation>
    </message>
    <message>
        <source>This software is intended only for the ZorLight series of devices.</source>
        <translation>本软件仅适用于佐光系列设备。</translation>
    </message>
</context>
<context>
    <name>EToolBarButton</name>
    <message>
        <source></source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyToolBar</name>
    <message>
        <source>3-D</source>
        <translation>三维</translation>
    </message>
    <message>
        <source>Show the whole patch in three dimensions, every layer at its depth, lit by the output&apos;s pattern</source>
        <translation>以三维显示整个布线：每个图层在各自的深度，按输出图案点亮</translation>
    </message>
    <message>
        <source>Recent Patches</source>
        <translation>最近的布线</translation>
    </message>
    <message>
        <source>Open... (Ctrl+O)</source>
        <translation>打开... (Ctrl+O)</translation>
    </message>
    <message>
        <source>No recent patches</source>
        <translation>没有最近的布线</translation>
    </message>
    <message>
        <source>(missing)</source>
        <translation>（找不到）</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>%1 was moved, renamed or deleted, or its disk is not connected</source>
        <translation>%1 已被移动、重命名或删除，或其所在的磁盘未连接</translation>
    </message>
    <message>
        <source>Remove Missing Files</source>
        <translation>移除找不到的文件</translation>
    </message>
    <message>
        <source>Take the greyed patches, which are no longer there, off the list</source>
        <translation>从列表中移除已不存在的（灰色）布线</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>Forget every recent patch; the files stay as they are</source>
        <translation>忘记所有最近的布线；文件本身保持不变</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Zoom the focused layer, or all layers once fanned out, to fill the patch area (Ctrl+0)</source>
        <translation>缩放当前图层（展开后为全部图层）以充满布线区域 (Ctrl+0)</translation>
    </message>
    <message>
        <source>Look at the patch without editing it</source>
        <translation>查看布线，不作编辑</translation>
    </message>
    <message>
        <source>Draw, move and delete the pixels of a layer</source>
        <translation>绘制、移动和删除图层上的像素</translation>
    </message>
    <message>
        <source>Add, focus, fan out and delete the layers</source>
        <translation>添加、聚焦、展开和删除图层</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo the last edit (Ctrl+Z)</source>
        <translation>撤销上一步编辑 (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Redo the edit undone last (Ctrl+Shift+Z or Ctrl+Y)</source>
        <translation>重做刚撤销的编辑 (Ctrl+Shift+Z 或 Ctrl+Y)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Edit Pixel</source>
        <translation>编辑像素</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export Pixels</source>
        <translation>导出像素文件</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open Patch</source>
        <translation>打开布线文件</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save Patch</source>
        <translation>保存布线至文件</translation>
    </message>
    <message>
        <source>Z Axis</source>
        <translation>Z轴</translation>
    </message>
    <message>
        <source>List the universes of every map and check the addresses</source>
        <translation>列出每个图层的空间地址并检查地址</translation>
    </message>
    <message>
        <source>Show how the data runs through the pixels of every universe</source>
        <translation>显示每个空间地址的数据在像素点间的接线顺序</translation>
    </message>
    <message>
        <source>Universes</source>
        <translation>空间地址</translation>
    </message>
    <message>
        <source>Wiring</source>
        <translation>接线</translation>
    </message>
    <message>
        <source>Patch File (*.zorpatch)</source>
        <translation>布线文件 (*.zorpatch)</translation>
    </message>
    <message>
        <source>Pixels File (*.zorpixel)</source>
        <translation>像素文件 (*.zorpixel)</translation>
    </message>
    <message>
        <source>Start a new patch (Ctrl+N)</source>
        <translation>新建布线 (Ctrl+N)</translation>
    </message>
    <message>
        <source>Open a patch file (Ctrl+O)</source>
        <translation>打开布线文件 (Ctrl+O)</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <translation>保存 (Ctrl+S)</translation>
    </message>
    <message>
        <source>Save As... (Ctrl+Shift+S)</source>
        <translation>另存为... (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Export the pixel file, the address table, the wiring sheet, or the layout for QLC+ and xLights</source>
        <translation>导出像素文件、地址表、接线图，或供 QLC+ 和 xLights 使用的布局</translation>
    </message>
</context>
<context>
    <name>NewMapSize</name>
    <message>
        <source>Enter the width in cells, from 1 to 1000.</source>
        <translation>请输入宽度（格数，1 到 1000）。</translation>
    </message>
    <message>
        <source>Enter the height in cells, from 1 to 1000.</source>
        <translation>请输入高度（格数，1 到 1000）。</translation>
    </message>
    <message>
        <source>The width must be a whole number of cells.</source>
        <translation>宽度必须是整数格。</translation>
    </message>
    <message>
        <source>The height must be a whole number of cells.</source>
        <translation>高度必须是整数格。</translation>
    </message>
    <message>
        <source>The width must be from 1 to 1000 cells.</source>
        <translation>宽度必须在 1 到 1000 格之间。</translation>
    </message>
    <message>
        <source>The height must be from 1 to 1000 cells.</source>
        <translation>高度必须在 1 到 1000 格之间。</translation>
    </message>
</context>
<context>
    <name>NewPatchMapDialog</name>
    <message>
        <source>No further map fits: z indexes run from 0 to %1.</source>
        <translation>无法再添加图层：Z 序号范围为 0 到 %1。</translation>
    </message>
    <message>
        <source>Grid On:</source>
        <translation>开启网格:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度:</translation>
    </message>
    <message>
        <source>New Patch Map</source>
        <translation>新建布线</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度:</translation>
    </message>
    <message>
        <source>Z index:</source>
        <translation>Z 序号:</translation>
    </message>
    <message>
        <source>%1, the lowest free one</source>
        <translation>%1，最小的空闲序号</translation>
    </message>
    <message>
        <source>none free</source>
        <translation>无空闲序号</translation>
    </message>
    <message>
        <source>cells</source>
        <translation>格</translation>
    </message>
</context>
<context>
    <name>OutputPanel</name>
    <message>
        <source>All white</source>
        <translation>全白</translation>
    </message>
    <message>
        <source>Blackout</source>
        <translation>全黑</translation>
    </message>
    <message>
        <source>Chase</source>
        <translation>跑点</translation>
    </message>
    <message>
        <source>Chase speed</source>
        <translation>跑点速度</translation>
    </message>
    <message>
        <source>Connected to olad at %1: the lights show the pattern.</source>
        <translation>已连接 %1 上的 olad：灯具正在显示测试图案。</translation>
    </message>
    <message>
        <source>Connecting to olad at %1 ...</source>
        <translation>正在连接 %1 上的 olad ...</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Frames per second, 1 to 44 (the most a DMX line carries)</source>
        <translation>每秒帧数，1 到 44（一条 DMX 线路的上限）</translation>
    </message>
    <message>
        <source>Frames dropped because olad did not take them: %1</source>
        <translation>olad 未接收而丢弃的帧数：%1</translation>
    </message>
    <message>
        <source>Frames sent: %1</source>
        <translation>已发送帧数：%1</translation>
    </message>
    <message>
        <source>Light Output</source>
        <translation>灯光输出</translation>
    </message>
    <message>
        <source>Master dimmer %1 %</source>
        <translation>总亮度 %1 %</translation>
    </message>
    <message>
        <source>Output is off. Switch it on to send the pattern to olad at %1.</source>
        <translation>输出已关闭。打开后会把测试图案发送到 %1 上的 olad。</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>测试图案</translation>
    </message>
    <message>
        <source>Pixel under the pointer</source>
        <translation>指针下的像素</translation>
    </message>
    <message>
        <source>Pixels per second that the chase moves on</source>
        <translation>跑点每秒前进的像素数</translation>
    </message>
    <message>
        <source>Scales every channel the patterns send</source>
        <translation>按比例调整测试图案发送的每个通道</translation>
    </message>
    <message>
        <source>Send to the lights</source>
        <translation>发送到灯具</translation>
    </message>
    <message>
        <source>Sends the pattern to olad at the frame rate until switched off; switching off darkens the lights</source>
        <translation>按帧率把测试图案发送到 olad，直到关闭；关闭时灯具熄灭</translation>
    </message>
    <message>
        <source>The connection to olad at %1 was lost. The editor reconnects as soon as olad runs again.</source>
        <translation>与 %1 上的 olad 的连接已断开。olad 重新运行后，编辑器会自动重新连接。</translation>
    </message>
    <message>
        <source>The machine olad runs on; localhost for this one</source>
        <translation>运行 olad 的机器；本机为 localhost</translation>
    </message>
    <message>
        <source>Universe colours</source>
        <translation>域颜色</translation>
    </message>
    <message>
        <source>Universe colours: each pixel in its universe's colour. Chase: one pixel per universe at a time, in channel order. Pixel under the pointer: point at a pixel on a map to light its LED.</source>
        <translation>域颜色：每个像素显示其所在域的颜色。跑点：每个域按通道顺序每次点亮一个像素。指针下的像素：在图层上指向一个像素即可点亮对应的 LED。</translation>
    </message>
    <message>
        <source>Universe offset</source>
        <translation>域偏移</translation>
    </message>
    <message>
        <source>olad host</source>
        <translation>olad 主机</translation>
    </message>
    <message>
        <source>olad at %1 is not answering: it keeps the connection but takes no frames. The editor drops frames and reconnects until olad answers again.</source>
        <translation>%1 上的 olad 没有响应：连接仍在，但它不再接收帧。编辑器会丢弃帧并重新连接，直到 olad 恢复响应。</translation>
    </message>
    <message>
        <source>olad is not running at %1 (%2). Start it as an ordinary user, for example &quot;olad -l 3&quot; (see the README), and patch its universes to your outputs; the editor connects as soon as it runs.</source>
        <translation>%1 上的 olad 没有运行（%2）。请以普通用户身份启动它，例如 &quot;olad -l 3&quot;（见 README），并把它的域配接到输出；olad 一运行，编辑器就会自动连接。</translation>
    </message>
    <message>
        <source>olad port</source>
        <translation>olad 端口</translation>
    </message>
    <message>
        <source>olad's RPC port, 9010 unless olad was started with -r</source>
        <translation>olad 的 RPC 端口，除非 olad 用 -r 启动，否则为 9010</translation>
    </message>
    <message>
        <source>The patch&apos;s universe U goes to olad&apos;s universe U + offset; 1 suits olad and most controllers, which count from 1</source>
        <translation>布线中的域 U 发送到 olad 的域 U + 偏移；olad 和多数控制器从 1 开始计数，因此默认为 1</translation>
    </message>
</context>
<context>
    <name>DmxSender</name>
    <message>
        <source>the name server did not answer</source>
        <translation>DNS 服务器没有响应</translation>
    </message>
</context>
<context>
    <name>PatchMapMenu</name>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>撤销一步</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Draw Pixel</source>
        <translation>绘制像素</translation>
    </message>
    <message>
        <source>Move Pixel</source>
        <translation>移动像素</translation>
    </message>
    <message>
        <source>Re-address… (Ctrl+R)</source>
        <translation>重新编址…（Ctrl+R）</translation>
    </message>
    <message>
        <source>Reverse Wiring</source>
        <translation>反转接线</translation>
    </message>
    <message>
        <source>Copy (Ctrl+C)</source>
        <translation>复制（Ctrl+C）</translation>
    </message>
    <message>
        <source>Cut (Ctrl+X)</source>
        <translation>剪切（Ctrl+X）</translation>
    </message>
    <message>
        <source>Paste (Ctrl+V)</source>
        <translation>粘贴（Ctrl+V）</translation>
    </message>
</context>
<context>
    <name>SettingEditDeletePixel</name>
    <message>
        <source>Circle</source>
        <translation>圆形</translation>
    </message>
    <message>
        <source>How to select pixel to delete:</source>
        <translation>如何选择像素去删除:</translation>
    </message>
    <message>
        <source>Painted</source>
        <translation>画路径</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形框</translation>
    </message>
</context>
<context>
    <name>SettingEditDrawPixel</name>
    <message>
        <source>Auto addressing continues at U%1</source>
        <translation>自动地址从 U%1 继续</translation>
    </message>
    <message>
        <source>Auto addressing continues at U%1 on layer %2, at U%3 on other layers</source>
        <translation>自动地址在图层 %2 从 U%1 继续，在其他图层从 U%3 继续</translation>
    </message>
    <message>
        <source>Next universe:</source>
        <translation>下一个空间地址：</translation>
    </message>
    <message>
        <source>The universe the next automatic draw starts in (0 to 32767); a universe another layer uses is passed over. Enter applies it, Ctrl+Z takes it back.</source>
        <translation>下一次自动绘制起始的空间地址（0 到 32767）；其他图层已用的空间地址会被跳过。按 Enter 生效，Ctrl+Z 撤销。</translation>
    </message>
    <message>
        <source>Drawing units per cell:</source>
        <translation>每格图纸单位：</translation>
    </message>
    <message>
        <source>Pixel pitch (mm), for drawings with units:</source>
        <translation>像素间距（毫米，用于带单位的图纸）：</translation>
    </message>
    <message>
        <source>Assign the universe method:</source>
        <translation>空间地址赋值方法:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Channel Begin From:</source>
        <translation>通道开始于:</translation>
    </message>
    <message>
        <source>Channel End To:</source>
        <translation>通道结束于:</translation>
    </message>
    <message>
        <source>Channels per universe:</source>
        <translation>每个空间的通道数:</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圆形框</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>顺时针</translation>
    </message>
    <message>
        <source>Counterclockwise</source>
        <translation>逆时针</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF文件</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Painted</source>
        <translation>画路径</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>按路径</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形框</translation>
    </message>
    <message>
        <source>Select shape to draw pixel:</source>
        <translation>选择画像素的图形方法:</translation>
    </message>
    <message>
        <source>Select the draw direction:</source>
        <translation>选择绘制像素的方向:</translation>
    </message>
    <message>
        <source>Select the draw method:</source>
        <translation>选择绘制像素方法:</translation>
    </message>
    <message>
        <source>Snake Down-Up</source>
        <translation>蛇形下到上</translation>
    </message>
    <message>
        <source>Snake Left-Right</source>
        <translation>蛇形左到右</translation>
    </message>
    <message>
        <source>Snake Right-Left</source>
        <translation>蛇形右到左</translation>
    </message>
    <message>
        <source>Snake Up-Down</source>
        <translation>蛇形上到下</translation>
    </message>
    <message>
        <source>Unify Down-Up</source>
        <translation>统一从下到上</translation>
    </message>
    <message>
        <source>Unify Left-Right</source>
        <translation>统一从左到右</translation>
    </message>
    <message>
        <source>Unify Right-Left</source>
        <translation>统一从右到左</translation>
    </message>
    <message>
        <source>Unify Up-Down</source>
        <translation>统一从上到下</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>空间地址</translation>
    </message>
    <message>
        <source>A scale is a number above 0; until one is typed, the drawing is placed at 1 unit per cell or a 50 mm pitch.</source>
        <translation>比例须为大于 0 的数字；在输入之前，图纸按每格 1 个单位或 50 毫米间距放置。</translation>
    </message>
    <message>
        <source>For a drawing in millimetres, inches, metres or another declared unit: the distance between pixels, in millimetres</source>
        <translation>用于以毫米、英寸、米或其他声明单位绘制的图纸：像素之间的距离，单位为毫米</translation>
    </message>
    <message>
        <source>For a drawing that declares no units: how many of its units make one grid cell</source>
        <translation>用于未声明单位的图纸：多少个图纸单位构成一格</translation>
    </message>
    <message>
        <source>Pixel count:</source>
        <translation>像素数量：</translation>
    </message>
    <message>
        <source>per cell</source>
        <translation>每格一个</translation>
    </message>
    <message>
        <source>Exactly this many pixels, evenly spaced along the circle or line, each in a cell of its own; leave it empty for one pixel per cell along the outline</source>
        <translation>沿圆或直线均匀分布的精确像素数量，每个像素各占一格；留空则沿轮廓每格一个像素</translation>
    </message>
    <message>
        <source>Pixel type of new pixels:</source>
        <translation>新像素的类型：</translation>
    </message>
    <message>
        <source>xLights</source>
        <translation>xLights</translation>
    </message>
    <message>
        <source>Place an xLights model (.xmodel): a click picks the file, Enter makes its nodes pixels, node 1 first</source>
        <translation>放置 xLights 模型 (.xmodel)：单击选择文件，Enter 将其节点变为像素，从节点 1 开始</translation>
    </message>
</context>
<context>
    <name>SettingEditMovePixel</name>
    <message>
        <source>Circle</source>
        <translation>圆形框</translation>
    </message>
    <message>
        <source>How to select pixel to move:</source>
        <translation>选择移动像素的方法:</translation>
    </message>
    <message>
        <source>Painted</source>
        <translation>画路径</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形框</translation>
    </message>
    <message>
        <source>Re-address…</source>
        <translation>重新编址…</translation>
    </message>
    <message>
        <source>Give the selected pixels a start universe and channel, an order and a pixel type (Ctrl+R)</source>
        <translation>为所选像素指定起始空间地址和通道、顺序及像素类型（Ctrl+R）</translation>
    </message>
    <message>
        <source>Reverse Wiring</source>
        <translation>反转接线</translation>
    </message>
    <message>
        <source>Number the selected pixels from the other end, on the channels they have</source>
        <translation>在所选像素现有的通道上，从另一端开始编号</translation>
    </message>
</context>
<context>
    <name>SettingZAxis</name>
    <message>
        <source>Fan out all layers, each a step behind the one in front</source>
        <translation>展开全部图层，逐层错开</translation>
    </message>
    <message>
        <source>Add a layer</source>
        <translation>添加图层</translation>
    </message>
    <message>
        <source>Add a layer behind this one, of the same size</source>
        <translation>在此图层后添加一个同样大小的图层</translation>
    </message>
    <message>
        <source>Delete this layer and its pixels</source>
        <translation>删除此图层及其像素</translation>
    </message>
    <message>
        <source>Delete Patch Map</source>
        <translation>删除图层</translation>
    </message>
    <message>
        <source>Delete patch map %1 and all its pixels?</source>
        <translation>删除图层 %1 及其全部像素点？</translation>
    </message>
    <message>
        <source>Double-click to rename the layer; left empty, it is called &quot;Layer %1&quot;</source>
        <translation>双击可重命名图层；留空则名为“图层 %1”</translation>
    </message>
    <message>
        <source>Hide this layer; its pixels are still output and exported</source>
        <translation>隐藏此图层；其像素仍会输出和导出</translation>
    </message>
    <message>
        <source>Lock this layer: its pixels take no edits</source>
        <translation>锁定此图层：其像素不可编辑</translation>
    </message>
    <message>
        <source>Show this layer again</source>
        <translation>重新显示此图层</translation>
    </message>
    <message>
        <source>Unlock this layer to edit its pixels again</source>
        <translation>解锁此图层以重新编辑其像素</translation>
    </message>
    <message>
        <source>Duplicate the layer in focus with its pixels, addressed the draw page's way (Ctrl+D)</source>
        <translation>复制当前图层及其像素，按绘制页的方式分配地址（Ctrl+D）</translation>
    </message>
</context>
<context>
    <name>ToolBarCommand</name>
    <message>
        <source>Draw new pixels with the shape chosen on the side panel</source>
        <translation>用侧边面板选定的形状绘制新像素</translation>
    </message>
    <message>
        <source>Select pixels and carry them to other cells</source>
        <translation>选中像素并将其移到其他格子</translation>
    </message>
    <message>
        <source>Select pixels and delete them</source>
        <translation>选中像素并将其删除</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除像素</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>绘制像素</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动像素</translation>
    </message>
</context>
<context>
    <name>UniversePanel</name>
    <message>
        <source>Address checks: %1</source>
        <translation>地址检查：%1</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>剩余</translation>
    </message>
    <message>
        <source>%1, U%2: channels past the capacity</source>
        <translation>%1，U%2：通道超出容量</translation>
    </message>
    <message>
        <source>%1, U%2: gap in the channels</source>
        <translation>%1，U%2：通道不连续</translation>
    </message>
    <message>
        <source>%1: pixels stacked on one cell</source>
        <translation>%1：同一格上有多个像素点</translation>
    </message>
    <message>
        <source>No pixels yet</source>
        <translation>还没有像素点</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>像素点</translation>
    </message>
    <message>
        <source>U%1: same channels on %2 maps</source>
        <translation>U%1：%2 个图层使用相同通道</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>空间地址</translation>
    </message>
    <message>
        <source>Universes</source>
        <translation>空间地址</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1，%2，%3</translation>
    </message>
    <message>
        <source>1 pixel</source>
        <translation>1 个像素点</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 个像素点</translation>
    </message>
    <message>
        <source>1 universe</source>
        <translation>1 个空间地址</translation>
    </message>
    <message>
        <source>%1 universes</source>
        <translation>%1 个空间地址</translation>
    </message>
    <message>
        <source>1 map</source>
        <translation>1 个图层</translation>
    </message>
    <message>
        <source>%1 maps</source>
        <translation>%1 个图层</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>图层</translation>
    </message>
</context>
<context>
    <name>DxfDrawing</name>
    <message>
        <source>The file %1 cannot be read as a DXF drawing.</source>
        <translation>文件 %1 无法作为 DXF 图纸读取。</translation>
    </message>
    <message>
        <source>The drawing %1 holds no line, polyline, circle, arc, ellipse or spline.</source>
        <translation>图纸 %1 中没有直线、多段线、圆、圆弧、椭圆或样条曲线。</translation>
    </message>
    <message>
        <source>its inserts expand to %1 copies of blocks, more than %2</source>
        <translation>其插入展开为 %1 个块副本，超过 %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2 处）</translation>
    </message>
    <message>
        <source>%1 with a value that is not a number</source>
        <translation>含非数值的%1</translation>
    </message>
    <message>
        <source>%1 with an angle beyond ±%2°</source>
        <translation>角度超出 ±%2° 的%1</translation>
    </message>
    <message>
        <source>%1 with coordinates beyond ±%2</source>
        <translation>坐标超出 ±%2 的%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Reading the drawing %1 was cancelled.</source>
        <translation>已取消读取图纸 %1。</translation>
    </message>
    <message>
        <source>The drawing %1 is not placed: %2. A drawing for pixels stays far below that; leave out what the pixels do not need, or split the drawing.</source>
        <translation>图纸 %1 未放置：%2。用于布置像素的图纸远达不到这一限度；请删去像素用不到的内容，或拆分图纸。</translation>
    </message>
    <message>
        <source>The drawing %1 places nothing. Left out: %2.</source>
        <translation>图纸 %1 没有可放置的内容。已略去：%2。</translation>
    </message>
    <message>
        <source>a spline has degree %1, more than %2</source>
        <translation>某条样条曲线的阶数为 %1，超过 %2</translation>
    </message>
    <message>
        <source>a spline has more than %1 points</source>
        <translation>某条样条曲线的点数超过 %1</translation>
    </message>
    <message>
        <source>an insert of block &quot;%1&quot; repeats it %2 times, more than %3</source>
        <translation>块“%1”的一个插入将其重复 %2 次，超过 %3 次</translation>
    </message>
    <message>
        <source>arc</source>
        <translation>圆弧</translation>
    </message>
    <message>
        <source>arc of zero radius</source>
        <translation>半径为零的圆弧</translation>
    </message>
    <message>
        <source>block &quot;%1&quot;, which inserts itself</source>
        <translation>插入自身的块“%1”</translation>
    </message>
    <message>
        <source>circle</source>
        <translation>圆</translation>
    </message>
    <message>
        <source>circle of zero radius</source>
        <translation>半径为零的圆</translation>
    </message>
    <message>
        <source>ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>ellipse of zero size</source>
        <translation>尺寸为零的椭圆</translation>
    </message>
    <message>
        <source>insert of block &quot;%1&quot; with a value that is not a number</source>
        <translation>含非数值的块“%1”插入</translation>
    </message>
    <message>
        <source>insert of block &quot;%1&quot; with an angle beyond ±%2°</source>
        <translation>角度超出 ±%2° 的块“%1”插入</translation>
    </message>
    <message>
        <source>insert of block &quot;%1&quot; with coordinates beyond ±%2</source>
        <translation>坐标超出 ±%2 的块“%1”插入</translation>
    </message>
    <message>
        <source>insert of the undefined block &quot;%1&quot;</source>
        <translation>对未定义块“%1”的插入</translation>
    </message>
    <message>
        <source>it holds more than %1 lines, arcs, circles, ellipses, polylines, splines and inserts</source>
        <translation>其中的直线、圆弧、圆、椭圆、多段线、样条曲线和插入共超过 %1 个</translation>
    </message>
    <message>
        <source>it holds more than %1 path points</source>
        <translation>其中的路径点超过 %1 个</translation>
    </message>
    <message>
        <source>its blocks nest more than %1 deep</source>
        <translation>其中的块嵌套超过 %1 层</translation>
    </message>
    <message>
        <source>its inserts expand to %1 outlines, more than %2</source>
        <translation>其中的插入展开为 %1 个轮廓，超过 %2 个</translation>
    </message>
    <message>
        <source>its inserts expand to %1 path points, more than %2</source>
        <translation>其中的插入展开为 %1 个路径点，超过 %2 个</translation>
    </message>
    <message>
        <source>line</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>line of zero length</source>
        <translation>长度为零的直线</translation>
    </message>
    <message>
        <source>one of its entities declares more than %1 points</source>
        <translation>其中某个图元声明的点数超过 %1</translation>
    </message>
    <message>
        <source>polyline</source>
        <translation>多段线</translation>
    </message>
    <message>
        <source>polyline of zero length</source>
        <translation>长度为零的多段线</translation>
    </message>
    <message>
        <source>spline</source>
        <translation>样条曲线</translation>
    </message>
    <message>
        <source>spline of zero length</source>
        <translation>长度为零的样条曲线</translation>
    </message>
    <message>
        <source>the file is %1 MB, more than the %2 MB this editor reads</source>
        <translation>文件大小为 %1 MB，超过本编辑器可读取的 %2 MB</translation>
    </message>
</context>
<context>
    <name>AddressTable</name>
    <message>
        <source>The address table cannot be saved to %1: %2</source>
        <translation>地址表无法保存到 %1：%2</translation>
    </message>
</context>
<context>
    <name>WiringSheet</name>
    <message>
        <source>Wiring sheet: %1, %2 (Z %3)</source>
        <translation>接线图：%1，%2（Z %3）</translation>
    </message>
    <message>
        <source>%1 pixels on this map</source>
        <translation>本图层共 %1 个像素</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>Universes</source>
        <translation>空间地址</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>U%1: %2 pixels, C%3-C%4</source>
        <translation>U%1：%2 个像素，C%3-C%4</translation>
    </message>
    <message>
        <source>Wiring sheet: %1</source>
        <translation>接线图：%1</translation>
    </message>
    <message>
        <source>The wiring sheet cannot be saved to %1: %2</source>
        <translation>接线图无法保存到 %1：%2</translation>
    </message>
    <message>
        <source>Grid lines every %1 cells</source>
        <translation>每 %1 格一条网格线</translation>
    </message>
    <message>
        <source>Grid lines every cell</source>
        <translation>每格一条网格线</translation>
    </message>
    <message>
        <source>1 pixel on this map</source>
        <translation>本图层共 1 个像素</translation>
    </message>
    <message>
        <source>U%1: 1 pixel, C%2-C%3</source>
        <translation>U%1：1 个像素，C%2-C%3</translation>
    </message>
    <message>
        <source>single colour</source>
        <translation>单色</translation>
    </message>
    <message>
        <source>U%1: 1 pixel, C%2-C%3, %4</source>
        <translation>U%1：1 个像素，C%2-C%3 通道，%4</translation>
    </message>
    <message>
        <source>U%1: %2 pixels, C%3-C%4, %5</source>
        <translation>U%1：%2 个像素，C%3-C%4 通道，%5</translation>
    </message>
</context>
<context>
    <name>PaperworkExport</name>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>Printing needs the editor&apos;s own window.</source>
        <translation>打印需要在编辑器窗口中进行。</translation>
    </message>
    <message>
        <source>Print Wiring Sheet</source>
        <translation>打印接线图</translation>
    </message>
    <message>
        <source>The wiring sheet could not be printed.</source>
        <translation>接线图无法打印。</translation>
    </message>
    <message>
        <source>Exported %1 pixels to %2</source>
        <translation>已导出 %1 个像素到 %2</translation>
    </message>
    <message>
        <source>Exported the wiring sheet to %1</source>
        <translation>已导出接线图到 %1</translation>
    </message>
    <message>
        <source>Printed the wiring sheet of %1</source>
        <translation>已打印 %1 的接线图</translation>
    </message>
    <message>
        <source>Exported 1 pixel to %1</source>
        <translation>已导出 1 个像素到 %1</translation>
    </message>
    <message>
        <source>The patch has no pixels to put in an address table.</source>
        <translation>布线中没有可放入地址表的像素。</translation>
    </message>
    <message>
        <source>The patch has no pixels to put on a wiring sheet.</source>
        <translation>布线中没有可放到接线图上的像素。</translation>
    </message>
    <message>
        <source>The patch has no pixels to hand to QLC+ or xLights.</source>
        <translation>布线中没有可交给 QLC+ 或 xLights 的像素。</translation>
    </message>
    <message>
        <source>Exported 1 fixture to the QLC+ workspace %1</source>
        <translation>已将 1 个灯具导出到 QLC+ 工作区 %1</translation>
    </message>
    <message>
        <source>Exported %1 fixtures to the QLC+ workspace %2</source>
        <translation>已将 %1 个灯具导出到 QLC+ 工作区 %2</translation>
    </message>
    <message>
        <source>Exported 1 xLights model to %1</source>
        <translation>已将 1 个 xLights 模型导出到 %1</translation>
    </message>
    <message>
        <source>Exported %1 xLights models to %2</source>
        <translation>已将 %1 个 xLights 模型导出到 %2</translation>
    </message>
</context>
<context>
    <name>DxfImportDialogs</name>
    <message>
        <source>Place DXF Drawing</source>
        <translation>放置 DXF 图纸</translation>
    </message>
    <message>
        <source>DXF Drawing (*.dxf *.DXF)</source>
        <translation>DXF 图纸 (*.dxf *.DXF)</translation>
    </message>
    <message>
        <source>DXF Drawing</source>
        <translation>DXF 图纸</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reading the drawing…</source>
        <translation>正在读取图纸…</translation>
    </message>
    <message>
        <source>Stop reading the drawing (Esc)</source>
        <translation>停止读取图纸 (Esc)</translation>
    </message>
    <message>
        <source>Place xLights Model</source>
        <translation>放置 xLights 模型</translation>
    </message>
    <message>
        <source>xLights Model</source>
        <translation>xLights 模型</translation>
    </message>
    <message>
        <source>xLights Model (*.xmodel)</source>
        <translation>xLights 模型 (*.xmodel)</translation>
    </message>
</context>
<context>
    <name>ExportMenu</name>
    <message>
        <source>Pixel File...</source>
        <translation>像素文件...</translation>
    </message>
    <message>
        <source>Address Table (CSV, JSON)...</source>
        <translation>地址表 (CSV, JSON)...</translation>
    </message>
    <message>
        <source>Wiring Sheet, A4 (PDF, SVG)...</source>
        <translation>接线图，A4 (PDF, SVG)...</translation>
    </message>
    <message>
        <source>Wiring Sheet, Letter (PDF, SVG)...</source>
        <translation>接线图，Letter (PDF, SVG)...</translation>
    </message>
    <message>
        <source>Print Wiring Sheet...</source>
        <translation>打印接线图...</translation>
    </message>
    <message>
        <source>Export Address Table</source>
        <translation>导出地址表</translation>
    </message>
    <message>
        <source>CSV Table (*.csv)</source>
        <translation>CSV 表格 (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Export Wiring Sheet</source>
        <translation>导出接线图</translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation>PDF 文档 (*.pdf)</translation>
    </message>
    <message>
        <source>SVG Picture (*.svg)</source>
        <translation>SVG 图片 (*.svg)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>QLC+ Workspace (.qxw)...</source>
        <translation>QLC+ 工作区 (.qxw)...</translation>
    </message>
    <message>
        <source>xLights Models (.xmodel)...</source>
        <translation>xLights 模型 (.xmodel)...</translation>
    </message>
    <message>
        <source>Export QLC+ Workspace</source>
        <translation>导出 QLC+ 工作区</translation>
    </message>
    <message>
        <source>QLC+ Workspace (*.qxw)</source>
        <translation>QLC+ 工作区 (*.qxw)</translation>
    </message>
    <message>
        <source>Export xLights Models into Folder</source>
        <translation>将 xLights 模型导出到文件夹</translation>
    </message>
</context>
<context>
    <name>OperateShapeDxf</name>
    <message>
        <source>At this scale the drawing is %1 by %2 cells, larger than the map (%3 by %4 cells). Change the scale on the draw page.</source>
        <translation>按此比例，图纸为 %1 × %2 格，大于图层（%3 × %4 格）。请在绘制页面修改比例。</translation>
    </message>
    <message>
        <source>Parts of the drawing %1 cannot be placed and are left out: %2.</source>
        <translation>图纸 %1 的部分内容无法放置，已略去：%2。</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Unsaved Changes</source>
        <translation>未保存的更改</translation>
    </message>
    <message>
        <source>The patch &quot;%1&quot; has changes that are not saved. Save them first?</source>
        <translation>布线文件“%1”有未保存的更改。是否先保存？</translation>
    </message>
    <message>
        <source>Recover Unsaved Patch</source>
        <translation>恢复未保存的布线</translation>
    </message>
    <message>
        <source>The editor did not close properly last time. Recover the patch it saved automatically?</source>
        <translation>编辑器上次未正常关闭。是否恢复自动保存的布线？</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
</context>
<context>
    <name>CenterData</name>
    <message>
        <source>The file is no longer there: it was moved, renamed or deleted, or its disk is not connected. &quot;Remove Missing Files&quot; in the Open button's menu takes it off the list.</source>
        <translation>文件已不在原处：已被移动、重命名或删除，或其所在的磁盘未连接。“打开”按钮菜单中的“移除找不到的文件”可将其从列表中移除。</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>%1

%2</source>
        <translation>%1

%2</translation>
    </message>
    <message>
        <source>Recovery Failed</source>
        <translation>恢复失败</translation>
    </message>
    <message>
        <source>The autosaved patch cannot be read.</source>
        <translation>无法读取自动保存的布线。</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Autosave Off</source>
        <translation>自动保存已关闭</translation>
    </message>
    <message>
        <source>Autosave Failed</source>
        <translation>自动保存失败</translation>
    </message>
    <message>
        <source>The disk is full. The unsaved changes could not be saved automatically to %1; the last autosave was left as it was. Save the patch on another disk, or free some space.</source>
        <translation>磁盘已满。未保存的更改无法自动保存到 %1；上一次的自动保存保持原样。请将布线保存到其他磁盘，或释放一些空间。</translation>
    </message>
    <message>
        <source>The unsaved changes could not be saved automatically: %1 cannot be written. They are lost if the editor stops unexpectedly: save them yourself.</source>
        <translation>未保存的更改无法自动保存：无法写入 %1。如果编辑器意外退出，这些更改将会丢失：请自行保存。</translation>
    </message>
    <message>
        <source>The disk is full. The file was left as it was.</source>
        <translation>磁盘已满。文件保持原样。</translation>
    </message>
    <message>
        <source>The file cannot be written. The folder may be read-only or missing. The file was left as it was.</source>
        <translation>无法写入文件。文件夹可能为只读或不存在。文件保持原样。</translation>
    </message>
    <message>
        <source>%1 - %2: %3</source>
        <translation>%1 - %2：%3</translation>
    </message>
    <message>
        <source>New patch</source>
        <translation>新建布线</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>已打开 %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>Exported %1 pixels to %2</source>
        <translation>已导出 %1 个像素到 %2</translation>
    </message>
    <message>
        <source>Export Failed - %1</source>
        <translation>导出失败 - %1</translation>
    </message>
    <message>
        <source>Exported 1 pixel to %1</source>
        <translation>已导出 1 个像素到 %1</translation>
    </message>
    <message>
        <source>The patch has no pixels to export.</source>
        <translation>布线中没有可导出的像素。</translation>
    </message>
    <message>
        <source>Nothing to Export</source>
        <translation>没有可导出的内容</translation>
    </message>
    <message>
        <source>Only patch files (.zorpatch) open when dropped on the window.</source>
        <translation>拖放到窗口上时只能打开布线文件 (.zorpatch)。</translation>
    </message>
</context>
<context>
    <name>PatchSteps</name>
    <message>
        <source>Draw Pixels</source>
        <translation>绘制像素</translation>
    </message>
    <message>
        <source>Delete Pixels</source>
        <translation>删除像素</translation>
    </message>
    <message>
        <source>Move Pixels</source>
        <translation>移动像素</translation>
    </message>
    <message>
        <source>Set Next Universe</source>
        <translation>设置下一个空间地址</translation>
    </message>
    <message>
        <source>Add Patch Map</source>
        <translation>添加图层</translation>
    </message>
    <message>
        <source>Remove Patch Map</source>
        <translation>删除图层</translation>
    </message>
    <message>
        <source>Array Pixels</source>
        <translation>阵列像素</translation>
    </message>
    <message>
        <source>Cut Pixels</source>
        <translation>剪切像素</translation>
    </message>
    <message>
        <source>Duplicate Layer</source>
        <translation>复制图层</translation>
    </message>
    <message>
        <source>Mirror Pixels</source>
        <translation>镜像像素</translation>
    </message>
    <message>
        <source>Paste Pixels</source>
        <translation>粘贴像素</translation>
    </message>
    <message>
        <source>Rotate Pixels</source>
        <translation>旋转像素</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DefaultMessageDialog</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>Every recent patch is there: none was removed</source>
        <translation>所有最近的布线都在，未移除任何一项</translation>
    </message>
    <message>
        <source>Removed 1 missing file from the recent patches</source>
        <translation>已从最近的布线中移除 1 个找不到的文件</translation>
    </message>
    <message>
        <source>Removed %1 missing files from the recent patches</source>
        <translation>已从最近的布线中移除 %1 个找不到的文件</translation>
    </message>
    <message>
        <source>Cleared the list of recent patches</source>
        <translation>已清空最近的布线列表</translation>
    </message>
</context>
<context>
    <name>StatusLineModel</name>
    <message>
        <source>%1 pixels · %2 selected</source>
        <translation>%1 个像素 · 已选 %2 个</translation>
    </message>
    <message>
        <source>1 pixel</source>
        <translation>1 个像素</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 个像素</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>图层 %1</translation>
    </message>
    <message>
        <source>No layer</source>
        <translation>无图层</translation>
    </message>
    <message>
        <source>Column %1, row %2 · pixel %3 %4</source>
        <translation>第 %1 列，第 %2 行 · 像素 %3 %4</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>第 %1 列，第 %2 行</translation>
    </message>
    <message>
        <source>%1 × %2 cells</source>
        <translation>%1 × %2 格</translation>
    </message>
    <message>
        <source>%1, 1 pixel</source>
        <translation>%1，1 个像素</translation>
    </message>
    <message>
        <source>%1, %2 pixels</source>
        <translation>%1，%2 个像素</translation>
    </message>
    <message>
        <source>Add a layer on the Z Axis page to work on</source>
        <translation>请先在 Z轴 页面添加图层</translation>
    </message>
    <message>
        <source>Click to start an outline around the pixels to move</source>
        <translation>单击开始圈选要移动的像素</translation>
    </message>
    <message>
        <source>Click to start an outline around the pixels to delete</source>
        <translation>单击开始圈选要删除的像素</translation>
    </message>
    <message>
        <source>Click to place a corner of the circle's frame</source>
        <translation>单击放置圆形外框的一角</translation>
    </message>
    <message>
        <source>Click to place the start of the line</source>
        <translation>单击放置直线的起点</translation>
    </message>
    <message>
        <source>Click to place the first corner of the polygon</source>
        <translation>单击放置多边形的第一个角</translation>
    </message>
    <message>
        <source>Click to start the stroke</source>
        <translation>单击开始手绘</translation>
    </message>
    <message>
        <source>Click on the layer to choose a DXF drawing</source>
        <translation>单击图层以选择 DXF 图纸</translation>
    </message>
    <message>
        <source>Click to place the first corner</source>
        <translation>单击放置第一个角</translation>
    </message>
    <message>
        <source>Click to place the opposite corner · Esc gives up</source>
        <translation>单击放置对角 · Esc 放弃</translation>
    </message>
    <message>
        <source>Click to place the end of the line · Esc gives up</source>
        <translation>单击放置直线的终点 · Esc 放弃</translation>
    </message>
    <message>
        <source>Click to add a corner · Enter or double-click finishes · Backspace takes back a corner · Esc gives up</source>
        <translation>单击添加角点 · Enter 或双击完成 · Backspace 撤回一个角点 · Esc 放弃</translation>
    </message>
    <message>
        <source>Enter or double-click finishes the stroke · Esc gives up</source>
        <translation>Enter 或双击完成手绘 · Esc 放弃</translation>
    </message>
    <message>
        <source>Click to place the second corner · Esc gives up</source>
        <translation>单击放置第二个角 · Esc 放弃</translation>
    </message>
    <message>
        <source>Click to close the stroke · Esc gives up</source>
        <translation>单击闭合手绘线 · Esc 放弃</translation>
    </message>
    <message>
        <source>Click to close the polygon · Esc gives up</source>
        <translation>单击闭合多边形 · Esc 放弃</translation>
    </message>
    <message>
        <source>Choose the drawing in the file dialog</source>
        <translation>请在文件对话框中选择图纸</translation>
    </message>
    <message>
        <source>Click moves the drawing · Enter places the drawing · Esc gives up</source>
        <translation>单击移动图纸 · Enter 放置图纸 · Esc 放弃</translation>
    </message>
    <message>
        <source>Delete removes the selected pixels · Esc drops the selection</source>
        <translation>Delete 删除选中的像素 · Esc 取消选择</translation>
    </message>
    <message>
        <source>Click to pick the selected pixels up · Esc drops the selection</source>
        <translation>单击拿起选中的像素 · Esc 取消选择</translation>
    </message>
    <message>
        <source>Click to put the pixels down · Backspace puts them back · Esc gives up the move</source>
        <translation>单击放下像素 · Backspace 放回原处 · Esc 放弃移动</translation>
    </message>
    <message>
        <source>The outlined cells hold other pixels: move on to put down · Esc gives up the move</source>
        <translation>框出的格子已有其他像素：请移到别处再放下 · Esc 放弃移动</translation>
    </message>
    <message>
        <source>Reading the drawing · Esc stops the reading</source>
        <translation>正在读取图纸 · Esc 停止读取</translation>
    </message>
    <message>
        <source>%1 (locked)</source>
        <translation>%1（已锁定）</translation>
    </message>
    <message>
        <source>Click on the layer to choose an xLights model</source>
        <translation>单击图层以选择 xLights 模型</translation>
    </message>
    <message>
        <source>Choose the model in the file dialog</source>
        <translation>请在文件对话框中选择模型</translation>
    </message>
    <message>
        <source>Click moves the model · Enter places its pixels · Esc gives up</source>
        <translation>单击移动模型 · Enter 放置其像素 · Esc 放弃</translation>
    </message>
    <message>
        <source>Click to put the pasted pixels down · Esc gives up the paste</source>
        <translation>单击放下粘贴的像素 · Esc 放弃粘贴</translation>
    </message>
    <message>
        <source>The crossed cells are off the layer or hold pixels: move on to put down · Esc gives up the paste</source>
        <translation>打叉的格超出图层或已有像素：移到别处再放下 · Esc 放弃粘贴</translation>
    </message>
</context>
<context>
    <name>DrawPixelManage</name>
    <message>
        <source>No pixels were drawn: pixels already stand in %1 of its %2 places; a ring or line of a given pixel count is drawn whole or not at all.</source>
        <translation>未绘制任何像素：其 %2 个位置中已有 %1 个有像素；指定像素数量的圆环或直线要么完整绘制，要么不绘制。</translation>
    </message>
    <message>
        <source>No pixels were drawn. A pixel count of %1, each pixel in a cell of its own, needs a circle at least %2 × %3 units (in cells: %4 × %5); this one is %6 × %7.</source>
        <translation>未绘制任何像素。像素数量为 %1 且每个像素各占一格时，圆至少需要 %2 × %3 单位（格数：%4 × %5）；当前为 %6 × %7。</translation>
    </message>
    <message>
        <source>No pixels were drawn. A pixel count of %1, each pixel in a cell of its own, needs a line of length %2 or more (in cells: %3); this one is %4 long.</source>
        <translation>未绘制任何像素。像素数量为 %1 且每个像素各占一格时，直线长度至少需要 %2（格数：%3）；当前长度为 %4。</translation>
    </message>
</context>
<context>
    <name>PatchMap</name>
    <message>
        <source>%1 is locked: unlock it on the Z Axis page to edit its pixels</source>
        <translation>%1 已锁定：请在 Z 轴页面解锁后再编辑其像素</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>图层 %1</translation>
    </message>
</context>
<context>
    <name>PatchMapCollection</name>
    <message>
        <source>%1 hidden: its pixels are still output and exported</source>
        <translation>已隐藏 %1：其像素仍会输出和导出</translation>
    </message>
    <message>
        <source>%1 locked: its pixels take no edits</source>
        <translation>已锁定 %1：其像素不可编辑</translation>
    </message>
    <message>
        <source>%1 renamed to %2</source>
        <translation>%1 已重命名为 %2</translation>
    </message>
    <message>
        <source>%1 shown</source>
        <translation>已显示 %1</translation>
    </message>
    <message>
        <source>%1 unlocked</source>
        <translation>已解锁 %1</translation>
    </message>
    <message>
        <source>Hide Layer</source>
        <translation>隐藏图层</translation>
    </message>
    <message>
        <source>Lock Layer</source>
        <translation>锁定图层</translation>
    </message>
    <message>
        <source>Rename Layer</source>
        <translation>重命名图层</translation>
    </message>
    <message>
        <source>Show Layer</source>
        <translation>显示图层</translation>
    </message>
    <message>
        <source>Unlock Layer</source>
        <translation>解锁图层</translation>
    </message>
</context>
<context>
    <name>OperateShapeXmodel</name>
    <message>
        <source>The model %1 is %2 by %3 cells, larger than the layer (%4 by %5 cells).</source>
        <translation>模型 %1 为 %2 × %3 格，大于图层（%4 × %5 格）。</translation>
    </message>
    <message>
        <source>Placed here, the model reaches past the layer&apos;s edge. Click where its top-left cell should go.</source>
        <translation>放在此处，模型会超出图层边缘。请点击模型左上格应在的位置。</translation>
    </message>
    <message>
        <source>Placed here, one of the model&apos;s cells already holds a pixel. Click where the model has room.</source>
        <translation>放在此处，模型有 1 格已有像素。请点击模型放得下的位置。</translation>
    </message>
    <message>
        <source>Placed here, %1 of the model&apos;s cells already hold pixels. Click where the model has room.</source>
        <translation>放在此处，模型有 %1 格已有像素。请点击模型放得下的位置。</translation>
    </message>
    <message>
        <source>Place xLights model</source>
        <translation>放置 xLights 模型</translation>
    </message>
    <message>
        <source>No new layer could be made for the model&apos;s deeper slices: 1 node was left out.</source>
        <translation>无法为模型更深的层片新建图层：1 个节点被略去。</translation>
    </message>
    <message>
        <source>No new layer could be made for the model&apos;s deeper slices: %1 nodes were left out.</source>
        <translation>无法为模型更深的层片新建图层：%1 个节点被略去。</translation>
    </message>
</context>
<context>
    <name>QlcWorkspace</name>
    <message>
        <source>The QLC+ workspace cannot be saved to %1: %2</source>
        <translation>QLC+ 工作区无法保存到 %1：%2</translation>
    </message>
</context>
<context>
    <name>XlightsModel</name>
    <message>
        <source>more layers than its depth of %1</source>
        <translation>图层数超出其深度 %1</translation>
    </message>
    <message>
        <source>more rows than its height of %1</source>
        <translation>行数超出其高度 %1</translation>
    </message>
    <message>
        <source>row %1 is wider than its width of %2</source>
        <translation>第 %1 行超出其宽度 %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no node number</source>
        <translation>“%1”不是节点编号</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no node entry</source>
        <translation>“%1”不是节点条目</translation>
    </message>
    <message>
        <source>node %1 lies outside the model&apos;s size</source>
        <translation>节点 %1 超出模型的尺寸</translation>
    </message>
    <message>
        <source>The model</source>
        <translation>该模型</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>无法读取 %1</translation>
    </message>
    <message>
        <source>%1 is no xLights custom model</source>
        <translation>%1 不是 xLights 自定义模型</translation>
    </message>
    <message>
        <source>%1 has no valid width, height or depth</source>
        <translation>%1 没有有效的宽度、高度或深度</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 已损坏</translation>
    </message>
    <message>
        <source>%1 has no nodes</source>
        <translation>%1 没有节点</translation>
    </message>
    <message>
        <source>%1 is larger than any model the editor places</source>
        <translation>%1 超出编辑器可放置的模型大小</translation>
    </message>
</context>
<context>
    <name>XlightsModels</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>The xLights model cannot be saved to %1: %2</source>
        <translation>xLights 模型无法保存到 %1：%2</translation>
    </message>
</context>
<context>
    <name>EPixelTypeChooser</name>
    <message>
        <source>Channels per pixel</source>
        <translation>每像素通道数</translation>
    </message>
    <message>
        <source>1: single colour</source>
        <translation>1：单色</translation>
    </message>
    <message>
        <source>3: RGB</source>
        <translation>3：RGB</translation>
    </message>
    <message>
        <source>4: RGBW</source>
        <translation>4：RGBW</translation>
    </message>
    <message>
        <source>How many DMX channels each pixel of the strip takes</source>
        <translation>灯带每个像素占用的 DMX 通道数</translation>
    </message>
    <message>
        <source>Colour order</source>
        <translation>颜色顺序</translation>
    </message>
    <message>
        <source>The order in which the strip takes red, green and blue</source>
        <translation>灯带接收红、绿、蓝的顺序</translation>
    </message>
    <message>
        <source>White channel</source>
        <translation>白色通道</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>在后</translation>
    </message>
    <message>
        <source>First</source>
        <translation>在前</translation>
    </message>
    <message>
        <source>Whether a four-channel strip takes white after its colours or before them</source>
        <translation>四通道灯带的白色通道在颜色通道之后还是之前</translation>
    </message>
</context>
<context>
    <name>ReaddressDialog</name>
    <message>
        <source>Present wiring order</source>
        <translation>当前接线顺序</translation>
    </message>
    <message>
        <source>Present order reversed</source>
        <translation>当前顺序反转</translation>
    </message>
    <message>
        <source>Snake Left-Right</source>
        <translation>蛇形左到右</translation>
    </message>
    <message>
        <source>Snake Right-Left</source>
        <translation>蛇形右到左</translation>
    </message>
    <message>
        <source>Snake Up-Down</source>
        <translation>蛇形上到下</translation>
    </message>
    <message>
        <source>Snake Down-Up</source>
        <translation>蛇形下到上</translation>
    </message>
    <message>
        <source>Unify Left-Right</source>
        <translation>统一从左到右</translation>
    </message>
    <message>
        <source>Unify Right-Left</source>
        <translation>统一从右到左</translation>
    </message>
    <message>
        <source>Unify Up-Down</source>
        <translation>统一从上到下</translation>
    </message>
    <message>
        <source>Unify Down-Up</source>
        <translation>统一从下到上</translation>
    </message>
    <message>
        <source>Re-address Pixels</source>
        <translation>重新编址像素</translation>
    </message>
    <message>
        <source>Start universe</source>
        <translation>起始空间地址</translation>
    </message>
    <message>
        <source>The universe of the first pixel; the pixels go on into the next universe when one is full</source>
        <translation>第一个像素的空间地址；一个空间地址占满后，像素接着进入下一个空间地址</translation>
    </message>
    <message>
        <source>Start channel</source>
        <translation>起始通道</translation>
    </message>
    <message>
        <source>The first channel of the first pixel, counted from 0</source>
        <translation>第一个像素的第一个通道，从 0 开始计数</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>顺序</translation>
    </message>
    <message>
        <source>The order the pixels are numbered in: as they are wired now, reversed, or along a track of the draw page over their cells</source>
        <translation>像素的编号顺序：按当前接线、反转，或按绘制页的某条轨迹经过它们所在的格</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Renumber the selected pixels (Return); one undo step</source>
        <translation>重新编号所选像素（回车）；可一步撤销</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Leave the pixels as they are (Escape)</source>
        <translation>保持像素不变（Esc）</translation>
    </message>
</context>
<context>
    <name>ReaddressPlan</name>
    <message>
        <source>There is no layer %1.</source>
        <translation>没有图层 %1。</translation>
    </message>
    <message>
        <source>Select the pixels to re-address first.</source>
        <translation>请先选择要重新编址的像素。</translation>
    </message>
    <message>
        <source>The selection holds a pixel layer %1 does not have.</source>
        <translation>所选内容包含图层 %1 中没有的像素。</translation>
    </message>
    <message>
        <source>The selection names a pixel twice.</source>
        <translation>所选内容重复包含同一个像素。</translation>
    </message>
    <message>
        <source>A pixel has 1, 3 or 4 channels, not %1.</source>
        <translation>一个像素占用 1、3 或 4 个通道，而不是 %1 个。</translation>
    </message>
    <message>
        <source>The universe must lie between %1 and %2.</source>
        <translation>空间地址必须在 %1 到 %2 之间。</translation>
    </message>
    <message>
        <source>The channel must lie between 0 and 511.</source>
        <translation>通道必须在 0 到 511 之间。</translation>
    </message>
    <message>
        <source>%1 on layer %2 holds %3-channel pixels, not %4-channel ones.</source>
        <translation>图层 %2 上的 %1 中是 %3 通道的像素，而不是 %4 通道的像素。</translation>
    </message>
    <message>
        <source>%1 C%2 runs past the capacity of %1 (C0 to C%3).</source>
        <translation>%1 C%2 超出了 %1 的容量（C0 到 C%3 通道）。</translation>
    </message>
    <message>
        <source>%1 C%2 runs past channel 511.</source>
        <translation>%1 C%2 超出了通道 511。</translation>
    </message>
    <message>
        <source>The pixels run past universe %1.</source>
        <translation>像素超出了空间地址 %1。</translation>
    </message>
    <message>
        <source>Select the pixels to reverse first.</source>
        <translation>请先选择要反转的像素。</translation>
    </message>
    <message>
        <source>%1 C%2 is already used on layer %3 (column %4, row %5).</source>
        <translation>%1 C%2 通道已被图层 %3 使用（第 %4 列，第 %5 行格）。</translation>
    </message>
</context>
<context>
    <name>SelectionReaddress</name>
    <message>
        <source>Not re-addressed: %1</source>
        <translation>未重新编址：%1</translation>
    </message>
    <message>
        <source>the selection lies on more than one layer (%1); re-address one layer at a time.</source>
        <translation>所选像素位于多个图层（%1 个）；请一次重新编址一个图层。</translation>
    </message>
    <message>
        <source>%1 is no pixel type.</source>
        <translation>%1 不是像素类型。</translation>
    </message>
    <message>
        <source>%1 is no order.</source>
        <translation>%1 不是顺序。</translation>
    </message>
    <message>
        <source>select the pixels to re-address first.</source>
        <translation>请先选择要重新编址的像素。</translation>
    </message>
    <message>
        <source>Re-addressed 1 pixel to %1 C%2.</source>
        <translation>已将 1 个像素重新编址到 %1 C%2 通道。</translation>
    </message>
    <message>
        <source>Re-addressed %1 pixels: %2 C%3 to %4 C%5.</source>
        <translation>已重新编址 %1 个像素：%2 C%3 到 %4 C%5 通道。</translation>
    </message>
    <message>
        <source>Re-address Pixels</source>
        <translation>重新编址像素</translation>
    </message>
    <message>
        <source>Wiring not reversed: %1</source>
        <translation>未反转接线：%1</translation>
    </message>
    <message>
        <source>the selection lies on more than one layer (%1); reverse one layer at a time.</source>
        <translation>所选像素位于多个图层（%1 个）；请一次反转一个图层。</translation>
    </message>
    <message>
        <source>select the pixels to reverse first.</source>
        <translation>请先选择要反转的像素。</translation>
    </message>
    <message>
        <source>Reverse Wiring</source>
        <translation>反转接线</translation>
    </message>
    <message>
        <source>Reversed the wiring of 1 pixel.</source>
        <translation>已反转 1 个像素的接线。</translation>
    </message>
    <message>
        <source>Reversed the wiring of %1 pixels.</source>
        <translation>已反转 %1 个像素的接线。</translation>
    </message>
</context>
<context>
    <name>SettingGeneral</name>
    <message>
        <source>Count universes from 1</source>
        <translation>空间地址从 1 开始计数</translation>
    </message>
    <message>
        <source>Labels, the universe panel, the status line, the tables and the wiring sheet count universes from 1 (U1 is the first); the output&apos;s universe offset follows. Patch files and exports keep them from 0.</source>
        <translation>标签、空间地址面板、状态栏、表格和接线图中的空间地址从 1 开始计数（U1 为第一个）；输出的空间地址偏移随之改变。布线文件和导出文件仍从 0 开始保存。</translation>
    </message>
</context>
<context>
    <name>LayerEdits</name>
    <message>
        <source>Layer %1 duplicated as layer %2 with %3 pixels</source>
        <translation>已将图层 %1 复制为图层 %2，共 %3 个像素</translation>
    </message>
    <message>
        <source>Layer %1 duplicated as layer %2 with 1 pixel</source>
        <translation>已将图层 %1 复制为图层 %2，共 1 个像素</translation>
    </message>
    <message>
        <source>No array was made: at most %1 copies at once</source>
        <translation>未生成阵列：一次最多 %1 个副本</translation>
    </message>
    <message>
        <source>No layer was duplicated. %1</source>
        <translation>未复制图层。%1</translation>
    </message>
    <message>
        <source>No layer was duplicated: choose the layer to duplicate</source>
        <translation>未复制图层：请选择要复制的图层</translation>
    </message>
    <message>
        <source>No layer was duplicated: every z index up to %1 is taken</source>
        <translation>未复制图层：%1 以内的 Z 序号均已占用</translation>
    </message>
    <message>
        <source>No layer was duplicated: the draw page's addresses have room for %1 of the %2</source>
        <translation>未复制图层：绘制页的地址只能容纳 %2 个中的 %1 个</translation>
    </message>
    <message>
        <source>Nothing was pasted: choose a layer to paste on</source>
        <translation>未粘贴：请选择要粘贴到的图层</translation>
    </message>
</context>
<context>
    <name>MovePixelManage</name>
    <message>
        <source>%1 pixels would land on cells that hold pixels</source>
        <translation>%1 个像素会落在已有像素的格上</translation>
    </message>
    <message>
        <source>%1 pixels would leave the layer</source>
        <translation>%1 个像素会超出图层</translation>
    </message>
    <message>
        <source>1 pixel would land on a cell that holds a pixel</source>
        <translation>1 个像素会落在已有像素的格上</translation>
    </message>
    <message>
        <source>1 pixel would leave the layer</source>
        <translation>1 个像素会超出图层</translation>
    </message>
    <message>
        <source>Copied %1 pixels</source>
        <translation>已复制 %1 个像素</translation>
    </message>
    <message>
        <source>Copied 1 pixel</source>
        <translation>已复制 1 个像素</translation>
    </message>
    <message>
        <source>Cut %1 pixels</source>
        <translation>已剪切 %1 个像素</translation>
    </message>
    <message>
        <source>Cut 1 pixel</source>
        <translation>已剪切 1 个像素</translation>
    </message>
    <message>
        <source>Made %1 copies of %2 pixels</source>
        <translation>已生成 %1 个副本，每个 %2 个像素</translation>
    </message>
    <message>
        <source>Mirrored %1 pixels</source>
        <translation>已镜像 %1 个像素</translation>
    </message>
    <message>
        <source>Mirrored 1 pixel</source>
        <translation>已镜像 1 个像素</translation>
    </message>
    <message>
        <source>No array was made: %1</source>
        <translation>未生成阵列：%1</translation>
    </message>
    <message>
        <source>No array was made: give at least one copy and an offset other than 0, 0</source>
        <translation>未生成阵列：请至少设置 1 个副本，且偏移不能为 0, 0</translation>
    </message>
    <message>
        <source>No array was made: select pixels on the Move page first</source>
        <translation>未生成阵列：请先在移动像素页面选择像素</translation>
    </message>
    <message>
        <source>No pixels were added. %1</source>
        <translation>未添加像素。%1</translation>
    </message>
    <message>
        <source>No pixels were added: the draw page's addresses have room for %1 of the %2</source>
        <translation>未添加像素：绘制页的地址只能容纳 %2 个中的 %1 个</translation>
    </message>
    <message>
        <source>Not mirrored: %1</source>
        <translation>未镜像：%1</translation>
    </message>
    <message>
        <source>Not pasted here: %1</source>
        <translation>无法粘贴在此处：%1</translation>
    </message>
    <message>
        <source>Not turned: %1</source>
        <translation>未旋转：%1</translation>
    </message>
    <message>
        <source>Nothing to paste: copy pixels first</source>
        <translation>没有可粘贴的像素：请先复制像素</translation>
    </message>
    <message>
        <source>Nothing was copied: select pixels on the Move page first</source>
        <translation>未复制：请先在移动像素页面选择像素</translation>
    </message>
    <message>
        <source>Nothing was cut: select pixels on the Move page first</source>
        <translation>未剪切：请先在移动像素页面选择像素</translation>
    </message>
    <message>
        <source>Nothing was mirrored: select pixels on the Move page first</source>
        <translation>未镜像：请先在移动像素页面选择像素</translation>
    </message>
    <message>
        <source>Nothing was turned: select pixels on the Move page first</source>
        <translation>未旋转：请先在移动像素页面选择像素</translation>
    </message>
    <message>
        <source>Pasted %1 pixels</source>
        <translation>已粘贴 %1 个像素</translation>
    </message>
    <message>
        <source>Pasted 1 pixel</source>
        <translation>已粘贴 1 个像素</translation>
    </message>
    <message>
        <source>Turned %1 pixels</source>
        <translation>已旋转 %1 个像素</translation>
    </message>
    <message>
        <source>Turned 1 pixel</source>
        <translation>已旋转 1 个像素</translation>
    </message>
</context>
<context>
    <name>SelectionEdits</name>
    <message>
        <source>Edit the selection:</source>
        <translation>编辑选中的像素：</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Copy the selected pixels (Ctrl+C)</source>
        <translation>复制选中的像素（Ctrl+C）</translation>
    </message>
    <message>
        <source>Copy the selected pixels and delete them (Ctrl+X)</source>
        <translation>复制选中的像素并将其删除（Ctrl+X）</translation>
    </message>
    <message>
        <source>Carry the copied pixels on the layer in focus; a click puts them down, addressed the draw page's way (Ctrl+V)</source>
        <translation>在当前图层上携带复制的像素，单击放下，按绘制页的方式分配地址（Ctrl+V）</translation>
    </message>
    <message>
        <source>Mirror ↔</source>
        <translation>左右镜像 ↔</translation>
    </message>
    <message>
        <source>Mirror ↕</source>
        <translation>上下镜像 ↕</translation>
    </message>
    <message>
        <source>Mirror the selection left to right in its box; the addresses stay, so the wiring runs mirrored (H)</source>
        <translation>在选区的外框内左右镜像；地址不变，接线也随之镜像（H）</translation>
    </message>
    <message>
        <source>Mirror the selection top to bottom in its box (V)</source>
        <translation>在选区的外框内上下镜像（V）</translation>
    </message>
    <message>
        <source>Rotate ↻</source>
        <translation>顺时针旋转 ↻</translation>
    </message>
    <message>
        <source>Rotate ↺</source>
        <translation>逆时针旋转 ↺</translation>
    </message>
    <message>
        <source>Turn the selection a quarter clockwise about its box's centre (R)</source>
        <translation>绕外框中心将选区顺时针旋转 90°（R）</translation>
    </message>
    <message>
        <source>Turn the selection a quarter counter-clockwise about its box's centre (Shift+R)</source>
        <translation>绕外框中心将选区逆时针旋转 90°（Shift+R）</translation>
    </message>
    <message>
        <source>Array of the selection:</source>
        <translation>选区阵列：</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>副本数</translation>
    </message>
    <message>
        <source>Columns on</source>
        <translation>列偏移</translation>
    </message>
    <message>
        <source>Rows on</source>
        <translation>行偏移</translation>
    </message>
    <message>
        <source>Make Array</source>
        <translation>生成阵列</translation>
    </message>
    <message>
        <source>Repeat the selection that many times, each copy that many columns and rows further on, addressed the draw page's way</source>
        <translation>按副本数重复选区，每个副本依次偏移给定的列数和行数，按绘制页的方式分配地址</translation>
    </message>
</context>
<context>
    <name>View3D</name>
    <message>
        <source>The 3-D view needs OpenGL, which this display does not offer.</source>
        <translation>三维视图需要 OpenGL，此显示不支持。</translation>
    </message>
    <message>
        <source>No pixel there</source>
        <translation>此处没有像素</translation>
    </message>
    <message>
        <source>Selected: %1</source>
        <translation>已选中：%1</translation>
    </message>
    <message>
        <source>The pixel could not be selected: %1</source>
        <translation>无法选中该像素：%1</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前视</translation>
    </message>
    <message>
        <source>Look at the layers from the front, the first layer nearest</source>
        <translation>从前方看图层，第一个图层最近</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶视</translation>
    </message>
    <message>
        <source>Look down on the layers from above</source>
        <translation>从上方俯视图层</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>侧视</translation>
    </message>
    <message>
        <source>Look at the layers from the right-hand side</source>
        <translation>从右侧看图层</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Show the whole patch from where the camera looks</source>
        <translation>从当前方向显示整个布线</translation>
    </message>
    <message>
        <source>Layer spacing</source>
        <translation>图层间距</translation>
    </message>
    <message>
        <source>How many cells apart the layers stand</source>
        <translation>图层之间相隔的格数</translation>
    </message>
</context>
<context>
    <name>PixelCloud</name>
    <message>
        <source>Layer %1, cell %2, %3, U%4, C%5</source>
        <translation>图层 %1，格 %2, %3，U%4，C%5</translation>
    </message>
</context>
</TS>
