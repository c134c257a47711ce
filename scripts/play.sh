#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target dunehop packer
# The content packages the game server hands out, built from resources/.
./build/packer >/dev/null
server_url="http://127.0.0.1:${PORT:-1998}/socket.io/"
# start-server.sh prints the id of the server it started, nothing when one answers already, and
# fails when none could start: then the game plays offline.
server_pid=""
if [ -x scripts/start-server.sh ] && server_pid=$(scripts/start-server.sh); then :; else
  exec ./build/dunehop "$@"
fi
[ -n "$server_pid" ] || exec ./build/dunehop --server "$server_url" "$@"
# The game takes over this process (so window tools find it by its pid); a watcher stops the
# server once the game has gone.
game_pid=$$
(while kill -0 "$game_pid" 2>/dev/null; do sleep 1; done; kill "$server_pid" 2>/dev/null) </dev/null >/dev/null 2>&1 &
exec ./build/dunehop --server "$server_url" "$@"
