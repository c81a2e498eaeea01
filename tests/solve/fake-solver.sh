#!/bin/sh
# Stands in for `ferrowin --solve`: checks that it got the options the editor gives, prints
# progress lines as the solver does and writes the report next to this script as its report.
here=$(dirname "$0")
[ "$1" = --solve ] && [ "$2" = --levels ] && [ "$4" = --progress ] && [ "$5" = --solve-report ] || exit 3
[ -f "$3/$7.json" ] || exit 4
for n in 1 2 3 4; do echo "progress $n 4" >&2; done
cp "$here/report.json" "$6"
