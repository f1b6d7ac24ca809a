# Shared by the window benchmarks (sourced): runs the game measured in a window under Xvfb and
# reads the figures it prints. Needs $build, the build folder.
size=1280x720

# measured_run LOG ARG...: the game in a window of $size on a fresh save, its output in LOG.
measured_run() {
  local out=$1
  shift
  xvfb-run -a -s "-screen 0 ${size}x24" "$build/ironshift" --window --size "$size" \
    --save :memory: "$@" >"$out" 2>&1 || true
}

# figure LOG PART: "MEDIAN P99" from LOG's "bench: PART median X ms p99 Y ms", "? ?" without it.
figure() {
  grep -m1 "^bench: $2 median" "$1" | sed -E 's/.*median ([0-9.]+) ms p99 ([0-9.]+) ms.*/\1 \2/' ||
    echo "? ?"
}
