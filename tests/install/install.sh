#!/bin/sh
# make install and make uninstall into scratch folders: what is installed
# works, uninstall leaves no file behind and is quiet when there is nothing
# to remove, and a failed install leaves nothing installed.
#   sh tests/install/install.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
files_in() { find "$1" ! -type d | sort; }
# make with the tree under test; its own messages go to a log. A make that
# runs this test (make test) must not hand its flags or job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL
run_make() { make -s --no-print-directory -C "$src" BUILD="$build" "$@" >"$scratch/log" 2>&1; }

d=$scratch/root
run_make install DESTDIR="$d" || { cat "$scratch/log"; fail "make install"; }
bin=$d/usr/local/bin/kirvanel
[ -x "$bin" ] || fail "no program in $d/usr/local/bin"
[ -f "$d/usr/local/share/man/man1/kirvanel.1" ] || fail "no manual page"
diff -r "$src/examples" "$d/usr/local/share/doc/kirvanel/examples" || fail "the examples differ from the source"
[ "$("$bin" --version)" = "KIRVANEL, (Ver. 1.9) 23-Dec-90" ] || fail "the installed program's --version"

run_make uninstall DESTDIR="$d" || { cat "$scratch/log"; fail "make uninstall"; }
[ -z "$(files_in "$d")" ] || { files_in "$d"; fail "files left after uninstall"; }
[ ! -e "$d/usr/local/share/doc/kirvanel" ] || fail "the examples' folder left after uninstall"
run_make uninstall DESTDIR="$d" || fail "uninstall with nothing installed"
[ -s "$scratch/log" ] && { cat "$scratch/log"; fail "uninstall with nothing installed is not quiet"; }

# PREFIX moves everything.
run_make install DESTDIR="$d" PREFIX=/opt/kv || fail "install with PREFIX"
[ -x "$d/opt/kv/bin/kirvanel" ] && [ -f "$d/opt/kv/share/man/man1/kirvanel.1" ] || fail "PREFIX not used"
run_make uninstall DESTDIR="$d" PREFIX=/opt/kv || fail "uninstall with PREFIX"
[ -z "$(files_in "$d")" ] || fail "files left after uninstall with PREFIX"

# A DESTDIR that cannot hold folders (a plain file): the installer's message,
# a failure, nothing changed.
blocker=$scratch/plain-file
echo keep >"$blocker"
run_make install DESTDIR="$blocker" && fail "install into a plain file succeeded"
grep -q "cannot create directory" "$scratch/log" || { cat "$scratch/log"; fail "no message of the installer"; }
[ "$(cat "$blocker")" = keep ] || fail "the plain file changed"

# A failure half way (the program installed, the manual page's folder cannot
# be made): what was installed is taken away again.
half=$scratch/half
mkdir -p "$half/usr/local"
echo keep >"$half/usr/local/share"
run_make install DESTDIR="$half" && fail "install past a blocked folder succeeded"
[ "$(files_in "$half")" = "$half/usr/local/share" ] || { files_in "$half"; fail "a failed install left files"; }
[ ! -e "$half/usr/local/bin" ] || fail "a failed install left its folder"

# A file that was there before a failed install stays.
mkdir -p "$half/usr/local/bin"
echo old >"$half/usr/local/bin/kirvanel"
run_make install DESTDIR="$half" && fail "install past a blocked folder succeeded"
[ -f "$half/usr/local/bin/kirvanel" ] || fail "a failed install removed a file it did not make"
echo "install and uninstall: as expected"
