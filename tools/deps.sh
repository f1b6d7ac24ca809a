#!/usr/bin/env bash
# Installs the Debian packages the build needs when run as root; otherwise names the apt-get line.
set -euo pipefail
packages=(g++ clang cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
          nlohmann-json3-dev libsimdjson-dev libglm-dev clang-format python3
          # the window front end, and what its tests need: a virtual display, Mesa, xdotool
          pkg-config libglfw3-dev libepoxy-dev libopenal-dev libstb-dev fonts-dejavu-core
          libgl1-mesa-dri xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root first:"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
