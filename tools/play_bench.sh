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
source tools/window_bench_lib.sh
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
  measured_run "$out" --script "$script" --bench-play
  read -r fm fp < <(figure "$out" "frame")
  read -r sm _ < <(figure "$out" "draw submission")
  read -r gm _ < <(figure "$out" "gpu wait")
  frames=$(grep -m1 "^bench: frames" "$out" | awk '{ print $3 }' || true)
  result=$(grep -m1 "^summary:" "$out" | sed -E 's/.*result=([a-z]+).*/\1/' || true)
  echo "| $level | ${frames:-?} | $fm | $fp | $sm | $gm | ${result:-none} |"
done
