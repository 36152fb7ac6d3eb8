#!/usr/bin/env bash
# Writes the expected grid files of the tests' cases with the Fortran
# oracle: tests/fixtures/<case>/hemiscan.inp for each radius and two steps.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O0 "$here/domescan.f90" -o "$tmp/oracle"
while read -r name r daz ddec; do
  out="$here/../fixtures/$name"
  mkdir -p "$out"
  (cd "$out" && printf '%s\n%s\n%s\n' "$r" "$daz" "$ddec" | "$tmp/oracle")
done <<'CASES'
r10_30_30 10 30 30
r10_45_40 10 45 40
r7.5_22.5_15 7.5 22.5 15
r3_-60_50 3 -60 50
CASES
