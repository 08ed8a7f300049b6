#!/usr/bin/env bash
# scripts/check-layers on a small tree of its own: each include below either passes or is caught
# with its message, whichever way it is written (from the top of the tree, relative to the including
# file, in angle brackets).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/scripts" "$tree/engine/core" "$tree/game/table"
cp "$root/scripts/check-layers" "$tree/scripts/"
git -C "$tree" init -q
echo '#pragma once' >"$tree/engine/core/Other.h"
echo '#pragma once' >"$tree/game/table/Card.h"

failures=0
# check FILE INCLUDE EXPECTED: the tree with FILE holding the one include; EXPECTED is "pass" or a
# fragment of the message check-layers must print.
check() {
    local file="$1" include="$2" expected="$3" output status=0
    printf '#include %s\n' "$include" >"$tree/$file"
    output="$("$tree/scripts/check-layers" 2>&1)" || status=$?
    rm "$tree/$file"
    if [[ "$expected" == pass ]]; then
        [[ $status == 0 ]] && return 0
    elif [[ $status != 0 && "$output" == *"$expected"* ]]; then
        return 0
    fi
    echo "check-layers test: $file with #include $include: expected ${expected}, got (status $status):" >&2
    echo "$output" >&2
    failures=$((failures + 1))
}

higher="engine/core includes game/table/Card.h from game/table, a higher layer"
check engine/core/A.cpp '"game/table/Card.h"' "$higher"
check engine/core/A.cpp '"../../game/table/Card.h"' "$higher"
check engine/core/A.cpp '"./../../game/table/../table/Card.h"' "$higher"
check engine/core/A.cpp '<game/table/Card.h>' "$higher"
check engine/core/A.cpp '"../../../outside.h"' "which climbs out of the source tree"
check engine/core/A.cpp '"Other.h"' pass
check engine/core/A.cpp '"../core/Other.h"' pass
check engine/core/A.cpp '"engine/core/Other.h"' pass
check engine/core/A.cpp '<vector>' pass
check game/table/B.cpp '"../../engine/core/Other.h"' pass
check game/table/B.cpp '"Card.h"' pass

if ((failures > 0)); then
    exit 1
fi
echo "check-layers test: relative, angled and plain includes are all checked"
