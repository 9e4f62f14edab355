.import ZorLight3D.Operate 1.0 as ZorOperate
.import ZorLight3D.Command 1.0 as ZorCommand

// Turns the command state of qparameter into the string map that qcommand carries to the
// editing core. Not a shared library: qparameter and qcommand are ids of the main window,
// reached through the context of the importing document.

function nameOf(value, pairs) {
    for (var i = 0; i < pairs.length; ++i) {
        if (pairs[i][0] === value)
            return pairs[i][1]
    }
    return undefined
}

function actionName(action) {
    var C = ZorCommand.Command
    return nameOf(action, [[C.CMD_ACTION_STANDBY, "CMD_STANDY"],
                           [C.CMD_ACTION_DONE, "CMD_ACTION_DONE"],
                           [C.CMD_ACTION_OOPS, "CMD_ACTION_OOPS"],
                           [C.CMD_ACTION_CANCEL, "CMD_ACTION_CANCEL"]])
}

function drawShapeName(shape) {
    var C = ZorCommand.Command
    return nameOf(shape, [[C.RECT, "RECT"], [C.CIRCLE, "CIRCLE"], [C.LINE, "LINE"],
                          [C.POLYGON, "POLYGON"], [C.PAINTED, "PAINTED"], [C.DXF, "DXF"]])
}

// Selecting pixels has no line or DXF tool; leaving the key out makes the core use the rectangle.
function selectShapeName(shape) {
    var C = ZorCommand.Command
    return nameOf(shape, [[C.RECT, "RECT"], [C.CIRCLE, "CIRCLE"], [C.POLYGON, "POLYGON"],
                          [C.PAINTED, "PAINTED"]])
}

function drawMethodName(method) {
    var C = ZorCommand.Command
    return nameOf(method, [[C.FILL, "FILL"], [C.PATH, "EDGE"]])
}

function drawDirectionName(direction) {
    var C = ZorCommand.Command
    return nameOf(direction, [[C.SNAKE_LEFT_RIGHT, "SNAKE_LEFT_RIGHT"],
                              [C.SNAKE_RIGHT_LEFT, "SNAKE_RIGHT_LEFT"],
                              [C.SNAKE_UP_DOWN, "SNAKE_UP_DOWN"],
                              [C.SNAKE_DOWN_UP, "SNAKE_DOWN_UP"],
                              [C.UNIFY_LEFT_RIGHT, "UNIFY_LEFT_RIGHT"],
                              [C.UNIFY_RIGHT_LEFT, "UNIFY_RIGHT_LEFT"],
                              [C.UNIFY_UP_DOWN, "UNIFY_UP_DOWN"],
                              [C.UNIFY_DOWN_UP, "UNIFY_DOWN_UP"],
                              [C.CLOCKWISE, "CLOCKWISE"],
                              [C.COUNTER_CLOCKWISE, "COUNTER_CLOCKWISE"]])
}

function assignAddressName(method) {
    var C = ZorCommand.Command
    return nameOf(method, [[C.ASSIGN_ADDRESS_AUTO, "ASSIGN_ADDRESS_AUTO"],
                           [C.ASSIGN_ADDRESS_MANUAL, "ASSIGN_ADDRESS_MANUAL"]])
}

function putName(map, key, name) {
    if (name !== undefined)
        map[key] = name
}

function updateCmd() {
    var O = ZorOperate.Operate
    var C = ZorCommand.Command
    var m = {}
    putName(m, "CmdAction", actionName(qparameter.m_cmd_action))

    var mode = qparameter.m_op_mode
    if (mode === O.OP_GENERAL || mode === O.OP_Z_AXIS_EDIT) {
        m["CmdType"] = "CMD_TYPE_NONE"
        qcommand.cmdVarMap = m
        return
    }
    if (mode !== O.OP_PIXEL_EDIT)
        return

    var type = qparameter.m_cmd_type
    if (type === C.CMD_TYPE_NONE) {
        m["CmdType"] = "CMD_TYPE_NONE"
    } else if (type === C.CMD_TYPE_DRAW_PIXEL) {
        m["CmdType"] = "CMD_TYPE_DRAW_PIXEL"
        putName(m, "OperateShape", drawShapeName(qparameter.m_operate_shape))
        putName(m, "DrawMethod", drawMethodName(qparameter.m_draw_method))
        putName(m, "DrawDirection", drawDirectionName(qparameter.m_draw_direction))
        putName(m, "DrawAssignAddressMethod",
                assignAddressName(qparameter.m_draw_assign_address_method))
        m["ChannelsPerUniverse"] = qparameter.m_channels_per_universe
        m["ManualAssignUniverse"] = qparameter.m_manual_assign_universe
        m["ManualChannelsBeginFrom"] = qparameter.m_channel_begin_from
        m["ManualChannelsEndTo"] = qparameter.m_channel_end_to
        if (qparameter.m_operate_shape === C.CIRCLE || qparameter.m_operate_shape === C.LINE)
            m["PixelCount"] = qparameter.m_pixel_count
        if (qparameter.m_operate_shape === C.DXF) {
            m["DxfUnitsPerCell"] = qparameter.m_dxf_units_per_cell
            m["DxfPixelPitch"] = qparameter.m_dxf_pixel_pitch
        }
    } else if (type === C.CMD_TYPE_MOVE_PIXEL || type === C.CMD_TYPE_DELETE_PIXEL) {
        m["CmdType"] = type === C.CMD_TYPE_MOVE_PIXEL ? "CMD_TYPE_MOVE_PIXEL" : "CMD_TYPE_DELETE_PIXEL"
        putName(m, "OperateShape", selectShapeName(qparameter.m_operate_shape))
    }
    qcommand.cmdVarMap = m
}
