#!/usr/bin/env bash
# Window frame time of every level with the player standing: each level is opened straight from
# the menu under Xvfb and run undrawn for FRAMES/60 + 2 seconds of game time (past its start view
# and its objective's arrival), then FRAMES frames are drawn back to back and measured
# (--bench-frames), the player still where it started. Prints one table row per level: median
# and 99th percentile of the whole frame and of its parts, in milliseconds. tools/play_bench.sh
# measures the levels as they are played.
#   tools/level_bench.sh [BUILD_DIR] [FRAMES] [LEVEL...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=${2:-2400}
shift $(( $# > 2 ? 2 : $# ))
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 0 17))
source tools/window_bench_lib.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "| level | frame median ms | frame p99 ms | logic median ms | draw submission median ms | gpu wait median ms |"
echo "|---|---|---|---|---|---|"
for level in "${levels[@]}"; do
  script="$work/level$level.txt"
  printf 'until active MainMenu within 3\nset const currentLevel %s\nset const PlayLevel true\nload GamePlay\nwait %s\n' \
    "$level" $(( frames / 60 + 2 )) >"$script"
  out="$work/level$level.log"
  measured_run "$out" --script "$script" --bench-frames "$frames"
  read -r fm fp < <(figure "$out" "frame")
  read -r lm _ < <(figure "$out" "logic")
  read -r sm _ < <(figure "$out" "draw submission")
  read -r gm _ < <(figure "$out" "gpu wait")
  echo "| $level | $fm | $fp | $lm | $sm | $gm |"
done
