#!/usr/bin/env bash
# fuzz.sh BUILD_DIR SECONDS: runs every fuzz target of the build for a while.
set -euo pipefail
dir=$1; secs=${2:-20}
found=0
for f in $(find "$dir" -type f -name 'fuzz_*' -perm -u+x | sort); do
  found=1
  work=$(mktemp -d)
  echo "fuzzing $(basename "$f") for ${secs}s"
  "$f" -max_total_time="$secs" -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=0 "$work" \
      >"$work.log" 2>&1 || { tail -n 40 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
done
[ "$found" = 1 ] || echo "no fuzz targets built"
