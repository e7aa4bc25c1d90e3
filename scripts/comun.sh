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

# Builds the targets named, or everything when none is named. The build folder is
# configured only when it has no build files yet; afterwards the build itself configures
# again when a CMakeLists.txt changed, and keeps the settings it was configured with.
construir() {
    local objetivos=()
    (($#)) && objetivos=(--target "$@")
    if [[ ! -f "$CONSTRUCCION/build.ninja" ]]; then
        local cache=()
        # ccache, where it is installed, keeps compiled files for the next build folder.
        command -v ccache >/dev/null && cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$RAIZ" -B "$CONSTRUCCION" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cache[@]}"
    fi
    cmake --build "$CONSTRUCCION" -j "$(nproc)" "${objetivos[@]}"
}
