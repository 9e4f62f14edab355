#!/bin/sh
# Usage: scripts/check-layers.sh [SRC_DIR]   (fails when a source folder includes one above it)
#
# The program's layers, from the top: a folder may include its own headers and those of any
# folder on a lower line, never one on its own line or above. A folder missing from this list
# fails the check, so that a new folder is given its place on purpose.
set -eu
src_dir=${1:-"$(dirname "$0")/../src"}

rank() {
    case "$1" in
    app) echo 7 ;;
    view3d) echo 6 ;;
    patchmap) echo 5 ;;
    edit | render) echo 4 ;;
    pixel | persistence | import | paperwork | output) echo 3 ;;
    shape) echo 2 ;;
    core) echo 1 ;;
    *) echo "" ;;
    esac
}

status=0
for dir in "$src_dir"/*/; do
    folder=$(basename "$dir")
    own=$(rank "$folder")
    if [ -z "$own" ]; then
        echo "check-layers: src/$folder has no place in the layer list of $0; add it there" >&2
        status=1
        continue
    fi
    # Quoted includes of the form "folder/file.h".
    grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z0-9_]+/' "$dir"*.h "$dir"*.cpp 2>/dev/null |
        while IFS= read -r hit; do
            file=${hit%%:*}
            included=$(printf '%s\n' "$hit" | sed -E 's/.*"([a-z0-9_]+)\/$/\1/')
            [ "$included" = "$folder" ] && continue
            theirs=$(rank "$included")
            if [ -z "$theirs" ] || [ "$theirs" -ge "$own" ]; then
                echo "check-layers: ${file#"$src_dir"/} includes $included/, which is not below $folder/" >&2
                echo fail
            fi
        done | grep -q fail && status=1
done
[ "$status" -eq 0 ] && echo "check-layers: every folder includes only folders below it"
exit "$status"
