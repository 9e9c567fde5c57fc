#!/usr/bin/env bash
# Capturas del programa de verdad bajo Xvfb para el README: la página de un capítulo, la comparación, una búsqueda
# con resultados y los apuntes. Uso: capturas.sh [CARPETA_DEL_PROGRAMA] (por omisión build/bin, con las versiones
# ya importadas por ejecutar.sh).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$raiz/build/bin}"
destino="$raiz/docs/capturas"
for programa in xvfb-run xdotool import; do
    command -v "$programa" >/dev/null || { echo "Falta $programa (paquetes xvfb, xdotool, imagemagick)"; exit 1; }
done
[ -f "$bin/Textos/Textos.stb" ] || { echo "No hay versiones en $bin/Textos: corra antes scripts/ejecutar.sh"; exit 1; }
mkdir -p "$destino"
ajustes="$(mktemp -d)"
trap 'rm -rf "$ajustes"' EXIT

XDG_CONFIG_HOME="$ajustes" DESTINO="$destino" BIN="$bin" xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
set -euo pipefail
"$BIN/Orvela" & programa=$!
sleep 5
# Sin gestor de ventanas: el foco va donde se hace clic. La cita del día del arranque se cierra con Escape.
xdotool key Escape; sleep 0.5
ventana=$(xdotool search --onlyvisible --name "Brovan Orvela" | head -1)
# La pantalla entera recortada a la ventana: así salen también sus menús y paneles flotantes.
captura() {
    sleep 1.2
    eval "$(xdotool getwindowgeometry --shell "$ventana")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$DESTINO/$1.png"
}
xdotool mousemove 480 400 click 1; sleep 0.3
xdotool key ctrl+k; xdotool type --delay 40 "jn 3.16"; xdotool key Return
captura capitulo
# La pestaña de comparación es la última de la fila de versiones.
xdotool mousemove 590 141 click 1
captura comparacion
xdotool mousemove 410 141 click 1; sleep 0.3
xdotool key ctrl+f; xdotool type --delay 40 "amor"; xdotool key Return
captura busqueda
xdotool key ctrl+n; sleep 0.5
xdotool type --delay 30 "Juan 3.16: el amor de Dios"; xdotool key shift+Home ctrl+b End
captura apuntes
kill $programa
'
echo "Capturas en $destino"
