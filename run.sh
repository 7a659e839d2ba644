#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Without a display its standard
# output is the demo's report alone: the install and build talk goes to standard error.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh >&2
# One compile job per core, but no more than one per 1.5 GiB of memory (sanitized builds are large).
mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 8000000)
jobs=$(( mem_kb / 1500000 )); [ "$jobs" -lt 1 ] && jobs=1; [ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTAVLO_TESTS=OFF -DTAVLO_BENCH=OFF >/dev/null
cmake --build build/release -j"$jobs" --target tavlo >&2
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo (tools/demo.input) and printing its report." >&2
  exec build/release/tavlo --headless --input tools/demo.input --frames 3700 --report "$@"
fi
exec build/release/tavlo "$@"
