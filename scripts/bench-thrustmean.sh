#!/usr/bin/env bash
# bench-thrustmean.sh [STEPS] [ROTORS] [WINDOW]: thrustmean beside a gfortran
# twin (results/thrustmean/bench/twin.f90) doing the same averaging: the
# history read list-directed into (NMAX, rotors) tables, each window summed
# afresh in ascending step order, the same tables and summary line.
#
# The case: a history of 5,000 steps of 9 rotors (45,000 lines), a window of
# 2,500 steps and a row for every window (2,501 rows in each of 30 tables).
# thrustmean is built in Release, the twin with gfortran -O2. Each program
# runs five times in turn on its own copy of the case; the best and median
# wall times are printed side by side, and the two programs' files are
# compared.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=${1:-5000} rotors=${2:-9} window=${3:-2500}
build="$root/build-bench"
runs=5
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-thrustmean.XXXXXX")
trap 'rm -rf "$work"' EXIT

command -v gfortran >/dev/null || { echo "bench-thrustmean: gfortran is needed for the twin" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_VIEWER_APP=OFF >/dev/null
cmake --build "$build" --target thrustmean thrustmean_bench_gen >/dev/null
gfortran -O2 -ffp-contract=off -o "$work/twin" "$root/results/thrustmean/bench/twin.f90"

mkdir -p "$work/thrustmean" "$work/twin-run"
(cd "$work/thrustmean" && "$build/results/thrustmean/bench/thrustmean_bench_gen" "$steps" "$rotors")
cp "$work/thrustmean/fort.2" "$work/twin-run/fort.2"
answers=$(printf '%s\n%s\n1\n' "$rotors" "$window")

# One run in a folder; prints its wall time in seconds. The summary file
# is removed first, so that each run leaves exactly one summary line.
once() {
  local dir=$1; shift
  rm -f "$dir/fort.8"
  local t0 t1
  t0=$(date +%s.%N)
  (cd "$dir" && printf '%s' "$answers" | "$@" >/dev/null)
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }'
}
ours=() theirs=()
for ((i = 0; i < runs; ++i)); do
  ours+=("$(once "$work/thrustmean" "$build/results/thrustmean/thrustmean")")
  theirs+=("$(once "$work/twin-run" "$work/twin")")
done

differ=0
for f in "$work"/thrustmean/fort.*; do
  name=$(basename "$f")
  cmp -s "$f" "$work/twin-run/$name" || { differ=$((differ + 1)); echo "differs: $name"; }
done

stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f %.3f", v[1], v[int((NR + 1) / 2)] }'; }
read -r ob om <<<"$(stats "${ours[@]}")"
read -r tb tm <<<"$(stats "${theirs[@]}")"
echo "case: $steps steps of $rotors rotors ($((steps * rotors)) history lines), window $window steps, a row every step"
printf '%-22s %10s %10s\n' "" "best (s)" "median (s)"
printf '%-22s %10.3f %10.3f\n' "thrustmean (Release)" "$ob" "$om"
printf '%-22s %10.3f %10.3f\n' "gfortran twin (-O2)" "$tb" "$tm"
awk -v a="$ob" -v b="$tb" -v d="$differ" 'BEGIN {
  printf "thrustmean is %.2fx as fast (best of %d each); files that differ: %d\n", b / a, 5, d }'
