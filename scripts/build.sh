#!/usr/bin/env bash
# Configures and builds TESU with one of the presets of CMakePresets.json (dev unless one is
# named), into the preset's build folder.
# Usage: scripts/build.sh [PRESET] [extra cmake -D options...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
