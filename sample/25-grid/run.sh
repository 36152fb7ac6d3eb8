#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: a small grid brought in from a geometry tool.
# The two-block grid of a body of revolution (body.p3d: a nose closing on
# its axis and a cylinder) goes through the CGNS library's converters,
# PLOT3D to CGNS and back, as another tool would export it; gridimport
# turns the export into the surface-panel file outputpanel.inp, in inches
# from feet (factor 12), the nose's cells on the axis made triangles. The files
# stay in RUN_DIR/grid/.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$run/grid"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

for tool in plot3d_to_cgns cgns_to_plot3d; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh (cgns-convert)" >&2; exit 1; }
done
cp "$here/body.p3d" .
plot3d_to_cgns -f body.p3d body.cgns > convert.log
cgns_to_plot3d -f -n body.cgns input.grd >> convert.log

printf '12\n' | "$build/panels/gridimport/gridimport" > gridimport.log
[ -s outputpanel.inp ] || { echo "gridimport did not write outputpanel.inp" >&2; exit 1; }
ls xyzzy.* >/dev/null 2>&1 && { echo "gridimport left its scratch file" >&2; exit 1; }
echo "grid import: $(head -n 1 outputpanel.inp | tr -d ' ') panels from the converted grid in $work/outputpanel.inp"
