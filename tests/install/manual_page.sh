#!/bin/sh
# The manual page passes the lint of mandoc and the warnings of groff without
# a single message: a warning is a fault of the page.
#   sh tests/install/manual_page.sh SOURCE_DIR BUILD_DIR
set -u
page=$1/docs/kirvanel.1
status=0
for tool in mandoc groff; do
    command -v $tool >/dev/null 2>&1 || { echo "FAIL: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done
messages=$(mandoc -T lint -W style "$page" 2>&1) || status=1
[ -z "$messages" ] || { echo "$messages"; status=1; }
messages=$(groff -man -ww -z "$page" 2>&1) || status=1
[ -z "$messages" ] || { echo "$messages"; status=1; }
# Every way of starting the program is in the page's synopsis and options.
text=$(mandoc -T utf8 "$page" | sed 's/.\x08//g')
for option in /h /i /o /c '?' --help --version; do
    printf '%s\n' "$text" | grep -q -F -e "$option" || { echo "FAIL: the page does not name $option"; status=1; }
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES; do
    printf '%s\n' "$text" | grep -q -x -F "$section" || { echo "FAIL: no section $section"; status=1; }
done
[ $status = 0 ] && echo "manual page: no warnings"
exit $status
