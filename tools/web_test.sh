#!/usr/bin/env bash
# The browser build's tests: builds the page (tools/web.sh --build-only), serves it on 127.0.0.1,
# runs tests/web in headless Chromium, and prints the page's transfer sizes. The desktop build
# to compare the scripted run's summary with is the first argument (default build/ironshift).
# Skips with one line where the machine cannot run them.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/ironshift}
[ -x "$native" ] || { echo "web tests: no desktop build at $native to compare with"; exit 1; }
if [ "$(id -u)" -ne 0 ] && ! command -v emcc >/dev/null; then
    echo "web tests skipped: emscripten is not installed and installing it needs root"
    exit 0
fi

tools/web.sh --build-only
deps=$(tools/web_deps.sh | tail -1)
site=build-web/site

echo "page transfer sizes, each gzipped:"
total=0
for file in ironshift.wasm ironshift.data ironshift.js ironshift-data.js index.html; do
    size=$(gzip -9 -c "$site/$file" | wc -c)
    printf '  %-18s %8d bytes\n' "$file" "$size"
    case $file in ironshift.wasm|ironshift.data) total=$((total + size)) ;; esac
done
printf '  wasm + data        %8d bytes (%s MiB)\n' "$total" "$(awk "BEGIN{printf \"%.2f\", $total/1048576}")"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done

IRONSHIFT_PAGE="http://127.0.0.1:$port/" IRONSHIFT_PUPPETEER="$deps/node/node_modules" \
IRONSHIFT_NATIVE="$(realpath "$native")" IRONSHIFT_REPO="$(pwd)" \
    node --test --test-concurrency=1 tests/web/page_test.mjs
