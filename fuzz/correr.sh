#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# writes their seeds with the program's own code and runs each target for a chosen time.
# Usage: fuzz/correr.sh [SECONDS_PER_TARGET] [TARGET...]   (default 60 s, every target)
# A finding stops its target: the input is kept in build/fuzz/hallazgos/<target>/ and the
# script ends with an error. New inputs that reach new code gather in build/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-60}"
shift || true
objetivos=("$@")
if [ ${#objetivos[@]} -eq 0 ]; then
  objetivos=(kalp datos sistema actualizacion mezcla presentacion fuente inspeccion)
fi
construccion=build/fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$construccion" -G Ninja >/dev/null
if ! cmake --build "$construccion" -j2 -- -l2 >"$construccion/construccion.log" 2>&1; then
  tail -40 "$construccion/construccion.log" >&2
  exit 1
fi
rm -rf "$construccion/semillas"
"$construccion/fuzz_semillas" "$construccion/semillas" data/sistema data/actualizacion
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
export VORT_FUZZ_SISTEMA="$PWD/$construccion/semillas/sistema-reducido.mdb"
fallas=0
for t in "${objetivos[@]}"; do
  mkdir -p "$construccion/corpus/$t" "$construccion/hallazgos/$t"
  registro="$construccion/fuzz_$t.log"
  if "$construccion/fuzz_$t" -max_total_time="$segundos" -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$construccion/hallazgos/$t/" \
      "$construccion/corpus/$t" "$construccion/semillas/$t" >"$registro" 2>&1; then
    resultado="sin hallazgos"
  else
    resultado="HALLAZGO (ver $registro y $construccion/hallazgos/$t/)"
    fallas=$((fallas + 1))
  fi
  ejecuciones="$(grep -m1 '^stat::number_of_executed_units' "$registro" | awk '{print $2}')"
  echo "fuzz_$t: ${ejecuciones:-?} ejecuciones en ${segundos} s, $resultado"
done
exit "$fallas"
