#!/usr/bin/env bash
# npm ci in the current folder when its packages are missing or its lock file changed since.
set -euo pipefail
stamp=node_modules/.installed-lock
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then exit 0; fi
echo "Installing the server's npm packages (a few minutes the first time: better-sqlite3 compiles)"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
