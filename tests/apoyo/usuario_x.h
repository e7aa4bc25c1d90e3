#pragma once
// Test fixture: a user at an X display where programs of their own processes run. The user
// finds a window by its caption, gives it the focus (as a window manager does when the
// window is clicked) and presses keys on the window that has the focus, as the X server
// hands them to the program. The program's answer is seen in what it shows or writes.
#include <QString>

struct xcb_connection_t;

namespace prueba {

class UsuarioX {
public:
    // Connects to the display `pantalla` (":N"); listo() tells whether it could.
    explicit UsuarioX(const QString &pantalla);
    ~UsuarioX();
    UsuarioX(const UsuarioX &) = delete;
    UsuarioX &operator=(const UsuarioX &) = delete;

    bool listo() const { return c_ != nullptr; }

    // Waits (at most 30 seconds) until a window captioned exactly `titulo` is on show.
    bool esperaVentana(const QString &titulo) const;
    // Waits (at most 30 seconds) until no window captioned `titulo` is on show.
    bool esperaCierre(const QString &titulo) const;
    // Waits (at most 30 seconds) until the window that has the focus is captioned `titulo`.
    bool esperaFoco(const QString &titulo) const;
    // Gives the focus to the window on show captioned `titulo`.
    bool enfoca(const QString &titulo);
    // Presses and releases each key of `teclas` on the window that has the focus: keysym
    // names separated by blanks, a letter or digit, "Return" or "Escape", "Alt+" before a
    // key that goes with Alt ("Alt+d i" opens the menu of "&Declaraciones" and its entry
    // "&Imprimir"). False when there is no focus window or a key is not in the layout.
    bool pulsa(const QString &teclas);

private:
    quint32 ventana(const QString &titulo) const;
    quint32 foco() const;
    QString titulo(quint32 ventana) const;
    bool pulsaUna(quint32 simbolo, bool alt);

    xcb_connection_t *c_ = nullptr;
    quint32 raiz_ = 0;
    quint32 utf8_ = 0;
    quint32 nombreNet_ = 0;
};

} // namespace prueba
