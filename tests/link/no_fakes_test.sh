#!/usr/bin/env bash
# The program links none of the tests' fakes: no symbol of the built program names a Fake class.
#   no_fakes_test.sh PROGRAM
set -euo pipefail

program="$1"
symbols="$(nm -C "$program")"
# A program without symbols would pass whatever it holds.
if [[ -z "$symbols" ]]; then
    echo "no-fakes test: nm lists no symbols in $program" >&2
    exit 1
fi
if fakes="$(grep -E '\bFake[A-Z][A-Za-z]*' <<<"$symbols")"; then
    echo "no-fakes test: $program links test fakes:" >&2
    head -20 <<<"$fakes" >&2
    exit 1
fi
echo "no-fakes test: $program names no Fake class"
