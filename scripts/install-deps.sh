#!/usr/bin/env bash
# Installs what the build, the tests and the sample case need on a Debian
# machine, skipping what is there already.
set -euo pipefail
pkgs=(cmake ninja-build g++ gfortran clang libclang-rt-14-dev libgtest-dev
      libfltk1.3-dev libglu1-mesa-dev libgl1-mesa-dri xvfb xdotool x11-apps imagemagick
      python3 python3-vtk9 cgns-convert)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
