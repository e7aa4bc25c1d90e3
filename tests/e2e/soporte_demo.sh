#!/usr/bin/env bash
# Plenor and Quelvar on a demo installation, with the command lines the README shows:
#   - the demo installation holds what both look for (workgroup file, RPT and TMP);
#   - once the demo taxpayer's declaration is saved, the README's lines write Plenor's
#     summaries and let Quelvar verify the declaration (exit 0);
#   - with a display, a box of Plenor is drawn by the helper cajamensaje; without one it
#     goes to standard error.
# Arguments: build folder, source folder. Exit 0 on success.
CONSTRUCCION="$(cd "$1" && pwd)"
FUENTES="$(cd "$2" && pwd)"
source "$FUENTES/tests/apoyo/prueba_e2e.sh"

for programa in plenor quelvar cajamensaje; do
    [[ -x "$CONSTRUCCION/bin/$programa" ]] || falla "$programa not built in $CONSTRUCCION/bin"
done
command -v sqlite3 >/dev/null || falla "sqlite3 is not installed (scripts/test installs it)"

DEMO="$TMP/demo"
bash "$FUENTES/scripts/instalacion_demo.sh" "$DEMO" >/dev/null 2>&1 || falla "demo installation failed"
for entrada in datos/VZ000.MDW datos/RPT datos/TMP sistema/VZ000.MDW sistema/RPT sistema/TMP; do
    [[ -e "$DEMO/$entrada" ]] || falla "the demo installation lacks $entrada"
done

# The demo taxpayer's declaration, as VZ794 saves it.
sqlite3 -bail "$DEMO/datos/VZ000.DB" "
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque)
  VALUES (6, '10456789124', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10456789124', '2008', '0794', 0, '005', '0'), (6, '10456789124', '2008', '0794', 0, '146', '1500'),
  (6, '10456789124', '2008', '0794', 0, '180', '1500'), (6, '10456789124', '2008', '0794', 0, '598', '1500'),
  (6, '10456789124', '2008', '0794', 0, '871', '0');" || falla "the declaration could not be stored"

# The README's lines, run from a copy of the source folder's layout: demo/ and build/bin/.
mkdir -p "$TMP/raiz/build"
ln -s "$DEMO" "$TMP/raiz/demo"
ln -s "$CONSTRUCCION/bin" "$TMP/raiz/build/bin"
for programa in plenor quelvar; do
    linea="$(grep -F "    WINDIR=\"\$PWD/demo/windows\" build/bin/$programa " "$FUENTES/README.md")"
    [[ -n "$linea" ]] || falla "the README shows no command line of $programa"
    (cd "$TMP/raiz" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$TMP" \
        bash -c "$linea" >"$TMP/$programa.out" 2>"$TMP/$programa.err") \
        || falla "$programa failed: $(cat "$TMP/$programa.err")"
done
[[ -s "$DEMO/datos/RPT/0794200800000000001.PRN" ]] || falla "Plenor wrote no summary in datos/RPT"
[[ -s "$DEMO/datos/TMP/0794200800000000001.txt" ]] || falla "Plenor wrote no plain-text summary in datos/TMP"
[[ ! -e "$DEMO/sistema/TMP/061045678912407942008000.ERR" ]] || falla "Quelvar found differences"

# A box of Plenor without a display: on standard error.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM WINDIR="$DEMO/windows" \
    "$CONSTRUCCION/bin/plenor" "0610456789124    0794200700000000001" 2>"$TMP/sin_pantalla.err"
grep -q "Error: ¡No existe la declaración" "$TMP/sin_pantalla.err" \
    || falla "without a display the box was not on stderr: $(cat "$TMP/sin_pantalla.err")"

# With a display the helper draws it.
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
    inicia_pantalla_virtual
    WINDIR="$DEMO/windows" "$CONSTRUCCION/bin/plenor" "0610456789124    0794200700000000001" \
        2>"$TMP/con_pantalla.err" &
    PLENOR=$!
    PIDS+=("$PLENOR")
    hay_caja() { [[ "$(xwininfo -root -tree 2>/dev/null)" == *'"Error"'* ]]; }
    espera hay_caja || falla "no box drawn on the display: $(cat "$TMP/con_pantalla.err")"
    # The box belongs to the helper, a child of Plenor; closing it lets Plenor end.
    AYUDANTE="$(ps -o pid= --ppid "$PLENOR" | tr -d ' ')"
    [[ -n "$AYUDANTE" ]] || falla "the box is not the helper's"
    kill "$AYUDANTE"
    wait "$PLENOR"
    termina "$PLENOR"
fi

echo "soporte_demo: OK"
exit 0
