#!/usr/bin/env bash
# Segunda pasada de la integración continua: todas las pruebas compiladas con AddressSanitizer y
# UndefinedBehaviorSanitizer, y un minuto de fuzzing del lector RTF sobre los archivos de prueba.
# Uso: sanitizadores.sh [segundos de fuzzing, 60 si no se dice]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-60}"
nucleos="$(nproc)"

bash "$raiz/scripts/dependencias.sh" sanitizadores

reloj() { date +%s; }
informa() { echo "== $1: $(( $(reloj) - $2 )) s"; }

# Las fugas también cuentan; solo se callan las de bibliotecas del sistema, una a una, en su archivo.
# Sin strict_string_checks: libxkbcommon-x11 pasa a strndup textos sin cero final, con su largo exacto, y esa
# opción lo da por desborde.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$raiz/scripts/fugas-del-sistema.supp:print_suppressions=0"

inicio=$(reloj)
banderas="-fsanitize=address,undefined -fno-omit-frame-pointer"
# -O1: lo habitual con los sanitizadores; compila bastante antes que -O2 y las pilas se leen bien.
cmake -S "$raiz" -B "$raiz/build-san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_PRUEBAS=ON \
    -DCMAKE_CXX_FLAGS="$banderas" -DCMAKE_C_FLAGS="$banderas" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DORVELA_TIEMPO_PRUEBA=1200 >/dev/null
cmake --build "$raiz/build-san" --parallel "$nucleos"
informa "compilación con sanitizadores" "$inicio"

inicio=$(reloj)
(cd "$raiz/build-san" && ctest --output-on-failure --parallel "$nucleos" --timeout 1200)
informa "pruebas con sanitizadores" "$inicio"

inicio=$(reloj)
if ! command -v clang++ >/dev/null; then
    echo "== fuzzing omitido: no hay clang++"
    exit 0
fi
cmake -S "$raiz" -B "$raiz/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_PRUEBAS=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if ! grep -q '^ORVELA_ENLAZA_FUZZER:INTERNAL=1' "$raiz/build-fuzz/CMakeCache.txt"; then
    echo "== fuzzing omitido: clang no enlaza -fsanitize=fuzzer (falta libclang-rt-14-dev)"
    exit 0
fi
cmake --build "$raiz/build-fuzz" --target fuzz_lector_rtf --parallel "$nucleos"
# libFuzzer escribe en la primera carpeta del corpus lo que encuentra: una copia, no los datos del repositorio.
corpus="$raiz/build-fuzz/corpus"
rm -rf "$corpus" && mkdir -p "$corpus" && cp "$raiz/tests/platform/datos/"* "$corpus/"
"$raiz/build-fuzz/tests/platform/fuzz_lector_rtf" -max_total_time="$segundos" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -dict="$raiz/tests/platform/fuzz/rtf.dict" -artifact_prefix="$raiz/build-fuzz/" "$corpus"
informa "fuzzing del lector RTF" "$inicio"
