#!/usr/bin/env bash
# Headless autoplay of the built-in campaign (600 s of game from a fresh data folder), timed
# for each deskbell binary given (default: this build), runs interleaved; prints the median
# wall time of each and how many times faster than real time it plays.
#   bench/autoplay_speed.sh [BINARY...]
set -euo pipefail
cd "$(dirname "$0")/.."
bins=("$@")
[ ${#bins[@]} -eq 0 ] && bins=(./build/default/app/deskbell)
runs=${RUNS:-7}
seconds=600
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for ((r = 0; r < runs; ++r)); do
  for i in "${!bins[@]}"; do
    rm -rf "$tmp/data"
    start=$(date +%s.%N)
    "${bins[$i]}" --headless --autoplay --seed 1 --seconds $seconds --data-dir "$tmp/data" \
      > /dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc >> "$tmp/times$i"
  done
done
for i in "${!bins[@]}"; do
  median=$(sort -n "$tmp/times$i" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  printf '%s: median %.3f s, %.0fx real time\n' "${bins[$i]}" "$median" \
    "$(echo "$seconds / $median" | bc -l)"
done
