#!/usr/bin/env bash
# Damages every file of the default data in turn (removed, truncated to half, random bytes), starts the game on each
# and prints a table of files x damage kinds; fails on any crash, hang or sanitizer report. One case in ten is also
# played by the pilot, in turn mission 1 alone or the career from the hangar.
#   scripts/baddata.sh [--build DIR] [--sample N] [--seed S] [--jobs J] [--timeout SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "--build" ]; then
  build=$2
  shift 2
fi
[ -x "$build/bin/game" ] && [ -x "$build/bin/qvpack" ] || { echo "baddata.sh: no game or qvpack in $build" >&2; exit 2; }
exec python3 "$root/scripts/baddata.py" "$build" "$@"
