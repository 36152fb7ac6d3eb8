#!/usr/bin/env bash
# Writes the expected files of sectgen's tests from the Fortran model:
# run.sh FIXTURES OUTDIR (gfortran needed; not part of the build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fix=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
tmp=$(mktemp -d)
gfortran -ffree-line-length-none -O0 -o "$tmp/sections" "$here/sections.f90"
cp "$fix"/st21.inp "$tmp/"
cd "$tmp"
while read -r line; do echo "$line" | ./sections; done < "$here/cases.txt"
for f in zero scale mks english back unit; do cp "${f}cs.inp" "${f}cs.inp.dat" "$out/"; done
rm -rf "$tmp"
