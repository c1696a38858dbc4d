#!/bin/sh
# Installs what building and testing need, when it is missing. Debian packages only.
set -e
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v ninja >/dev/null 2>&1 || need="$need ninja-build"
command -v g++ >/dev/null 2>&1 || need="$need g++"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev libgmock-dev"
python3 -c 'import pcbasic' >/dev/null 2>&1 || dpkg -s python3-pcbasic >/dev/null 2>&1 || need="$need python3-pcbasic"
# The plain-text accounting tools that read `zaltool export`'s journal in the tests.
command -v hledger >/dev/null 2>&1 || need="$need hledger"
command -v ledger >/dev/null 2>&1 || need="$need ledger"
# For make fuzz: clang with its libFuzzer and sanitizer runtimes.
command -v clang++ >/dev/null 2>&1 || need="$need clang"
# The linker that lays out the programs' start-up code side by side (CMakeLists.txt).
command -v ld.lld >/dev/null 2>&1 || need="$need lld"
# For make bench: the instruction counter.
command -v valgrind >/dev/null 2>&1 || need="$need valgrind"
[ -z "$need" ] && exit 0
echo "installing:$need"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $need
