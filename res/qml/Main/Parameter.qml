import QtQuick 2.0
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../../js/cmd.js" as JsCmd

// The whole command state of the interface. Every change rebuilds qcommand's map; an action
// value is a pulse: it is emitted once and the property falls back to standby.
Item {
    id: parameter

    property int m_op_mode: Operate.OP_GENERAL
    property int m_cmd_type: Command.CMD_TYPE_NONE
    property int m_cmd_action: Command.CMD_ACTION_STANDBY
    property int m_operate_shape: Command.RECT
    property int m_draw_method: Command.FILL
    property int m_draw_direction: Command.SNAKE_LEFT_RIGHT
    property int m_draw_assign_address_method: Command.ASSIGN_ADDRESS_AUTO
    // The texts of the draw page's address fields, kept here so that they outlive the page; the
    // settings store keeps them across restarts.
    property string m_channels_per_universe: "512"
    property string m_manual_assign_universe: "1"
    property string m_channel_begin_from: "0"
    property string m_channel_end_to: "512"
    // The DXF placement's scale: drawing units per grid cell for a drawing without units, the
    // pixel pitch in millimetres for one that declares them.
    property string m_dxf_units_per_cell: "1"
    property string m_dxf_pixel_pitch: "50"
    // A circle's or a line's pixel count; empty for one pixel per cell.
    property string m_pixel_count: ""
    // What new pixels are: "1" (single colour), "RGB", "GRB" … or "RGBW", "WRGB" ….
    property string m_pixel_type: "RGB"

    signal cmdAction(int act)

    onM_op_modeChanged: JsCmd.updateCmd()
    onM_cmd_typeChanged: JsCmd.updateCmd()
    onM_operate_shapeChanged: JsCmd.updateCmd()
    onM_draw_methodChanged: JsCmd.updateCmd()
    onM_draw_directionChanged: JsCmd.updateCmd()
    onM_draw_assign_address_methodChanged: JsCmd.updateCmd()
    onM_channels_per_universeChanged: JsCmd.updateCmd()
    onM_manual_assign_universeChanged: JsCmd.updateCmd()
    onM_channel_begin_fromChanged: JsCmd.updateCmd()
    onM_channel_end_toChanged: JsCmd.updateCmd()
    onM_dxf_units_per_cellChanged: JsCmd.updateCmd()
    onM_dxf_pixel_pitchChanged: JsCmd.updateCmd()
    onM_pixel_countChanged: JsCmd.updateCmd()
    onM_pixel_typeChanged: JsCmd.updateCmd()
    onM_cmd_actionChanged: {
        JsCmd.updateCmd()
        // Synchronous: every map has handled the action before the property falls back.
        if (m_cmd_action !== Command.CMD_ACTION_STANDBY)
            cmdAction(m_cmd_action)
        m_cmd_action = Command.CMD_ACTION_STANDBY
    }
}
