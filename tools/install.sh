#!/bin/sh
# make install and make uninstall: the files that `cmake --install` puts in
# place (the program, its manual page, the examples), all or nothing.
#   sh tools/install.sh install BUILD_DIR PREFIX
#   sh tools/install.sh uninstall BUILD_DIR PREFIX
# DESTDIR, from the environment, is put in front of every installed path.
# The list of files comes from an installation into a scratch stage folder,
# so that install and uninstall always agree on what is ours.
set -u
action=$1 build=$2 prefix=$3
dest=${DESTDIR:-}
stage=$(mktemp -d) || exit 1
if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null; then
    rm -rf "$stage"
    echo "kirvanel: cannot list what to install from $build" >&2
    exit 1
fi
# Installed paths, one a line, deepest first for the folders.
files=$(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort)
folders=$(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\.||' | sort -r)
rm -rf "$stage"

case $action in
install)
    # What is not there before the installation is taken away again when it
    # fails half way, so that a failed install leaves nothing behind.
    new_files=$(echo "$files" | while IFS= read -r f; do [ -e "$dest$f" ] || echo "$f"; done)
    new_folders=$(echo "$folders" | while IFS= read -r d; do [ -e "$dest$d" ] || echo "$d"; done)
    if DESTDIR=$dest cmake --install "$build" --prefix "$prefix"; then exit 0; fi
    echo "$new_files" | while IFS= read -r f; do [ -n "$f" ] && rm -f "$dest$f"; done
    echo "$new_folders" | while IFS= read -r d; do [ -n "$d" ] && rmdir "$dest$d" 2>/dev/null; done
    echo "kirvanel: installation into '$dest$prefix' failed; nothing was installed" >&2
    exit 1
    ;;
uninstall)
    # Our own files, and the folders that are ours alone (the examples'),
    # when they are empty; missing files are no error.
    echo "$files" | while IFS= read -r f; do
        [ -e "$dest$f" ] || [ -L "$dest$f" ] || continue
        rm -f "$dest$f" || exit 1
    done || exit 1
    echo "$folders" | while IFS= read -r d; do
        case $d in */kirvanel|*/kirvanel/*) rmdir "$dest$d" 2>/dev/null ;; esac
    done
    exit 0
    ;;
*)
    echo "usage: sh tools/install.sh install|uninstall BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac
