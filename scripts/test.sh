#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build, then an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./scripts/setup.sh

jobs=$(nproc)
echo "== normal build"
./scripts/build.sh build -DQV_TESTS=ON -DQV_BENCH=ON -DQV_SANITIZE=OFF
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

# Offscreen drawing uses GL where it can be made; the software fallback must draw the same pictures.
echo "== normal build with the software renderer forced"
(cd build && QV_RENDERER=software ctest --output-on-failure -j "$jobs" --timeout 600 -E '^(e2e_|data_)')

echo "== every mission, normal and boss, played by the pilot"
./scripts/missions.sh build

echo "== a full playthrough by the pilot, from a fresh install to the end of the career (null renderer)"
./scripts/playthrough.sh build

echo "== kill safety of the saved record and of an update, bad data files and memory over a soak"
QV_KILL_MAX_MS=12000 ./scripts/killsafety.sh 10 build
./scripts/killupdate.sh 6 build
./scripts/baddata.sh --build build --sample 60
./scripts/soak.sh 2 build

echo "== sanitizer build"
./scripts/build.sh build-asan -DQV_SANITIZE=ON -DQV_TESTS=ON -DQV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
# The leak check at exit misreads the dynamic TLS blocks the GL driver leaves behind (about one start in fifty
# under load dies in the sanitizer's own tracer): the runtime does not follow dynamic TLS, whose only owners are
# the system's libraries; the game's own thread-locals are static TLS and are still scanned.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" --timeout 900)
# Leaks are the sanitizer tests' concern above; here they would only slow each of the damaged starts.
echo "== bad data files in the sanitizer build"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./scripts/baddata.sh --build build-asan --sample 40 --missions 4 --timeout 120

echo "== thread sanitizer: start-up with its loading thread"
./scripts/build.sh build-tsan -DQV_TSAN=ON -DQV_DESKTOP=OFF -DQV_TESTS=ON -DQV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  --target test_game_Scene --target assets
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/test_game_Scene --gtest_filter='StartUpStages.*'

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing"
  ./scripts/fuzz.sh "${QV_FUZZ_SECONDS:-20}"
fi
echo "all tests passed"
