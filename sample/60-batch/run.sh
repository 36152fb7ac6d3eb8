#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: a batch of the light helicopter over the main
# rotor's thrust. thrustbatch writes the job decks of three thrust cases from
# the sample deck (sample/10-decks/deck: heli.inp and case/mainrw.inp);
# batchcollect collects stand-in results of the three runs, and reports a
# fourth run that did not finish; thrustmean averages a small performance
# history of the two rotors.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/batch"
rm -rf "$work"
mkdir -p "$work/thrustbatch/case" "$work/batchcollect" "$work/thrustmean"

# Job decks for CT = 0.005, 0.006 and 0.007.
cd "$work/thrustbatch"
cp "$here/../10-decks/deck/heli.inp" .
cp "$here/../10-decks/deck/case/mainrw.inp" case/
printf '0.005 0.007 0.001\nheli\ncase/mainrw\n' | "$build/results/thrustbatch/thrustbatch" > thrustbatch.log
for k in 1 2 3; do
  for f in "job${k}rc.inp" "job${k}rw.inp"; do
    [ -s "$f" ] || { echo "thrustbatch did not write $f" >&2; exit 1; }
  done
done

# Each finished run leaves its case result file (fort.2: a title and the
# result line) and its case parameter file (fort.3: the case's 1000 CT);
# batchcollect runs once after each.
cd "$work/batchcollect"
for k in 1 2 3; do
  ct=$((4 + k))
  printf 'TORVA RESULT job%s\n  CT = 0.00%s00  CQ = 0.000%s12  FM = 0.7%s\n' "$k" "$ct" "$((3 + k))" "$((k + 2))" > fort.2
  printf '%s.0\n' "$ct" > fort.3
  "$build/results/batchcollect/batchcollect" >> batchcollect.log
done
printf 'TORVA RESULT job4\n' > fort.2
"$build/results/batchcollect/batchcollect" >> batchcollect.log
[ "$(wc -l < collect)" -eq 3 ] || { echo "batchcollect did not collect three lines" >&2; exit 1; }

# A history of 60 revolutions of the main and tail rotors, averaged over
# windows of 20 with a row every 5 revolutions.
cd "$work/thrustmean"
awk 'BEGIN {
  for (n = 1; n <= 60; ++n) {
    s = 1 + 0.4 / n
    printf "%.6f %.7f %.7f %.7f %.3f %.3f 0 0 %.3f %.3f\n", 0.0055 * s, 0.00033 * s, 0.00011, 0.00033 * s + 0.00011, 9.2 + 0.1 * s, 2.5, 0.4 * s, -1.1 * s
    printf "%.6f %.7f %.7f %.7f %.3f %.3f 0 0 %.3f %.3f\n", 0.0065 * s, 0.00041 * s, 0.00009, 0.00041 * s + 0.00009, 12.0 + 0.2 * s, 1.0, 0.0, 0.0
  }
}' > fort.2
printf '2\n20\n5\n' | "$build/results/thrustmean/thrustmean" > thrustmean.log
for f in fort.30 fort.31 fort.32 fort.40 fort.41 fort.42 fort.70 fort.71 fort.72 fort.8; do
  [ -s "$f" ] || { echo "thrustmean did not write $f" >&2; exit 1; }
done
echo "batch: job decks $work/thrustbatch/job{1,2,3}{rc,rw}.inp; collect file $work/batchcollect/collect; averaged tables $work/thrustmean/fort.{30,40,70}..72 and summary $work/thrustmean/fort.8"
