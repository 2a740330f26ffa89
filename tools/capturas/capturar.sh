#!/bin/sh
# Takes the documentation's screenshots again, each window with its frame and title as a
# window manager draws them, on a virtual display of the smallest supported size
# (1024 × 768). Needs Xvfb and openbox (both in the package list) and a dev build.
#   tools/capturas/capturar.sh [build folder]     (default build/dev)
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build/dev}
destino=$raiz/docs/screenshots
pantalla=:$((90 + $$ % 9))

Xvfb "$pantalla" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill $gestor $xvfb 2>/dev/null || true' EXIT INT TERM
sleep 1
DISPLAY=$pantalla openbox &
gestor=$!
sleep 1

export DISPLAY=$pantalla QT_QPA_PLATFORM=xcb
"$build/tools/capturas/captura_domicilios" "$build/SI020000.mdb" "$destino/domicilios.png"
"$build/tools/capturas/capturas_declaraciones" "$destino"
"$build/tools/capturas/capturas_determinacion" "$destino"
"$build/tools/capturas_locales/capturas_locales" "$destino"
