#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   tools/run-fuzzers.sh [BUILD_DIR] [SECONDS]    (defaults: build-fuzz, 60)
# Each target runs from a working copy of its seed corpus inside BUILD_DIR,
# so the fixtures are never written to; crashes land in BUILD_DIR/fuzz-artifacts.
# Exits non-zero when any target finds a crash, leak, hang or failed check.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-build-fuzz}"
seconds="${2:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "run-fuzzers: SECONDS must be a positive whole number, got '$seconds'" >&2
  exit 2
fi
mkdir -p "$build"
build="$(cd "$build" && pwd)"

# Seeds for a target fuzz_NAME: tests/fixtures/NAME, or NAMEs.
seeds_for() {
  local name="${1#fuzz_}"
  for dir in "$root/tests/fixtures/$name" "$root/tests/fixtures/${name}s"; do
    if [[ -d "$dir" ]]; then
      echo "$dir"
      return
    fi
  done
}

targets=()
for src in "$root"/fuzz/*.cpp; do
  [[ -e "$src" ]] && targets+=("$(basename "$src" .cpp)")
done
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "run-fuzzers: no fuzz targets in $root/fuzz" >&2
  exit 2
fi

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORBALIS_FUZZ=ON -DORBALIS_TESTS=OFF -DORBALIS_BENCH=OFF
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  seeds="$(seeds_for "$target")"
  [[ -n "$seeds" ]] && cp -R "$seeds"/. "$corpus"/
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/")
  [[ -f "$root/fuzz/$target.dict" ]] && options+=(-dict="$root/fuzz/$target.dict")

  echo "== $target: ${seconds} s from ${seeds:-an empty corpus}"
  if "$build/fuzz/$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    echo "!! $target failed; log: $log" >&2
    tail -n 40 "$log" >&2
    ls "$artifacts" >&2 || true
    failed+=("$target")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "run-fuzzers: failures in ${failed[*]}" >&2
  exit 1
fi
echo "run-fuzzers: all ${#targets[@]} targets ran ${seconds} s without a fault"
