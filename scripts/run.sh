#!/usr/bin/env bash
# Builds Dunvar and starts it. With no argument it works in the per-user
# program folder (~/.local/share/Dunvar), made on first run with a demo company.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/dunvar "$@"
