#include "tests/apoyo/tecla_enviada_x.h"

namespace prueba {

void enviaTeclaX(xcb_connection_t *c, quint32 raiz, quint32 destino, int codigo, quint16 estado)
{
    for (const quint8 tipo : {quint8(XCB_KEY_PRESS), quint8(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t e{};
        e.response_type = tipo;
        e.detail = xcb_keycode_t(codigo);
        e.time = XCB_CURRENT_TIME;
        e.root = raiz;
        e.event = destino;
        e.same_screen = 1;
        e.state = estado;
        // With no event mask the event goes to the client that made the window.
        xcb_send_event(c, 0, destino, 0, reinterpret_cast<const char *>(&e));
    }
    xcb_flush(c);
}

} // namespace prueba
