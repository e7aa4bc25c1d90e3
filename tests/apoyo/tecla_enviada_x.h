#pragma once
// Test fixture: one key pressed and released on an X window, as the X server hands it to
// the program that made the window.
#include <QtGlobal>
#include <xcb/xcb.h>

namespace prueba {

// Sends the press and the release of the key `codigo`, with the modifiers `estado`, to the
// window `destino` (under the root window `raiz`), and flushes them to the server.
void enviaTeclaX(xcb_connection_t *c, quint32 raiz, quint32 destino, int codigo, quint16 estado);

} // namespace prueba
