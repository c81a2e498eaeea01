#!/usr/bin/env bash
# The developers' loopback servers, for playing the online features by hand:
#   - ferrowin-dev-server: the version document, a date page and misbehaving pages
#   - ferrowin-promo-server: the promo-code service with a few demo codes
# and a data folder whose settings.json points the game at them. Ctrl-C stops both.
#
#   make serve-dev                      # then, in another terminal, the command it prints
#   DEV_VERSION=0.1.0 make serve-dev    # a version document equal to the build's: no update window
# Settings: BUILD (build folder), DEV_DIR (where the code file and data folder go),
# PROMO_PORT, DEV_PORT, DEV_VERSION.
set -euo pipefail
build=${BUILD:-build}
dir=${DEV_DIR:-$build/dev}
promo_port=${PROMO_PORT:-8787}
dev_port=${DEV_PORT:-8788}
version=${DEV_VERSION:-9.9.9}
promo="$build/ferrowin-promo-server"
dev="$build/ferrowin-dev-server"

mkdir -p "$dir/data"
db="$dir/promo.db"
add_demo() {  # code value [options]; a code already there is kept as it is
    "$promo" add --db "$db" --code "$1" --value "$2" "${@:3}" >/dev/null 2>&1 || true
}
add_demo DEMO-250 "250 coins" --uses 1000
add_demo DEMO-1000 "1000 coins" --uses 1000
add_demo DEMO-DUCK "Golden duck skin" --uses 1000
add_demo DEMO-ONCE "50 coins" --uses 1
add_demo DEMO-GONE "50 coins" --uses 1000 --expires-at 1

cat > "$dir/data/settings.json" <<JSON
{
  "versionUrl": "http://127.0.0.1:$dev_port/version.txt",
  "timeServerUrl": "http://127.0.0.1:$dev_port/date",
  "promoServiceUrl": "http://127.0.0.1:$promo_port",
  "connectivityUrl": "http://127.0.0.1:$promo_port/"
}
JSON

pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap stop EXIT INT TERM
"$promo" serve --db "$db" --port "$promo_port" &
pids+=($!)
"$dev" --port "$dev_port" --version "$version" &
pids+=($!)

echo
echo "Settings for the game ($dir/data/settings.json):"
cat "$dir/data/settings.json"
echo
echo "Play against them:   $build/ferrowin --data-dir $dir/data"
echo "Demo codes:          $("$promo" list --db "$db" | tail -n +2 | awk '{print $1}' | paste -sd' ')"
echo "Promo codes by hand: $promo list --db $db   (add, revoke: $promo --help)"
echo "Ctrl-C stops the servers."
# Either server ending (a port already taken, say) ends the session.
wait -n
