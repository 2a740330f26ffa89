#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# first in a normal build and then under AddressSanitizer and UndefinedBehaviorSanitizer;
# then runs each fuzz target briefly on its seeds (fuzz/correr.sh, 8 s each).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-paquetes.sh
export QT_QPA_PLATFORM=offscreen
for preset in ci ci-sanitizers; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
bash fuzz/correr.sh 8
