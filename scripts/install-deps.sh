#!/usr/bin/env bash
# Installs the Debian 12 packages Dunvar needs to build, run and test, when
# any is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev libsqlite3-dev
      libcurl4-openssl-dev p7zip-full python3-pyftpdlib python3-openssl openssl poppler-utils xvfb xauth fonts-dejavu-core
      libbenchmark-dev sqlite3 qt6-translations-l10n zbar-tools eatmydata)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
