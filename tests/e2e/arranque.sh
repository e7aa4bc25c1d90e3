#!/usr/bin/env bash
# Start-up of VZ794 on a demo installation, under a private Xvfb display:
#   - without the launcher's window "Kormedal" it refuses to start (box "Error al
#     ejecutar el módulo"; without any display the message goes to standard error);
#   - beside the launcher's stand-in its main window "0794  Velumbra - v 1.0" appears;
#   - a second instance is refused ("La Aplicación ya se encuentra en ejecución");
#   - with the database missing the "Error de Conección" box appears;
#   - without a session bus, neither VZ794 nor the stand-in starts a bus of its own (a
#     dbus-launch that outlives them).
# Arguments: build folder, source folder. Exit 0 on success.
set -uo pipefail
CONSTRUCCION="$(cd "$1" && pwd)"
FUENTES="$(cd "$2" && pwd)"
VZ794="$CONSTRUCCION/bin/vz794"
KORMEDAL="$CONSTRUCCION/bin/kormedal"
LIMITE=20   # seconds to wait for each expected event

TMP="$(mktemp -d)"
PIDS=()
XVFB=""
limpiar() {
    local pid
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${PIDS[@]}"; do
        wait "$pid" 2>/dev/null
    done
    if [[ -n "$XVFB" ]]; then
        kill "$XVFB" 2>/dev/null
        wait "$XVFB" 2>/dev/null
    fi
    rm -rf -- "$TMP"
}
trap limpiar EXIT

falla() {
    echo "FALLA: $*" >&2
    exit 1
}

# Kills one program started here and forgets it.
termina() {
    local pid="$1" resto=() p
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    for p in "${PIDS[@]}"; do
        [[ "$p" != "$pid" ]] && resto+=("$p")
    done
    PIDS=("${resto[@]}")
}

# Names of the top-level windows of the display.
ventanas() { xwininfo -root -tree 2>/dev/null; }

# Waits until a window whose name contains the text exists (0), or the time is up (1).
espera_ventana() {
    local texto="$1" i
    for ((i = 0; i < LIMITE * 10; i++)); do
        [[ "$(ventanas)" == *"$texto"* ]] && return 0
        sleep 0.1
    done
    return 1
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

[[ -x "$VZ794" && -x "$KORMEDAL" ]] || falla "programs not built in $CONSTRUCCION/bin"
command -v Xvfb >/dev/null || falla "Xvfb is not installed (scripts/test installs it)"
command -v xwininfo >/dev/null || falla "xwininfo is not installed (x11-utils)"

# A private display: the server picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$TMP/pantalla" 2>/dev/null &
XVFB=$!
for ((i = 0; i < LIMITE * 10; i++)); do
    [[ -s "$TMP/pantalla" ]] && break
    kill -0 "$XVFB" 2>/dev/null || falla "Xvfb did not start"
    sleep 0.1
done
NUMERO="$(tr -dc '0-9' < "$TMP/pantalla")"
[[ -n "$NUMERO" ]] || falla "Xvfb gave no display number"
export DISPLAY=":$NUMERO"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# The demo installation and a lock folder of this run only.
bash "$FUENTES/scripts/instalacion_demo.sh" "$TMP/instalacion" >/dev/null 2>&1 || falla "demo installation failed"
export WINDIR="$TMP/instalacion/windows"
export XDG_RUNTIME_DIR="$TMP/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# No session bus. The bus library would launch one with the dbus-launch it finds: the one
# on the PATH here only notes that it was asked (one installed in the system is looked for
# at the end, by the display it was started for).
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$TMP/bin"
printf '#!/bin/sh\necho "$*" >> "%s"\nexit 1\n' "$TMP/dbus-launch.llamadas" > "$TMP/bin/dbus-launch"
chmod +x "$TMP/bin/dbus-launch"
export PATH="$TMP/bin:$PATH"

# 1. No display at all: the launcher counts as absent, the message goes to stderr.
env -u DISPLAY "$VZ794" >/dev/null 2>"$TMP/sin_pantalla.err" &
PID=$!
PIDS+=("$PID")
espera_fin "$PID" || falla "without a display the program did not end"
grep -q "Debe ejecutar este módulo desde el Orvantel del KRM" "$TMP/sin_pantalla.err" \
    || falla "without a display the launcher message was not on stderr: $(cat "$TMP/sin_pantalla.err")"
termina "$PID"

# 2. Display without the launcher: the launcher box, then no main window.
"$VZ794" >/dev/null 2>"$TMP/sin_lanzador.err" &
PID=$!
PIDS+=("$PID")
espera_ventana "Error al ejecutar el m" || falla "no launcher box without Kormedal"
[[ "$(ventanas)" != *"Velumbra - v"* ]] || falla "the main window opened without Kormedal"
termina "$PID"

# 3. Beside the launcher's stand-in: the main window.
"$KORMEDAL" >/dev/null 2>&1 &
PIDS+=($!)
espera_ventana '"Kormedal"' || falla "the Kormedal stand-in did not appear"
"$VZ794" >/dev/null 2>"$TMP/principal.err" &
PRINCIPAL=$!
PIDS+=("$PRINCIPAL")
espera_ventana '"0794  Velumbra - v 1.0"' || falla "the main window did not appear: $(cat "$TMP/principal.err")"

# 4. A second instance is refused while the first runs.
"$VZ794" >/dev/null 2>"$TMP/segunda.err" &
PID=$!
PIDS+=("$PID")
espera_ventana "n Pago Anual Impuesto a la Renta" || falla "no box for the second instance"
kill -0 "$PRINCIPAL" 2>/dev/null || falla "the first instance ended"
termina "$PID"
termina "$PRINCIPAL"

# 5. Database missing: the connection box.
mv "$TMP/instalacion/datos/VZ000.DB" "$TMP/instalacion/datos/VZ000.DB.aparte"
"$VZ794" >/dev/null 2>"$TMP/sin_base.err" &
PID=$!
PIDS+=("$PID")
espera_ventana "Error de Conecci" || falla "no connection box with the database missing"
termina "$PID"

# 6. No session bus was launched for the programs, and none of this display is left.
[[ ! -e "$TMP/dbus-launch.llamadas" ]] || falla "a session bus was launched: $(cat "$TMP/dbus-launch.llamadas")"
if command -v pgrep >/dev/null; then
    for p in $(pgrep -u "$(id -u)" -x dbus-launch; pgrep -u "$(id -u)" -x dbus-daemon); do
        tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=:$NUMERO" \
            && falla "a session bus started on this display is left running (process $p)"
    done
fi

echo "arranque: OK"
exit 0
