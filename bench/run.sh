#!/bin/sh
# Runs every benchmark; each prints its figures, the goal beside each: make bench
# A benchmark prints; it never fails the build (a figure outside its goal says OUTSIDE).
set -u
build=${1:-build}
bin="$build/bench"

"$bin/chain_bench"
"$bin/session_bench"
"$bin/journal_bench"
"$bin/import_bench"
"$bin/export_bench"
"$bin/period_end_bench"
"$bin/conversion_bench"
"$bin/platform_bench"
"$bin/till_close_bench"

# Instructions, counted by callgrind: the difference between two runs of the same program with
# N and 2N keys, divided by N, so that the start-up cancels out.
row() { printf '%-58s %-44s goal %-12s %s\n' "$1" "$2" "$3" "$4"; }
if ! command -v valgrind >/dev/null 2>&1; then
  row "instructions for a keystroke in Input, rendered" "valgrind not installed" "<= 200,000" "NOT MEASURED"
  row "instructions for a Left/Right in the main menu, rendered" "valgrind not installed" "<= 100,000" "NOT MEASURED"
  row "instructions for a key on the cash journal screen, rendered" "valgrind not installed" "<= 100,000" "NOT MEASURED"
  exit 0
fi
img=$(mktemp /tmp/zal-bench-cg.XXXXXX)
trap 'rm -f "$img"' EXIT
count() {  # count PROGRAM KEYS: instructions of one run
  "$bin/platform_bench" --make-image "$img"
  ZAL_IMAGE="$img" ZAL_KEYS=$2 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_key() {  # per_key FIGURE PROGRAM N GOAL
  a=$(count "$2" "$3")
  b=$(count "$2" $(($3 * 2)))
  if [ -n "$a" ] && [ -n "$b" ]; then
    n=$(( (b - a) / $3 ))
    verdict=inside
    [ "$n" -le "$4" ] || verdict=OUTSIDE
    row "$1" "$n" "<= $4" "$verdict"
  else
    row "$1" "callgrind gave no count" "<= $4" "NOT MEASURED"
  fi
}
per_key "instructions for a keystroke in Input, rendered" "$build/testprog/inputloop" 200 200000
per_key "instructions for a Left/Right in the main menu, rendered" "$bin/menu_probe" 100 100000
per_key "instructions for a key on the cash journal screen, rendered" "$bin/till_probe" 5000 100000
