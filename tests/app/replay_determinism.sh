#!/usr/bin/env bash
# The same seed, size and input script give the same trace and the same final screenshot, whether
# the virtual clock runs as fast as it can or is paced to real time.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/input.txt" <<'SCRIPT'
# a swap on the opened board, then a tap on an empty spot
8.50 drag 140 272 180 272 0.15
9.20 tap 180 620
9.40 screenshot mid.png
SCRIPT
run() {
    local name="$1"; shift
    mkdir -p "$work/$name"
    (cd "$work/$name" && "$game" --headless "$@" --seed 5 --size 360x640 --level 12 --frames 600 \
        --data-dir "$work/$name/data" --input "$work/input.txt" --trace "$work/$name/trace.jsonl" \
        --screenshot "$work/$name/last.png" >"$work/$name/out.txt" 2>&1) || { echo "FAIL: the $name run failed:"; tail -5 "$work/$name/out.txt"; exit 1; }
}
run fast --fast
run paced
for f in trace.jsonl last.png mid.png; do
    if ! cmp -s "$work/fast/$f" "$work/paced/$f"; then
        echo "FAIL: $f differs between a fast and a paced run"
        diff <(head -c 4000 "$work/fast/$f") <(head -c 4000 "$work/paced/$f") | head -20 || true
        exit 1
    fi
done
grep -q '"kind":"scene_load"' "$work/fast/trace.jsonl" || { echo "FAIL: no scene load in the trace"; exit 1; }
grep -q '"kind":"instantiate"' "$work/fast/trace.jsonl" || { echo "FAIL: no copies in the trace"; exit 1; }
echo "same trace and screenshots: $(wc -l < "$work/fast/trace.jsonl") trace lines"
