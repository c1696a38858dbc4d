#!/bin/sh
# Fuzzing of every reader of outside data (`make fuzz`):
#
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
#
# Builds every tests/fuzz/*_fuzz.cpp with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ (the libraries are instrumented too), then runs
# each target (or the TARGETs named, e.g. status_files_fuzz) for SECONDS seconds (default 60,
# or $FUZZ_SECONDS) on its corpus build-fuzz/corpus/<target>, seeded from
# tests/fuzz/seeds/<name>/. An input that crashes, hangs (more than 10 s), leaks or trips a
# sanitizer stops that target; its reproducer is left in build-fuzz/ and the script exits 1.
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${FUZZ_SECONDS:-60}
case "${1:-}" in
  ''|*[!0-9]*) ;;
  *) seconds=$1; shift ;;
esac
build="$repo/build-fuzz"
command -v clang++ >/dev/null 2>&1 || { echo "fuzz: clang++ is needed (apt-get install clang)" >&2; exit 2; }

flags="-fsanitize=address,undefined,float-cast-overflow,fuzzer-no-link -fno-sanitize-recover=undefined,float-cast-overflow -g -O1"
cmake -S "$repo" -B "$build" -G Ninja -DZAL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd "$repo/tests/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//')
fi
ninja -C "$build" $targets

failed=0
for t in $targets; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds="$repo/tests/fuzz/seeds/${t%_fuzz}"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  [ "$t" = company_description_fuzz ] && cp -n "$repo"/demo/*.company "$corpus"/ 2>/dev/null || true
  echo "== $t: $seconds s"
  if (cd "$build" && "./tests/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" 2>"$build/$t.log"); then
    grep -E "^(stat::number_of_executed_units|stat::new_units_added)" "$build/$t.log" | tr '\n' ' '
    echo
  else
    echo "$t FAILED: see $build/$t.log and the crash-* file in $build" >&2
    tail -30 "$build/$t.log" >&2
    failed=1
  fi
done
exit $failed
