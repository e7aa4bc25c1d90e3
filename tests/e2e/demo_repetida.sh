#!/usr/bin/env bash
# The demo installation made again, as every run of scripts/demo makes it:
#   - an installation already there keeps the declarations saved in it and its reports;
#   - --fresh makes it anew: the demo taxpayer only, no declaration;
#   - a folder that holds something else is left alone, even with --fresh.
# No display needed. Arguments: build folder, source folder. Exit 0 on success.
FUENTES="$(cd "$2" && pwd)"
source "$FUENTES/tests/apoyo/prueba_e2e.sh"
INSTALA="$FUENTES/scripts/instalacion_demo.sh"

command -v sqlite3 >/dev/null || falla "sqlite3 is not installed (scripts/test installs it)"

DEMO="$TMP/demo"
BASE="$DEMO/datos/VZ000.DB"
cuenta() { sqlite3 "$BASE" "SELECT count(*) FROM $1 WHERE DOC_ID_D = '10456789124'"; }

bash "$INSTALA" "$DEMO" >/dev/null 2>"$TMP/primera.err" || falla "first installation failed: $(cat "$TMP/primera.err")"

# The demo taxpayer's declaration, as VZ794 saves it, and a report it printed.
sqlite3 -bail "$BASE" "
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque)
  VALUES (6, '10456789124', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10456789124', '2008', '0794', 0, '146', '1500'), (6, '10456789124', '2008', '0794', 0, '180', '1500');" \
    || falla "the declaration could not be stored"
echo "pNuevaHoja" > "$DEMO/sistema/RPT/00000001.PRN"

# Made again: everything stays.
bash "$INSTALA" "$DEMO" >"$TMP/segunda.out" 2>"$TMP/segunda.err" || falla "second installation failed: $(cat "$TMP/segunda.err")"
[[ "$(cuenta CAB)" == 1 && "$(cuenta DET)" == 2 ]] || falla "the saved declaration was lost: CAB $(cuenta CAB), DET $(cuenta DET)"
[[ "$(cuenta CONT)" == 1 ]] || falla "the demo taxpayer is there $(cuenta CONT) times"
[[ -s "$DEMO/sistema/RPT/00000001.PRN" ]] || falla "the printed report was lost"
grep -q "kept" "$TMP/segunda.out" || falla "the user is not told the installation was kept: $(cat "$TMP/segunda.out")"

# Asked for a fresh one: only the demo taxpayer.
bash "$INSTALA" --fresh "$DEMO" >/dev/null 2>"$TMP/nueva.err" || falla "fresh installation failed: $(cat "$TMP/nueva.err")"
[[ "$(cuenta CAB)" == 0 && "$(cuenta DET)" == 0 ]] || falla "--fresh kept the declaration"
[[ "$(cuenta CONT)" == 1 ]] || falla "--fresh lacks the demo taxpayer"
[[ ! -e "$DEMO/sistema/RPT/00000001.PRN" ]] || falla "--fresh kept the old report"

# Another folder is never touched.
OTRA="$TMP/otra"
mkdir -p "$OTRA/datos"
echo "de otro programa" > "$OTRA/datos/VZ000.DB"
for opcion in "" --fresh; do
    bash "$INSTALA" $opcion "$OTRA" >/dev/null 2>&1 && falla "a foreign folder was accepted (${opcion:-no option})"
    [[ "$(cat "$OTRA/datos/VZ000.DB")" == "de otro programa" ]] || falla "a foreign folder was changed (${opcion:-no option})"
done

echo "demo_repetida: OK"
exit 0
