#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target dunehop packer
# The content packages the game server hands out, built from resources/.
./build/packer >/dev/null
server_pid=""
if [ -x scripts/start-server.sh ]; then server_pid=$(scripts/start-server.sh) || server_pid=""; fi
# No server of ours to stop (one was running already, or none could start: the game plays offline).
[ -n "$server_pid" ] || exec ./build/dunehop "$@"
# The game takes over this process (so window tools find it by its pid); a watcher stops the
# server once the game has gone.
game_pid=$$
(while kill -0 "$game_pid" 2>/dev/null; do sleep 1; done; kill "$server_pid" 2>/dev/null) </dev/null >/dev/null 2>&1 &
exec ./build/dunehop --server "http://127.0.0.1:${PORT:-1998}/socket.io/" "$@"
