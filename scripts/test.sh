#!/usr/bin/env bash
# Builds everything and runs every test on Qt's offscreen platform, then the
# same build and tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset, its own build folder). On two
# cores the whole run takes about 40 minutes from nothing: the sanitizer build
# is about 37 CPU minutes of it, its tests about 7.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
