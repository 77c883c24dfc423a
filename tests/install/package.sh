#!/bin/sh
# The Debian package of `make package`: its control fields, its contents,
# the unpacked program answering "?" and the unpacked manual page.
#   sh tests/install/package.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/log" 2>&1 || { cat "$scratch/log"; fail "cpack"; }
set -- "$scratch"/out/*.deb
[ $# = 1 ] && [ -f "$1" ] || fail "not one .deb: $*"
deb=$1
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kirvanel ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.9 ] || fail "Version: $(field Version)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[ -z "$(field Depends)" ] || fail "Depends: $(field Depends)"
field Description | grep -q "multiple linear regression" || fail "no description"
case $(basename "$deb") in kirvanel_1.9_*.deb) ;; *) fail "file name $(basename "$deb")" ;; esac

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
for f in usr/bin/kirvanel usr/share/man/man1/kirvanel.1 usr/share/doc/kirvanel/examples/sample.dat \
         usr/share/doc/kirvanel/examples/sample.answers usr/share/doc/kirvanel/examples/expected/sample.lst; do
    [ -f "$root/$f" ] || fail "missing $f"
done

# No dependencies because the program needs no shared library (the sanitizer
# build does, and is not what is shipped).
if ! grep -q '^KIRVANEL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    readelf -d "$root/usr/bin/kirvanel" 2>/dev/null | grep -q NEEDED && fail "the program needs shared libraries"
fi

out=$("$root/usr/bin/kirvanel" '?') || fail "exit status of ?"
printf '%s\n' "$out" | grep -q -x -F 'Usage: KIRVANEL [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]' \
    || { printf '%s\n' "$out"; fail "no usage line from ?"; }
page=$(mandoc -T utf8 "$root/usr/share/man/man1/kirvanel.1" | sed 's/.\x08//g') || fail "manual page unreadable"
printf '%s\n' "$page" | grep -q 'kirvanel - interactive multiple linear regression' || fail "manual page NAME"
printf '%s\n' "$page" | grep -q -e '--version' || fail "manual page lacks --version"
echo "package $(basename "$deb"): as expected"
