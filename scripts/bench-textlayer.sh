#!/usr/bin/env bash
# bench-textlayer.sh [LINES]: the text-layer benchmark beside its gfortran
# twin. Builds textlayer_bench (Release) and the twin (gfortran -O2), runs
# both on the same values (LINES lines of three reals, 2000000 by default):
# each writes its lines under (3G15.7) to a file and reads them back in free
# format (the twin list-directed), and prints the times side by side and the
# number of lines on which the two files differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-2000000}
build="$root/build-bench"
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-textlayer.XXXXXX")
trap 'rm -rf "$work"' EXIT

command -v gfortran >/dev/null || { echo "bench-textlayer: gfortran is needed for the twin" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_VIEWER_APP=OFF >/dev/null
cmake --build "$build" --target textlayer_bench >/dev/null
gfortran -O2 -o "$work/textlayer_twin" "$root/common/bench/textlayer_twin.f90"

ours=$("$build/common/bench/textlayer_bench" "$lines" "$work")
theirs=$(cd "$work" && ./textlayer_twin "$lines")
field() { awk -v k="$2" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }' <<<"$1"; }
differ=$(diff "$work/bench_cpp.txt" "$work/bench_gfortran.txt" | grep -c '^<' || true)

printf '%s lines of (3G15.7), written and read back in free format\n' "$lines"
printf '%-12s %10s %10s\n' "" "write s" "read s"
printf '%-12s %10.3f %10.3f\n' "text layer" "$(field "$ours" write)" "$(field "$ours" read)"
printf '%-12s %10.3f %10.3f\n' "gfortran" "$(field "$theirs" write)" "$(field "$theirs" read)"
printf 'lines that differ: %s (G values just below a power of ten, which gfortran writes\n' "$differ"
printf 'in the form of the rounded-up value: 9.999999 under G15.7 is 10.00000 there)\n'
