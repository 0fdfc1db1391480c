#!/usr/bin/env bash
# Builds everything with address and undefined-behaviour checks and runs the whole test suite headless.
# Extra arguments go to ctest (for example `-LE long` to skip the whole-content sweeps, `-R Board`).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages
configure "$ROOT/build-test" Sanitize
cmake --build "$ROOT/build-test" -j "$(jobs)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
cd "$ROOT/build-test"
ctest --output-on-failure -j "$(jobs)" "$@"
