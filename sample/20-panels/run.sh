#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: the panels of a tiltrotor wing and its tail.
# wingmesh builds the surface-panel file from the component deck wing.deck,
# surfscene turns it into the graphics model file and its node file, left
# as RUN_DIR/wing.wvg and RUN_DIR/wing.wvg.graphics for the viewer step.
# The programs' own files stay in RUN_DIR/panels/.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/panels"
mkdir -p "$work"
cd "$work"
# The unit files are the ones in this folder.
unset FORT97 FORT98 FORT99
rm -f fort.97 fort.98 fort.99

cp "$here/wing.deck" fort.99
# Trailing-edge pairs: yes; side edges: tip and root; chordwise spacing:
# cosine at both edges; spanwise: uniform; wing axes; normal numbering.
printf '1\n1\n2\n0\n0\n0\n' | "$build/panels/wingmesh/wingmesh" > wingmesh.log
cp fort.98 wing.panels

cp wing.panels fort.97
# Nodes at the panel centres, with normal vectors.
printf '0\n1\n' | "$build/panels/surfscene/surfscene" > surfscene.log
cp fort.99 "$run/wing.wvg"
cp fort.98 "$run/wing.wvg.graphics"

echo "wing panels: $(head -n 1 wing.panels | tr -d ' ') panels; model pair $run/wing.wvg and $run/wing.wvg.graphics"
