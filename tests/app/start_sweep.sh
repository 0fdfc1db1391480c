#!/usr/bin/env bash
# A run killed in the middle of a save leaves "<name>.tmp" files; the next start removes them from
# the data folder and its save folder, and leaves every other file alone.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data/saves"
for f in prefs.json.tmp saves/UserData.xml.tmp saves/UserData.xml.bak.tmp notes.txt saves/keep.xml; do
    echo stale > "$data/$f"
done
"$game" --headless --fast --frames 2 --size 360x640 --data-dir "$data" >"$work/out.txt" 2>&1 ||
    { echo "FAIL: the run failed:"; tail -5 "$work/out.txt"; exit 1; }
for f in prefs.json.tmp saves/UserData.xml.tmp saves/UserData.xml.bak.tmp; do
    [ ! -e "$data/$f" ] || { echo "FAIL: $f is still there after a start"; exit 1; }
done
for f in notes.txt saves/keep.xml; do
    [ -e "$data/$f" ] || { echo "FAIL: $f was removed"; exit 1; }
done
echo "start sweep: 1 passed, 0 failed"
