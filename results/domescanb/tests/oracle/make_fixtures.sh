#!/usr/bin/env bash
# Writes the expected grid files of the tests' cases with the Fortran
# oracle: tests/fixtures/<case>/hemiscan.inp and hemiscan2.inp for each radius and two steps.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O0 "$here/domescanb.f90" -o "$tmp/oracle"
while read -r name r daz ddec; do
  out="$here/../fixtures/$name"
  mkdir -p "$out"
  (cd "$out" && printf '%s\n%s\n%s\n' "$r" "$daz" "$ddec" | "$tmp/oracle")
done <<'CASES'
r10_90_45 10 90 45
r10_10_5 10 10 5
r10_15_2 10 15 2
r100_45_-30 100 45 -30
CASES
