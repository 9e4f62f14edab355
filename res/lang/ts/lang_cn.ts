<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Command</name>
    <message>
        <source>Channels per universe</source>
        <translation>每个域的通道数</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>域</translation>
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
        <translation>未绘制任何像素。%1:%2</translation>
    </message>
</context>
<context>
    <name>PatchFile</name>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The patch file is of an older, unsupported version.</source>
        <translation>该配线文件是不受支持的旧版本。</translation>
    </message>
    <message>
        <source>The patch file is truncated or damaged.</source>
        <translation>该配线文件不完整或已损坏。</translation>
    </message>
    <message>
        <source>A colour has the unknown kind %1.</source>
        <translation>某个颜色的类型 %1 无法识别。</translation>
    </message>
    <message>
        <source>A pixel lies at (%1, %2), beyond the %3 units a map reaches.</source>
        <translation>某个像素位于 (%1, %2),超出了图层所能达到的 %3 个单位。</translation>
    </message>
    <message>
        <source>A pixel starts at channel %1; channels run from 0 to 511.</source>
        <translation>某个像素起始于通道 %1;通道范围为 0 到 511。</translation>
    </message>
    <message>
        <source>A pixel takes %1 channels; a pixel takes 1 to 512.</source>
        <translation>某个像素占用 %1 个通道;一个像素占用 1 到 512 个通道。</translation>
    </message>
    <message>
        <source>A universe holds %1 channels; a count cannot be negative.</source>
        <translation>某个域包含 %1 个通道;数量不能为负。</translation>
    </message>
    <message>
        <source>The patch holds more than %1 pixels.</source>
        <translation>该配线包含超过 %1 个像素。</translation>
    </message>
    <message>
        <source>The next universe is %1, outside 0 to %2.</source>
        <translation>下一个域为 %1,超出了 0 到 %2 的范围。</translation>
    </message>
    <message>
        <source>A map has the z index %1; maps are stacked from %2 to %3.</source>
        <translation>某个图层的 Z 序号为 %1;图层的 Z 序号范围为 %2 到 %3。</translation>
    </message>
    <message>
        <source>Map %1 measures %2 by %3 units, beyond what a map can be.</source>
        <translation>图层 %1 的尺寸为 %2 × %3 个单位,超出了图层的最大尺寸。</translation>
    </message>
    <message>
        <source>The file is not a patch file.</source>
        <translation>该文件不是配线文件。</translation>
    </message>
    <message>
        <source>This is not a plain file (it is a folder, a pipe or a device).</source>
        <translation>这不是普通文件(而是文件夹、管道或设备)。</translation>
    </message>
    <message>
        <source>The file is larger than any patch the editor can hold.</source>
        <translation>该文件大于编辑器所能容纳的任何配线。</translation>
    </message>
    <message>
        <source>The file holds values the editor cannot use.</source>
        <translation>该文件包含编辑器无法使用的数值。</translation>
    </message>
    <message>
        <source>It has %1 bytes; a patch of %2 pixels takes at most %3.</source>
        <translation>它有 %1 字节;%2 个像素的配线最多占用 %3 字节。</translation>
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
        <translation>导出将占用 %1,超过了导出文件允许的 %2:其像素跨越 %3 × %4 个网格,共 %5 层。未写入任何内容。</translation>
    </message>
    <message>
        <source>The export would take %1, but the disk has only %2 free. Nothing was written.</source>
        <translation>导出将占用 %1,但磁盘仅剩 %2 可用空间。未写入任何内容。</translation>
    </message>
    <message>
        <source>the disk became full while writing</source>
        <translation>写入过程中磁盘已满</translation>
    </message>
    <message>
        <source>The export of %1 could not be written: %2. No file was left behind.</source>
        <translation>无法写入 %1 的导出文件:%2。未留下任何文件。</translation>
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
</context>
<context>
    <name>NewPatchMapDialog</name>
    <message>
        <source>No further map fits: z indexes run from 0 to %1.</source>
        <translation>无法再添加图层:Z 序号范围为 0 到 %1。</translation>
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
        <source>pixel</source>
        <translation>像素点</translation>
    </message>
    <message>
        <source>Enter the width in cells, from 1 to 1000.</source>
        <translation>请输入宽度(单元格数,1到1000)。</translation>
    </message>
    <message>
        <source>Enter the height in cells, from 1 to 1000.</source>
        <translation>请输入高度(单元格数,1到1000)。</translation>
    </message>
    <message>
        <source>The width must be a whole number of cells.</source>
        <translation>宽度必须是整数个单元格。</translation>
    </message>
    <message>
        <source>The height must be a whole number of cells.</source>
        <translation>高度必须是整数个单元格。</translation>
    </message>
    <message>
        <source>The width must be from 1 to 1000 cells.</source>
        <translation>宽度必须在1到1000个单元格之间。</translation>
    </message>
    <message>
        <source>The height must be from 1 to 1000 cells.</source>
        <translation>高度必须在1到1000个单元格之间。</translation>
    </message>
</context>
<context>
    <name>SettingEditDeletePixel</name>
    <message>
        <source>Cirle</source>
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
        <source>Cirle</source>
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
</context>
<context>
    <name>SettingEditMovePixel</name>
    <message>
        <source>Cirle</source>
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
</context>
<context>
    <name>SettingZAxis</name>
    <message>
        <source>Delete Patch Map</source>
        <translation>删除布线</translation>
    </message>
    <message>
        <source>Delete patch map %1 and all its pixels?</source>
        <translation>删除布线 %1 及其全部像素点?</translation>
    </message>
</context>
<context>
    <name>ToolBarCommand</name>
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
</TS>
