#!/usr/bin/env bash
# Loops autoplayed battles headless (missions in turn, normal and boss) for MINUTES and records, once a second, the
# running game's resident memory beside the object manager's and the effect manager's live and pooled counts (the
# game's own --stats lines). Each battle is its own process, so the figure that must stay flat is the memory of
# any moment after the warm-up (the first minute, and at least the first battle): it may not exceed the warm-up's
# highest by more than QV_SOAK_BOUND_PERCENT (default 25: separate battles of one mission already peak up to a
# fifth apart). Prints one line per battle (with its stats line) and the memory and counts at start and end.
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
echo "second,battle,rss_kb,objects_live,objects_pooled,effects_live,effects_pooled" >"$samples"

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
  began=$((SECONDS - start))
  rm -f "$work/stats.csv"
  if ! "$game" --headless --assets "$build/assets" --writable "$dir" --seed "$battle" --mission "$mission" \
      "${extra[@]}" --autoplay --frames 21600 --stats "$work/stats.csv" >"$work/out.txt" 2>"$work/log.txt"; then
    echo "battle $battle (mission $mission $mode): the game failed"
    tail -n 20 "$work/log.txt"
    status=1
  fi
  # The game's seconds since its first frame, on the soak's clock.
  awk -F, -v began="$began" -v battle="$battle" 'NR > 1 {
    printf "%d,%d,%s,%s,%s,%s,%s\n", began + int($1), battle, $3, $4, $5, $6, $7 }' "$work/stats.csv" \
    >>"$samples" 2>/dev/null || true
  echo "battle $battle: $(grep -m1 '^mission ' "$work/out.txt" || echo 'no report'); $(grep -m1 '^stats: ' \
    "$work/out.txt" || echo 'no stats')"
  rm -rf "$dir"
done

python3 - "$samples" "$bound_percent" <<'PY' || status=1
import csv, sys
table = list(csv.DictReader(open(sys.argv[1])))
rows = [(int(r["second"]), int(r["battle"]), int(r["rss_kb"])) for r in table]
if not rows:
    sys.exit("soak: no memory samples")
warm = [r for r in rows if r[0] < 60 or r[1] == rows[0][1]]
later = [r for r in rows if r not in warm]
warm_high = max(r[2] for r in warm)
limit = warm_high + warm_high * float(sys.argv[2]) / 100
print(f"soak: {rows[-1][1]} battles over {rows[-1][0]} s; resident memory at start {rows[0][2] // 1024} MB, "
      f"at end {rows[-1][2] // 1024} MB; warm-up highest {warm_high // 1024} MB, later highest "
      f"{max((r[2] for r in later), default=0) // 1024} MB, bound {int(limit) // 1024} MB")
for name, row in (("start", table[0]), ("end", table[-1])):
    print(f"soak: at {name} objects live {row['objects_live']} pooled {row['objects_pooled']}, effects live "
          f"{row['effects_live']} pooled {row['effects_pooled']}")
over = [r for r in later if r[2] > limit]
if over:
    s, b, kb = max(over, key=lambda r: r[2])
    print(f"soak: memory grew past the bound: {kb // 1024} MB at {s} s, in battle {b}")
sys.exit(1 if over else 0)
PY
exit $status
