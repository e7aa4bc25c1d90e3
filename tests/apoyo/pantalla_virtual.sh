# A private X display for the end-to-end scripts (sourced by tests/apoyo/prueba_e2e.sh).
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

# Starts the server and exports DISPLAY for it; the server is ended with the script's other
# programs. A server that ends, gives no number or does not answer a client is started again;
# after three such servers the script fails.
inicia_pantalla_virtual() {
    command -v Xvfb >/dev/null || falla "Xvfb is not installed (scripts/test installs it)"
    command -v xdpyinfo >/dev/null || falla "xdpyinfo is not installed (x11-utils)"
    local intento numero xvfb motivo
    for ((intento = 1; ; intento++)); do
        : >"$TMP/pantalla_virtual"
        Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 \
            3>"$TMP/pantalla_virtual" 2>"$TMP/pantalla_virtual.err" &
        xvfb=$!
        PIDS+=("$xvfb")
        espera _numero_escrito_o_fin "$xvfb"
        numero="$(tr -dc '0-9' <"$TMP/pantalla_virtual")"
        if ! kill -0 "$xvfb" 2>/dev/null; then
            motivo="Xvfb ended"
        elif [[ -z "$numero" ]]; then
            motivo="Xvfb gave no display number"
        elif ! xdpyinfo -display ":$numero" >/dev/null 2>&1; then
            motivo="the display :$numero of Xvfb does not answer"
        else
            export DISPLAY=":$numero"
            unset QT_QPA_PLATFORM WAYLAND_DISPLAY
            return 0
        fi
        motivo="$motivo: $(tail -n 5 "$TMP/pantalla_virtual.err")"
        termina "$xvfb"
        ((intento < 3)) || falla "$motivo"
        echo "Xvfb, try $intento: $motivo" >&2
    done
}

# True once the server has written its number (a line) or has ended.
_numero_escrito_o_fin() { hay_linea "$TMP/pantalla_virtual" || ! kill -0 "$1" 2>/dev/null; }
