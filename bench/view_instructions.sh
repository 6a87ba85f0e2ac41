#!/usr/bin/env bash
# Counts the instructions of the view, callgrind collecting only inside view_playout's measured
# part:
# - per move of a real game: seeded random games, each in a process of its own from a fresh
#   start, every move two presses (hit test, rules, incremental drawing, release to the screen);
#   the games' instructions, first renderings of new texts included, divided by their moves;
# - per move of the computer at level 1, what the user-interface thread does for it: its two
#   presses, beside a player's move, and the start of its search and the taking of its answer,
#   the making of the engine, once a game, apart; and in a game of two people, what the
#   computer's hooks in the dialogue cost of each move;
# - per full repaint, per uncover of the view's middle (erase, repaint of that area, release to
#   the screen) and per re-send of that area without a repaint (the uncover's floor): once with
#   1 and once with 1 + COUNT rounds, the difference divided by COUNT, so that the first
#   round's one-time costs do not count.
# Usage: bench/view_instructions.sh BUILD_DIR [GAMES] [COUNT]
set -euo pipefail
build=${1:?usage: view_instructions.sh BUILD_DIR [GAMES] [COUNT]}
games=${2:-5}
count=${3:-100}
playout="$build/bench/view_playout"
[ -x "$playout" ] || { echo "no $playout: build the view_playout target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

collected() { # FUNCTIONS MODE NUMBER; FUNCTIONS separated by spaces
    local toggles=()
    for function in $1; do toggles+=("--toggle-collect=$function"); done
    valgrind --tool=callgrind --collect-atstart=no "${toggles[@]}" \
        --callgrind-out-file="$work/out" "$playout" "$2" "$3" 2>"$work/log" >"$work/printed" ||
        { cat "$work/log" "$work/printed" >&2; exit 1; }
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

instructions=0
moves=0
for seed in $(seq "$games"); do
    instructions=$((instructions + $(collected '*PlayGame*' game "$seed")))
    moves=$((moves + $(sed -n 's/^moves: //p' "$work/printed")))
done
echo "moves in $games games: $moves"
echo "instructions per move: $((instructions / moves))"

hooks=0
for seed in $(seq "$games"); do
    hooks=$((hooks + $(collected '*CTESUView::BeforePlay* *CTESUView::AfterPlay* *CTESUView::ClearHint* *CTESUView::ComputerHoldsTheBoard*' game "$seed")))
done
echo "instructions per move in the computer's hooks: $((hooks / moves))"

presses=0
turns=0
replies=0
for seed in $(seq "$games"); do
    presses=$((presses + $(collected '*CTESUView::ComputerPress*' computer "$seed")))
    replies=$((replies + $(sed -n 's/^computer moves: //p' "$work/printed")))
    turns=$((turns + $(collected '*ComputerSearch::Start* *ComputerSearch::Finish*' computer "$seed")))
    engine=$(collected '*tesu::engine::Engine::Engine*' computer "$seed")
    turns=$((turns - engine))
done
echo "computer moves in $games games: $replies"
echo "instructions per computer move, its presses: $((presses / replies))"
echo "instructions per computer move, its turn's start and answer: $((turns / replies))"
echo "instructions per game in making the engine: $engine"

per_round() { # FUNCTION MODE
    local one many
    one=$(collected "$1" "$2" 1)
    many=$(collected "$1" "$2" $((count + 1)))
    echo $(( (many - one) / count ))
}
echo "instructions per repaint: $(per_round '*PlayRepaints*' repaint)"
echo "instructions per uncover: $(per_round '*PlayUncovers*' uncover)"
echo "instructions per resend: $(per_round '*PlayResends*' resend)"
