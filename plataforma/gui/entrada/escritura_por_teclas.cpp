/*
 * Types a text into a widget as a series of key events, so that the key rules of the program apply
 * to each character. EscribePorTeclas does the work and checks after every key whether the box can
 * still go on; the other writers prepare the selection or the range and then call it. While a text
 * is being typed, two dynamic properties on the box hold the text it had before and a request to
 * stop. Code that runs because of one of the keys can use them through TextoAntesDeEscribir and
 * CortaEscritura.
 */
#include "plataforma/gui/entrada/escritura_por_teclas.h"

#include "plataforma/gui/entrada/clic_equivalente.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace plataforma {

namespace {

const char *const kTextoPrevio = "vzTextoAntesDeEscribir";
const char *const kCortada = "vzEscrituraCortada";

// Notes whether a window was shown while it watches (a key that opened a window).
class VigiaVentanas : public QObject {
public:
    // Watches the whole application for as long as the object lives, here one key. A dialog opened
    // and closed within that key is therefore noticed too.
    VigiaVentanas() { qApp->installEventFilter(this); }
    ~VigiaVentanas() override { qApp->removeEventFilter(this); }
    bool abrioVentana() const { return abrio_; }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto *w = static_cast<QWidget *>(objeto);
            if (w->isWindow() && w->windowType() != Qt::ToolTip)
                abrio_ = true;
        }
        return false;
    }

private:
    bool abrio_ = false;
};

struct Tecla {
    int codigo = 0;   // 0: no key types this character
    QString texto;
};

// The key that types the character `c`, as the keyboard gives it.
Tecla teclaDe(char32_t c)
{
    // A line feed is sent as Return with the text "\r", which is what the Enter key gives.
    switch (c) {
    case U'\r':
    case U'\n': return {Qt::Key_Return, QStringLiteral("\r")};
    case U'\t': return {Qt::Key_Tab, QStringLiteral("\t")};
    case U'\b': return {Qt::Key_Backspace, QStringLiteral("\b")};
    default: break;
    }
    if (c < 0x20 || c == 0x7F)
        return {};
    // Qt's letter keys carry the upper-case code while the text keeps its case: "ñ" gives the code
    // of "Ñ" and the text "ñ".
    return {int(QChar::toUpper(c)), QString::fromUcs4(&c, 1)};
}

void pulsa(const QPointer<QWidget> &caja, const Tecla &t)
{
    QKeyEvent pulsada(QEvent::KeyPress, t.codigo, Qt::NoModifier, t.texto);
    QApplication::sendEvent(caja, &pulsada);
    // The press may have destroyed the box; the reference to the QPointer shows it, and no release
    // is sent then.
    if (!caja)
        return;
    QKeyEvent suelta(QEvent::KeyRelease, t.codigo, Qt::NoModifier, t.texto);
    QApplication::sendEvent(caja, &suelta);
}

} // namespace

bool TomaTextoAjeno(const QWidget *caja)
{
    if (!caja || !caja->isVisible() || !caja->isEnabled() || bloqueadaPorModal(caja))
        return false;
    // Only line edits are asked whether they are read-only; other widgets pass once they are
    // visible, enabled and not blocked.
    if (auto *l = qobject_cast<const QLineEdit *>(caja))
        return !l->isReadOnly();
    return true;
}

void EscribePorTeclas(QWidget *caja, const QString &texto)
{
    if (!TomaTextoAjeno(caja) || texto.isEmpty())
        return;
    QPointer<QWidget> destino(caja);
    // A text typed inside another one (a key of it typing more) is part of the first.
    const bool primera = !caja->property(kTextoPrevio).isValid();
    if (primera) {
        auto *l = qobject_cast<QLineEdit *>(caja);
        // A widget that is no line edit stores an empty string, which is still a valid value and
        // so marks the typing as begun.
        caja->setProperty(kTextoPrevio, l ? l->text() : QString());
        caja->setProperty(kCortada, false);
    }
    // Read before the first key: a box may be written to without having the focus, and then losing
    // it cannot be a reason to stop.
    const bool conFoco = caja->hasFocus();
    for (const char32_t c : texto.toUcs4()) {
        const Tecla t = teclaDe(c);
        if (t.codigo == 0)
            continue;
        // Enter and Tab move the focus on: only from the box that has it.
        if (!conFoco && (t.codigo == Qt::Key_Return || t.codigo == Qt::Key_Tab))
            break;
        VigiaVentanas vigia;
        pulsa(destino, t);
        // With the focus, "ab\tcd" types "ab", the Tab moves on and "cd" is dropped. A stop asked
        // for inside a nested text also ends the outer one, since both read the same property.
        if (!destino || vigia.abrioVentana() || destino->property(kCortada).toBool()
            || (conFoco && !destino->hasFocus()) || !TomaTextoAjeno(destino))
            break;
    }
    if (destino && primera) {
        // Setting an invalid value removes the property. Only the outermost text does so, or a
        // nested one would erase its marks.
        destino->setProperty(kTextoPrevio, QVariant());
        destino->setProperty(kCortada, QVariant());
    }
}

void ReemplazaPorTeclas(QLineEdit *caja, int desde, int hasta, const QString &texto)
{
    if (!TomaTextoAjeno(caja))
        return;
    // In a masked box displayText() counts the blanks that text() leaves out, and positions refer
    // to what is shown.
    const int largo = int(qMax(caja->text().size(), caja->displayText().size()));
    // With a length of 5, the range -2 to 9 becomes 0 to 5; an end before the start gives an empty
    // range at the start.
    desde = qBound(0, desde, largo);
    hasta = qBound(desde, hasta, largo);
    if (desde < hasta)
        caja->setSelection(desde, hasta - desde);
    else
        caja->setCursorPosition(desde);
    // The first key typed replaces the selection. With no text a Backspace erases it, and with no
    // range either only the cursor moves.
    if (!texto.isEmpty())
        EscribePorTeclas(caja, texto);
    else if (desde < hasta)
        EscribePorTeclas(caja, QStringLiteral("\b"));
}

void EscribeComposicion(QWidget *caja, const QString &texto, int inicio, int largo)
{
    auto *l = qobject_cast<QLineEdit *>(caja);
    if (l && (inicio != 0 || largo != 0)) {
        // The start is counted from the cursor: at 5, with inicio -2 and largo 2, places 3 to 5
        // are replaced.
        const int desde = l->cursorPosition() + inicio;
        ReemplazaPorTeclas(l, desde, desde + largo, texto);
        return;
    }
    EscribePorTeclas(caja, texto);
}

std::optional<QString> TextoAntesDeEscribir(const QWidget *caja)
{
    const QVariant v = caja ? caja->property(kTextoPrevio) : QVariant();
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void CortaEscritura(QWidget *caja)
{
    // Takes effect once the key in progress has been handled; when nothing is being typed it does
    // nothing.
    if (caja && caja->property(kTextoPrevio).isValid())
        caja->setProperty(kCortada, true);
}

} // namespace plataforma
