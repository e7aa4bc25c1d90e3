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
CONSTRUCCION="$(cd "$1" && pwd)"
FUENTES="$(cd "$2" && pwd)"
source "$FUENTES/tests/apoyo/prueba_e2e.sh"
VZ794="$CONSTRUCCION/bin/vz794"
KORMEDAL="$CONSTRUCCION/bin/kormedal"

# Names of the top-level windows of the display.
ventanas() { xwininfo -root -tree 2>/dev/null; }

# Whether a window whose name contains the text exists.
hay_ventana() { [[ "$(ventanas)" == *"$1"* ]]; }

# Whether the process has ended.
termino() { ! kill -0 "$1" 2>/dev/null; }

[[ -x "$VZ794" && -x "$KORMEDAL" ]] || falla "programs not built in $CONSTRUCCION/bin"
command -v xwininfo >/dev/null || falla "xwininfo is not installed (x11-utils)"

inicia_pantalla_virtual

# The demo installation and a lock folder of this run only.
bash "$FUENTES/scripts/instalacion_demo.sh" "$TMP/instalacion" >/dev/null 2>&1 || falla "demo installation failed"
export WINDIR="$TMP/instalacion/windows"
export XDG_RUNTIME_DIR="$TMP/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# No session bus. The bus library would launch one with the dbus-launch it finds: the one
# on the PATH here only notes that it was asked (one installed in the system is looked for
# at the end among the processes of this run).
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$TMP/bin"
printf '#!/bin/sh\necho "$*" >> "%s"\nexit 1\n' "$TMP/dbus-launch.llamadas" > "$TMP/bin/dbus-launch"
chmod +x "$TMP/bin/dbus-launch"
export PATH="$TMP/bin:$PATH"

# 1. No display at all: the launcher counts as absent, the message goes to stderr.
env -u DISPLAY "$VZ794" >/dev/null 2>"$TMP/sin_pantalla.err" &
PID=$!
PIDS+=("$PID")
espera termino "$PID" || falla "without a display the program did not end"
grep -q "Debe ejecutar este módulo desde el Orvantel del KRM" "$TMP/sin_pantalla.err" \
    || falla "without a display the launcher message was not on stderr: $(cat "$TMP/sin_pantalla.err")"
termina "$PID"

# 2. Display without the launcher: the launcher box, then no main window.
"$VZ794" >/dev/null 2>"$TMP/sin_lanzador.err" &
PID=$!
PIDS+=("$PID")
espera hay_ventana "Error al ejecutar el m" || falla "no launcher box without Kormedal"
[[ "$(ventanas)" != *"Velumbra - v"* ]] || falla "the main window opened without Kormedal"
termina "$PID"

# 3. Beside the launcher's stand-in: the main window.
"$KORMEDAL" >/dev/null 2>&1 &
PIDS+=($!)
espera hay_ventana '"Kormedal"' || falla "the Kormedal stand-in did not appear"
"$VZ794" >/dev/null 2>"$TMP/principal.err" &
PRINCIPAL=$!
PIDS+=("$PRINCIPAL")
espera hay_ventana '"0794  Velumbra - v 1.0"' || falla "the main window did not appear: $(cat "$TMP/principal.err")"

# 4. A second instance is refused while the first runs.
"$VZ794" >/dev/null 2>"$TMP/segunda.err" &
PID=$!
PIDS+=("$PID")
espera hay_ventana "n Pago Anual Impuesto a la Renta" || falla "no box for the second instance"
kill -0 "$PRINCIPAL" 2>/dev/null || falla "the first instance ended"
termina "$PID"
termina "$PRINCIPAL"

# 5. Database missing: the connection box.
mv "$TMP/instalacion/datos/VZ000.DB" "$TMP/instalacion/datos/VZ000.DB.aparte"
"$VZ794" >/dev/null 2>"$TMP/sin_base.err" &
PID=$!
PIDS+=("$PID")
espera hay_ventana "Error de Conecci" || falla "no connection box with the database missing"
termina "$PID"

# 6. No session bus was launched for the programs, and none started by them is left.
[[ ! -e "$TMP/dbus-launch.llamadas" ]] || falla "a session bus was launched: $(cat "$TMP/dbus-launch.llamadas")"
for p in $(procesos_propios dbus-launch dbus-daemon); do
    falla "a session bus started by the programs is left running (process $p: $(tr '\0' ' ' <"/proc/$p/cmdline"))"
done

echo "arranque: OK"
exit 0
