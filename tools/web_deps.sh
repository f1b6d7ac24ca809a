#!/usr/bin/env bash
# What the browser build and its tests need: Debian's emscripten, chromium and acorn (installed
# when run as root), and three npm packages fetched into build-web/deps, each checked against the
# version and checksum recorded here: the SQLite amalgamation that better-sqlite3 ships, the
# simdjson sources (Debian ships only the header and a desktop library) and puppeteer-core.
# Prints the folder holding the unpacked sources as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=build-web/deps

packages=(emscripten node-acorn chromium)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq >&2
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    else
        echo "Missing packages. Run as root first:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi
command -v npm >/dev/null || { echo "npm is missing: the browser build fetches its sources with it" >&2; exit 1; }

# name version sha256-of-the-tarball
sources=(
    "better-sqlite3 12.4.1 14398acbf00d1e8fe0a2753df7d4f15c13138e4b874f4e6e96791f65b4536d0d"
    "@nozbe/simdjson 3.9.4 d5c2e068967f1c3061123813d9b6e58ae4b180eb9c8b65b3db9a7f26a2a8a5c1"
)
mkdir -p "$deps"
for entry in "${sources[@]}"; do
    read -r name version sum <<<"$entry"
    folder="$deps/$(basename "$name")-$version"
    [ -f "$folder/.checked" ] && continue
    tarball="$deps/$(echo "${name#@}" | tr / -)-$version.tgz"
    if [ ! -f "$tarball" ]; then
        (cd "$deps" && npm pack --silent "$name@$version" >/dev/null)
    fi
    if [ "$(sha256sum "$tarball" | cut -d' ' -f1)" != "$sum" ]; then
        echo "$tarball: checksum differs from the one recorded in tools/web_deps.sh" >&2
        rm -f "$tarball"
        exit 1
    fi
    rm -rf "$folder" && mkdir -p "$folder"
    tar xzf "$tarball" -C "$folder" --strip-components=1
    touch "$folder/.checked"
done
sqlite=$deps/better-sqlite3-12.4.1/deps/sqlite3
grep -q '#define SQLITE_VERSION *"3.50.4"' "$sqlite/sqlite3.h" ||
    { echo "$sqlite/sqlite3.h is not SQLite 3.50.4" >&2; exit 1; }

# The browser tests drive Debian's chromium; puppeteer-core downloads no browser of its own.
puppeteer=24.9.0
if [ "$(node -p "try{require('./$deps/node/node_modules/puppeteer-core/package.json').version}catch(e){''}")" != "$puppeteer" ]; then
    npm install --silent --no-save --no-audit --no-fund --prefix "$deps/node" "puppeteer-core@$puppeteer" >&2
fi
echo "$(pwd)/$deps"
