#!/usr/bin/env bash
# Lock waits under load: 200 Plenor runs started at the same moment against one database
# while another user keeps a read open for 10 seconds. Goal: no run fails and no two runs
# draw the same report number. Prints the failures, the numbers drawn and the wall time.
#   bench/estres_plenor.sh [build folder] [runs] [seconds of the reader]
set -uo pipefail
FUENTES="$(cd "$(dirname "$0")/.." && pwd)"
CONSTRUCCION="$(cd "${1:-$FUENTES/build}" && pwd)"
EJECUCIONES="${2:-200}"
LECTURA="${3:-10}"
PLENOR="$CONSTRUCCION/bin/plenor"
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing (scripts/paquetes installs it)" >&2; exit 2; }
[[ -x "$PLENOR" ]] || { echo "build first: $PLENOR is missing" >&2; exit 2; }

RAIZ="$(mktemp -d)"
LECTOR=""
limpiar() {
    [[ -n "$LECTOR" ]] && kill "$LECTOR" 2>/dev/null
    rm -rf "$RAIZ"
}
trap limpiar EXIT

mkdir -p "$RAIZ/win" "$RAIZ/datos/RPT" "$RAIZ/datos/TMP"
: > "$RAIZ/datos/VZ000.MDW"
printf '[Options]\r\nDBPath=%s/\r\nDBName=DATOS.DB\r\nSysUser=ESTRES\r\n' "$RAIZ/datos" > "$RAIZ/win/VZ000.INI"
BASE="$RAIZ/datos/DATOS.DB"
{
    cat "$FUENTES/instalacion/esquema.sql"
    cat <<'SQL'
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'ESTRES', 'CONTRIBUYENTE DE PRUEBA');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque) VALUES (6, '10123456789', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '146', '12500'), (6, '10123456789', '2008', '0794', 0, '180', '12500'),
  (6, '10123456789', '2008', '0794', 0, '598', '12500'), (6, '10123456789', '2008', '0794', 0, '871', '0');
SQL
} | sqlite3 "$BASE"

export WINDIR="$RAIZ/win"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
LINEA="0610123456789    0794200800000001234"

# The reader: a read transaction held open for the whole reading time.
{ printf 'BEGIN;\nSELECT count(*) FROM DET;\n.shell sleep %s\nCOMMIT;\n' "$LECTURA"; } | sqlite3 "$BASE" >/dev/null &
LECTOR=$!
sleep 0.5

inicio=$(date +%s.%N)
pids=()
for ((i = 0; i < EJECUCIONES; i++)); do
    "$PLENOR" "$LINEA" >/dev/null 2>"$RAIZ/err.$i" &
    pids+=($!)
done
fallos=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        fallos=$((fallos + 1))
        [[ $fallos -le 3 ]] && { echo "run $i failed:"; cat "$RAIZ/err.$i"; }
    fi
done
fin=$(date +%s.%N)
wait "$LECTOR" 2>/dev/null
LECTOR=""

filas=$(sqlite3 "$BASE" "SELECT count(*) FROM SPOOL")
distintos=$(sqlite3 "$BASE" "SELECT count(DISTINCT Archivo) || ' ' || count(DISTINCT Secuencia) FROM SPOOL")
vacios=0
for archivo in $(sqlite3 "$BASE" "SELECT Archivo FROM SPOOL"); do
    [[ -s "$RAIZ/datos/RPT/$archivo" ]] || vacios=$((vacios + 1))
done
printf 'runs %d, reader %ss: failed %d, SPOOL rows %d, distinct numbers/sequences %s, missing or empty reports %d, wall %.1fs\n' \
    "$EJECUCIONES" "$LECTURA" "$fallos" "$filas" "$distintos" "$vacios" "$(awk -v a="$inicio" -v b="$fin" 'BEGIN { print b - a }')"
[[ $fallos -eq 0 && $filas -eq $EJECUCIONES && "$distintos" == "$EJECUCIONES $EJECUCIONES" && $vacios -eq 0 ]]
