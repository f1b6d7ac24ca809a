#!/usr/bin/env bash
# Builds the game if needed and runs it: in a window when a display is there, else a headless
# demo that plays level 1 from boot to its end and goes on to level 2.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build ironshift
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: running headless. The demo plays level 1 from the splash through the"
  echo "menus to its level-complete dialog, then presses Next, which opens level 2."
  exec build/ironshift --headless --save :memory: --script content/playthroughs/level01_complete.txt
fi
exec build/ironshift "$@"
