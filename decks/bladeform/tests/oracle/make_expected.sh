#!/usr/bin/env bash
# Regenerates tests/expected/ from the Fortran oracle (needs gfortran): for
# each case the blade geometry input file and, in <file>.scr, the station
# lines, average chord and thinning note of the screen.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../expected"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O0 -ffp-contract=off -o "$tmp/oracle" "$here/bladeform_oracle.f90"
cp "$here"/../tables/*.tab "$tmp/"
cd "$tmp"
# TABLE OUT IFMT KTHK KBG KCONV XCONV CCONV TCONV TW75 KWING KCENT
while read -r table name rest; do
  [ -z "$table" ] && continue
  echo "$table $name $rest" | ./oracle
  cp "$name" "$name.scr" "$out/"
done <<'CASES'
kestrow.tab k1.inp 1 n 1 n 1 1 1 0 n n
kestrow_badchord.tab k6.inp 6 n 0 n 1 1 1 0 n n
limited.tab lim.inp 2 n 0 n 1 1 1 0 n n
limited_tc.tab limtc.inp 2 Y 0 n 1 1 1 0 n n
kestrow_tc.tab k3conv.inp 3 n 0 y 0.3048 2.0 2.0 8.0 n n
xyz.tab xyz7.inp 4 n 0 n 1 1 1 0 n n
xyz6.tab xyz6.inp 4 n 1 n 1 1 1 0 n n
additional.tab add5.inp 5 n 0 n 1 1 1 0 n n
halfwing.tab mirror.inp 1 n 0 n 1 1 1 0 y n
halfwing.tab centre.inp 1 n 0 n 1 1 1 0 y y
long52.tab long52.inp 2 n 0 n 1 1 1 0 n n
long103.tab long103.inp 2 n 0 n 1 1 1 0 n n
long207.tab long207.inp 2 n 0 n 1 1 1 0 n n
CASES
