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
size=1280x720
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "| level | frame median ms | frame p99 ms | logic median ms | draw submission median ms | gpu wait median ms |"
echo "|---|---|---|---|---|---|"
for level in "${levels[@]}"; do
  script="$work/level$level.txt"
  printf 'until active MainMenu within 3\nset const currentLevel %s\nset const PlayLevel true\nload GamePlay\nwait %s\n' \
    "$level" $(( frames / 60 + 2 )) >"$script"
  out="$work/level$level.log"
  xvfb-run -a -s "-screen 0 ${size}x24" "$build/ironshift" --window --size "$size" --save :memory: \
    --script "$script" --bench-frames "$frames" >"$out" 2>&1 || true
  # "bench: PART median X ms p99 Y ms" lines, one per measured part.
  pick() { grep -m1 "^bench: $1 median" "$out" | sed -E 's/.*median ([0-9.]+) ms p99 ([0-9.]+) ms.*/\1 \2/'; }
  read -r fm fp < <(pick "frame" || echo "? ?")
  read -r lm _ < <(pick "logic" || echo "? ?")
  read -r sm _ < <(pick "draw submission" || echo "? ?")
  read -r gm _ < <(pick "gpu wait" || echo "? ?")
  echo "| $level | $fm | $fp | $lm | $sm | $gm |"
done
