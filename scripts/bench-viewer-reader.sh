#!/usr/bin/env bash
# bench-viewer-reader.sh [FRAMES FILAMENTS NODES PANELS [RUNS]]: the viewer's
# model reader beside `wc -l` on the same file. Builds model_reader_bench
# (Release), writes a model file of FRAMES frames of FILAMENTS filaments of
# NODES node lines each plus PANELS four-corner panels (100, 2000, 50 and
# 50000 by default: about 10.5 million lines), then times `wc -l`, the
# reader as the viewer runs it (lines read ahead on helper threads) and the
# reader with the line reader alone (one thread), each a whole load
# (reading, bounds, node colours), RUNS times each (5 by default, taken in
# turn) with the file in the page cache, and prints the best and the median
# times, their ratios, and the reader's peak resident memory beside the
# bytes of the records it made. (On a shared machine the best shows the
# code, the median what a user may meet.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-100}; filaments=${2:-2000}; nodes=${3:-50}; panels=${4:-50000}; runs=${5:-5}
build="$root/build-bench-viewer"
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-viewer-reader.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_VIEWER_APP=OFF >/dev/null
cmake --build "$build" --target model_reader_bench >/dev/null
bench="$build/viewer/core/bench/model_reader_bench"
model="$work/bench.wvg"
"$bench" write "$model" "$frames" "$filaments" "$nodes" "$panels"

now() { date +%s.%N; }
best() { awk 'NR == 1 || $1 < b { b = $1 } END { printf "%.3f", b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
wc -l <"$model" >/dev/null  # into the page cache
wc_times=""
reads=""
alone=""
for _ in $(seq "$runs"); do
  t0=$(now); wc -l <"$model" >/dev/null; t1=$(now)
  wc_times+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"$'\n'
  reads+="$("$bench" read "$model")"$'\n'
  alone+="$("$bench" read "$model" 0 | awk '$1 == "read" { print $2 }')"$'\n'
done
alone=${alone%$'\n'}
wc_times=${wc_times%$'\n'}
field() { awk -v k="$1" '$1 == k { print $2 }' <<<"$reads"; }
wc_best=$(best <<<"$wc_times")
wc_median=$(median <<<"$wc_times")
read_best=$(field read | best)
read_median=$(field read | median)
records=$(field records_bytes | head -n 1)
store=$(field store_bytes | head -n 1)
rss=$(field peak_rss_bytes | sort -n | tail -n 1)
mib() { awk -v b="$1" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }

printf 'model file: %s lines, %s\n' "$(wc -l <"$model")" "$(mib "$(stat -c %s "$model")")"
grep -m 1 '^vertices' <<<"$reads"
printf 'totals: %s\n' "$(grep -m 1 '^totals' <<<"$reads" | cut -d' ' -f2-)"
printf '%-28s %8s s   median %8s s\n' "wc -l (best of $runs)" "$wc_best" "$wc_median"
printf '%-28s %8s s   median %8s s\n' "model reader (best of $runs)" "$read_best" "$read_median"
printf '%-28s %8s x   median %8s x\n' "model reader / wc -l" "$(ratio "$read_best" "$wc_best")" \
    "$(ratio "$read_median" "$wc_median")"
printf '%-28s %8s s   median %8s s   (%s x wc -l)\n' "line reader alone, 1 thread" "$(best <<<"$alone")" \
    "$(median <<<"$alone")" "$(ratio "$(median <<<"$alone")" "$wc_median")"
printf '%-28s %s\n' "phases of the best run" \
    "$(awk -v b="$read_best" '$1 == "read" { r = sprintf("%.3f", $2) } $1 == "phases" && r == b && !done {
         printf "reading %.3f s, bounds %.3f s, node colours %.3f s", $2, $3, $4; done = 1 }' <<<"$reads")"
printf '%-28s %s\n' "records' own bytes" "$(mib "$records")"
printf '%-28s %s\n' "record store" "$(mib "$store")"
printf '%-28s %s   (%s x the records)\n' "reader's peak RSS" "$(mib "$rss")" \
    "$(awk -v a="$rss" -v b="$records" 'BEGIN { printf "%.2f", a / b }')"
