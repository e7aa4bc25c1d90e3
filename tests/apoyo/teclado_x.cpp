/*
 * Types keys into the application through an X connection of its own, separate from Qt's. The
 * constructor reads the server's keyboard map, puts dead keys and Compose on three keys and reads
 * the map again. Each key name then becomes a keysym, the keysym a keycode and perhaps Shift, and
 * the events go to the focused window. An event filter on the application tells when the key has
 * been handled, so the next one is sent only after that.
 */
#include "tests/apoyo/teclado_x.h"

#include "tests/apoyo/tecla_enviada_x.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace prueba {

namespace {

constexpr quint32 kApostrofo = 0x27, kGrave = 0x60, kMenu = 0xff67;
constexpr quint32 kAgudo = 0xfe51, kDieresis = 0xfe57, kGraveMuerto = 0xfe50, kTilde = 0xfe53, kCompose = 0xff20;

quint32 simboloDe(const QString &nombre)
{
    static const QHash<QString, quint32> nombres{
        {QStringLiteral("space"), 0x20},        {QStringLiteral("at"), 0x40},
        {QStringLiteral("period"), 0x2e},       {QStringLiteral("minus"), 0x2d},
        {QStringLiteral("dead_acute"), kAgudo}, {QStringLiteral("dead_diaeresis"), kDieresis},
        {QStringLiteral("dead_grave"), kGraveMuerto}, {QStringLiteral("dead_tilde"), kTilde},
        {QStringLiteral("Multi_key"), kCompose}, {QStringLiteral("Return"), 0xff0d},
    };
    // Keysyms of Latin-1 characters equal their character codes, so "e" is 0x65 without a table
    // entry.
    if (nombre.size() == 1 && nombre.at(0).unicode() < 0x100)
        return nombre.at(0).unicode();
    // Zero marks an unknown name, which pulsa reports as a failure.
    return nombres.value(nombre, 0);
}

// Notes when the program handles the release of a key.
class VigiaSoltar : public QObject {
public:
    explicit VigiaSoltar(int codigo) : codigo_(codigo) { qApp->installEventFilter(this); }
    ~VigiaSoltar() override { qApp->removeEventFilter(this); }
    bool visto = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // On X the native scan code is the keycode, the same number that was sent.
        if (e->type() == QEvent::KeyRelease && int(static_cast<QKeyEvent *>(e)->nativeScanCode()) == codigo_)
            visto = true;
        // The event is only watched and goes on to its receiver.
        return false;
    }

private:
    int codigo_;
};

} // namespace

TecladoX::TecladoX()
{
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_))
        return;
    const xcb_setup_t *s = xcb_get_setup(c_);
    raiz_ = xcb_setup_roots_iterator(s).data->root;
    primera_ = s->min_keycode;
    const int cuantas = s->max_keycode - s->min_keycode + 1;
    // Used twice, before and after the change. A failed reply returns false, and listo_ then stays
    // false.
    auto lee = [&] {
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> r(
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, s->min_keycode, cuantas), nullptr),
            &std::free);
        if (!r)
            return false;
        porTecla_ = r->keysyms_per_keycode;
        const xcb_keysym_t *t = xcb_get_keyboard_mapping_keysyms(r.get());
        simbolos_ = QList<quint32>(t, t + xcb_get_keyboard_mapping_keysyms_length(r.get()));
        return porTecla_ > 0;
    };
    if (!lee())
        return;
    // The layout's dead keys, as the international US layout has them.
    const QList<QPair<quint32, QPair<quint32, quint32>>> muertas{
        {kApostrofo, {kAgudo, kDieresis}}, {kGrave, {kGraveMuerto, kTilde}}, {kMenu, {kCompose, kCompose}}};
    for (const auto &[base, nuevas] : muertas) {
        const int i = int(simbolos_.indexOf(base));
        if (i < 0)
            return;
        // Even levels get the plain symbol and odd ones the shifted: with four levels, the
        // apostrophe key holds acute, diaeresis, acute, diaeresis.
        QList<xcb_keysym_t> fila(porTecla_, 0);
        for (int nivel = 0; nivel < porTecla_; ++nivel)
            fila[nivel] = nivel % 2 == 0 ? nuevas.first : nuevas.second;
        // The map is flat, so dividing the index by the symbols per key gives the key: index 280
        // with 7 per key and first keycode 8 is keycode 48.
        xcb_change_keyboard_mapping(c_, 1, xcb_keycode_t(primera_ + i / porTecla_), quint8(porTecla_),
                                    fila.constData());
    }
    // The server handles requests in order, so this reply already holds the new symbols that
    // pulsaUna must find.
    listo_ = lee();
}

TecladoX::~TecladoX()
{
    if (c_)
        xcb_disconnect(c_);
}

bool TecladoX::pulsa(const QString &teclas)
{
    for (const QString &nombre : teclas.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const quint32 simbolo = simboloDe(nombre);
        if (simbolo == 0 || !pulsaUna(simbolo)) {
            qWarning("Key %s not pressed", qPrintable(nombre));
            return false;
        }
    }
    return true;
}

bool TecladoX::pulsaUna(quint32 simbolo)
{
    // The first place of the symbol in the map: its key, and Shift for the second level.
    int codigo = 0, nivel = 0;
    // With 7 symbols per key and first keycode 8, index 15 gives keycode 10 at level 1, hence
    // Shift. Levels past the second are passed over, as they need other modifiers.
    for (int i = 0; i < simbolos_.size() && !codigo; ++i)
        if (simbolos_[i] == simbolo && i % porTecla_ < 2) {
            codigo = primera_ + i / porTecla_;
            nivel = i % porTecla_;
        }
    if (!codigo)
        return false;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> foco(
        xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr), &std::free);
    // Without a focused window there is nowhere to send the key.
    if (!foco || foco->focus == XCB_NONE || foco->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    // Installed before sending, so the release cannot be missed. The release follows the press, so
    // seeing it means the press has been delivered too.
    VigiaSoltar vigia(codigo);
    enviaTeclaX(c_, raiz_, foco->focus, codigo, nivel ? XCB_MOD_MASK_SHIFT : 0);   // to the program
    // Waiting runs the event loop, which lets the program receive the key; after 10 seconds
    // without the release the result is false.
    return QTest::qWaitFor([&] { return vigia.visto; }, 10000);
}

} // namespace prueba
