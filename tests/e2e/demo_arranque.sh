#!/usr/bin/env bash
# scripts/demo and the README's start line as a user runs them, from a copy of the source
# folder's layout (scripts/, instalacion/, build/ and the demo/ they make), under private
# Xvfb displays, each program as a terminal runs it and ended with Ctrl+C:
#   - scripts/demo makes the demo installation and starts VZ794 beside the launcher's
#     stand-in; Ctrl+C ends them both;
#   - a VZ794 of the same user in another session (another runtime folder) does not keep
#     the demo from starting; one in the same session does, and the demo names its process;
#   - --fresh leaves an installation that a VZ794 has open as it is, its database and what
#     was saved in it too, and says why;
#   - the README's start line brings up the main window every time.
# Every process started here carries a mark in its environment: none is left at the end.
# Arguments: build folder, source folder. Exit 0 on success.
set -uo pipefail
CONSTRUCCION="$(cd "$1" && pwd)"
FUENTES="$(cd "$2" && pwd)"
LIMITE=60        # seconds to wait for each expected event
VUELTAS=3        # starts by the README's line
PRINCIPAL='"0794  Velumbra - v 1.0"'
CAJA_LANZADOR='"Error al ejecutar el m'   # the box of a VZ794 that finds no launcher

TMP="$(mktemp -d)"
XVFBS=()
limpiar() {
    local pid
    for pid in $(restantes); do
        kill -KILL "$pid" 2>/dev/null
    done
    for pid in "${XVFBS[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf -- "$TMP"
}
trap limpiar EXIT

falla() {
    echo "FALLA: $*" >&2
    exit 1
}

source "$FUENTES/tests/apoyo/pantalla_virtual.sh"

# The processes of this run that are still there, this shell and the one asking aside (the
# mark is set below).
restantes() {
    [[ -n "${MARCA_DEMO_ARRANQUE:-}" ]] || return 0
    local archivo pid
    for archivo in $(env -u MARCA_DEMO_ARRANQUE grep -lsxzF -- "MARCA_DEMO_ARRANQUE=$MARCA_DEMO_ARRANQUE" \
                         /proc/[0-9]*/environ); do
        pid="${archivo#/proc/}"
        pid="${pid%/environ}"
        [[ "$pid" != "$$" && "$pid" != "$BASHPID" ]] && echo "$pid"
    done
}

# Names of the processes given, for a message.
nombres() {
    local pid
    for pid in "$@"; do
        echo -n "$pid:$(cat "/proc/$pid/comm" 2>/dev/null) "
    done
}

# How many top-level windows of the display bear the name (in xwininfo's quotes).
cuenta_ventanas() { DISPLAY="$1" xwininfo -root -tree 2>/dev/null | grep -cF -- "$2"; }

# Waits, while the process group $2 runs, for VZ794's main window on display $1: 0 once it
# is there, 1 when the launcher's box is there instead, 2 when the time is up, 3 when the
# group's first process ended first.
espera_principal() {
    local pantalla="$1" grupo="$2" i
    for ((i = 0; i < LIMITE * 10; i++)); do
        (($(cuenta_ventanas "$pantalla" "$PRINCIPAL") > 0)) && return 0
        (($(cuenta_ventanas "$pantalla" "$CAJA_LANZADOR") > 0)) && return 1
        kill -0 "$grupo" 2>/dev/null || return 3
        sleep 0.1
    done
    return 2
}

# Waits until a process has ended (0) or the time is up (1).
espera_fin() {
    local pid="$1" i
    for ((i = 0; i < LIMITE * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Runs a command in folder $1 as a terminal runs it in the foreground: in a process group of
# its own, which Ctrl+C reaches (a script's background job would ignore it). Sets GRUPO.
como_en_terminal() {
    (cd "$1" || exit 1; shift; exec setsid env --default-signal=INT "$@") &
    GRUPO=$!
}

# Ctrl+C in the terminal of group $2; once it ended, waits until display $1 has neither its
# main window nor the stand-in's. 1 when the group does not end.
ctrl_c() {
    local pantalla="$1" grupo="$2" i
    kill -INT -- "-$grupo" 2>/dev/null
    espera_fin "$grupo" || return 1
    wait "$grupo" 2>/dev/null
    for ((i = 0; i < LIMITE * 10; i++)); do
        (($(cuenta_ventanas "$pantalla" "$PRINCIPAL") + $(cuenta_ventanas "$pantalla" '"Kormedal"') == 0)) && return 0
        sleep 0.1
    done
    falla "the windows of group $grupo stayed on $pantalla"
}

# A session of the user: a runtime folder of its own, where the single-instance lock lives.
# The setting for env.
sesion() {
    local nombre="$1"
    mkdir -m 700 -p "$TMP/run/$nombre"
    echo "XDG_RUNTIME_DIR=$TMP/run/$nombre"
}

# A VZ794 that stays open, started the README's way (the stand-in starts it) in session
# $1 on display $2, on the installation of WINDIR $3. Sets ABIERTA to the stand-in's group
# and VZ794_ABIERTA to VZ794's process.
abre_vz794() {
    como_en_terminal "$TMP" env "$(sesion "$1")" DISPLAY="$2" WINDIR="$3" \
        "$CONSTRUCCION/bin/kormedal" "$CONSTRUCCION/bin/vz794" >"$TMP/abierta.out" 2>"$TMP/abierta.err"
    ABIERTA=$GRUPO
    espera_principal "$2" "$ABIERTA" || falla "the VZ794 kept open did not show its main window: $(cat "$TMP/abierta.err")"
    VZ794_ABIERTA="$(ps -o pid= --ppid "$ABIERTA" | tr -d ' ')"
    [[ "$(cat "/proc/$VZ794_ABIERTA/comm" 2>/dev/null)" == vz794 ]] || falla "no VZ794 under the stand-in $ABIERTA"
}

for programa in vz794 kormedal en_ejecucion plenor quelvar cajamensaje; do
    [[ -x "$CONSTRUCCION/bin/$programa" ]] || falla "$programa not built in $CONSTRUCCION/bin"
done
command -v xwininfo >/dev/null || falla "xwininfo is not installed (x11-utils)"
command -v sqlite3 >/dev/null || falla "sqlite3 is not installed (scripts/test installs it)"
# scripts/demo installs what is missing: here nothing may be.
while read -r paquete; do
    [[ -z "$paquete" || "$paquete" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q "install ok installed" \
        || falla "package $paquete is not installed (scripts/test installs it)"
done < "$FUENTES/scripts/paquetes"

arranca_pantalla_virtual XVFBS
PANTALLA_DEMO="$PANTALLA"
arranca_pantalla_virtual XVFBS
PANTALLA_OTRA="$PANTALLA"
export MARCA_DEMO_ARRANQUE="$TMP"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS TMPDIR

# The source folder's layout: the scripts, the installation's files, the build.
RAIZ="$TMP/raiz"
mkdir -p "$RAIZ"
cp -r "$FUENTES/scripts" "$RAIZ/scripts"
ln -s "$FUENTES/instalacion" "$RAIZ/instalacion"
ln -s "$CONSTRUCCION" "$RAIZ/build"
DEMO="$RAIZ/demo"
BASE="$DEMO/datos/VZ000.DB"

# scripts/demo as a user runs it in session $1, with the options that follow; its exit
# status in DEMO_ESTADO once it ended by itself (a refusal), or its group in GRUPO while
# VZ794 runs.
demo() {
    local sesion_demo="$1"
    shift
    como_en_terminal "$RAIZ" env "$(sesion "$sesion_demo")" DISPLAY="$PANTALLA_DEMO" \
        bash scripts/demo "$@" >"$TMP/demo.out" 2>"$TMP/demo.err"
    espera_principal "$PANTALLA_DEMO" "$GRUPO"
    case $? in
        0) DEMO_ESTADO="" ;;
        1) falla "the demo's VZ794 did not find the launcher's window: $(cat "$TMP/demo.err")" ;;
        2) falla "scripts/demo neither started VZ794 nor ended: $(cat "$TMP/demo.out" "$TMP/demo.err")" ;;
        3) wait "$GRUPO"
           DEMO_ESTADO=$? ;;
    esac
}

# 1. The first run makes the installation and starts VZ794; Ctrl+C ends everything.
demo una
[[ -z "$DEMO_ESTADO" ]] || falla "scripts/demo did not start VZ794 (status $DEMO_ESTADO): $(cat "$TMP/demo.err")"
grep -q "Demo installation ready in $DEMO" "$TMP/demo.out" || falla "not told of the new installation: $(cat "$TMP/demo.out")"
grep -q "Starting VZ794 on display $PANTALLA_DEMO" "$TMP/demo.out" || falla "not told VZ794 starts: $(cat "$TMP/demo.out")"
ctrl_c "$PANTALLA_DEMO" "$GRUPO" || falla "Ctrl+C did not end the demo"
RESTOS="$(restantes)"
[[ -z "$RESTOS" ]] || falla "left running after the demo: $(nombres $RESTOS)"

# What VZ794 saved on the installation: a declaration and a printed report.
sqlite3 -bail "$BASE" "
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque)
  VALUES (6, '10456789124', '2008', '0794', 0, ' ', ' ');" || falla "the declaration could not be stored"
echo "pNuevaHoja" > "$DEMO/sistema/RPT/00000001.PRN"
guardado() { [[ "$(sqlite3 "$BASE" "SELECT count(*) FROM CAB WHERE DOC_ID_D = '10456789124'")" == 1 \
                && -s "$DEMO/sistema/RPT/00000001.PRN" ]]; }

# 2. A VZ794 of the same user in another session, open on the demo installation.
abre_vz794 otra "$PANTALLA_OTRA" "$DEMO/windows"
NODO_BASE="$(stat -c %i "$BASE")"

# --fresh leaves the installation as it is, says why and names the VZ794; nothing starts.
demo una --fresh
[[ "$DEMO_ESTADO" == 1 ]] || falla "--fresh went on (status ${DEMO_ESTADO:-running}) beside a VZ794 open on the installation"
grep -q "The demo installation in $DEMO is open in vz794 (process $VZ794_ABIERTA)" "$TMP/demo.err" \
    || falla "--fresh did not say why it stopped: $(cat "$TMP/demo.err")"
[[ "$(stat -c %i "$BASE")" == "$NODO_BASE" ]] && guardado || falla "--fresh changed the installation"
ls -l "/proc/$VZ794_ABIERTA/fd" 2>/dev/null | grep -qF "$DEMO/datos/VZ000.DB (deleted)" \
    && falla "the open VZ794's database was removed under it"
kill -0 "$VZ794_ABIERTA" 2>/dev/null || falla "the open VZ794 ended"

# Without --fresh the demo starts beside it: another session.
demo una
[[ -z "$DEMO_ESTADO" ]] || falla "a VZ794 of another session kept the demo from starting: $(cat "$TMP/demo.err")"
grep -q "Demo installation kept in $DEMO" "$TMP/demo.out" || falla "not told the installation was kept: $(cat "$TMP/demo.out")"
ctrl_c "$PANTALLA_DEMO" "$GRUPO" || falla "Ctrl+C did not end the demo"
guardado || falla "the saved declaration was lost"
ctrl_c "$PANTALLA_OTRA" "$ABIERTA" || falla "Ctrl+C did not end the VZ794 kept open"
RESTOS="$(restantes)"
[[ -z "$RESTOS" ]] || falla "left running after the demo beside another session: $(nombres $RESTOS)"

# 3. A VZ794 of the same session (on another display, on another installation): the demo
#    says so, names it and stops, also with --fresh, and leaves the installation as it is.
bash "$RAIZ/scripts/instalacion_demo.sh" "$TMP/otra_instalacion" >/dev/null 2>&1 || falla "second installation failed"
abre_vz794 una "$PANTALLA_OTRA" "$TMP/otra_instalacion/windows"
for opcion in "" --fresh; do
    demo una $opcion
    [[ "$DEMO_ESTADO" == 1 ]] || falla "a VZ794 of the same session did not stop the demo (${opcion:-no option})"
    grep -q "Another VZ794 runs in this session (process $VZ794_ABIERTA)" "$TMP/demo.err" \
        || falla "the demo did not name the VZ794 of the session (${opcion:-no option}): $(cat "$TMP/demo.err")"
    guardado || falla "the installation changed (${opcion:-no option})"
done
(($(cuenta_ventanas "$PANTALLA_DEMO" "$PRINCIPAL") == 0)) || falla "a main window opened on the demo's display"
ctrl_c "$PANTALLA_OTRA" "$ABIERTA" || falla "Ctrl+C did not end the VZ794 kept open"
RESTOS="$(restantes)"
[[ -z "$RESTOS" ]] || falla "left running after the refusals: $(nombres $RESTOS)"

# 4. The README's start line, run in the source folder's layout: the main window every time.
LINEA="$(grep -F '    WINDIR="$PWD/demo/windows" build/bin/kormedal ' "$FUENTES/README.md")"
[[ -n "$LINEA" && "$(wc -l <<<"$LINEA")" == 1 ]] || falla "the README shows no one start line of VZ794"
for ((vuelta = 1; vuelta <= VUELTAS; vuelta++)); do
    como_en_terminal "$RAIZ" env "$(sesion linea)" DISPLAY="$PANTALLA_DEMO" bash -c "$LINEA" \
        >"$TMP/linea.out" 2>"$TMP/linea.err"
    espera_principal "$PANTALLA_DEMO" "$GRUPO"
    case $? in
        1) falla "start $vuelta: VZ794 did not find the launcher's window" ;;
        2|3) falla "start $vuelta: no main window: $(cat "$TMP/linea.err")" ;;
    esac
    ctrl_c "$PANTALLA_DEMO" "$GRUPO" || falla "Ctrl+C did not end the README's start line"
done
RESTOS="$(restantes)"
[[ -z "$RESTOS" ]] || falla "left running after the README's start line: $(nombres $RESTOS)"

echo "demo_arranque: OK"
exit 0
