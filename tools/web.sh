#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves its page on this machine:
#   tools/web.sh                 build, then serve on http://127.0.0.1:8080/
#   tools/web.sh --bind 0.0.0.0  serve on every address, for a phone on the same network
#   tools/web.sh --port N        another port;  tools/web.sh --build-only  no serving
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1 port=8080 serve=1
while [ $# -gt 0 ]; do
    case $1 in
        --bind) bind=$2; shift 2 ;;
        --port) port=$2; shift 2 ;;
        --build-only) serve=0; shift ;;
        *) echo "usage: tools/web.sh [--bind ADDRESS] [--port N] [--build-only]" >&2; exit 2 ;;
    esac
done

deps=$(tools/web_deps.sh | tail -1)
# emcc's JavaScript optimizer finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs
jobs=${IRONSHIFT_JOBS:-$(nproc)}
if [ ! -f build-web/build.ninja ]; then
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DIRONSHIFT_WEB_DEPS="$deps" >/dev/null
fi
ninja -C build-web -j "$jobs"
[ "$serve" = 1 ] || exit 0

shown=$bind
[ "$bind" = 0.0.0.0 ] && shown=$(hostname -I 2>/dev/null | cut -d' ' -f1)
echo "Ironshift is served at http://${shown:-$bind}:$port/ (Ctrl+C stops it)"
exec python3 -m http.server --bind "$bind" --directory build-web/site "$port" 2>/dev/null
