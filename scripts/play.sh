#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target dunehop
if [ -x scripts/start-server.sh ]; then scripts/start-server.sh; fi
exec ./build/dunehop "$@"
