#!/usr/bin/env bash
# bench-noisepost.sh [BUILD_DIR]: noisepost beside a gfortran twin that
# reads the same acoustic function files with list-directed reads (one READ
# per value line) and writes the same files.
#
# The case: 2,000 observers (50 x 40), pressure.fn with 1,024 time steps of
# 5 variables, spl_spectrum.fn with 512 harmonics of 7 variables and
# OASPLdB.fn with one step of 5 variables: about 17.4 million value lines.
# Prints the wall time and peak memory of each, checks that both wrote the
# same files, and compares the memory with the value table's own size.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
case $build in /*) ;; *) build=$root/$build ;; esac
nx=${NX:-50} ny=${NY:-40} nkp=${NKP:-1024} nks=${NKS:-512}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target noisepost noisepost_bench_gen >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-noisepost.XXXXXX")
trap 'rm -rf "$work"' EXIT
gfortran -O2 -o "$work/twin" "$root/results/noisepost/bench/twin.f90"

mkdir -p "$work/case" "$work/noisepost" "$work/twin-run"
(cd "$work/case" && "$build/results/noisepost/bench/noisepost_bench_gen" "$nx" "$ny" "$nkp" "$nks")
for d in noisepost twin-run; do
  for f in "$work"/case/*; do ln -s "$f" "$work/$d/"; done
done
lines=$(cat "$work"/case/*.fn | wc -l)
bytes=$(cat "$work"/case/*.fn | wc -c)
n=$((nx * ny))
echo "case: $n observers; pressure.fn $nkp steps x 5, spl_spectrum.fn $nks harmonics x 7, OASPLdB.fn 1 x 5"
echo "      $lines lines, $((bytes / 1000000)) MB of function files"

# Runs one program in a folder; prints "<seconds> <peak KB>".
measure() {
  local dir=$1; shift
  (cd "$dir" && /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null)
  cat "$work/time"
}
sync
read -r np_s np_kb < <(measure "$work/noisepost" "$build/results/noisepost/noisepost")
read -r tw_s tw_kb < <(measure "$work/twin-run" "$work/twin")

same=yes
for f in "$work"/noisepost/*.dat; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$work/twin-run/$name"; then
    same=no
    echo "differs: $name"
  fi
done

# The value table of the largest result: n x NK x NV single-precision reals.
table_kb=$(( (n * nkp * 5 > n * nks * 7 ? n * nkp * 5 : n * nks * 7) * 4 / 1024 ))
awk -v a="$np_s" -v am="$np_kb" -v b="$tw_s" -v bm="$tw_kb" -v t="$table_kb" -v same="$same" 'BEGIN {
  printf "%-22s %10s %12s\n", "", "wall (s)", "peak (MB)"
  printf "%-22s %10.2f %12.1f\n", "noisepost", a, am / 1024
  printf "%-22s %10.2f %12.1f\n", "gfortran twin (-O2)", b, bm / 1024
  printf "%-22s %10s %12.1f\n", "largest value table", "", t / 1024
  printf "noisepost is %.2fx as fast; its peak memory is %.2fx the largest table; files identical: %s\n",
         b / a, am / t, same
}'
