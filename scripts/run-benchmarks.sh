#!/bin/sh
# Usage: scripts/run-benchmarks.sh [build-dir] [row words...]   (runs the benchmarks on a
# virtual display with Mesa's OpenGL and prints the table; with words, only the rows whose
# names contain one of them)
set -eu

BUILD_DIR="${1:-build}"
[ $# -gt 0 ] && shift
SUITE="$BUILD_DIR/benchmarks/bench_suite"
if [ ! -x "$SUITE" ]; then
    echo "run-benchmarks: $SUITE is not built yet; run 'make build' first." >&2
    exit 1
fi
for tool in xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "run-benchmarks: '$tool' is missing; run scripts/install-deps.sh." >&2
        exit 1
    fi
done

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
memory=$(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)
echo "Machine: $cpu, $(nproc) cores, $memory; $(uname -sr); Release build under Xvfb, Mesa llvmpipe"
echo "Each figure and its baseline run in fresh processes, alternating; median, spread (largest"
echo "minus smallest sample, of the median) and ratio of the medians."
echo

# The table needs the OpenGL scene graph; a set platform or software backend would hide it.
unset QT_QPA_PLATFORM QT_QUICK_BACKEND QSG_RENDER_LOOP
XVFB="-screen 0 1600x1000x24"
xvfb-run -a -s "$XVFB" "$SUITE" "$@"

if [ $# -eq 0 ]; then
    echo
    echo "Details: the pixel engine without a window (bench_pixels)"
    xvfb-run -a -s "$XVFB" "$BUILD_DIR/benchmarks/bench_pixels"
fi
