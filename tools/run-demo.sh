#!/bin/sh
# `make run`: starts ZAL G/A on the demonstration installation in ./run/, making it first when
# it is missing (tools/make-demo.sh). A demo that is there is kept as the operator left it; only
# its program links are pointed at this build.
#   tools/run-demo.sh [BUILD_DIR]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
cd "$repo"
if [ ! -e run/machine.cfg ]; then
  if [ -e run ]; then
    echo "run-demo: run/ exists but holds no machine.cfg; move it away to get a fresh demo" >&2
    exit 1
  fi
  tools/make-demo.sh run "$build"
fi
tools/link-programs.sh run/C "$build"
exec "$build/bin/Q99HOME" --config run/machine.cfg
