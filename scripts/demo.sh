#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo program folder (demo/programa, with the
# host's taxpayer database in demo/), enters the demo taxpayer's scenario the first time and
# starts the program for a taxpayer.
# Usage: scripts/demo.sh [CUIT]   (default: the demo taxpayer 30712345671)
set -euo pipefail
cd "$(dirname "$0")/.."
raiz="$PWD"
bash scripts/instalar-paquetes.sh
cmake --preset dev
cmake --build --preset dev --target vort ludro kalp_registrar escenario_demo base_sistema reportes

programa="$raiz/demo/programa"
mkdir -p "$programa"
# The system database is delivered with the program: a new build replaces it; the data
# database (Nelvar.mdb) is kept and brought up to date by the program itself.
sistema="$raiz/build/dev/SI020000.mdb"
huella="$(sha256sum "$sistema" | cut -d' ' -f1)"
if [ ! -f "$programa/SI020000.mdb" ] || [ "$(cat "$programa/.sistema" 2>/dev/null)" != "$huella" ]; then
  rm -f "$programa/SI020000.mdb" "$programa/SI020000.mdb.mezcla"
  cp "$sistema" "$programa/SI020000.mdb"
  echo "$huella" > "$programa/.sistema"
fi
rm -rf "$programa/help"
cp -r "$raiz/help" "$programa/help"
# The report templates, as the build leaves them next to the system database.
rm -rf "$programa/reports"
cp -r "$raiz/build/dev/reports" "$programa/reports"

# The demo tax office's key pair: the program seals the CD files to the public key in its
# folder (setting ClavePublicaCD of VoRT.ini, "ludro.pub" by default); the secret key stays
# outside it, to open them again: LUDRO_CLAVE_SECRETA=demo/ludro.sec build/dev/src/ludro /D ...
if [ ! -f "$programa/ludro.pub" ]; then
  "$raiz/build/dev/src/ludro" /G "$programa/ludro.pub" "$raiz/demo/ludro.sec"
fi

# The demo taxpayer in the host's database (registering again only updates it).
"$raiz/build/dev/tools/kalp/kalp_registrar" "$raiz/demo/Zert.mdb" 30712345671 \
  "Hotelera del Lago Demo S.A." --tipo-persona juridica --forma-juridica 1 \
  --calle "Av. Costanera" --numero 450 --barrio Centro --localidad Velmora --cp 4650

cuit="${1:-30712345671}"
# The demo taxpayer starts with a month's work entered; a taxpayer with declarations already
# (the demo once loaded, or another one) is left as it is.
if [ "$cuit" = 30712345671 ]; then
  "$raiz/build/dev/tools/demo/escenario_demo" "$programa" "$cuit"
fi
export VORT_CARPETA="$programa"
vort="$raiz/build/dev/src/vort"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$vort" "$cuit"
fi

cat >&2 <<'AVISO'
Sin pantalla gráfica: el programa se abre en una pantalla virtual (Xvfb) que nadie ve, y
este script no termina mientras el programa siga abierto. Ctrl+C lo cierra como
Archivo → Salir: las bases de datos quedan protegidas y el candado se libera.
Para verlo, ejecute el script desde un escritorio.
AVISO
# The virtual screen runs in a session of its own, so Ctrl+C reaches only the program, which
# then closes in order before the screen goes.
numero="$(mktemp)"
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numero" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$numero" ] && break
  sleep 0.1
done
if [ ! -s "$numero" ]; then
  echo "No se pudo iniciar la pantalla virtual (Xvfb)." >&2
  kill "$xvfb" 2>/dev/null || true
  rm -f "$numero"
  exit 1
fi
export DISPLAY=":$(cat "$numero")"
rm -f "$numero"
"$vort" "$cuit" &
programa_pid=$!
trap 'kill -TERM "$programa_pid" 2>/dev/null || true' INT TERM
estado=0
while :; do
  if wait "$programa_pid"; then estado=0; else estado=$?; fi
  kill -0 "$programa_pid" 2>/dev/null || break
done
kill "$xvfb" 2>/dev/null || true
exit "$estado"
