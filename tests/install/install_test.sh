#!/usr/bin/env bash
# Installs the build into a folder of its own and starts the installed program headless: the
# files a desktop looks for are in place, and the program reads its data from its own prefix.
#   install_test.sh BUILD_DIR
set -euo pipefail

build="$1"
root="$build/install-test"
prefix="$root/prefix"
rm -rf "$root"
mkdir -p "$root"
unset TONK_RESOURCES
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
    echo "install test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$root/install.log"
for file in bin/tonk bin/tonk-record-server share/tonk/services.json share/applications/io.github.tonk.Tonk.desktop share/metainfo/io.github.tonk.Tonk.metainfo.xml share/man/man6/tonk.6.gz share/icons/hicolor/256x256/apps/tonk.png \
    share/icons/hicolor/48x48/apps/tonk.png share/tonk/strings.json; do
    [[ -s "$prefix/$file" ]] || fail "$file was not installed"
done
grep -qx 'Exec=tonk' "$prefix/share/applications/io.github.tonk.Tonk.desktop" || fail "the desktop entry does not start tonk"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/io.github.tonk.Tonk.desktop"
fi

tonk="$prefix/bin/tonk"
"$tonk" --version | grep -q '^tonk ' || fail "--version says nothing"
# The table, drawn headless by the installed program, with its string table from the prefix.
"$tonk" --data-dir "$root/player" --log --screenshot "$root/table.png" --frames 20 2>"$root/run.log" ||
    fail "the installed program failed (see $root/run.log)"
[[ -s "$root/table.png" ]] || fail "no screenshot"
if grep -q 'String table' "$root/run.log"; then
    fail "the string table was not read: $(grep 'String table' "$root/run.log")"
fi
# Without the installed string table it refuses to start and says where it looked: in its own prefix.
mv "$prefix/share/tonk/strings.json" "$root/strings.json"
if "$tonk" --data-dir "$root/player" --log --screenshot "$root/table.png" --frames 2 2>"$root/run.log"; then
    fail "the installed program started without its string table"
fi
grep -q "$prefix/share/tonk/strings.json: cannot be read" "$root/run.log" ||
    fail "the installed program does not look for its data in its prefix"
grep -q "tonk: the game's data folder $prefix/share/tonk has no readable string table" "$root/run.log" ||
    fail "the installed program does not name its data folder"
rm -rf "$root"
echo "install test: installed and started from $prefix"
