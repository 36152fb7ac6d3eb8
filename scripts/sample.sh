#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs the sample case end to
# end in sample/run/: every sample/<step>/run.sh in turn, each given the
# build folder and the run folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh build
run="$root/sample/run"
rm -rf "$run"; mkdir -p "$run"
for step in $(find sample -mindepth 2 -maxdepth 2 -name run.sh | sort); do
  echo "== $(dirname "$step")"
  bash "$step" "$root/build" "$run"
done
echo "sample case done: its files are in sample/run/"
