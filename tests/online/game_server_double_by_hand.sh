#!/usr/bin/env bash
# The game-server double program as a person starts it: on a loopback port, with the game run
# headless against it through the setting's environment variable. The account must be created and
# its social data fetched; with "push", a level is also played to a win by sweeping swaps over the
# board, and its result must reach the server.
#   game_server_double_by_hand.sh <game_server_double> <sweetgrid> [push]
set -euo pipefail
double="$1"
game="$2"
mode="${3:-account}"
source "$(dirname "${BASH_SOURCE[0]}")/double_lifecycle.sh"
start_double

frames=300
args=()
if [ "$mode" = push ]; then
    # Every neighbouring pair of the 9 x 9 board of level 17 (no lesson holds its swaps back),
    # horizontal then vertical, 2 s apart so each cascade settles; a swap that matches nothing is
    # undone and costs no move.
    t=5
    for r in 0 1 2 3 4 5 6 7 8; do
        for c in 0 1 2 3 4 5 6 7 8; do
            x=$((52 + 77 * c)); y=$((932 - 77 * r))
            if [ "$c" -lt 8 ]; then echo "$t.00 drag $x $y $((x + 77)) $y 0.15"; t=$((t + 2)); fi
            if [ "$r" -lt 8 ]; then echo "$t.00 drag $x $y $x $((y - 77)) 0.15"; t=$((t + 2)); fi
        done
    done >"$work/sweep.txt"
    frames=$(((t + 10) * 60))
    args=(--level 17 --input "$work/sweep.txt")
fi

SDL_AUDIODRIVER=dummy SWEETGRID_GAME_SERVER_URL="$url" "$game" --headless --fast --seed 7 --frames "$frames" \
    --data-dir "$work/data" --trace "$work/trace.jsonl" "${args[@]}" >"$work/game.txt" 2>&1 ||
    { echo "FAIL: the game run failed:"; tail -5 "$work/game.txt"; exit 1; }

done_ok() { grep -q "\"kind\":\"http_done\".*$1\",\"status\":200" "$work/trace.jsonl"; }
done_ok CreateUser.php || { echo "FAIL: no account created in the trace"; grep http "$work/trace.jsonl" | head; exit 1; }
done_ok GetUserInforFromServer.php || { echo "FAIL: the account's social data was not fetched"; exit 1; }
grep -q '^POST CreateUser.php imei_id=' "$work/server.txt" || { echo "FAIL: the double printed no account request"; exit 1; }
if [ "$mode" = push ]; then
    done_ok PushLevelComplete.php || { echo "FAIL: no level push in the trace"; tail -3 "$work/server.txt"; exit 1; }
    grep -q '^POST PushLevelComplete.php index_id=[1-9][0-9]* level=17 ' "$work/server.txt" ||
        { echo "FAIL: the double got no push of level 17"; tail -3 "$work/server.txt"; exit 1; }
fi
echo "account created on $url$( [ "$mode" = push ] && echo ", level 17 pushed")"
