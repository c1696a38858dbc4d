#!/bin/sh
# Writes tools/hot_functions.txt: every function the programs run on the operator's way from
# the menu through the dispatcher to the general journal's first screen and back, as the
# linker names them. The programs are linked with these functions side by side at the start of
# their code (CMakeLists.txt), so a program maps its working code with a few page faults
# instead of one for each of the many places it would otherwise lie in.
#
#   tools/hot-functions.sh [BUILD_DIR]      needs valgrind; run it again when the start of a
#                                           program changes much (a missing name only costs
#                                           a page fault, a stale one nothing)
set -eu
build=${1:-build}
out=$(dirname "$0")/hot_functions.txt
work=$(mktemp -d /tmp/zal-hot-functions.XXXXXX)
trap 'rm -rf "$work"' EXIT
for program in Q01HUB Q01NXT Q01BOOK; do
  # Each run of the program until its hand-over (callgrind writes nothing at an exec itself).
  "$build/bench/hand_over_probe" "$program" \
    "valgrind --tool=callgrind --demangle=no --dump-before=execve --callgrind-out-file=$work/$program.\$\$.\$(date +%s%N)"
done
cat "$work"/*.* | sed -n 's/^c\{0,1\}fn=([0-9]*) \(.*\)$/\1/p' | sed "s/'[0-9]*\$//" |
  grep -v '^(below main)$' | grep -v '^0x' | LC_ALL=C sort -u >"$out"
echo "$(wc -l <"$out") functions in $out"
