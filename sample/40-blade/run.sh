#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: a main-rotor blade two ways. bladegen builds a
# tapered, twisted blade from answers (RUN_DIR/blade/bladegen/mainbg.inp);
# bladeform converts the station table rotor.tab, a Kestrow-format table
# (RUN_DIR/blade/bladeform/rotorbg.inp); geomlist lists both station by
# station (RUN_DIR/blade/geomlist/mainbg.lst and rotorbg.lst).
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/blade"
rm -rf "$work"
mkdir -p "$work/bladegen" "$work/bladeform" "$work/geomlist"

# Prefix main; KBGEOM 0; 12 segments of a blade of radius 8 with cutout
# 1.2; chord tapered by method 1 from 0.6 to 0.36 beyond r/R 0.6, linear;
# rotor twist of -12 degrees; t/c 0.12; 48 spanwise divisions.
cd "$work/bladegen"
printf 'main\n0\n12\n8\n1.2\n1\n1\n0.6 0.36\n0.6\n1\n0\n-12\n0.12\n48\n' \
  | "$build/decks/bladegen/bladegen" > bladegen.log

# Kestrow format, sweep and anhedral in the plane of rotation, no
# conversion factors, not a half wing.
cd "$work/bladeform"
cp "$here/rotor.tab" .
printf 'rotorbg.inp\n1\n0\nn\nn\n' | "$build/decks/bladeform/bladeform" rotor.tab > bladeform.log

# TORVA order; all thickness values are there; no mirroring.
cd "$work/geomlist"
cp ../bladegen/mainbg.inp ../bladeform/rotorbg.inp .
printf 'mainbg.lst\n1\ny\nn\n' | "$build/decks/geomlist/geomlist" mainbg.inp > geomlist-main.log
printf 'rotorbg.lst\n1\ny\nn\n' | "$build/decks/geomlist/geomlist" rotorbg.inp > geomlist-rotor.log

for f in bladegen/mainbg.inp bladeform/rotorbg.inp geomlist/mainbg.lst geomlist/rotorbg.lst; do
  [ -s "$work/$f" ] || { echo "the blade step did not write $f" >&2; exit 1; }
done
echo "blade geometry input files: $work/bladegen/mainbg.inp, $work/bladeform/rotorbg.inp; station tables $work/geomlist/mainbg.lst, $work/geomlist/rotorbg.lst"
