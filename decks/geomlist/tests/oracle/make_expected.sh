#!/usr/bin/env bash
# Regenerates tests/expected/ from the Fortran oracle (needs gfortran).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -O0 -ffp-contract=off -o "$tmp/oracle" "$here/geomlist_oracle.f90"
cd "$here/../expected"
# INPUT OUTPUT IFMT THICK MIRROR (quoted: a slash ends a list-directed value)
while read -r line; do
  [ -z "$line" ] && continue
  echo "$line" | "$tmp/oracle"
done <<'CASES'
'../files/meanbg.inp' 'meanbg.lst' 1 y n
'../files/rotorbg.inp' 'rotorbg_full.lst' 1 y y
'../files/rotorbg.inp' 'rotorbg_short.lst' 1 n n
'../files/pleno.inp' 'pleno.lst' 0 n n
'../files/pleno.inp' 'pleno_full.lst' -1 n y
'../files/halfwing.inp' 'halfwing_full.lst' 1 n y
'../files/centrebg.inp' 'centrebg.lst' 1 y n
CASES
