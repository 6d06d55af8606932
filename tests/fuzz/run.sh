#!/usr/bin/env bash
# run.sh TARGET CORPUS RUNS [libFuzzer options]: runs a fuzz target for a fixed number of inputs,
# starting from the committed seed corpus. New inputs go to a scratch folder, so the committed corpus stays as it is;
# a crashing input is kept beside the build for the report.
set -euo pipefail
# Absolute paths: a target may change its current folder before it reads the corpus.
target=$(realpath "$1") corpus=$(realpath "$2") runs=$3
scratch=$(mktemp -d /tmp/drubble-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
artifacts=$(dirname "$target")/fuzz-crashes/
mkdir -p "$artifacts"
shift 3
"$target" -runs="$runs" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$@" "$scratch" "$corpus"
