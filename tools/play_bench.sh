#!/usr/bin/env bash
# Window frame time of levels as a player plays them: each level's complete playthrough runs
# from boot in a window under Xvfb with every frame measured (--bench-play), menus, cut-scenes
# and fights alike, drawn back to back. In a window a full-screen ad holds the game until it is
# closed, as a player's tap would, so the script closes the one shown after Select and the one
# over the level-complete dialog. Prints one table row per level.
#   tools/play_bench.sh [BUILD_DIR] [LEVEL...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(( $# > 0 ? 1 : 0 ))
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 0 17))
size=1280x720
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "| level | frames | frame median ms | frame p99 ms | draw submission median ms | gpu wait median ms | result |"
echo "|---|---|---|---|---|---|---|"
for level in "${levels[@]}"; do
  name=$(printf 'level%02d_complete.txt' "$level")
  script="$work/$name"
  awk '{ print }
       /^click RobotSelection\/Select$/ { print "ad close" }
       /^until active HUD\/LevelComplete within / && !closed { print "ad close"; closed = 1 }' \
    "content/playthroughs/$name" >"$script"
  out="$work/level$level.log"
  xvfb-run -a -s "-screen 0 ${size}x24" "$build/ironshift" --window --size "$size" --save :memory: \
    --script "$script" --bench-play >"$out" 2>&1 || true
  pick() { grep -m1 "^bench: $1 median" "$out" | sed -E 's/.*median ([0-9.]+) ms p99 ([0-9.]+) ms.*/\1 \2/'; }
  read -r fm fp < <(pick "frame" || echo "? ?")
  read -r sm _ < <(pick "draw submission" || echo "? ?")
  read -r gm _ < <(pick "gpu wait" || echo "? ?")
  frames=$(grep -m1 "^bench: frames" "$out" | awk '{ print $3 }' || true)
  result=$(grep -m1 "^summary:" "$out" | sed -E 's/.*result=([a-z]+).*/\1/' || true)
  echo "| $level | ${frames:-?} | $fm | $fp | $sm | $gm | ${result:-none} |"
done
