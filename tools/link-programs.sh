#!/bin/sh
# Links the program files of a program drive to the built programs:
#   tools/link-programs.sh PROGRAM_DRIVE_DIR BUILD_DIR
# Q99HOME.EXE, Q01NXT.EXE, Q01HUB.EXE, Q01BOOK.EXE, Q01TILL.EXE and Q01XFORM.EXE become links
# to BUILD_DIR/bin/<name>. A link is replaced; a real file of that name is left alone.
set -eu
[ $# -eq 2 ] || { echo "usage: tools/link-programs.sh PROGRAM_DRIVE_DIR BUILD_DIR" >&2; exit 2; }
drive=$1
build=$(cd "$2" && pwd)
for p in Q99HOME Q01NXT Q01HUB Q01BOOK Q01TILL Q01XFORM; do
  target="$drive/$p.EXE"
  if [ -e "$target" ] && [ ! -L "$target" ]; then
    echo "link-programs: $target is a file, not a link; left as it is" >&2
    continue
  fi
  ln -sfn "$build/bin/$p" "$target"
done
