#!/usr/bin/env bash
# Counts the instructions of one completed board move (two presses: hit test, rules,
# incremental drawing, release to the screen) and of one full repaint of the view: callgrind
# collects only inside view_playout's measured part, once with 1 and once with 1 + COUNT
# rounds, and the difference is divided by COUNT, so that start-up and the first round's
# one-time costs (fonts, caches) do not count.
# Usage: bench/view_instructions.sh BUILD_DIR [COUNT]
set -euo pipefail
build=${1:?usage: view_instructions.sh BUILD_DIR [COUNT]}
count=${2:-100}
playout="$build/bench/view_playout"
[ -x "$playout" ] || { echo "no $playout: build the view_playout target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

collected() { # move|repaint ROUNDS
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Play*' \
        --callgrind-out-file="$work/out" "$playout" "$1" "$2" 2>"$work/log" >/dev/null
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

for what in move repaint; do
    one=$(collected "$what" 1)
    many=$(collected "$what" $((count + 1)))
    echo "instructions per $what: $(( (many - one) / count ))"
done
