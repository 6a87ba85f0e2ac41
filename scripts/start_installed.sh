#!/usr/bin/env bash
# start_installed.sh DESKTOP_FILE SESSION_PATH: starts the program as the desktop entry's Exec
# line names it, on a private Xvfb with a fresh profile, and ends it through Menu > Game End
# with the keyboard. Fails unless its window shows, its menu opens and it ends with status 0,
# each within a deadline.
set -euo pipefail
desktop=$1
session_path=$2
deadline=30 # seconds for each step

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, or fails after SECONDS.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$end" ]; then
            echo "start_installed: gave up waiting for: $*" >&2
            return 1
        fi
        sleep 0.2
    done
}

# -noreset: the server stays as it is when its last client goes, so the program's own display
# check, which connects and leaves before Qt connects, does not make Qt meet a server resetting.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "$deadline" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"

# The Exec line without its field codes (%f: no file is handed over), on the X display only.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n1 | sed 's/ *%[fFuUdDnNickvm]//g')
read -ra command <<<"$exec_line"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u WAYLAND_SOCKET PATH="$session_path" \
    HOME="$work" XDG_CONFIG_HOME="$work/config" "${command[@]}" >"$work/out.log" 2>&1 &
game_pid=$!

main_window() { xdotool search --onlyvisible --name '^TESU$' >"$work/window" 2>/dev/null; }
if ! wait_for "$deadline" main_window; then
    cat "$work/out.log" >&2
    exit 1
fi
window=$(head -n1 "$work/window")
xdotool windowfocus --sync "$window"
xdotool key alt+f
visible_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
menu_open() { [ "$(visible_windows)" -gt 1 ]; }
wait_for "$deadline" menu_open
xdotool key x

# Ended: gone, or a zombie until it is waited for.
ended() {
    local state=
    { read -r _ _ state _ </proc/"$game_pid"/stat; } 2>/dev/null || return 0
    [ "$state" = Z ]
}
wait_for "$deadline" ended
status=0
wait "$game_pid" || status=$?
game_pid=
if [ "$status" -ne 0 ]; then
    echo "start_installed: tesu ended with status $status" >&2
    cat "$work/out.log" >&2
    exit 1
fi
