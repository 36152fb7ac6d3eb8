#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: the sample rotor's structure. sectconv turns the
# property table rotor.tab into the cross-section input file csfile.inp;
# sectgen gives it a washout of -12 degrees and scales it to a blade 1.2
# times longer with a 1.1 times wider chord (new radius 24 ft) as
# rotorcs.inp with its plot table rotorcs.inp.dat; modegen writes the
# articulated blade's dynamics deck rotorbd.inp and its information file
# rotorbd.info.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/structure"
rm -rf "$work"
mkdir -p "$work/sectconv" "$work/sectgen" "$work/modegen"

cd "$work/sectconv"
cp "$here/rotor.tab" .
printf '1\nrotor.tab\n' | "$build/decks/sectconv/sectconv" > sectconv.log
[ -s csfile.inp ] || { echo "sectconv did not write csfile.inp" >&2; exit 1; }

cd "$work/sectgen"
cp "$work/sectconv/csfile.inp" .
# Read csfile.inp, washout -12, scale (R 1.2, C 1.1, t/c 1, R2 24), keep units.
printf '1\ncsfile.inp\n1\n-12\n1\n1.2\n1.1\n1\n24\n0\n' | "$build/decks/sectgen/sectgen" rotor > sectgen.log
for f in rotorcs.inp rotorcs.inp.dat; do
  [ -s "$f" ] || { echo "sectgen did not write $f" >&2; exit 1; }
done

cd "$work/modegen"
# No cross-section file; articulated, hinge 0.05, no spring; precone 2.5,
# R 24; elastic blade with the polynomial flap shape, a lag mode, a linear
# torsion mode from GJ (OMEGA 27); delta-3 0; chord 1.75, density 0.002378,
# Lock number 8, torsion Lock number 10, GJ 8000.
printf '0\n1\n0.05\n0\n2.5\n24\n0\n1\n1\n1\n1\n-1 -1\n0\n1.75\n0.002378\n8\n10\n8000\n27\n' |
  "$build/decks/modegen/modegen" rotor > modegen.log
for f in rotorbd.inp rotorbd.info; do
  [ -s "$f" ] || { echo "modegen did not write $f" >&2; exit 1; }
done
echo "structure: $work/sectconv/csfile.inp, $work/sectgen/rotorcs.inp (+ .dat), $work/modegen/rotorbd.inp and rotorbd.info"
