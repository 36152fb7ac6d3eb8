#!/usr/bin/env bash
# bench-filamscene.sh [PANELS [PAIRS [RUNS]]]: filamscene on a large panel
# file beside a gfortran twin of it that reads the same file list-directed
# and writes the same model with the same layouts.
#
# The case: PANELS four-corner panels (200,000 by default) in strips of 100,
# a trailing-edge section of PAIRS pairs (2,000 by default) and a free
# stream, run with colour and wake panels (-c -f FILE -w). Builds filamscene
# in Release, runs each program RUNS times (3 by default, taken in turn)
# with the file in the page cache, checks that both wrote the same model,
# and prints the best and median wall times, the peak resident memory of
# each, and the size of filamscene's own panel tables for comparison.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
npnl=${1:-200000}; npair=${2:-2000}; runs=${3:-3}
build="$root/build-bench-filamscene"
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-filamscene.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_VIEWER_APP=OFF >/dev/null
cmake --build "$build" -j4 --target filamscene >/dev/null
exe="$build/panels/filamscene/filamscene"
max=$(( npnl > npair ? npnl : npair ))
sed "s/maxp = 100\$/maxp = $max/" "$root/panels/filamscene/tests/oracle/filamscene_twin.f90" > "$work/twin.f90"
gfortran -O2 -ffp-contract=off -o "$work/twin" "$work/twin.f90"

# Strips of 100 panels along x, one strip after another along z; every
# strip's last two panels are a trailing-edge pair (as long as pairs last).
awk -v n="$npnl" -v np="$npair" 'BEGIN {
  printf "%8d\n", n
  for (i = 0; i < n; i++) {
    s = int(i / 100); c = i % 100
    x0 = c * 0.01; x1 = x0 + 0.01; z0 = s * 0.05; z1 = z0 + 0.05
    y0 = 0.1 * sin(x0 * 3.1) + 0.001 * s; y1 = 0.1 * sin(x1 * 3.1) + 0.001 * s
    printf "%8d\n", 4
    printf "%15.7g%15.7g%15.7g\n%15.7g%15.7g%15.7g\n", x0, y0, z0, x1, y1, z0
    printf "%15.7g%15.7g%15.7g\n%15.7g%15.7g%15.7g\n", x1, y1, z1, x0, y0, z1
  }
  printf "%8d\n", np
  for (k = 0; k < np; k++) {
    s = k % int(n / 100); u = s * 100 + 100; l = u - 1
    printf "%8d%8d\n", u, l
    printf "%15.7g%15.7g%15.7g%15.7g%15.7g%15.7g\n", 1.0, 0.1 * sin(3.1) + 0.001 * s, s * 0.05, 1.0, 0.1 * sin(3.1) + 0.001 * s, s * 0.05 + 0.05
  }
  printf "%15.7g%15.7g%15.7g\n", 1.0, 0.05, 0.0
}' > "$work/big.panels"
echo "case: $npnl panels, $npair trailing-edge pairs, $(wc -l < "$work/big.panels") lines," \
     "$(( $(wc -c < "$work/big.panels") / 1000000 )) MB; options -c -f FILE -w"

# One run: "<seconds> <peak KB>".
measure() {
  local out=$1; shift
  (cd "$work" && /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$out")
  cat "$work/time"
}
: > "$work/fs.times"; : > "$work/tw.times"
cat "$work/big.panels" > /dev/null
for _ in $(seq "$runs"); do
  measure "$work/fs.wvg" "$exe" -c -f big.panels -w >> "$work/fs.times"
  cp "$work/big.panels" "$work/panels"
  echo "1 0 0 0 1" > "$work/twin.in"
  measure "$work/tw.wvg" sh -c "./twin < twin.in" >> "$work/tw.times"
done
same=yes
cmp -s "$work/fs.wvg" "$work/tw.wvg" || same=no
lines=$(wc -l < "$work/fs.wvg")

stats() { sort -n -k1,1 "$1" | awk '{ t[NR] = $1; m[NR] = $2 } END {
  med = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
  peak = 0; for (i = 1; i <= NR; i++) if (m[i] > peak) peak = m[i]
  printf "%.2f %.2f %.1f\n", t[1], med, peak / 1024 }'; }
read -r fs_best fs_med fs_mb < <(stats "$work/fs.times")
read -r tw_best tw_med tw_mb < <(stats "$work/tw.times")
# filamscene's tables: a panel record (count and 4 corners) and a colour
# value per panel, 28 bytes per pair.
tables_mb=$(awk -v n="$npnl" -v p="$npair" 'BEGIN { printf "%.1f", (n * 56 + p * 28) / 1048576 }')
awk -v a="$fs_best" -v am="$fs_med" -v ak="$fs_mb" -v b="$tw_best" -v bm="$tw_med" -v bk="$tw_mb" \
    -v t="$tables_mb" -v same="$same" -v lines="$lines" 'BEGIN {
  printf "%-24s %10s %10s %12s\n", "", "best (s)", "median (s)", "peak (MB)"
  printf "%-24s %10.2f %10.2f %12.1f\n", "filamscene", a, am, ak
  printf "%-24s %10.2f %10.2f %12.1f\n", "gfortran twin (-O2)", b, bm, bk
  printf "%-24s %10s %10s %12.1f\n", "filamscene panel tables", "", "", t
  printf "model: %d lines; filamscene is %.2fx as fast (best); models identical: %s\n", lines, b / a, same
}'
