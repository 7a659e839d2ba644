#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTAVLO_TESTS=OFF -DTAVLO_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target tavlo
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo (tools/demo.input) and printing its report."
  exec build/release/tavlo --headless --input tools/demo.input --frames 600 --report "$@"
fi
exec build/release/tavlo "$@"
