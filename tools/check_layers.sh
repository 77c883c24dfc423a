#!/bin/sh
# The layers of the program, from the bottom up. A file under src/ may include
# headers of its own folder and of the folders before it in this list, never
# of a folder after it: the main flow calls everything and is called by
# nothing, and the platform calls nothing of the program.
LAYERS="platform dialogue report dirlist statistics input diagrams program"

# Usage: check_layers.sh [source folder]  (default: src beside this script)
SRC=${1:-$(dirname "$0")/../src}
rank() {
    i=0
    for layer in $LAYERS; do
        i=$((i + 1))
        [ "$layer" = "$1" ] && { echo $i; return; }
    done
    echo 0
}

status=0
for dir in "$SRC"/*/; do
    folder=$(basename "$dir")
    own=$(rank "$folder")
    if [ "$own" = 0 ]; then
        echo "$folder: a folder that is not in the layer list"
        continue
    fi
    for file in "$dir"*; do
        grep -o '^#include "[a-z_]*/' "$file" | sed 's/#include "//; s#/##' | sort -u |
            while read -r used; do
                if [ "$(rank "$used")" -gt "$own" ]; then
                    echo "$folder/$(basename "$file") includes a header of $used, a higher layer"
                fi
            done
    done
done | sort > "${TMPDIR:-/tmp}/layers.$$"
if [ -s "${TMPDIR:-/tmp}/layers.$$" ]; then
    cat "${TMPDIR:-/tmp}/layers.$$"
    status=1
fi
rm -f "${TMPDIR:-/tmp}/layers.$$"
[ $status = 0 ] && echo "layers: every include looks down"
exit $status
