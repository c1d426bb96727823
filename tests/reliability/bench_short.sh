#!/bin/sh
# The bench's short form: it plays every location and prints each figure once a location, as a number.
#   bench_short.sh BENCH
set -eu
out=$(SDL_VIDEODRIVER=offscreen "$1" --short 2>/dev/null)
echo "$out"
for location in trader apocalypse neutral; do
    echo "$out" | grep -qx "location $location" || { echo "no block for $location" >&2; exit 1; }
done
for name in frame_p95_ms busy_frame_p95_ms step_ms busy_step_ms start_ms location_change_ms save_ms \
    peak_rss_mb; do
    count=$(echo "$out" | grep -cE "^$name [0-9]+\.[0-9]+$" || true)
    [ "$count" = 3 ] || { echo "$name is printed $count times, not once a location" >&2; exit 1; }
done
