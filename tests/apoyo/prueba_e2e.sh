# What the end-to-end scripts (tests/e2e/*.sh) share. A script sources it first thing, once
# it knows the source folder:
#     source "$FUENTES/tests/apoyo/prueba_e2e.sh"
# and has then:
#   - TMP, a folder of this run only, removed at the end;
#   - VZ_PRUEBA_E2E=$TMP in the environment of everything it starts: the script knows its own
#     processes by that mark (procesos_propios), not by a display number or a bus that another
#     test beside it may have used before, and ends at the end those still left;
#   - PIDS, the programs it started (it adds them): at the end they are ended the other way
#     round, each one waited for, its private display last;
#   - falla, espera, hay_linea, termina, and inicia_pantalla_virtual
#     (tests/apoyo/pantalla_virtual.sh).
set -uo pipefail

# Seconds to wait for each thing awaited. A loaded machine is slow: the limit is only ever
# reached when what is awaited does not come.
LIMITE=60

TMP="$(mktemp -d)"
export VZ_PRUEBA_E2E="$TMP"
PIDS=()

falla() {
    echo "FALLA: $*" >&2
    exit 1
}

# Waits until the command succeeds (0) or the time is up (1).
espera() {
    local fin=$((SECONDS + LIMITE))
    until "$@"; do
        ((SECONDS < fin)) || return 1
        sleep 0.1
    done
    return 0
}

# Whether the file holds a whole line (what a program writes there is read once it ends it).
hay_linea() { (($(wc -l 2>/dev/null <"$1" || echo 0) > 0)); }

# Ends one program started here and forgets it.
termina() {
    local pid="$1" resto=() p
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    for p in "${PIDS[@]}"; do
        [[ "$p" != "$pid" ]] && resto+=("$p")
    done
    PIDS=("${resto[@]}")
}

# The processes that carry this run's mark (what the script started and what those started
# in turn) and are still there; with names given, those of programs so named only.
procesos_propios() {
    local archivo p
    for archivo in $(grep -lzxF "VZ_PRUEBA_E2E=$TMP" /proc/[0-9]*/environ 2>/dev/null); do
        p="${archivo#/proc/}"
        p="${p%/environ}"
        [[ -d "/proc/$p" ]] || continue   # the grep itself, and whatever ended meanwhile
        (($#)) && [[ " $* " != *" $(cat "/proc/$p/comm" 2>/dev/null) "* ]] && continue
        echo "$p"
    done
}

_sin_procesos_propios() { [[ -z "$(procesos_propios)" ]]; }

_limpia_prueba_e2e() {
    local i p
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null
        wait "${PIDS[i]}" 2>/dev/null
    done
    for p in $(procesos_propios); do
        kill "$p" 2>/dev/null
    done
    if ! espera _sin_procesos_propios; then
        for p in $(procesos_propios); do
            kill -KILL "$p" 2>/dev/null
        done
    fi
    rm -rf -- "$TMP"
}
trap _limpia_prueba_e2e EXIT

source "$(dirname "${BASH_SOURCE[0]}")/pantalla_virtual.sh"
