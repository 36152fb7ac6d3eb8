#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: the rotor-module decks of a light helicopter.
# The XS input decks (heli.inp with the main and tail rotors' RW and blade
# geometry input files under case/) are copied to RUN_DIR/decks/, and
# deckport turns them into the module run-characteristics input file
# heliRM.inp, the rotor module input files case/heliRMfile1.inp and
# case/heliRMfile2.inp, and the FLX value dump heliFLX.inp.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/decks"
rm -rf "$work"
mkdir -p "$work"
cp -R "$here/deck/." "$work/"
cd "$work"

# The RC input file's name, then keep the deck's NPSI.
printf 'heli\n0\n' | "$build/decks/deckport/deckport" > deckport.log

for f in heliRM.inp case/heliRMfile1.inp case/heliRMfile2.inp heliFLX.inp; do
  [ -s "$f" ] || { echo "deckport did not write $f" >&2; exit 1; }
done
echo "rotor-module decks: $work/heliRM.inp, $work/case/heliRMfile1.inp, $work/case/heliRMfile2.inp; FLX dump $work/heliFLX.inp"
