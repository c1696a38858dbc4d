#!/bin/sh
# Runs every benchmark and prints its figures beside the targets: make bench
set -e
build=${1:-build}
bin="$build/bench"
"$bin/platform_bench"
# Instructions per keystroke in Input, rendering included: the difference between two runs
# of the same program with 200 and 400 keys, counted by callgrind.
if command -v valgrind >/dev/null 2>&1; then
  img=$(mktemp /tmp/zal-bench-cg.XXXXXX)
  count() {
    "$bin/platform_bench" --make-image "$img"
    ZAL_IMAGE="$img" ZAL_KEYS=$1 valgrind --tool=callgrind --callgrind-out-file=/dev/null \
      "$build/testprog/inputloop" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  a=$(count 200); b=$(count 400)
  rm -f "$img"
  if [ -n "$a" ] && [ -n "$b" ]; then
    echo "input: $(( (b - a) / 200 )) instructions per keystroke in Input including the render (target <= 200000)"
  fi
else
  echo "input: valgrind not installed; instructions per keystroke not counted"
fi
for b in "$bin"/*_bench; do
  case "$b" in */platform_bench) continue ;; esac
  [ -x "$b" ] && "$b"
done
