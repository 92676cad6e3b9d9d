#!/usr/bin/env bash
# Loops autoplayed battles headless (missions in turn, normal and boss) for MINUTES and records the running game's
# resident memory (VmRSS from /proc/PID/status) once a second. Each battle is its own process, so the figure that
# must stay flat is the memory of any moment after the warm-up (the first minute, and at least the first battle):
# it may not exceed the warm-up's highest by more than QV_SOAK_BOUND_PERCENT (default 25: separate battles of one
# mission already peak up to a fifth apart). Prints one line per battle and the memory at start and end.
#   scripts/soak.sh MINUTES [BUILD_DIR]   (QV_SOAK_MODES="normal boss" picks the modes in turn; the samples go to
#                                          QV_SOAK_CSV when set)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:?usage: scripts/soak.sh MINUTES [BUILD_DIR]}
build=${2:-"$root/build"}
bound_percent=${QV_SOAK_BOUND_PERCENT:-25}
read -r -a modes <<<"${QV_SOAK_MODES:-normal boss}"
game="$build/bin/game"
[ -x "$game" ] || { echo "soak.sh: no $game (build first)" >&2; exit 2; }
count=$(awk -F'\t' '$1 == 35 { print $2 }' "$root/data/db/Parameter.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=${QV_SOAK_CSV:-"$work/samples.csv"}
echo "second,battle,rss_kb" >"$samples"

start=$SECONDS
end=$((start + minutes * 60))
battle=0
status=0
while [ $SECONDS -lt $end ]; do
  battle=$((battle + 1))
  mode=${modes[$(( (battle - 1) % ${#modes[@]} ))]}
  mission=$(( (battle - 1) / ${#modes[@]} % count + 1 ))
  extra=()
  [ "$mode" = boss ] && extra=(--boss)
  dir="$work/w$battle/"
  mkdir -p "$dir"
  "$game" --headless --assets "$build/assets" --writable "$dir" --seed "$battle" --mission "$mission" "${extra[@]}" \
    --autoplay --frames 21600 >"$work/out.txt" 2>"$work/log.txt" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$((SECONDS - start)),$battle,$rss" >>"$samples"
    sleep 1
  done
  if ! wait "$pid"; then
    echo "battle $battle (mission $mission $mode): the game failed"
    tail -n 20 "$work/log.txt"
    status=1
  fi
  echo "battle $battle: $(head -n 1 "$work/out.txt")"
  rm -rf "$dir"
done

python3 - "$samples" "$bound_percent" <<'PY' || status=1
import csv, sys
rows = [(int(r["second"]), int(r["battle"]), int(r["rss_kb"])) for r in csv.DictReader(open(sys.argv[1]))]
if not rows:
    sys.exit("soak: no memory samples")
warm = [r for r in rows if r[0] < 60 or r[1] == rows[0][1]]
later = [r for r in rows if r not in warm]
warm_high = max(r[2] for r in warm)
limit = warm_high + warm_high * float(sys.argv[2]) / 100
print(f"soak: {rows[-1][1]} battles over {rows[-1][0]} s; resident memory at start {rows[0][2] // 1024} MB, "
      f"at end {rows[-1][2] // 1024} MB; warm-up highest {warm_high // 1024} MB, later highest "
      f"{max((r[2] for r in later), default=0) // 1024} MB, bound {int(limit) // 1024} MB")
over = [r for r in later if r[2] > limit]
if over:
    s, b, kb = max(over, key=lambda r: r[2])
    print(f"soak: memory grew past the bound: {kb // 1024} MB at {s} s, in battle {b}")
sys.exit(1 if over else 0)
PY
exit $status
