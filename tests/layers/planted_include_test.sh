#!/bin/sh
# The layer check itself: it passes on the tree as it is, and fails, naming
# the file, when a header of a higher layer is planted in a lower one.
set -u
HERE=$(dirname "$0")
CHECK="$HERE/../../tools/check_layers.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$HERE/../../src" "$WORK/src"

sh "$CHECK" "$WORK/src" >/dev/null || { echo "the unchanged tree fails the check"; exit 1; }

fails_with() {  # folder/file, include, expected text of the message
    cp -r "$HERE/../../src/." "$WORK/src/"
    echo "#include \"$2\"" >> "$WORK/src/$1"
    out=$(sh "$CHECK" "$WORK/src") && { echo "planted $2 in $1 passed the check"; exit 1; }
    echo "$out" | grep -q "$3" || { echo "no message naming $1: $out"; exit 1; }
}
fails_with platform/console.cpp "program/mainflow.h" "platform/console.cpp includes a header of program"
fails_with dialogue/editor.h "report/settings.h" "dialogue/editor.h includes a header of report"
fails_with statistics/moments.cpp "input/rows.h" "statistics/moments.cpp includes a header of input"
fails_with report/report.cpp "dirlist/dirlist.h" "report/report.cpp includes a header of dirlist"
mkdir "$WORK/src/extras"
out=$(sh "$CHECK" "$WORK/src") && { echo "an unlisted folder passed the check"; exit 1; }
echo "the layer check finds every planted include"
