#!/bin/sh
# Builds every benchmark in Release (preset "bench") and runs them one after the other,
# printing their figures as one table with each limit and whether it is met. Exit code 1 when
# a figure is over its limit, 2 when a benchmark could not be built or run.
#   bench/correr.sh [name ...]     e.g. bench/correr.sh listas retenciones
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz" || exit 2

if [ "$#" -gt 0 ]; then
    nombres="$*"
else
    nombres=$(for d in bench/*/; do
        n=$(basename "$d")
        [ -f "bench/$n/bench_$n.cpp" ] && echo "$n"
    done)
fi
objetivos=$(for n in $nombres; do printf 'bench_%s ' "$n"; done)

cmake --preset bench >/dev/null || exit 2
# shellcheck disable=SC2086
cmake --build --preset bench --target $objetivos -j"${TRABAJOS:-2}" >/dev/null || exit 2

echo "Carga de la máquina: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) núcleos)"
codigo=0
fuera=0
encabezado=no
for n in $nombres; do
    salida=$(QT_QPA_PLATFORM=offscreen "build/bench/bench/$n/bench_$n" 2>/dev/null)
    estado=$?
    if [ "$encabezado" = no ]; then
        printf '%s\n' "$salida" | grep -m1 '^banco ' && encabezado=si
    fi
    printf '%s\n' "$salida" | grep ' | ' | grep -v '^banco '
    fuera=$((fuera + $(printf '%s\n' "$salida" | grep -c 'NO CUMPLE')))
    if [ "$estado" -eq 1 ]; then
        codigo=$((codigo > 1 ? codigo : 1))
    elif [ "$estado" -ne 0 ]; then
        echo "$n: terminó con el código $estado" >&2
        codigo=2
    fi
done
echo "Cifras fuera de su límite: $fuera"
exit "$codigo"
