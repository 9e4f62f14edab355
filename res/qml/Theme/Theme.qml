pragma Singleton
import QtQuick 2.15

// The editor's palette and type face. Documents take every colour and the font from here, so a
// theme is this one file. Names say what a colour is for: two uses that share a value today keep
// a name each where a theme could want them apart.
QtObject {
    readonly property string fontFamily: "Microsoft YaHei"

    // Text
    readonly property color text: "white"
    readonly property color textDisabled: "#888"
    readonly property color textSoft: "#ddd"
    readonly property color textSecondary: "gainsboro"
    readonly property color textOnField: "black"
    readonly property color textWarning: "#ffe082"
    readonly property color textGood: "#a5d6a7"
    readonly property color textInformation: "#b3e5fc"
    readonly property color textProblem: "#ff6b6b"
    readonly property color textHint: "#ffd27f"
    readonly property color textRefused: "#ffb0a0"
    readonly property color watermark: "#999"

    // Surfaces
    readonly property color canvas: "darkgray"
    readonly property color header: "darkgray"
    readonly property color toolBar: "#888"
    readonly property color panel: "#666"
    readonly property color strip: "#333"
    readonly property color stripHovered: "#222"
    readonly property color statusLine: "#333"
    readonly property color statusLineBorder: "#555"
    readonly property color statusLineDivider: "#777"
    readonly property color menu: "#333"
    readonly property color menuBorder: "#555"
    readonly property color menuHighlight: "#555"
    readonly property color dialog: "gray"
    readonly property color dialogInset: "#222"
    readonly property color dialogBox: "#444"
    readonly property color dialogBoxBorder: "#888"
    readonly property color dialogGradientTop: "#444"
    readonly property color dialogGradientBottom: "#111"
    readonly property color popup: "#555"
    readonly property color popupBorder: "#888"
    readonly property color divider: "#888"
    readonly property color separator: "#aaa"
    readonly property color separatorBright: "white"
    readonly property color refusal: "#b71c1c"

    // Buttons
    readonly property color button: "#555"
    readonly property color buttonActive: "#222"
    readonly property color buttonBorder: "silver"
    readonly property color buttonBorderBright: "white"
    readonly property color smallButton: "#444"
    readonly property color smallButtonHovered: "#222"
    readonly property color guideButtonHovered: "#333"
    readonly property color card: "#333"
    readonly property color cardHovered: "#222"

    // Fields: light ones for addresses and scales, dark ones in the new-layer dialog
    readonly property color field: "white"
    readonly property color fieldBorder: "#bdbdbd"
    readonly property color fieldFocus: "#3daee9"
    readonly property color fieldProblem: "#e53935"
    readonly property color darkField: "#333"
    readonly property color darkFieldEdge: "#3C3C3B"
    readonly property color darkFieldEdgeLight: "#9D9C9C"
    readonly property color glyph: "#ef5900"
    readonly property color glyphHovered: "#ff690c"
    readonly property color glyphDisabled: "#DADAD9"

    // Lists: layers and universes
    readonly property color listHeader: "#555"
    readonly property color listRow: "gray"
    readonly property color listRowHovered: "dimgray"
    readonly property color listRowBorder: "gainsboro"
    // The layer in focus, and a layer's switch that is on (hidden, locked).
    readonly property color listRowFocused: "#4a7fb5"
    readonly property color listRowFocusedHovered: "#3d6b99"
    readonly property color listRowFocusedBorder: "white"
    readonly property color listToggleOn: "#ffb74d"
    readonly property color listNameField: "#555"
    readonly property color listBadge: "#333"
    readonly property color rowConflict: "#a33"
    readonly property color rowConflictHovered: "#8b2222"
    readonly property color rowOverlap: "#a8841f"
    readonly property color rowOverlapHovered: "#8a6d1a"

    // Pixels drawn as items of their own
    readonly property color pixel: "black"
    readonly property color pixelSelected: "green"
    readonly property color pixelHovered: "greenyellow"
    readonly property color pixelBorder: "white"
    readonly property color pixelInfo: "chartreuse"
    readonly property color pixelInfoText: "blue"
}
