#!/usr/bin/env bash
# Instala los paquetes de Debian que falten. Uso: dependencias.sh [pruebas|sanitizadores]
set -euo pipefail

paquetes=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
    libsqlite3-dev libespeak-ng-dev espeak-ng-data
    libsword-dev sword-text-sparv sword-text-kjv sword-text-web
    breeze-icon-theme fonts-liberation fonts-crosextra-carlito fonts-dejavu-core
)
if [ "${1:-}" = "pruebas" ] || [ "${1:-}" = "sanitizadores" ]; then
    # strace: ver que el guardado vuelca archivo y carpeta al disco. pulseaudio: la voz suena por un servidor de verdad.
    # xdotool: un ratón de verdad bajo Xvfb.
    # at-spi2-core, python3-pyatspi, dbus-daemon y openbox: lo que un lector de pantalla recibe por AT-SPI.
    paquetes+=(xvfb xauth x11-utils xdotool libreoffice-writer-nogui poppler-utils dpkg-dev lintian desktop-file-utils
               appstream strace pulseaudio pulseaudio-utils at-spi2-core python3-pyatspi dbus-daemon openbox)
fi
# clang solo para el fuzzer del lector RTF (-fsanitize=fuzzer).
if [ "${1:-}" = "sanitizadores" ]; then
    paquetes+=(clang libclang-rt-14-dev)
fi

faltan=()
for p in "${paquetes[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        faltan+=("$p")
    fi
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltan[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
