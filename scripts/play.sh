#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (see `--help`).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages
configure "$ROOT/build" RelWithDebInfo -DSWEETGRID_TESTS=OFF -DSWEETGRID_BENCH=OFF
cmake --build "$ROOT/build" --target sweetgrid -j "$(jobs)"
exec "$ROOT/build/sweetgrid" "$@"
