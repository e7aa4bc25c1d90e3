# Shared by scripts/test and scripts/demo: install what is missing, configure, build.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCCION="$RAIZ/build"

instalar_paquetes() {
    local faltan=()
    while read -r paquete; do
        [[ -z "$paquete" || "$paquete" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q "install ok installed" || faltan+=("$paquete")
    done < "$RAIZ/scripts/paquetes"
    if ((${#faltan[@]})); then
        echo "Installing: ${faltan[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${faltan[@]}"
    fi
}

# Configures and builds the targets named, or everything when none is named.
construir() {
    local objetivos=()
    (($#)) && objetivos=(--target "$@")
    cmake -S "$RAIZ" -B "$CONSTRUCCION" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$CONSTRUCCION" -j "$(nproc)" "${objetivos[@]}"
}
