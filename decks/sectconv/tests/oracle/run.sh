#!/usr/bin/env bash
# Writes the expected files of sectconv's tests from the Fortran models:
# run.sh FIXTURES OUTDIR (gfortran needed; not part of the build). The
# table's csfile.inp is also read back by sectgen's model without changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fix=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
tmp=$(mktemp -d)
gfortran -ffree-line-length-none -O0 -o "$tmp/convert" "$here/convert.f90"
gfortran -ffree-line-length-none -O0 -o "$tmp/sections" "$here/../../../sectgen/tests/oracle/sections.f90"
cp "$fix"/blade25.tab "$tmp/"
cd "$tmp"
echo blade25.tab | ./convert
cp csfile.inp "$out/blade25.csfile.inp"
echo "csfile.inp backcs.inp 0 0 0 1 1 1 1 0" | ./sections
cp backcs.inp "$out/blade25.backcs.inp"
cp backcs.inp.dat "$out/blade25.backcs.inp.dat"
rm -rf "$tmp"
