#!/bin/sh
# One entry point for newcomers and CI:
#   tools/dev.sh run [orbalis flags...]   install packages, build, start the app
#   tools/dev.sh test                     install packages, build, run every test
# Environment: BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo),
# CMAKE_ARGS (extra configure flags), JOBS (default: all cores).
set -eu
cd "$(dirname "$0")/.."

mode="${1:-}"
[ $# -gt 0 ] && shift
case "$mode" in
  run|test|build) ;;
  *) echo "usage: tools/dev.sh run [orbalis flags...] | test | build" >&2; exit 2 ;;
esac

tools/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
JOBS="${JOBS:-$(nproc)}"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DORBALIS_WERROR=ON ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" --parallel "$JOBS"

case "$mode" in
  run)
    exec "$BUILD_DIR/orbalis" "$@"
    ;;
  test)
    # Tests never depend on a display or a sound card: name the drivers.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS" --timeout 300
    ;;
esac
