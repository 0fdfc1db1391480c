#!/usr/bin/env bash
# The network library is opened only when the game first talks to a server: a run offline
# (title, map, a level's popup, play) never maps it, and the same run against the game-server
# double does.
#   network_on_demand.sh <game_server_double> <sweetgrid>
set -euo pipefail
double="$1"
game="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../online/double_lifecycle.sh"

cat >"$work/flow.txt" <<'FLOW'
3.00 tap @Canvas/BtnPlay
6.50 tap @CanvasMap/Scroll View/Content/levels/Level1
9.00 tap @CanvasUIPopup/LevelPopup(Clone)/BtnPlay
FLOW

# Runs the flow at its own pace (12 s) to frame 720 and prints "yes" when the network library was
# ever mapped; the library is never closed, so the last look before the exit covers the whole run.
# Offline the run must reach the board (online the account's popups may stand in the way).
run() {
    local data="$1" url="$2"
    env -u SWEETGRID_GAME_SERVER_URL ${url:+SWEETGRID_GAME_SERVER_URL="$url"} "$game" --headless --frames 720 \
        --seed 3 --data-dir "$data" --input "$work/flow.txt" --trace "$data.trace.jsonl" >"$data.out" 2>&1 &
    local pid=$! seen=no
    while kill -0 "$pid" 2>/dev/null; do
        if grep -q "libcurl" "/proc/$pid/maps" 2>/dev/null; then seen=yes; fi
        sleep 0.01
    done
    wait "$pid" || { echo "FAIL: the run failed:" >&2; tail -5 "$data.out" >&2; exit 1; }
    [ -n "$url" ] || grep -q '"scene":"3.PlayScene"' "$data.trace.jsonl" || {
        echo "FAIL: the run never reached the board:" >&2; grep scene_load "$data.trace.jsonl" >&2; exit 1; }
    echo "$seen"
}

offline="$(run "$work/offline" "")"
[ "$offline" = no ] || { echo "FAIL: the network library was opened in a run offline"; exit 1; }

start_double
online="$(run "$work/online" "$url")"
[ "$online" = yes ] || { echo "FAIL: the network library was never opened with a game server"; exit 1; }
grep -q "CreateUser.php" "$work/server.txt" || { echo "FAIL: the game never reached the double"; exit 1; }
echo "network on demand: 2 passed, 0 failed"
