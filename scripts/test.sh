#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite twice: once in the ci build
# (the release build with warnings as errors, -Wshadow and -Wconversion) and once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The game's online tests start the real game server: its packages go in first.
if [ -x scripts/npm-install.sh ]; then (cd server && ../scripts/npm-install.sh) || echo "the game server's packages could not be installed"; fi
jobs=$(nproc)

for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
for preset in ci asan; do
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs" || status=1
done
if [ -x scripts/test-server.sh ]; then
  echo "== server tests"
  scripts/test-server.sh || status=1
fi
exit $status
