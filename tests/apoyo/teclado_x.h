#pragma once
// Test fixture: keys pressed on the X display the application runs on, as the X server
// hands them to the program, with a keyboard layout that has dead keys and a Compose key
// (the apostrophe key types dead acute and dead diaeresis, the grave key dead grave and dead
// tilde, the Menu key is Compose). Qt's own keyboard handling and input method then do with
// them what they do with a user's keys.
#include <QString>
#include <QStringList>

struct xcb_connection_t;

namespace prueba {

class TecladoX {
public:
    // Connects to the display of $DISPLAY and sets up the dead keys; listo() tells whether
    // it could.
    TecladoX();
    ~TecladoX();
    TecladoX(const TecladoX &) = delete;
    TecladoX &operator=(const TecladoX &) = delete;

    bool listo() const { return listo_; }

    // Presses and releases each key of `teclas`, keysym names separated by blanks ("1",
    // "e", "at", "space", "dead_acute", "Multi_key"...), on the window that has the focus,
    // and returns once the program has handled each of them. False when a key is missing
    // from the layout or the program did not get it.
    bool pulsa(const QString &teclas);

private:
    bool pulsaUna(quint32 simbolo);

    xcb_connection_t *c_ = nullptr;
    bool listo_ = false;
    quint32 raiz_ = 0;
    int primera_ = 0;                 // first keycode of the map
    int porTecla_ = 0;                // keysyms per keycode
    QList<quint32> simbolos_;         // the map, porTecla_ symbols for each keycode
};

} // namespace prueba
