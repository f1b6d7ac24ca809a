#!/usr/bin/env bash
# Builds the game if needed and runs it: in a window when a display is there, else a headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build ironshift
exec build/ironshift "$@"
