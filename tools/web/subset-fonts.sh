#!/usr/bin/env bash
# Cuts the game's fonts down to the characters its texts can show, for the browser build's data
# package: printable ASCII and Latin-1, and every other character that appears in the sources or
# the data files. Usage: subset-fonts.sh OUT_DIR SOURCE_ROOT FONT...
set -euo pipefail
out=$1 root=$2
shift 2
mkdir -p "$out"
chars="$out/characters.txt"
{
  python3 -c 'print("".join(map(chr, list(range(0x20, 0x7f)) + list(range(0xa0, 0x100)))))'
  cat "$root"/src/*/*.cpp "$root"/src/*/*.hpp "$root"/data/*.json "$root"/data/levels/*.json
} | python3 -c 'import sys; print("".join(sorted(set(sys.stdin.read()) - set("\n\r\t"))))' >"$chars"
for font in "$@"; do
  pyftsubset "$font" --text-file="$chars" --layout-features='*' --output-file="$out/$(basename "$font")"
done
