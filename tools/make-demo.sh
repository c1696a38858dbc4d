#!/bin/sh
# Lays out the demonstration installation in DIR:
#   DIR/C            the program drive, a fixed disk: the program files (links to the built
#                    programs), the system configuration "Q01SYCNF.ZAL", the screen and printer
#                    configuration "Q99CPCNF.ZAL", the companies ACMEHW, BAKERY and MILLRD
#                    (in the older version's format, for the conversion) of 1985 made by
#                    zaltool from demo/*.company, and HARBOR, whose four quarters are the
#                    year of the clock, from demo/harbor.company.in (C is also the default
#                    data drive)
#   DIR/A            an empty diskette drive
#   DIR/machine.cfg  the machine configuration for Q99HOME (docs/machine-config.md)
#
#   tools/make-demo.sh DIR [BUILD_DIR]      (BUILD_DIR defaults to build)
#
# ZAL_DEMO_YEAR=YYYY (1978 to 2077) makes HARBOR of that year instead of the clock's.
#
# A DIR that exists is never touched: the operator may have worked in it. The demo is made in
# a new directory beside it and renamed into place only when it is complete.
set -eu

usage() { echo "usage: tools/make-demo.sh DIR [BUILD_DIR]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
case "$1" in -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;; esac

repo=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
build=$(cd "${2:-$repo/build}" 2>/dev/null && pwd) || { echo "make-demo: no build directory ${2:-$repo/build}; run make first" >&2; exit 1; }

if [ -e "$dir" ]; then
  echo "make-demo: $dir exists; a demo there is left as it is (remove it to start afresh)" >&2
  exit 1
fi
# A program not built yet is a missing program file on the drive (its link dangles), which
# the dispatcher reports with its disk prompt; the tool and the top menu are needed here.
for p in Q99HOME zaltool; do
  [ -x "$build/bin/$p" ] || { echo "make-demo: $build/bin/$p is missing; build it first (make build)" >&2; exit 1; }
done

# The year of this year's company: the two-digit years reach from 1978 to 2077.
year=${ZAL_DEMO_YEAR:-$(date +%Y)}
case "$year" in
  [0-9][0-9][0-9][0-9]) ;;
  *) echo "make-demo: the year \"$year\" is not a year YYYY; set ZAL_DEMO_YEAR to one from 1978 to 2077" >&2; exit 1 ;;
esac
if [ "$year" -lt 1978 ] || [ "$year" -gt 2077 ]; then
  echo "make-demo: the year $year is outside 1978 to 2077, the years the system's two-digit years reach; set ZAL_DEMO_YEAR to one of them" >&2
  exit 1
fi

parent=$(dirname "$dir")
mkdir -p "$parent"
work=$(mktemp -d "$parent/.make-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

mkdir "$work/C" "$work/A"
"$repo/tools/link-programs.sh" "$work/C" "$build"
cp "$repo/demo/Q01SYCNF.ZAL" "$repo/demo/Q99CPCNF.ZAL" "$work/C/"
chmod u+w "$work/C/Q01SYCNF.ZAL" "$work/C/Q99CPCNF.ZAL"
for description in "$repo"/demo/*.company; do
  "$build/bin/zaltool" new "$description" "$work/C" >/dev/null
done
sed "s/@YEAR@/$year/g" "$repo/demo/harbor.company.in" > "$work/harbor.company"
"$build/bin/zaltool" new "$work/harbor.company" "$work/C" >/dev/null
rm "$work/harbor.company"

cat > "$work/machine.cfg" <<CFG
# The ZAL G/A demonstration machine (made by tools/make-demo.sh; see docs/machine-config.md).
# Paths are relative to this file.
drive A = A diskette
drive C = C fixed
program drive = C
program prefix = Q
parallel printer = file:printer.txt
serial printer = file:serial-printer.txt
# The machine's clock is the real one: HARBOR's books are of $year, the year this demo was
# made, and take today's date. ACMEHW, BAKERY and MILLRD are of 1985: type a date of theirs on
# the company form, or set the machine's clock to a day of theirs with the line below.
# test clock = 1985-03-29 09:00:00
# The hidden diagnostics entry of the menu driver is unlocked with this code.
diagnostics access code = 47,81,06
CFG

chmod 755 "$work"
mv "$work" "$dir"
trap - EXIT INT TERM
echo "demo installation made in $dir (companies HARBOR of $year, ACMEHW of 1985 with password ACME, BAKERY, and MILLRD in the old format, on drive C)"
