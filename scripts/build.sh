#!/usr/bin/env bash
# Configures and builds TESU into a build folder (build/ unless one is named).
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake -D options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$here" -B "$here/$dir" "$@" >/dev/null
cmake --build "$here/$dir" --parallel "$(nproc)"
