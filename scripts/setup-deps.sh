#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
set -euo pipefail
packages=(build-essential cmake pkg-config git
          libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev
          nlohmann-json3-dev libcli11-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-wqy-microhei xvfb xauth clang-format)
# The fuzz build (scripts/fuzz.sh) needs clang and its libFuzzer; nothing else does.
if [[ " $* " == *" --fuzz "* ]]; then packages+=(clang-14); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
