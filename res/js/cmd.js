.import ZorLight3D.Operate 1.0 as ZorOperate
.import ZorLight3D.Command 1.0 as ZorCommand

// Turns the command state of qparameter into the string map that qcommand carries to the
// editing core. Not a shared library: qparameter and qcommand are ids of the main window,
// reached through the context of the importing document.

// The names come from the one table that the core decodes them with.
function putName(map, key, value) {
    var name = qcommand.nameOf(key, value)
    if (name !== "")
        map[key] = name
}

// Selecting pixels has no line, DXF or xLights tool; leaving the key out makes the core use the
// rectangle.
function putSelectShapeName(map, shape) {
    var C = ZorCommand.Command
    if (shape !== C.LINE && shape !== C.DXF && shape !== C.XMODEL)
        putName(map, "OperateShape", shape)
}

// The draw page's addressing: its method, the texts of its fields and the pixel type.
function putAddressFields(m) {
    putName(m, "DrawAssignAddressMethod", qparameter.m_draw_assign_address_method)
    m["ChannelsPerUniverse"] = qparameter.m_channels_per_universe
    m["ManualAssignUniverse"] = qparameter.m_manual_assign_universe
    m["ManualChannelsBeginFrom"] = qparameter.m_channel_begin_from
    m["ManualChannelsEndTo"] = qparameter.m_channel_end_to
    m["PixelType"] = qparameter.m_pixel_type
}

function updateCmd() {
    var O = ZorOperate.Operate
    var C = ZorCommand.Command
    var m = {}
    putName(m, "CmdAction", qparameter.m_cmd_action)

    var mode = qparameter.m_op_mode
    if (mode === O.OP_GENERAL || mode === O.OP_Z_AXIS_EDIT) {
        putName(m, "CmdType", C.CMD_TYPE_NONE)
        qcommand.cmdVarMap = m
        return
    }
    if (mode !== O.OP_PIXEL_EDIT)
        return

    var type = qparameter.m_cmd_type
    if (type === C.CMD_TYPE_NONE) {
        putName(m, "CmdType", C.CMD_TYPE_NONE)
    } else if (type === C.CMD_TYPE_DRAW_PIXEL) {
        putName(m, "CmdType", type)
        putName(m, "OperateShape", qparameter.m_operate_shape)
        putName(m, "DrawMethod", qparameter.m_draw_method)
        putName(m, "DrawDirection", qparameter.m_draw_direction)
        putAddressFields(m)
        if (qparameter.m_operate_shape === C.CIRCLE || qparameter.m_operate_shape === C.LINE)
            m["PixelCount"] = qparameter.m_pixel_count
        if (qparameter.m_operate_shape === C.DXF) {
            m["DxfUnitsPerCell"] = qparameter.m_dxf_units_per_cell
            m["DxfPixelPitch"] = qparameter.m_dxf_pixel_pitch
        }
    } else if (type === C.CMD_TYPE_MOVE_PIXEL || type === C.CMD_TYPE_DELETE_PIXEL) {
        putName(m, "CmdType", type)
        putSelectShapeName(m, qparameter.m_operate_shape)
        // Pasted and arrayed pixels are addressed the draw page's way.
        if (type === C.CMD_TYPE_MOVE_PIXEL)
            putAddressFields(m)
    }
    qcommand.cmdVarMap = m
}
