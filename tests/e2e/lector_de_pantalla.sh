#!/usr/bin/env bash
# VZ794 as a screen reader hears it over the desktop's accessibility bus, on a demo
# installation with one stored declaration, under a private Xvfb display, session bus and
# accessibility bus (lector_de_pantalla.py reads it from outside the program):
#   - the grid of stored declarations has only its columns on show, by their captions;
#   - the profession and the document type of box 301 are heard by their labels and by the
#     items chosen, as shown; the document types of the list without their hidden marks;
#   - the fifth tab of the declaration is hidden: not showing, not selectable, and it does
#     not open through the accessibility interface;
#   - the press of "Archivo personalizado" answers at once, and the import window it opens is
#     up after the answer; under it, a tab's press and the lists' opening change nothing;
#   - the import window's folder tree and file list are described in Spanish; the tree opens
#     on the program's folder (VZ794 runs from a folder of this run), moving down it tells the
#     screen reader the folder that gets the focus, and that folder is still heard once
#     another folder has come above it.
# What the program shows late on a busy machine, or replaces while it shows it, is waited for
# and found again.
# Arguments: build folder, source folder. Exit 0 on success.
CONSTRUCCION="$(cd "$1" && pwd)"
FUENTES="$(cd "$2" && pwd)"
source "$FUENTES/tests/apoyo/prueba_e2e.sh"
VZ794="$CONSTRUCCION/bin/vz794"
KORMEDAL="$CONSTRUCCION/bin/kormedal"
LECTOR="$FUENTES/tests/e2e/lector_de_pantalla.py"
LANZADOR=/usr/libexec/at-spi-bus-launcher
PYTHON=/usr/bin/python3   # the system's, which has the AT-SPI bindings

hay_ventana() { [[ "$(xwininfo -root -tree 2>/dev/null)" == *"$1"* ]]; }

bus_accesible() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}

[[ -x "$VZ794" && -x "$KORMEDAL" ]] || falla "programs not built in $CONSTRUCCION/bin"
for programa in xwininfo dbus-daemon dbus-send sqlite3; do
    command -v "$programa" >/dev/null || falla "$programa is not installed (scripts/test installs it)"
done
[[ -x "$LANZADOR" ]] || falla "the accessibility bus ($LANZADOR, at-spi2-core) is not installed (scripts/test installs it)"
"$PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null \
    || falla "the AT-SPI bindings of $PYTHON (python3-gi, gir1.2-atspi-2.0) are not installed (scripts/test installs them)"

inicia_pantalla_virtual

# A private session bus, and on it the desktop's accessibility bus.
dbus-daemon --session --nofork --print-address=4 4>"$TMP/bus" 2>/dev/null &
PIDS+=($!)
espera hay_linea "$TMP/bus" || falla "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$TMP/bus")"
export XDG_RUNTIME_DIR="$TMP/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
"$LANZADOR" --launch-immediately >/dev/null 2>"$TMP/lanzador.err" &
PIDS+=($!)
espera bus_accesible || falla "the accessibility bus did not start: $(cat "$TMP/lanzador.err")"

# The demo installation and the demo taxpayer's stored declaration: profession 04, a legal
# representative with a DNI (box 301), the personalised file used.
bash "$FUENTES/scripts/instalacion_demo.sh" "$TMP/instalacion" >/dev/null 2>&1 || falla "demo installation failed"
export WINDIR="$TMP/instalacion/windows"
sqlite3 -bail "$TMP/instalacion/datos/VZ000.DB" "
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque)
  VALUES (6, '10456789124', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10456789124', '2008', '0794', 0, '005', '0'), (6, '10456789124', '2008', '0794', 0, '025', '4'),
  (6, '10456789124', '2008', '0794', 0, '146', '1500'), (6, '10456789124', '2008', '0794', 0, '180', '1500'),
  (6, '10456789124', '2008', '0794', 0, '301', '1'), (6, '10456789124', '2008', '0794', 0, '302', '12345678'),
  (6, '10456789124', '2008', '0794', 0, '552', '1'), (6, '10456789124', '2008', '0794', 0, '554', '1'),
  (6, '10456789124', '2008', '0794', 0, '598', '1500'), (6, '10456789124', '2008', '0794', 0, '871', '0');" \
    || falla "the declaration could not be stored"

# Beside the launcher's stand-in, VZ794 with its accessibility bridge on, run from a folder of
# this run: the import window opens on it, among folders only this test makes.
mkdir "$TMP/programa"
ln "$VZ794" "$TMP/programa/vz794" 2>/dev/null || cp "$VZ794" "$TMP/programa/vz794" \
    || falla "VZ794 could not be put in $TMP/programa"
"$KORMEDAL" >/dev/null 2>&1 &
PIDS+=($!)
espera hay_ventana '"Kormedal"' || falla "the Kormedal stand-in did not appear"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$TMP/programa/vz794" >/dev/null 2>"$TMP/vz794.err" &
PRINCIPAL=$!
PIDS+=("$PRINCIPAL")
espera hay_ventana '"0794  Velumbra - v 1.0"' || falla "the main window did not appear: $(cat "$TMP/vz794.err")"

"$PYTHON" "$LECTOR" "$PRINCIPAL" || falla "heard over the accessibility bus (see above); VZ794 said: $(cat "$TMP/vz794.err")"
[[ ! -s "$TMP/vz794.err" ]] || falla "VZ794 wrote to the error output: $(cat "$TMP/vz794.err")"

echo "lector_de_pantalla: OK"
exit 0
