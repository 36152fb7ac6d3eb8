#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: the sample wing's pictures. From the wing's
# surface-panel file (left by the panel step in RUN_DIR/panels/, or made
# here by wingmesh when that step has not run) make_inputs.py writes the
# panels with a trailing-edge section and a small condensed pressure file;
# filamscene writes the coloured wing with its wake panels and pressmap the
# pressure picture with its legend, left as RUN_DIR/wing-wake.wvg and
# RUN_DIR/wing-cp.wvg with RUN_DIR/wing-cp.wvg.graphics for the viewer.
# The programs' own files stay in RUN_DIR/pictures/.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/pictures"
mkdir -p "$work"
cd "$work"
rm -f fort.98 fort.99

if [ -f "$run/panels/wing.panels" ]; then
  cp "$run/panels/wing.panels" wing.panels
else
  unset FORT98 FORT99
  cp "$here/../20-panels/wing.deck" fort.99
  printf '1\n1\n2\n0\n0\n0\n' | "$build/panels/wingmesh/wingmesh" > wingmesh.log
  mv fort.98 wing.panels
  rm -f fort.99
fi
python3 "$here/make_inputs.py" wing.panels wing-te.panels wing.cp

# Trailing-edge panels red, the others blue, the wake panels green.
"$build/panels/filamscene/filamscene" -c -f wing-te.panels -w > wing-wake.wvg 2> filamscene.log
# Every panel coloured by its mean pressure coefficient.
"$build/panels/pressmap/pressmap" -c -f wing.cp > pressmap.log
mv fort.99 wing-cp.wvg
mv fort.98 wing-cp.wvg.graphics

for f in wing-wake.wvg wing-cp.wvg wing-cp.wvg.graphics; do
  [ -s "$f" ] || { echo "no $f"; exit 1; }
  cp "$f" "$run/$f"
done
echo "wing pictures: wake model $run/wing-wake.wvg; pressure model $run/wing-cp.wvg and $run/wing-cp.wvg.graphics"
