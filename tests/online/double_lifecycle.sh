# Sourced by the scripts that run the game against the game-server double program: a work folder
# removed at exit, and start_double, which starts the double on a free loopback port and sets
# `url` to its address (the double is stopped at exit too).
work="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_double() {
    "$double" --port 0 >"$work/server.txt" 2>&1 &
    server_pid=$!
    url=""
    for _ in $(seq 1 100); do
        url="$(sed -n 's/^Game server double on \(http:[^ ]*\)$/\1/p' "$work/server.txt")"
        [ -n "$url" ] && break
        sleep 0.1
    done
    [ -n "$url" ] || { echo "FAIL: the double did not start:"; cat "$work/server.txt"; exit 1; }
}
