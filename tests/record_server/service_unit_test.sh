#!/usr/bin/env bash
# The record server's systemd unit, as systemd-analyze verify reads it: its options known, its
# program there (the one just built stands in for the installed one) and its manual page found.
# Skipped (77) where systemd-analyze is not installed.
set -euo pipefail
root="$1"
program="$2"
if ! command -v systemd-analyze >/dev/null; then
    echo "systemd-analyze is not installed: the unit is not verified"
    exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sed "s#/usr/bin/tonk-record-server#$program#" "$root/packaging/linux/tonk-record-server.service" \
    >"$tmp/tonk-record-server.service"
mkdir -p "$tmp/man/man1"
cp "$root/packaging/linux/tonk-record-server.1" "$tmp/man/man1/"
if command -v man >/dev/null; then
    MANPATH="$tmp/man" systemd-analyze verify "$tmp/tonk-record-server.service"
else
    systemd-analyze verify --man=no "$tmp/tonk-record-server.service"
fi
echo "the unit verifies"
