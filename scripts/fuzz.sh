#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang in build-fuzz and runs each for SECONDS seconds
# (default 20), starting from the seed inputs in fuzz/corpus/<target>/ when there are any. Fails on any crash,
# leak or sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
cd "$root"

shopt -s nullglob
sources=(fuzz/fuzz_*.cpp)
[ ${#sources[@]} -eq 0 ] && exit 0

dir="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DQV_FUZZ=ON -DQV_DESKTOP=OFF -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
targets=()
for src in "${sources[@]}"; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus" "$dir/artifacts"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  echo "== $target (${seconds}s)"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions="$root/fuzz/ubsan.supp" \
    "$dir/bin/$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$dir/artifacts/$target-" -print_final_stats=0 "$corpus" "${seeds[@]}" >"$dir/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$dir/$target.log"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing passed: ${targets[*]}"
