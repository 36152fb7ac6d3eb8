#!/usr/bin/env bash
# Regenerates tests/expected/ from the Fortran oracle (needs gfortran).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../expected"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O0 -ffp-contract=off -o "$tmp/oracle" "$here/bladegen_oracle.f90"
cd "$tmp"
# NAME KBGEOM NSEG RADIUS CUTOUT KCH METHOD A B RBS PWR KTW T TOC NSPAN
while read -r line; do
  [ -z "$line" ] && continue
  echo "$line" | ./oracle
  name=${line%% *}
  cp "$name" "$out/$name"
  [ -s "$name.plot" ] && cp "$name.plot" "$out/$name.plot"
done <<'CASES'
testbg.inp 0 10 10 1 0 0 0.5 0 0 0 0 -8 0.12 20
linbg.inp 1 8 20 2 1 1 1.2 0.6 0.3 1 0 -12 0.1 48
meanbg.inp 0 12 3 0.45 1 2 0.8 0.5 0.5 2 1 0.6 0.09 72
powbg.inp 1 6 5 0.5 -1 1 0.4 0.2 0.2 1.5 2 1.2 0.15 36
fullbg.inp 0 30 30 3 0 0 1.5 0 0 0 0 -10 0.12 99
propbg.inp 0 5 1 0.2 0 0 0.1 0 0 0 1 0.75 0.12 30
CASES
