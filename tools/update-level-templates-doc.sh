#!/bin/sh
# Rewrites the generated table of the level templates in docs/level-format.md (between its marker
# lines) from the registry, as `ferrowin --level-templates` prints it.
#   tools/update-level-templates-doc.sh [FERROWIN [PAGE]]
set -eu
bin=${1:-build/ferrowin}
page=${2:-docs/level-format.md}
table=$(mktemp)
trap 'rm -f "$table" "$page.new"' EXIT
"$bin" --level-templates >"$table"
grep -q '^<!-- level-templates:begin' "$page" && grep -q '^<!-- level-templates:end -->' "$page" || {
    echo "$page has no level-templates marker lines" >&2
    exit 1
}
awk -v table="$table" '
    /^<!-- level-templates:begin/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
    /^<!-- level-templates:end -->/ { skip = 0 }
    !skip { print }' "$page" >"$page.new"
mv "$page.new" "$page"
