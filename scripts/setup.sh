#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop game need, when they are missing.
# EGL and Mesa's drivers (llvmpipe without a GPU) let SDL's offscreen video driver draw headless runs with GL.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  clang libclang-rt-14-dev
  rapidjson-dev zlib1g-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libegl1 libegl-mesa0 libgl1 libglx-mesa0 libgbm1 libgl1-mesa-dri
  libcurl4-openssl-dev libzip-dev libtinyxml2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin python3-pil
  xvfb xauth xfonts-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
