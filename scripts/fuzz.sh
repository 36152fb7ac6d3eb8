#!/usr/bin/env bash
# fuzz.sh BUILD_DIR [SECONDS] [JOBS]: runs every fuzz target of a fuzz build
# (every executable fuzz_* under BUILD_DIR) for SECONDS each (default 10),
# JOBS at a time (default: the number of processors).
#
# Each target starts from the seed corpus of its source folder, the folder
# whose place in the source tree matches the executable's in the build:
# fuzz_seeds/<target>/ when that exists (a folder with several targets),
# else fuzz_seeds/; and it uses the dictionary <target>.dict there when there
# is one. New inputs go to a scratch folder; the seeds are never written.
# A target that fails (a crash, a sanitizer report, a leak, a timeout) has
# the end of its log printed and its inputs kept; the script then ends with
# status 1 once all have run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: fuzz.sh BUILD_DIR [SECONDS] [JOBS]}" && pwd) || exit 1
secs=${2:-10}
jobs=${3:-$(nproc)}

mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
if [ "${#targets[@]}" = 0 ]; then
  echo "no fuzz targets built in $build"
  exit 0
fi
work=$(mktemp -d)
echo "fuzzing ${#targets[@]} targets for ${secs}s each, $jobs at a time"

# Runs one target; its result goes to $work/<name>.status.
fuzz_one() {
  local exe=$1 name rel src seeds dict args
  name=$(basename "$exe")
  rel=$(dirname "${exe#"$build"/}")
  src="$root/$rel"
  seeds=
  if [ -d "$src/fuzz_seeds/$name" ]; then
    seeds="$src/fuzz_seeds/$name"
  elif [ -d "$src/fuzz_seeds" ]; then
    seeds="$src/fuzz_seeds"
  fi
  args=(-max_total_time="$secs" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024
        -print_final_stats=1 -artifact_prefix="$work/$name-")
  dict="$src/$name.dict"
  [ -f "$dict" ] && args+=(-dict="$dict")
  mkdir -p "$work/$name.corpus"
  # The scratch corpus first: new inputs are written there only.
  (cd "$work" && "$exe" "${args[@]}" "$work/$name.corpus" ${seeds:+"$seeds"}) >"$work/$name.log" 2>&1
  echo $? >"$work/$name.status"
}

running=0
for exe in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$exe" &
  running=$((running + 1))
done
wait

failed=0
for exe in "${targets[@]}"; do
  name=$(basename "$exe")
  status=$(cat "$work/$name.status" 2>/dev/null || echo 1)
  # The last progress line: runs, edges (cov), features (ft), speed.
  last=$(grep -E '^#[0-9]+' "$work/$name.log" | tail -n 1)
  runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$last")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name.log")
  if [ "$status" = 0 ]; then
    printf '%-28s ok      %8s runs %6s exec/s  cov %s\n' "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}"
  else
    failed=1
    printf '%-28s FAILED  (status %s; inputs and log kept in %s)\n' "$name" "$status" "$work"
    tail -n 40 "$work/$name.log"
  fi
done
if [ "$failed" = 0 ]; then
  rm -rf "$work"
else
  exit 1
fi
