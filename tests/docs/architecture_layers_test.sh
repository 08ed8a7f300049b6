#!/usr/bin/env bash
# The layer order is written twice: in scripts/check-layers, which enforces it, and in the block
# marked `layers` of docs/ARCHITECTURE.md, which explains it. This fails when the two disagree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# One array of scripts/check-layers as "a < b c < d": its quoted entries, in order.
layers_of() {
    sed -n "/^$1=(/,/^)/p" "$root/scripts/check-layers" | grep -oE '^[[:space:]]*"[^"]*"' |
        sed -E 's/^[[:space:]]*"//; s/"$//' | paste -sd'<' - | sed 's/</ < /g'
}
expected="$(printf 'engine: %s\nart\ngame: %s\napp\n' "$(layers_of ENGINE_LAYERS)" "$(layers_of GAME_LAYERS)")"
written="$(sed -n '/^```layers$/,/^```$/p' "$root/docs/ARCHITECTURE.md" | sed '1d;$d')"

if [[ "$expected" != "$written" ]]; then
    echo "docs/ARCHITECTURE.md's layers block does not match scripts/check-layers." >&2
    echo "scripts/check-layers says:" >&2
    echo "$expected" >&2
    echo "docs/ARCHITECTURE.md says:" >&2
    echo "$written" >&2
    exit 1
fi
echo "the layers in docs/ARCHITECTURE.md match scripts/check-layers"
