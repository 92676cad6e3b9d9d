#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of autoplayed runs that all share one writable folder, and checks
# after every kill that the saved record (qv.db) is whole: it parses, none of the numbers that only ever grow
# (missions and bosses won, diamonds earned, tutorial) went backwards, no "qv.db.bad" was set aside, and the
# next start reads the record without writing a new one over it. The runs take turns: a playthrough, where the
# pilot plays on from the record through the screens and battles of the career (--autoplay without --mission),
# and a battle, where it flies the next mission, whose end saves the record. The moments, spread over a battle's
# length, come from the seed, so a failing run can be played again.
#   scripts/killsafety.sh [RUNS] [BUILD_DIR]       (QV_KILL_SEED picks the moments; default 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
build=${2:-"$root/build"}
game="$build/bin/game"
record="$root/scripts/qvrecord.py"
[ -x "$game" ] || { echo "killsafety.sh: no $game (build first)" >&2; exit 2; }
RANDOM=${QV_KILL_SEED:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir="$work/writable/"
mkdir -p "$dir"
# The longest a kill waits, in milliseconds: a headless battle of the first missions with its closing save takes
# about 90 s. Shorter waits (CI) hit only the saves of the start-up and the daily reward.
longest=${QV_KILL_MAX_MS:-100000}

failures=0
killed=0
finished=0
before=""
fail() {
  echo "run $1: $2"
  failures=$((failures + 1))
}

# Compares two "name=value ..." lines: prints the names whose value went down.
went_back() {
  python3 - "$1" "$2" <<'PY'
import sys
old = dict(f.split("=") for f in sys.argv[1].split())
new = dict(f.split("=") for f in sys.argv[2].split())
print(" ".join(f"{k} {old[k]}->{new[k]}" for k in old if int(new.get(k, 0)) < int(old[k])))
PY
}

for run in $(seq 1 "$runs"); do
  seed=$((RANDOM % 1000 + 1))
  wait_ms=$(( (RANDOM * 32768 + RANDOM) % longest + 50 ))
  args=(--headless --assets "$build/assets" --writable "$dir" --seed "$seed" --autoplay --frames 400000)
  if [ $((run % 2)) -eq 1 ]; then
    what="a playthrough"
  else
    mission=$(sed -n 's/.*mission=\([0-9]*\).*/\1/p' <<<"$before")
    [ "${mission:-0}" -ge 1 ] || mission=1
    args+=(--mission "$mission")
    what="mission $mission"
  fi
  "$game" "${args[@]}" >"$work/out.txt" 2>"$work/log.txt" &
  pid=$!
  sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then
    killed=$((killed + 1))
  else
    finished=$((finished + 1))
  fi
  wait "$pid" 2>/dev/null || true
  if grep -q "cannot be read as a record" "$work/log.txt"; then
    fail "$run" "the start before the kill found the record unreadable: $(grep -m1 'cannot be read' "$work/log.txt")"
  fi
  if [ -e "$dir/qv.db.bad" ]; then
    fail "$run" "a record was set aside as qv.db.bad"
    mv "$dir/qv.db.bad" "$work/qv.db.bad.$run"
  fi
  if [ ! -e "$dir/qv.db" ]; then
    [ -z "$before" ] || fail "$run" "the record is gone after a kill at ${wait_ms} ms"
    echo "run $run: killed at ${wait_ms} ms (seed $seed, $what), no record yet"
    continue
  fi
  if ! now=$(python3 "$record" "$dir/qv.db"); then
    fail "$run" "the record does not parse after a kill at ${wait_ms} ms: $now"
    cp "$dir/qv.db" "$work/qv.db.broken.$run"
    continue
  fi
  if [ -n "$before" ]; then
    back=$(went_back "$before" "$now")
    [ -z "$back" ] || fail "$run" "progress went backwards after a kill at ${wait_ms} ms: $back"
  fi
  echo "run $run: killed at ${wait_ms} ms (seed $seed, $what), record $now"
  before=$now
done

# The last record must be what the next start loads.
"$game" --headless --assets "$build/assets" --writable "$dir" --frames 60 >/dev/null 2>"$work/log.txt" ||
  fail last "the start after the last kill failed"
grep -q "cannot be read as a record" "$work/log.txt" && fail last "the start after the last kill refused the record"
if [ -n "$before" ]; then
  after=$(python3 "$record" "$dir/qv.db") || fail last "the record no longer parses after a plain start"
  [ -z "$(went_back "$before" "$after")" ] || fail last "a plain start lost progress: $before -> $after"
fi
echo "killsafety: $killed kills, $finished runs ended before their kill, $failures records lost or broken"
[ "$failures" -eq 0 ]
