#!/usr/bin/env bash
# The game server's tests: installs Node.js, the npm packages, and PostgreSQL and Redis for the
# test of several server processes (that test skips, saying why, when they cannot be had).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-node.sh
missing=()
ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 || missing+=(postgresql)
command -v redis-server >/dev/null 2>&1 || missing+=(redis-server)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Only the programs: the packages' own services stay off, the test starts its own.
  { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } ||
    echo "test-server: could not install ${missing[*]}; the multi-process test will skip"
fi
cd server
../scripts/npm-install.sh
exec node --test --test-concurrency=2 test/*.test.js
