/*
 * Finds top-level windows by caption, moves the input focus and sends key presses over a private
 * xcb connection, blocking on the server's reply to each question. The waits repeat those lookups
 * through QTest::qWaitFor, so Qt events of the test process keep running between tries. The
 * constructor sets up the connection, root window and atoms that the rest shares. The private
 * lookups use the connection unchecked, so their callers test listo() first.
 */
#include "tests/apoyo/usuario_x.h"

#include "tests/apoyo/tecla_enviada_x.h"

#include <QStringList>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace prueba {

namespace {

constexpr int kEsperaMs = 30000;

// xcb hands out replies as malloc blocks owned by the caller, so they need free() and not delete.
struct Libera {
    void operator()(void *r) const { std::free(r); }
};
template <typename T>
using Respuesta = std::unique_ptr<T, Libera>;

xcb_atom_t atomo(xcb_connection_t *c, const char *nombre)
{
    // The 1 is only_if_exists: a name the server does not know gives XCB_ATOM_NONE, the same
    // result as a failed reply, and creates nothing.
    Respuesta<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(nombre)), nombre), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The keysym of an ASCII letter or digit equals its character code, so "D" is lowered to "d" and
// gives 0x64. Lower case matters because pulsaUna looks only at the unshifted symbol of a key. 0
// means the name is not supported.
quint32 simboloDe(const QString &nombre)
{
    if (nombre == QLatin1String("Return"))
        return 0xff0d;
    if (nombre == QLatin1String("Escape"))
        return 0xff1b;
    if (nombre.size() == 1 && nombre.at(0).unicode() < 0x80 && nombre.at(0).isLetterOrNumber())
        return nombre.at(0).toLower().unicode();
    return 0;
}

} // namespace

UsuarioX::UsuarioX(const QString &pantalla)
{
    xcb_connection_t *c = xcb_connect(pantalla.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that object still has to be released.
    // c_ stays null, which is what listo() reports.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    c_ = c;
    raiz_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    utf8_ = atomo(c_, "UTF8_STRING");
    nombreNet_ = atomo(c_, "_NET_WM_NAME");
}

UsuarioX::~UsuarioX()
{
    if (c_)
        xcb_disconnect(c_);
}

QString UsuarioX::titulo(quint32 ventana) const
{
    // _NET_WM_NAME goes first; a window without it, or a null reply, falls through to the older
    // WM_NAME.
    for (const xcb_atom_t nombre : {xcb_atom_t(nombreNet_), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        // The length counts 32-bit units, so up to 4096 bytes of caption are read.
        Respuesta<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, ventana, nombre, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
        if (!r || r->type == XCB_ATOM_NONE || r->format != 8)
            continue;
        const char *datos = static_cast<const char *>(xcb_get_property_value(r.get()));
        const int largo = xcb_get_property_value_length(r.get());
        return r->type == utf8_ ? QString::fromUtf8(datos, largo) : QString::fromLatin1(datos, largo);
    }
    return {};
}

quint32 UsuarioX::ventana(const QString &buscado) const
{
    Respuesta<xcb_query_tree_reply_t> arbol(xcb_query_tree_reply(c_, xcb_query_tree(c_, raiz_), nullptr));
    if (!arbol)
        return 0;
    const xcb_window_t *hijas = xcb_query_tree_children(arbol.get());
    // Only direct children of the root are examined, not windows nested inside them. A child may
    // vanish after the tree was read; its null reply just skips it.
    for (int i = 0; i < xcb_query_tree_children_length(arbol.get()); ++i) {
        Respuesta<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, hijas[i]), nullptr));
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && titulo(hijas[i]) == buscado)
            return hijas[i];
    }
    return 0;
}

quint32 UsuarioX::foco() const
{
    Respuesta<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    // Both values mean that no particular window has the focus, so callers have a single 0 to
    // test.
    if (!f || f->focus == XCB_NONE || f->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return 0;
    return f->focus;
}

bool UsuarioX::esperaVentana(const QString &buscado) const
{
    return listo() && QTest::qWaitFor([&] { return ventana(buscado) != 0; }, kEsperaMs);
}

bool UsuarioX::esperaCierre(const QString &buscado) const
{
    return listo() && QTest::qWaitFor([&] { return ventana(buscado) == 0; }, kEsperaMs);
}

bool UsuarioX::esperaFoco(const QString &buscado) const
{
    return listo() && QTest::qWaitFor([&] { return foco() != 0 && titulo(foco()) == buscado; }, kEsperaMs);
}

bool UsuarioX::enfoca(const QString &buscado)
{
    if (!esperaVentana(buscado))
        return false;
    // If the window later closes, the focus reverts to the pointer root, which foco() reports as
    // 0.
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, ventana(buscado), XCB_CURRENT_TIME);
    xcb_flush(c_);
    // The request has no reply of its own, so success is judged by reading the focus back.
    return esperaFoco(buscado);
}

bool UsuarioX::pulsa(const QString &teclas)
{
    // "Alt+d i" gives two presses: "d" with Alt, then plain "i". The first failure stops the loop,
    // but keys already sent are not taken back.
    for (QString nombre : teclas.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool alt = nombre.startsWith(QLatin1String("Alt+"));
        if (alt)
            nombre = nombre.mid(4);
        const quint32 simbolo = simboloDe(nombre);
        if (!listo() || simbolo == 0 || !pulsaUna(simbolo, alt)) {
            qWarning("Key %s not pressed", qPrintable(nombre));
            return false;
        }
    }
    return true;
}

bool UsuarioX::pulsaUna(quint32 simbolo, bool alt)
{
    const xcb_setup_t *s = xcb_get_setup(c_);
    const int cuantas = s->max_keycode - s->min_keycode + 1;
    Respuesta<xcb_get_keyboard_mapping_reply_t> mapa(
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, s->min_keycode, cuantas), nullptr));
    if (!mapa || mapa->keysyms_per_keycode == 0)
        return false;
    const int porTecla = mapa->keysyms_per_keycode;
    const xcb_keysym_t *simbolos = xcb_get_keyboard_mapping_keysyms(mapa.get());
    int codigo = 0;
    // The table is flat, with porTecla symbols per key code, and only column 0 (no modifier)
    // counts. With min_keycode 8 and 7 symbols per key, index 210 gives 8 + 210 / 7 = 38. X key
    // codes start at 8, so 0 can stand for "not found".
    for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapa.get()) && !codigo; ++i)
        if (simbolos[i] == simbolo && i % porTecla == 0)
            codigo = s->min_keycode + i / porTecla;
    // Asked again for each key, so a key follows the focus if an earlier one moved it.
    const quint32 destino = foco();
    if (!codigo || !destino)
        return false;
    enviaTeclaX(c_, raiz_, destino, codigo, alt ? XCB_MOD_MASK_1 : 0);
    return true;
}

} // namespace prueba
