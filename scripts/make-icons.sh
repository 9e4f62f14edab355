#!/bin/sh
# Usage: scripts/make-icons.sh   (renders res/icons-src/*.svg into the PNG pictures under res/qml/*/images; needs rsvg-convert)
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SRC="$ROOT/res/icons-src"
MAIN="$ROOT/res/qml/Main/images"
COMPONENTS="$ROOT/res/qml/MyComponents/images"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "make-icons: rsvg-convert is missing; install it with: apt-get install librsvg2-bin" >&2
    exit 1
fi

# Each picture is rendered at twice the size it is shown at, so that high-DPI screens stay sharp:
# tool-bar glyphs are shown at 20 x 20, direction pictures at 45 x 45, the header and list-row
# glyphs at about 25 x 25, the triangles at 10 x 20 and the logo 40 high.
# name  folder  width  height
PICTURES="
multi          main 64  64
new            main 64  64
duplicate      main 64  64
trash          main 64  64
TriangleLeft   main 20  40
TriangleRight  main 20  40
TAVREL-LOGO    main 352 80
weixin         main 350 350
3D                components 48 48
add_folder        components 48 48
auto              components 48 48
china             components 48 48
circle            components 48 48
clockwise         components 96 96
counterclockwise  components 96 96
delete            components 48 48
draw              components 48 48
dxf               components 48 48
xmodel            components 48 48
edit              components 48 48
English           components 48 48
export_file       components 48 48
fill              components 48 48
general           components 48 48
line              components 48 48
TAVREL            components 48 48
manual            components 48 48
move              components 48 48
open_file         components 48 48
output            components 48 48
paint             components 48 48
path              components 48 48
polygon           components 48 48
rectangle         components 48 48
return            components 96 96
save_file         components 48 48
undo              components 48 48
redo              components 48 48
SnakeDownUp       components 96 96
SnakeLeftRight    components 96 96
SnakeRightLeft    components 96 96
SnakeUpDown       components 96 96
UnifyDownUp       components 96 96
UnifyLeftRight    components 96 96
UnifyRightLeft    components 96 96
UnifyUpDown       components 96 96
universes         components 48 48
view3d            components 48 48
wiring            components 48 48
zoom_fit          components 48 48
"

echo "$PICTURES" | while read -r name folder width height; do
    [ -n "$name" ] || continue
    case "$folder" in
        main) dir="$MAIN" ;;
        components) dir="$COMPONENTS" ;;
        *) echo "make-icons: unknown folder '$folder' for $name" >&2; exit 1 ;;
    esac
    if [ ! -f "$SRC/$name.svg" ]; then
        echo "make-icons: the source $SRC/$name.svg is missing" >&2
        exit 1
    fi
    rsvg-convert --width "$width" --height "$height" --format png \
        --output "$dir/$name.png" "$SRC/$name.svg"
    echo "$dir/$name.png" | sed "s|^$ROOT/||"
done
