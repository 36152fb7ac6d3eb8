#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: the acoustic results of a four-bladed rotor of
# 20 ft radius. make_case.py writes, in RUN_DIR/acoustics/, the observer
# listing torvaobs.inp (7 x 5 observers) and the acoustic function files the
# prediction code leaves; noisepost reduces them to maximum files, acoustic
# tables and contour point files; harmband then sums the spectrum over all
# blade-passage harmonics (rotorspl.dat) and over harmonics 1 to 2
# (rotor_1-2spl.dat), each with its contour point file and peak levels.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/acoustics"
rm -rf "$work"
mkdir -p "$work"
python3 "$here/make_case.py" "$work"
cd "$work"

"$build/results/noisepost/noisepost" > noisepost.log
# 4 blades, radius 20 ft, a 7 x 5 x 1 observer grid.
printf '4\n20.0\n7 5 1\n' | "$build/results/harmband/harmband" rotor > harmband.log
printf '4\n20.0\n7 5 1\n' | "$build/results/harmband/harmband" rotor 1 2 > harmband-1-2.log

for f in oaspldB.dat oaspldBtek.dat oaspldBA.dat pressure.dat spl_spectrum.dat seldBAtek.dat epnldBtek.dat \
         rotorspl.dat rotorspltek.dat rotorsplmax.dat rotor_1-2spl.dat rotor_1-2spltek.dat rotor_1-2splmax.dat; do
  [ -s "$f" ] || { echo "missing or empty: $work/$f" >&2; exit 1; }
done
echo "acoustics: tables, maxima and contour point files in $work"
cat OASPLdBmax.dat
tail -n 3 rotor_1-2splmax.dat
