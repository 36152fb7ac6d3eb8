#!/usr/bin/env bash
# bench-gridimport.sh [BUILD_DIR]: gridimport beside a gfortran twin
# (panels/gridimport/bench/twin.f90) that does the same three phases on the
# same files, reading the grid list-directed into arrays allocated to each
# block.
#
# The grid: 100 blocks of 200 x 200 x 1 points (4 million points, about
# 180 MB of text in the exporter's layout, one grid row a line), made by
# gridimport_bench_gen; NBLK, NI and NJ change it. Prints the wall time and
# peak memory of each, checks that both wrote the same panel file and the
# same console lines, and sets the memory beside one block's coordinates and
# beside each program's memory on an empty grid (its libraries and buffers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
case $build in /*) ;; *) build=$root/$build ;; esac
nblk=${NBLK:-100} ni=${NI:-200} nj=${NJ:-200}

command -v gfortran >/dev/null || { echo "bench-gridimport: gfortran is needed for the twin" >&2; exit 1; }
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target gridimport gridimport_bench_gen >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-gridimport.XXXXXX")
trap 'rm -rf "$work"' EXIT
gfortran -O2 -o "$work/twin" "$root/panels/gridimport/bench/twin.f90"

mkdir -p "$work/gridimport" "$work/twin-run"
"$build/panels/gridimport/gridimport_bench_gen" "$nblk" "$ni" "$nj" > "$work/input.grd"
ln -s "$work/input.grd" "$work/gridimport/input.grd"
ln -s "$work/input.grd" "$work/twin-run/input.grd"
points=$((nblk * ni * nj))
echo "grid: $nblk blocks of $ni x $nj x 1 points, $points points, $(( $(wc -c < "$work/input.grd") / 1000000 )) MB"

# Runs one program in a folder on the factor 1; prints "<seconds> <peak KB>".
measure() {
  local dir=$1; shift
  (cd "$dir" && echo 1.0 | /usr/bin/time -f "%e %M" -o "$work/time" "$@" > console.txt)
  cat "$work/time"
}
mkdir -p "$work/empty-gi" "$work/empty-tw"
echo 0 > "$work/empty-gi/input.grd"
echo 0 > "$work/empty-tw/input.grd"
read -r _ gi0_kb < <(measure "$work/empty-gi" "$build/panels/gridimport/gridimport")
read -r _ tw0_kb < <(measure "$work/empty-tw" "$work/twin")
sync
read -r gi_s gi_kb < <(measure "$work/gridimport" "$build/panels/gridimport/gridimport")
read -r tw_s tw_kb < <(measure "$work/twin-run" "$work/twin")

same=yes
cmp -s "$work/gridimport/outputpanel.inp" "$work/twin-run/outputpanel.inp" || { same=no; echo "differs: outputpanel.inp"; }
cmp -s "$work/gridimport/console.txt" "$work/twin-run/console.txt" || { same=no; echo "differs: console lines"; }
panels=$(head -n 1 "$work/gridimport/outputpanel.inp" | tr -d ' ')
removed=$(grep -c 'Removing panel' "$work/gridimport/console.txt" || true)
echo "panels written: $panels ($removed removed in the clean-up)"

# One block's coordinates: ni x nj points of three single-precision reals.
block_kb=$(( ni * nj * 3 * 4 / 1024 ))
awk -v a="$gi_s" -v am="$gi_kb" -v a0="$gi0_kb" -v b="$tw_s" -v bm="$tw_kb" -v b0="$tw0_kb" \
    -v blk="$block_kb" -v same="$same" 'BEGIN {
  printf "%-22s %10s %12s %18s\n", "", "wall (s)", "peak (MB)", "empty grid (MB)"
  printf "%-22s %10.2f %12.1f %18.1f\n", "gridimport", a, am / 1024, a0 / 1024
  printf "%-22s %10.2f %12.1f %18.1f\n", "gfortran twin (-O2)", b, bm / 1024, b0 / 1024
  printf "%-22s %10s %12.1f\n", "one block of the grid", "", blk / 1024
  printf "gridimport is %.2fx as fast; files and console identical: %s\n", b / a, same
}'
