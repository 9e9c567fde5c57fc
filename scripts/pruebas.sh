#!/usr/bin/env bash
# Instala lo que falte, compila y corre todas las pruebas.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh" pruebas
cmake -S "$raiz" -B "$raiz/build-pruebas" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_PRUEBAS=ON >/dev/null
cmake --build "$raiz/build-pruebas" --parallel "$(nproc)"
cd "$raiz/build-pruebas"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
