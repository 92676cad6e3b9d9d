#!/usr/bin/env bash
# A full playthrough by the pilot: from an empty writable folder, headless, the pilot (--autoplay) plays a fresh
# install the way a player does (the prologue, the daily reward, the name, the tutorial, then the career: every
# plane, the normal and boss missions in order as they unlock, upgrades, tasks, the ranking board, the settings)
# until every mission has been won or tried three times, and the game ends by itself. Prints one line per battle
# (mission, mode, plane, won or lost, battle seconds, score), the tasks claimed, the diamonds spent, the frame-time
# median and worst and how long the run took. Fails when the game fails, a mission was never tried, or the log
# holds one of the game's own error lines.
#   scripts/playthrough.sh [BUILD_DIR] [--montage DIR]
# The renderer is the null one. With --montage DIR (or PLAYTHROUGH_MONTAGE=DIR) the run draws on the offscreen
# renderer instead, saves a screenshot every PLAYTHROUGH_SHOT_SECONDS (5) seconds of game time into DIR/shots and
# writes DIR/montage.png of them. PLAYTHROUGH_SEED (1) seeds the run; PLAYTHROUGH_FRAMES caps it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
montage=${PLAYTHROUGH_MONTAGE:-}
while [ $# -gt 0 ]; do
  case "$1" in
    --montage) montage=${2:?--montage needs a folder}; shift 2 ;;
    *) build=$1; shift ;;
  esac
done
game="$build/bin/game"
[ -x "$game" ] || { echo "playthrough.sh: no $game (build first)" >&2; exit 2; }
count=$(awk -F'\t' '$1 == 35 { print $2 }' "$root/data/db/Parameter.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 60 frames a second of game time; the cap is far past the longest career (every mission lost three times).
args=(--headless --assets "$build/assets" --writable "$work/record/" --seed "${PLAYTHROUGH_SEED:-1}" --autoplay
      --frames "${PLAYTHROUGH_FRAMES:-2000000}")
usage=$("$game" --help)
if [ -n "$montage" ]; then
  mkdir -p "$montage/shots"
  rm -f "$montage"/shots/frame_*.png
  args+=(--screenshot-every $(( ${PLAYTHROUGH_SHOT_SECONDS:-5} * 60 )) --screenshot-dir "$montage/shots")
  renderer="offscreen ${QV_RENDERER:-gl}"
elif grep -q 'null' <<<"$usage"; then
  args+=(--renderer null)
  renderer=null
else
  renderer="offscreen ${QV_RENDERER:-gl}"
fi
grep -q -- '--stats' <<<"$usage" && args+=(--stats "$work/stats.csv")

start=$(date +%s)
status=0
"$game" "${args[@]}" >"$work/out.txt" 2>"$work/log.txt" || status=$?
seconds=$(( $(date +%s) - start ))
grep -E '^mission [0-9]+ ' "$work/out.txt" || true
grep -E '^(tasks claimed|diamonds spent):' "$work/out.txt" || true
if stats=$(grep -m1 '^stats:' "$work/out.txt"); then
  sed -E 's/.*frame ms median ([0-9.]+) worst ([0-9.]+).*peak rss MB ([0-9.]+).*/frame time: median \1 ms, worst \2 ms; peak resident memory \3 MB/' <<<"$stats"
else
  echo "frame time: not measured (the game has no --stats)"
fi
echo "playthrough: $seconds s on the $renderer renderer"

failed=0
if [ "$status" -ne 0 ]; then
  echo "playthrough: the game exited with $status"
  tail -n 20 "$work/log.txt"
  failed=1
fi
for mode in normal boss; do
  for mission in $(seq 1 "$count"); do
    if ! grep -q -E "^mission $mission $mode plane [0-9]+: " "$work/out.txt"; then
      echo "playthrough: $mode mission $mission was never tried"
      failed=1
    fi
  done
done
grep -q '^diamonds spent:' "$work/out.txt" || { echo "playthrough: the career did not come to its end"; failed=1; }
if [ -f "$root/scripts/logcheck.py" ] && ! python3 "$root/scripts/logcheck.py" "$work/log.txt"; then
  echo "playthrough: the log holds the game's own error lines"
  failed=1
fi
if [ -n "$montage" ]; then
  cp "$work/out.txt" "$work/log.txt" "$montage/"
  shots=("$montage"/shots/frame_*.png)
  if [ -e "${shots[0]}" ]; then
    pil=python3
    python3 -c 'import PIL' 2>/dev/null || pil=/usr/bin/python3
    "$pil" "$root/scripts/montage.py" "$montage/montage.png" "${shots[@]}" || failed=1
  else
    echo "playthrough: no screenshots were saved"
    failed=1
  fi
fi
exit $failed
