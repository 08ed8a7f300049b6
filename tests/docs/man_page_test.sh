#!/usr/bin/env bash
# Every option a program's --help lists is described in its manual page.
#   man_page_test.sh PROGRAM MANPAGE
set -euo pipefail
program="$1"
page="$2"
[[ -s "$page" ]] || { echo "no manual page $page" >&2; exit 1; }
# The page's text with the font changes and escaped hyphens of troff undone.
text="$(sed -E 's/\\f[BIRP]//g; s/\\-/-/g' "$page")"
missing=()
while IFS= read -r option; do
    grep -qE -- "(^|[^a-z-])${option}([^a-z-]|$)" <<<"$text" || missing+=("$option")
done < <("$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
if ((${#missing[@]} > 0)); then
    echo "$page does not describe these options of $(basename "$program") --help: ${missing[*]}" >&2
    exit 1
fi
echo "$page describes every option of $(basename "$program") --help"
