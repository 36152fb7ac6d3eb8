#!/usr/bin/env bash
# Writes the expected tables of the tests from the gfortran twin
# (../../bench/twin.f90, REAL*4 in the same order, ROUND='COMPATIBLE').
# Where the suite holds differently: an infinite figure of merit (a torque
# of 0) is written by gfortran as Inf or Infinity and by the suite as
# asterisks, the rule for values that do not fit. Not run by CI.
#
#   oracle/make_expected.sh     (from results/thrustmean/tests)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gfortran -O0 -ffp-contract=off -o "$work/twin" "$here/../bench/twin.f90"
# case folder: history, NROTOR, NSTEP, NREV
while read -r name history nrotor nstep nrev; do
  rm -rf "${work:?}/run" "$here/fixtures/$name"
  mkdir -p "$work/run" "$here/fixtures/$name"
  cp "$here/fixtures/$history" "$work/run/fort.2"
  (cd "$work/run" && printf '%s\n%s\n%s\n' "$nrotor" "$nstep" "$nrev" | "$work/twin" >/dev/null)
  for f in "$work"/run/fort.*; do
    [ "$(basename "$f")" = fort.2 ] && continue
    sed -e 's/Infinity/********/g' -e 's/   Inf/******/g' "$f" >"$here/fixtures/$name/$(basename "$f")"
  done
done <<'CASES'
step1 history3.txt 3 1 1
window4 history3.txt 3 4 1
window10every3 history3.txt 3 10 3
whole13 history3.txt 3 13 1
ten10every3 history10.txt 3 10 3
CASES
