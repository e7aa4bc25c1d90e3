#!/usr/bin/env bash
# Makes a demo installation in <folder> (created when absent). A demo installation already
# there is kept as it is, with the declarations saved in it; with --fresh it is made anew
# and they are lost. Any other non-empty folder is left alone:
#   <folder>/windows/VZ000.INI   the configuration (run the programs with WINDIR=<folder>/windows)
#   <folder>/sistema/            SysPath: the workgroup file VZ000.MDW, RPT and TMP (VZ794, Quelvar),
#                                and the help file 0794/VZ794
#   <folder>/datos/              DBPath: the same three for Plenor, which looks for them there,
#   <folder>/datos/VZ000.DB      and the database: the schema, the code lists, one demo
#                                taxpayer of user DEMO and the user DEMO who sees all
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

NUEVA=0
if [[ "${1:-}" == --fresh ]]; then
    NUEVA=1
    shift
fi
if [[ $# -ne 1 || -z "$1" ]]; then
    echo "Usage: $0 [--fresh] <folder>" >&2
    exit 2
fi
mkdir -p -- "$1"
DESTINO="$(cd -- "$1" && pwd)"
MARCA="$DESTINO/.instalacion_demo"
if [[ -n "$(ls -A -- "$DESTINO")" && ! -f "$MARCA" ]]; then
    echo "$DESTINO is not empty and holds no demo installation: left untouched." >&2
    exit 1
fi
if ((!NUEVA)) && [[ -f "$MARCA" && -f "$DESTINO/windows/VZ000.INI" && -f "$DESTINO/datos/VZ000.DB" ]]; then
    echo "Demo installation kept in $DESTINO, with its declarations (configuration: WINDIR=$DESTINO/windows)."
    exit 0
fi

# Looked at before anything goes: a program with a file of the installation open (a VZ794
# on its database) would go on writing to the removed file, and all it saves would be lost.
# The processes of this user are seen, those of every user by root. One "<process> <name>"
# a line.
abiertos_en() {
    local real patron pid
    real="$(cd -- "$1" && pwd -P)"
    patron="$(printf '%s' "$real" | sed 's/[][*?\\]/\\&/g')/*"
    { find /proc/[0-9]*/fd -mindepth 1 -maxdepth 1 -lname "$patron" -printf '%h\n' 2>/dev/null || true; } \
        | sed -n 's|^/proc/\([0-9]*\)/fd$|\1|p' | sort -un | while read -r pid; do
            echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null || echo '?')"
        done
}
if [[ -d "$DESTINO/windows" || -d "$DESTINO/sistema" || -d "$DESTINO/datos" ]]; then
    EN_USO="$(abiertos_en "$DESTINO")"
    if [[ -n "$EN_USO" ]]; then
        QUIENES="$(awk '{ n = $0; sub(/^[0-9]+ /, "", n); printf "%s%s (process %s)", (NR > 1 ? ", " : ""), n, $1 }' <<<"$EN_USO")"
        PROCESOS="$(awk '{ printf "%s%s", (NR > 1 ? " " : ""), $1 }' <<<"$EN_USO")"
        echo "The demo installation in $DESTINO is open in $QUIENES: made anew now, what it saves would be lost." >&2
        echo "Left as it is. Close it (or end it: kill $PROCESOS) and try again." >&2
        exit 1
    fi
fi
rm -rf -- "$DESTINO/windows" "$DESTINO/sistema" "$DESTINO/datos"
touch -- "$MARCA"
mkdir -p -- "$DESTINO/windows" "$DESTINO/sistema/RPT" "$DESTINO/sistema/TMP" "$DESTINO/sistema/0794" \
    "$DESTINO/datos/RPT" "$DESTINO/datos/TMP"

# The workgroup file only has to exist: in SysPath for VZ794 and Quelvar, in DBPath for Plenor.
: > "$DESTINO/sistema/VZ000.MDW"
: > "$DESTINO/datos/VZ000.MDW"

# The help file of the program.
cp -- "$RAIZ/instalacion/0794/VZ794" "$DESTINO/sistema/0794/VZ794"

# VZ000.INI: Windows-1252 with CR LF, folders written with their trailing separator.
if ! printf '[Options]\r\nSysPath=%s/\r\nSysVersion=1.0\r\nDBPath=%s/\r\nDBName=VZ000.DB\r\nSysMenu=1\r\nSysUser=DEMO\r\n' \
        "$DESTINO/sistema" "$DESTINO/datos" | iconv -f UTF-8 -t CP1252 > "$DESTINO/windows/VZ000.INI"; then
    echo "The folder name $DESTINO cannot be written in Windows-1252; choose another folder." >&2
    exit 1
fi

BASE="$DESTINO/datos/VZ000.DB"
sqlite3 -bail "$BASE" < "$RAIZ/instalacion/esquema.sql"
sqlite3 -bail "$BASE" < "$RAIZ/instalacion/listas.sql"

tabla_existe() {
    [[ "$(sqlite3 "$BASE" "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '$1' COLLATE NOCASE")" == 1 ]]
}

# Demo taxpayer: RUC 10456789124 (check digit 4: modulo 11 with weights 5,4,3,2,7,6,5,4,3,2).
if tabla_existe CONT; then
    sqlite3 -bail "$BASE" "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m,
        Nombre_1, nombre_2, NOMBRE) VALUES (6, '10456789124', 'DEMO', 2, 'PEREZ', 'GOMEZ', 'JUAN', 'CARLOS',
        'PEREZ GOMEZ JUAN CARLOS');"
else
    echo "Note: the schema has no table CONT yet; the demo taxpayer was not added." >&2
fi
if tabla_existe CLAVES; then
    sqlite3 -bail "$BASE" "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('DEMO', '0');"
else
    echo "Note: the schema has no table CLAVES yet; the user DEMO was not added." >&2
fi

echo "Demo installation ready in $DESTINO (configuration: WINDIR=$DESTINO/windows)."
