#!/usr/bin/env bash
# Starts the local game server on loopback when nothing answers on its port yet, installing
# Node.js and the server's npm packages the first time. Prints the server's process id on
# standard output when it started one (nothing when a server was already there); messages go to
# standard error. The server's log is server/data/server.log.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${PORT:-1998}"

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

if answers; then
  echo "start-server: a server already answers on port $port" >&2
  exit 0
fi
scripts/ensure-node.sh >&2
(cd server && ../scripts/npm-install.sh >&2)
mkdir -p server/data
# The addresses it hands out in its remote settings (socket, packages) are its own, on loopback.
PUBLIC_URL="${PUBLIC_URL:-http://127.0.0.1:$port}" \
  node server/src/main.js --host 127.0.0.1 --port "$port" >>server/data/server.log 2>&1 &
pid=$!
for _ in $(seq 1 100); do
  if answers; then
    echo "start-server: game server on 127.0.0.1:$port (pid $pid, log server/data/server.log)" >&2
    echo "$pid"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
echo "start-server: the server did not start; see server/data/server.log" >&2
kill "$pid" 2>/dev/null || true
exit 1
