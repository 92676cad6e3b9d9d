#!/usr/bin/env bash
# Plays every mission of the default data set, normal and boss mode, with the pilot (--autoplay), headless and as
# fast as frames can go, and prints one line per mission: won, lost or unfinished, battle seconds, score, frames.
# Normal mission 1 is played from a fresh install (prologue, daily reward, the tutorial's battle); every other
# mission starts from a copy of the record that run left, where the pilot first finishes the tutorial. Fails when
# a run exits with an error, reports nothing or writes error lines of the game's own (scripts/logcheck.py). With
# LOG_DIR, each run's log (the game's standard error) is kept there as <mission>-<mode>.log.
#   scripts/missions.sh [BUILD_DIR] [MAX_FRAMES] [LOG_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
frames=${2:-21600}
logs=${3:-}
game="$build/bin/game"
[ -x "$game" ] || { echo "missions.sh: no $game (build first)" >&2; exit 2; }
[ -z "$logs" ] || mkdir -p "$logs"
count=$(awk -F'\t' '$1 == 35 { print $2 }' "$root/data/db/Parameter.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {
  local mission=$1 mode=$2 dir="$work/$1-$2" extra=()
  [ "$mode" = boss ] && extra=(--boss)
  mkdir -p "$dir"
  [ -d "$work/base" ] && cp -r "$work/base/." "$dir/"
  local status=0
  "$game" --headless --assets "$build/assets" --writable "$dir/" --seed "$mission" --mission "$mission" \
    "${extra[@]}" --autoplay --frames "$frames" >"$dir/out.txt" 2>"$dir/log.txt" || status=$?
  [ -z "$logs" ] || cp "$dir/log.txt" "$logs/$mission-$mode.log"
  if [ "$status" -ne 0 ]; then
    echo "mission $mission $mode: the game failed (exit $status)"
    tail -n 20 "$dir/log.txt"
    return 1
  fi
  if ! grep -m1 "^mission $mission " "$dir/out.txt"; then
    echo "mission $mission $mode: no report"
    return 1
  fi
  if ! python3 "$root/scripts/logcheck.py" "$dir/log.txt" >"$dir/errors.txt"; then
    echo "mission $mission $mode: error lines in its log"
    sed "s|^$dir/log.txt:|  line |" "$dir/errors.txt"
    return 1
  fi
}
export -f run_one
export root game build frames work logs

jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
status=0
run_one 1 normal >"$work/report.txt" || status=1
cp -r "$work/1-normal" "$work/base"
rm -f "$work/base/out.txt" "$work/base/log.txt" "$work/base/errors.txt"
for mission in $(seq 1 "$count"); do
  [ "$mission" -gt 1 ] && printf '%s normal\n' "$mission"
  printf '%s boss\n' "$mission"
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"' >>"$work/report.txt" || status=1
sort -k2,2n -k3,3 "$work/report.txt"
exit $status
