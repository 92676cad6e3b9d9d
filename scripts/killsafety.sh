#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of autoplayed runs that all share one writable folder, and checks
# after every kill that the saved record (qv.db) is whole: it parses, it is the last record the game saved, every
# field of it (or, when the run saved none, the record the run started from), each save of the run follows from
# the one before by whole steps, none of the numbers that only ever grow (missions and bosses won, diamonds
# earned, tutorial) went backwards, no damaged record was set aside, and the next start reads the record without
# writing a new one over it. A preloaded library (killatsave.c) copies each record as it takes effect, which is
# how the saves of a run are known. The runs take turns: a playthrough, where the pilot plays on from the record
# through the screens and battles of the career (--autoplay without --mission), and a battle, where it flies the
# next mission, whose end saves the record. The moments, spread over a battle's length, come from the seed, so a
# failing run can be played again.
# Every third run kills at the grants instead, in a writable folder of its own: the library also kills the game
# just before a chosen save. The run is played once to a kill at a late save, which shows where its daily reward,
# upgrades and task claims are saved, then again from the same record to a kill just before, or just after, one
# of those grants (each kind in turn). After each of these kills the record left must be the last one saved, and
# qvrecord.py checks that each saved record follows from the one before by whole steps: diamonds in and out,
# stock, levels, claimed states and the login day agree, nothing earned is lost and nothing given twice. Each
# grant run starts on a new day, so the daily reward is on offer again, and from the record the kill before it
# left. After each play whose record holds the day's reward, the game is started again on the same day from that
# record, and none of its saves may grant the reward again.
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

# The grant runs: their own folder, the kill library, and the tables that price the grants.
grants="$work/grants/"
mkdir -p "$grants"
shim="$work/killatsave.so"
cc -shared -fPIC -o "$shim" "$root/scripts/killatsave.c" -ldl ||
  { echo "killsafety.sh: cannot build scripts/killatsave.c" >&2; exit 2; }
tables="$root/data/db"
grant_kinds=("daily reward" "upgrade of part" "claim of task")
# A grant run's first play is killed at this save: from a new record, the first task claims come by the 30th.
late_save=40
# A second start on the day of a claim plays this long: past the start-up to the hangar and its login panel.
same_day_frames=1800
grant_runs=0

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

set_aside() {
  compgen -G "$1qv.db.bad*" >/dev/null || compgen -G "$1qv.db.last.bad*" >/dev/null
}

# The calendar day the game counts its daily reward by (UTC+8).
today() {
  echo $(( ($(date +%s) + 28800) / 86400 ))
}

# Empties the folder that the library copies a run's saves into.
new_trace() {
  rm -rf "$work/trace"
  mkdir -p "$work/trace"
}

# The number of saves that the library copied there.
saves_made() {
  find "$work/trace" -name "[0-9]*" | wc -l
}

# Checks what a run (number $1) left in folder $2, which started from the record $3 (none for a new install),
# against the saves traced in $work/trace: the record must be the last one saved, every field of it, or the one it
# started from when it saved none; and each save must follow from the one before by whole steps (written to
# $work/steps.txt, one line per save).
check_saves() {
  local run=$1 left=$2/qv.db start=$3
  local saved=("$work"/trace/[0-9]*) first=()
  [ -e "${saved[0]}" ] || saved=()
  [ -e "$start" ] && first=("$start")
  local last=$start
  [ "${#saved[@]}" -eq 0 ] || last=${saved[-1]}
  if [ -e "$last" ] && ! cmp -s "$last" "$left" && ! cmp -s "$work/trace/pending" "$left"; then
    fail "$run" "the record left is not the last one the game saved: $(python3 "$record" diff "$last" "$left" 2>&1)"
  fi
  if ! python3 "$record" steps "$tables" "${first[@]}" "${saved[@]}" >"$work/steps.txt"; then
    fail "$run" "a save did not follow from the one before: $(tail -1 "$work/steps.txt")"
  fi
}

# Plays the grant folder's record in a copy of it with the pilot and the null renderer, killed just before save
# number $2 (seed $3); the saves that took effect are in $work/trace. Fails the run when the record left is not
# the last of them, when a save gives or takes anything without its other half, or when a damaged record was met.
play_to_save() {
  local run=$1 at=$2 seed=$3
  rm -rf "$work/play"
  cp -a "$grants" "$work/play"
  new_trace
  QV_RENDERER=null QV_KILL_AT_SAVE="$at" QV_TRACE_RECORDS="$work/trace" LD_PRELOAD="$shim" \
    timeout -s KILL 120 "$game" --headless --assets "$build/assets" --writable "$work/play/" --seed "$seed" \
    --autoplay --frames 400000 >"$work/out.txt" 2>"$work/log.txt" &
  wait $! 2>/dev/null || true
  if grep -q "cannot be read as a record" "$work/log.txt" || set_aside "$work/play/"; then
    fail "$run" "a damaged record was met: $(grep -m1 'cannot be read' "$work/log.txt")"
  fi
  check_saves "$run" "$work/play" "$grants/qv.db"
}

# When the play just made (its steps in $work/steps.txt) saved the day's reward, starts the game again on the
# same day from the record it left, unkilled, and fails the run when any save of that start grants the reward.
same_day_start() {
  local run=$1 seed=$2
  grep -q "daily reward" "$work/steps.txt" || return 0
  local day
  day=$(today)
  rm -rf "$work/again"
  cp -a "$work/play" "$work/again"
  new_trace
  QV_RENDERER=null QV_TRACE_RECORDS="$work/trace" LD_PRELOAD="$shim" timeout -s KILL 120 "$game" --headless \
    --assets "$build/assets" --writable "$work/again/" --seed "$seed" --autoplay --frames "$same_day_frames" \
    >"$work/out.txt" 2>"$work/log.txt" || true
  if [ "$(today)" != "$day" ]; then
    echo "run $run: the day turned during the second start of the day; its saves are not checked"
    return 0
  fi
  local before_check=$failures
  check_saves "$run" "$work/again" "$work/play/qv.db"
  if grep -q "daily reward" "$work/steps.txt"; then
    fail "$run" "a second start on the day of a claim granted it again: $(grep -m1 'daily reward' "$work/steps.txt")"
  fi
  [ "$failures" -ne "$before_check" ] ||
    echo "run $run: a second start on the day of the claim made $(saves_made) saves; the day's reward was not" \
      "given again"
}

grant_kill() {
  local run=$1 seed=$2
  local kind=${grant_kinds[grant_runs % ${#grant_kinds[@]}]}
  local after=$((grant_runs % 2))
  grant_runs=$((grant_runs + 1))
  if [ -e "$grants/qv.db" ]; then
    python3 "$record" set "$grants/qv.db" 26=$(($(today) - 1))
  fi
  play_to_save "$run" "$late_save" "$seed"
  local line grant
  line=$(grep -m1 -n "$kind" "$work/steps.txt") || true
  same_day_start "$run" "$seed"
  if [ -z "$line" ]; then
    echo "run $run: grants, seed $seed: no $kind among the first $late_save saves; killed at save $late_save"
  else
    # A line per save after the first record given, which a new install does not have.
    grant=${line%%:*}
    [ -e "$grants/qv.db" ] || grant=$((grant + 1))
    play_to_save "$run" $((grant + after)) "$seed"
    echo "run $run: grants, seed $seed: killed just $([ "$after" -eq 1 ] && echo after || echo before) save" \
      "$grant, the ${line#*: }; $(saves_made) saves had taken effect"
    same_day_start "$run" "$seed"
  fi
  killed=$((killed + 1))
  rm -rf "$grants"
  cp -a "$work/play" "$grants"
}

for run in $(seq 1 "$runs"); do
  seed=$((RANDOM % 1000 + 1))
  wait_ms=$(( (RANDOM * 32768 + RANDOM) % longest + 50 ))
  if [ $((run % 3)) -eq 0 ]; then
    grant_kill "$run" "$seed"
    continue
  fi
  args=(--headless --assets "$build/assets" --writable "$dir" --seed "$seed" --autoplay --frames 400000)
  if [ $((run % 2)) -eq 1 ]; then
    what="a playthrough"
  else
    mission=$(sed -n 's/.*mission=\([0-9]*\).*/\1/p' <<<"$before")
    [ "${mission:-0}" -ge 1 ] || mission=1
    args+=(--mission "$mission")
    what="mission $mission"
  fi
  rm -f "$work/start.db"
  [ ! -e "$dir/qv.db" ] || cp "$dir/qv.db" "$work/start.db"
  new_trace
  QV_TRACE_RECORDS="$work/trace" LD_PRELOAD="$shim" "$game" "${args[@]}" >"$work/out.txt" 2>"$work/log.txt" &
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
  if set_aside "$dir"; then
    fail "$run" "a record was set aside as $(cd "$dir" && ls qv.db*.bad*)"
    mkdir -p "$work/aside.$run"
    mv "$dir"/qv.db*.bad* "$work/aside.$run/"
  fi
  check_saves "$run" "$dir" "$work/start.db"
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
  echo "run $run: killed at ${wait_ms} ms (seed $seed, $what), record $now after $(saves_made) saves"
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
echo "killsafety: $killed kills ($grant_runs runs at the grants), $finished runs ended before their kill," \
  "$failures records lost or broken"
[ "$failures" -eq 0 ]
