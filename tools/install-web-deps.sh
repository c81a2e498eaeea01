#!/usr/bin/env bash
# Installs what the web build needs: emscripten, the tools that configure the libraries' sources,
# Debian's chromium for the browser tests, and a deb-src entry so that `apt-get source` finds the
# libraries' Debian source packages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

src_list=/etc/apt/sources.list.d/ferrowin-sources.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding a deb-src entry ($src_list)"
  $sudo tee "$src_list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -qq
fi

exec "$here/install-deps.sh" "$here/debian-web-packages.txt"
