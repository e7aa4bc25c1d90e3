# A private X display for the end-to-end scripts (tests/apoyo/prueba_e2e.sh sources it; a
# script of its own making may source it alone).
#
# The server picks a free display number itself (-displayfd): it takes the number by binding
# the display's socket in the abstract namespace, which only one server can hold, and writes
# the number once it accepts clients; the number stays its own for as long as it runs.
#
# -noreset: by default the server resets when its last client leaves, and the reset closes the
# connections of the clients still introducing themselves. A program starting beside a short
# client (an xwininfo that looks for its window) then fails with "could not connect to
# display" while the server runs on. Without the reset every client that connects stays.
#
# The tests of tests/apoyo/pantalla_virtual.cpp start their server the same way.

# Starts a server and sets PANTALLA to its name (":N"). The caller has TMP (a folder of its
# own), LIMITE (seconds to wait) and falla; the server's process is added to the array named
# by $1, whose programs the caller ends. A server that ends, gives no number or does not
# answer a client is ended and started again; after three such servers the script fails.
arranca_pantalla_virtual() {
    local -n _servidores="$1"
    command -v Xvfb >/dev/null || falla "Xvfb is not installed (scripts/test installs it)"
    command -v xdpyinfo >/dev/null || falla "xdpyinfo is not installed (x11-utils)"
    local intento i numero xvfb motivo archivo
    for ((intento = 1; ; intento++)); do
        archivo="$(mktemp "$TMP/pantalla.XXXXXX")"
        Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 \
            3>"$archivo" 2>"$archivo.err" &
        xvfb=$!
        _servidores+=("$xvfb")
        for ((i = 0; i < LIMITE * 10; i++)); do
            (($(wc -l <"$archivo") > 0)) && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        numero="$(tr -dc '0-9' <"$archivo")"
        if ! kill -0 "$xvfb" 2>/dev/null; then
            motivo="Xvfb ended"
        elif [[ -z "$numero" ]]; then
            motivo="Xvfb gave no display number"
        elif ! xdpyinfo -display ":$numero" >/dev/null 2>&1; then
            motivo="the display :$numero of Xvfb does not answer"
        else
            PANTALLA=":$numero"
            return 0
        fi
        motivo="$motivo: $(tail -n 5 "$archivo.err")"
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        ((intento < 3)) || falla "$motivo"
        echo "Xvfb, try $intento: $motivo" >&2
    done
}

# Starts the script's display (see above), with PIDS as its list of programs, and exports
# DISPLAY for it.
inicia_pantalla_virtual() {
    arranca_pantalla_virtual PIDS
    export DISPLAY="$PANTALLA"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
