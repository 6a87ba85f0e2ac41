#!/usr/bin/env bash
# Counts the instructions the rules spend per move or drop of a random game: callgrind runs
# rules_playout once with GAMES games and once with none, and the difference is divided by
# the moves played, so start-up and shut-down do not count.
# Usage: bench/rules_instructions.sh BUILD_DIR [GAMES]
set -euo pipefail
build=${1:?usage: rules_instructions.sh BUILD_DIR [GAMES]}
games=${2:-200}
playout="$build/bench/rules_playout"
[ -x "$playout" ] || { echo "no $playout: build the rules_playout target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the instructions callgrind collected over one run, then the program's output.
count() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$playout" "$1" 2>"$work/log" \
        >"$work/stdout"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

all=$(count "$games")
moves=$(sed -n 's/^moves: //p' "$work/stdout")
none=$(count 0)
echo "games: $games, moves: $moves"
echo "instructions per move: $(( (all - none) / moves ))"
