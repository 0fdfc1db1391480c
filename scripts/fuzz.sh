#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) in an instrumented clang build in build-fuzz and runs each
# on its seeds for SECONDS (default 30), SWEETGRID_JOBS at a time. Fails when any target finds a
# crash, a sanitizer report, a leak, an input that takes over 10 s or a broken check; the input
# is kept under build-fuzz/fuzz/findings/<target>/ and the target's log beside it.
#   bash scripts/fuzz.sh [SECONDS]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_TARGET="${1:-30}"
case "$SECONDS_PER_TARGET" in '' | *[!0-9]*) echo "usage: $0 [seconds-per-target]"; exit 2 ;; esac

ensure_packages "${FUZZ_PACKAGES[@]}"
BUILD="$ROOT/build-fuzz"
CXX=clang++ configure "$BUILD" Fuzz -DCMAKE_CXX_COMPILER=clang++ -DSWEETGRID_TESTS=OFF -DSWEETGRID_BENCH=OFF
if [ ! -f "$BUILD/fuzz/targets.txt" ]; then
  echo "clang++ in $BUILD has no libFuzzer (-fsanitize=fuzzer); nothing to fuzz"
  exit 1
fi
cmake --build "$BUILD" --target fuzz_targets -j "$(jobs)"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leaks are findings too; a report stops at its first error.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# run_target NAME MAX_LEN SEED...: the corpus (kept between runs) grows in fuzz/corpus/NAME.
run_target() {
  local name="$1" max_len="$2"; shift 2
  local corpus="$BUILD/fuzz/corpus/$name" findings="$BUILD/fuzz/findings/$name"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  for s in "$@"; do [ -d "$s" ] && seeds+=("$s"); done
  if "$BUILD/$name" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" >"$findings/log.txt" 2>&1; then
    echo "ok      $name ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/log.txt" | grep -o '[0-9]*$') runs)"
  else
    echo "FINDING $name: $(ls "$findings" | grep -v '^log.txt$' | head -1) (log: $findings/log.txt)"
    grep -m1 -E 'ERROR: |runtime error|fuzz check failed|Timeout|out-of-memory' "$findings/log.txt" || true
    return 1
  fi
}
export -f run_target
export BUILD SECONDS_PER_TARGET

echo "Fuzzing each target for ${SECONDS_PER_TARGET} s, $(jobs) at a time"
# Each line of targets.txt: name, largest input, seed folders.
if xargs -P "$(jobs)" -L 1 bash -c 'run_target "$@"' _ <"$BUILD/fuzz/targets.txt"; then
  echo "Fuzzing found nothing"
else
  echo "Fuzzing found problems (see above)"
  exit 1
fi
