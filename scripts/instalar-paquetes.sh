#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, test and run.
# Idempotent: packages already present are left as they are.
set -euo pipefail
# qt6-translations-l10n: Qt's own dialogs and buttons in Spanish. clang and libclang-rt-14-dev:
# the fuzz targets (libFuzzer), apart from the gcc build. galculator: the calculator of
# Ver → Calculadora. openbox: the window manager the documentation's screenshots are taken under.
paquetes=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
          libsqlite3-dev libzint-dev libsodium-dev xvfb xauth poppler-utils
          qt6-translations-l10n clang libclang-rt-14-dev zbar-tools fonts-dejavu-core
          galculator openbox)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${faltan[@]}"
fi
