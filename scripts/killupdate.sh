#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of an update from a local update server (127.0.0.1 only), and
# checks after each kill that the next start runs with either the old package or the new one, whole, with nothing
# else left in the writable "download" folder, a stored VERSION that names no package that is not there, and that
# a later update still ends with the new package. Half the kills fall anywhere in the update, half between the
# last byte of the new archive and its install, where it is unpacked and moved into place.
#   scripts/killupdate.sh [RUNS] [BUILD_DIR]       (QV_KILL_SEED picks the moments; default 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
build=${2:-"$root/build"}
[ -x "$build/bin/game" ] || { echo "killupdate.sh: no $build/bin/game (build first)" >&2; exit 2; }
exec python3 "$root/scripts/killupdate.py" --runs "$runs" --build "$build" --seed "${QV_KILL_SEED:-1}"
