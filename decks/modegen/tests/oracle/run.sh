#!/usr/bin/env bash
# Writes the expected files of modegen's tests from the Fortran model:
# run.sh OUTDIR (gfortran needed; not part of the build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$1" && pwd)
tmp=$(mktemp -d)
gfortran -ffree-line-length-none -O0 -o "$tmp/modes" "$here/modes.f90"
cd "$out"
while read -r line; do echo "$line" | "$tmp/modes"; done < "$here/cases.txt"
rm -rf "$tmp"
