#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: an observer hemisphere and a disk contour file.
# domescan writes a hemisphere of 30 ft radius in steps of 15 degrees
# (hemiscan.inp, in RUN_DIR/grids/hemisphere/); diskcontour turns the
# rotor-disk table rotor.dat (thrust coefficient at 5 stations and 13
# azimuths) into the contour point file rotortek.dat, with the closing
# station at the tip (in RUN_DIR/grids/disk/).
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/grids"
rm -rf "$work"
mkdir -p "$work/hemisphere" "$work/disk"

cd "$work/hemisphere"
printf '30\n15\n15\n' | "$build/results/domescan/domescan" > domescan.log
[ -s hemiscan.inp ] || { echo "domescan did not write $work/hemisphere/hemiscan.inp" >&2; exit 1; }

cd "$work/disk"
cp "$here/rotor.dat" .
printf '1\n' | "$build/results/diskcontour/diskcontour" rotor > diskcontour.log
[ -s rotortek.dat ] || { echo "diskcontour did not write $work/disk/rotortek.dat" >&2; exit 1; }

echo "grids: observer hemisphere $work/hemisphere/hemiscan.inp; disk contour file $work/disk/rotortek.dat"
