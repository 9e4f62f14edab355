#!/bin/sh
# Usage: scripts/run-editor.sh path/to/ZorPatch3D   (starts the editor; without a display it
# runs on a virtual display, saves a screenshot of the main window and prints its path)
set -eu

EDITOR_BINARY="${1:?give the path of the ZorPatch3D executable}"
if [ ! -x "$EDITOR_BINARY" ]; then
    echo "run-editor: $EDITOR_BINARY is not built yet; run 'make build' first." >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$EDITOR_BINARY"
fi

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "run-editor: '$tool' is missing; run scripts/install-deps.sh." >&2
        exit 1
    fi
done

SHOT_DIR="$(pwd)/shots"
SHOT="$SHOT_DIR/main-window.png"
mkdir -p "$SHOT_DIR"

# Pick a free display number.
NUMBER=99
while [ -e "/tmp/.X11-unix/X$NUMBER" ] || [ -e "/tmp/.X$NUMBER-lock" ]; do
    NUMBER=$((NUMBER + 1))
done
export DISPLAY=":$NUMBER"

Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
EDITOR_PID=""
cleanup() {
    [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT INT TERM

sleep 1
"$EDITOR_BINARY" &
EDITOR_PID=$!

WINDOW=""
for _ in $(seq 1 60); do
    if ! kill -0 "$EDITOR_PID" 2>/dev/null; then
        wait "$EDITOR_PID" || STATUS=$?
        echo "run-editor: the editor ended at start-up (exit code ${STATUS:-0})." >&2
        exit 1
    fi
    WINDOW="$(xdotool search --onlyvisible --name ZorPatch3D 2>/dev/null | head -n 1 || true)"
    [ -n "$WINDOW" ] && break
    sleep 0.5
done
if [ -z "$WINDOW" ]; then
    echo "run-editor: no ZorPatch3D window appeared within 30 s." >&2
    exit 1
fi

# Let the first frames render before the screenshot.
sleep 2
import -window "$WINDOW" "$SHOT"
echo "run-editor: the editor started on the virtual display $DISPLAY; screenshot of the main window: $SHOT"
