#!/usr/bin/env bash
# Loops autoplayed runs headless for MINUTES, a battle (missions in turn, normal and boss) and a full playthrough
# (the pilot playing a fresh install's career, --autoplay without --mission) in turn, and records, once a second,
# the running game's resident memory beside the object manager's and the effect manager's live and pooled counts
# (the game's own --stats lines). Each run is its own process, so the figure that must stay flat is the memory of
# any moment after the warm-up (the first minute, and at least the first run): it may not exceed the warm-up's
# highest by more than QV_SOAK_BOUND_PERCENT (default 25: separate battles of one mission already peak up to a
# fifth apart). A playthrough still going at the soak's end is cut there. Prints one line per run (its battles'
# lines and its stats line) and the memory and counts at start and end.
#   scripts/soak.sh MINUTES [BUILD_DIR]   (QV_SOAK_MODES="normal boss" picks the battles' modes in turn,
#                                          QV_SOAK_RUNS="battle playthrough" the kinds of run; the samples go to
#                                          QV_SOAK_CSV when set)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:?usage: scripts/soak.sh MINUTES [BUILD_DIR]}
build=${2:-"$root/build"}
bound_percent=${QV_SOAK_BOUND_PERCENT:-25}
read -r -a modes <<<"${QV_SOAK_MODES:-normal boss}"
read -r -a kinds <<<"${QV_SOAK_RUNS:-battle playthrough}"
game="$build/bin/game"
[ -x "$game" ] || { echo "soak.sh: no $game (build first)" >&2; exit 2; }
count=$(awk -F'\t' '$1 == 35 { print $2 }' "$root/data/db/Parameter.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=${QV_SOAK_CSV:-"$work/samples.csv"}
echo "second,run,rss_kb,objects_live,objects_pooled,effects_live,effects_pooled" >"$samples"

start=$SECONDS
end=$((start + minutes * 60))
run=0
battle=0
status=0
while [ $SECONDS -lt $end ]; do
  run=$((run + 1))
  kind=${kinds[$(( (run - 1) % ${#kinds[@]} ))]}
  args=(--headless --assets "$build/assets" --seed "$run" --autoplay --stats "$work/stats.csv")
  if [ "$kind" = playthrough ]; then
    # The career's own end, or the soak's.
    what="playthrough"
    args+=(--frames 2000000)
    limit=$((end - SECONDS + 1))
  else
    battle=$((battle + 1))
    mode=${modes[$(( (battle - 1) % ${#modes[@]} ))]}
    mission=$(( (battle - 1) / ${#modes[@]} % count + 1 ))
    what="battle $battle (mission $mission $mode)"
    args+=(--mission "$mission" --frames 21600)
    [ "$mode" = boss ] && args+=(--boss)
    limit=0
  fi
  dir="$work/w$run/"
  mkdir -p "$dir"
  began=$((SECONDS - start))
  rm -f "$work/stats.csv"
  code=0
  if [ "$limit" -gt 0 ]; then
    # Asked to stop, a headless run ends cleanly with its stats line; one that does not listen is killed.
    timeout -k 10 "$limit" "$game" "${args[@]}" --writable "$dir" >"$work/out.txt" 2>"$work/log.txt" || code=$?
  else
    "$game" "${args[@]}" --writable "$dir" >"$work/out.txt" 2>"$work/log.txt" || code=$?
  fi
  if [ "$code" -eq 124 ] && [ "$limit" -gt 0 ]; then
    what="$what, cut at the soak's end"
  elif [ "$code" -ne 0 ]; then
    echo "run $run, $what: the game failed (exit $code)"
    tail -n 20 "$work/log.txt"
    status=1
  fi
  # The game's seconds since its first frame, on the soak's clock.
  awk -F, -v began="$began" -v run="$run" 'NR > 1 {
    printf "%d,%d,%s,%s,%s,%s,%s\n", began + int($1), run, $3, $4, $5, $6, $7 }' "$work/stats.csv" \
    >>"$samples" 2>/dev/null || true
  echo "run $run, $what: $(grep '^mission ' "$work/out.txt" | tr '\n' ';' || true) $(grep -m1 '^stats: ' \
    "$work/out.txt" || echo 'no stats')"
  rm -rf "$dir"
done

python3 - "$samples" "$bound_percent" <<'PY' || status=1
import csv, sys
table = list(csv.DictReader(open(sys.argv[1])))
rows = [(int(r["second"]), int(r["run"]), int(r["rss_kb"])) for r in table]
if not rows:
    sys.exit("soak: no memory samples")
warm = [r for r in rows if r[0] < 60 or r[1] == rows[0][1]]
later = [r for r in rows if r not in warm]
warm_high = max(r[2] for r in warm)
limit = warm_high + warm_high * float(sys.argv[2]) / 100
print(f"soak: {rows[-1][1]} runs over {rows[-1][0]} s; resident memory at start {rows[0][2] // 1024} MB, "
      f"at end {rows[-1][2] // 1024} MB; warm-up highest {warm_high // 1024} MB, later highest "
      f"{max((r[2] for r in later), default=0) // 1024} MB, bound {int(limit) // 1024} MB")
for name, row in (("start", table[0]), ("end", table[-1])):
    print(f"soak: at {name} objects live {row['objects_live']} pooled {row['objects_pooled']}, effects live "
          f"{row['effects_live']} pooled {row['effects_pooled']}")
over = [r for r in later if r[2] > limit]
if over:
    s, b, kb = max(over, key=lambda r: r[2])
    print(f"soak: memory grew past the bound: {kb // 1024} MB at {s} s, in run {b}")
sys.exit(1 if over else 0)
PY
exit $status
