#!/usr/bin/env bash
# CPU per 60th of a second and peak memory of the game in a real window under Xvfb (no GPU):
# the process's CPU time from /proc over ten seconds, after a settling wait.
# Usage: scripts/measure-window.sh BUILD_DIR [settle seconds] [game arguments...]
#   scripts/measure-window.sh build-release 6 --level 12
set -euo pipefail
bin="$1/sweetgrid"; settle="${2:-6}"; shift 2 || shift $#
data="$(mktemp -d)"
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --data-dir "$data" "$@" &
runner=$!
pid=""
for _ in $(seq 50); do
  pid="$(pgrep -n -P "$runner" -x sweetgrid || true)"
  [ -n "$pid" ] && break
  # xvfb-run starts the game as a grandchild on some systems
  for c in $(pgrep -P "$runner"); do pid="$(pgrep -n -P "$c" -x sweetgrid || true)"; [ -n "$pid" ] && break; done
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "the game did not start"; kill "$runner"; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
sleep "$settle"
t0="$(ticks)"; sleep 10; t1="$(ticks)"
hwm="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
threads="$(awk '/Threads/ {print $2}' "/proc/$pid/status")"
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
rm -rf "$data"
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v hwm="$hwm" -v th="$threads" 'BEGIN {
  printf "cpu per 60th of a second: %.2f ms\npeak resident memory: %.1f MiB\nthreads: %d\n", (b - a) / hz * 1000 / 600, hwm / 1024, th }'
