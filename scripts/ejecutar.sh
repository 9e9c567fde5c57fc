#!/usr/bin/env bash
# Instala lo que falte, compila, importa las versiones y abre el programa.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELA_PRUEBAS=OFF >/dev/null
cmake --build "$raiz/build" --parallel "$(nproc)"
bin="$raiz/build/bin"
textos="$bin/Textos"
mkdir -p "$textos"
# Reina-Valera 1909 primero: es la versión que abre el programa.
for par in "spaRV1909eb RV1909" "engKJV2006eb KJV" "engWEB2015eb WEB"; do
    set -- $par
    if [ ! -f "$textos/$2.bbl" ]; then
        "$bin/orvela-importa" "$textos" "$1" "$2"
    fi
done
if [ -x "$bin/Orvela" ]; then
    exec "$bin/Orvela"
else
    echo "Versiones importadas en $textos; la ventana principal aún no existe."
fi
