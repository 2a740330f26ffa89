#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# first in a normal build and then under AddressSanitizer and UndefinedBehaviorSanitizer;
# then runs each fuzz target briefly on its seeds (fuzz/correr.sh, 8 s each).
# The builds are kept small for a small CI disk: the CI presets keep only line tables,
# compressed, as debug information, and the sanitizer build links the program's code as
# shared libraries instead of into every test. Under CI (CI set) each build folder is also
# removed once its tests pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-paquetes.sh
export QT_QPA_PLATFORM=offscreen
declare -A carpeta=([ci]=build/ci [ci-sanitizers]=build/asan)
for preset in ci ci-sanitizers; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  if [ -n "${CI:-}" ]; then
    rm -rf "${carpeta[$preset]}"
  fi
done
bash fuzz/correr.sh 8
