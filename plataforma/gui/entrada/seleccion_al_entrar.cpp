#include "plataforma/gui/entrada/seleccion_al_entrar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace plataforma {

namespace {

// The focus left or came back because another window or a menu came in front or went: the
// control keeps its place inside its window.
bool esDeVentana(Qt::FocusReason razon)
{
    return razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason || razon == Qt::MenuBarFocusReason;
}

// The user's keys brought the focus (Tab, Shift+Tab, an access key).
bool esDeTeclado(Qt::FocusReason razon)
{
    return razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason || razon == Qt::ShortcutFocusReason;
}

// A key the user types in a box, or text an input method gives it (a modifier held alone,
// or an input method clearing what it composed, is none).
bool esTecleo(QEvent *evento)
{
    if (evento->type() == QEvent::InputMethod) {
        const auto *m = static_cast<QInputMethodEvent *>(evento);
        return !m->commitString().isEmpty() || !m->preeditString().isEmpty();
    }
    switch (static_cast<QKeyEvent *>(evento)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        return true;
    }
}

// The property that marks an amount box.
constexpr char kSeleccionaAlEntrar[] = "vzSeleccionaAlEntrar";

bool esImporte(const QLineEdit *caja)
{
    return caja->property(kSeleccionaAlEntrar).toBool();
}

bool esEnmascarada(const QLineEdit *caja)
{
    return !caja->inputMask().isEmpty();
}

// The first place of a masked box that is still blank, or -1.
int primerBlanco(const QLineEdit *caja)
{
    const QString mascara = caja->inputMask();
    const int separador = mascara.lastIndexOf(QLatin1Char(';'));
    const QChar blanco = separador >= 0 && separador + 1 < mascara.size() ? mascara.at(separador + 1) : QChar(u' ');
    return caja->displayText().indexOf(blanco);
}

// What the arrival of the focus leaves in a box: an amount's whole text selected; a masked
// box with no selection and its cursor at its first place; any other box as the box's own
// handling left it (Tab and an access key have selected its text).
void entra(QLineEdit *caja)
{
    if (esEnmascarada(caja)) {
        caja->deselect();
        caja->setCursorPosition(0);
    } else if (esImporte(caja)) {
        caja->selectAll();
    }
}

// Watches the focus of the whole application. Only one control has the focus at a time, so
// one box at most waits for the click that enters it and one for the release of that click.
class SeleccionAlEntrar : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento == entregando_ || !objeto->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objeto);
        switch (evento->type()) {
        case QEvent::Show:
            // A window the program shows again is opened again: whatever held the focus when
            // it was hidden gets it as an arrival (a window brought back from an icon is not).
            if (w->isWindow() && !evento->spontaneous())
                enSuSitio_.remove(w);
            return false;
        case QEvent::FocusOut:
            sale(w, static_cast<QFocusEvent *>(evento)->reason());
            return false;
        case QEvent::FocusIn:
            return llega(w, static_cast<QFocusEvent *>(evento));
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            // The user's hand in the box: a click now places the cursor.
            if (w == clicEntra_ && esTecleo(evento))
                clicEntra_ = nullptr;
            return false;
        case QEvent::MouseButtonPress:
            return pulsa(w, static_cast<QMouseEvent *>(evento));
        case QEvent::MouseMove:
            // A drag after a taken press would select from where it fell.
            return soltando_ && w == soltando_;
        case QEvent::MouseButtonRelease:
            if (!soltando_ || w != soltando_ || static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
                return false;
            soltando_ = nullptr;
            return true;
        default:
            return false;
        }
    }

private:
    // The control that had the focus of its window when another window or a menu came in
    // front, and, for a box, what it showed then.
    struct EnSuSitio {
        QPointer<QWidget> control;
        QString texto;
        int cursor = 0;
        int inicio = -1;   // the selection (-1: none)
        int largo = 0;
    };

    void sale(QWidget *w, Qt::FocusReason razon)
    {
        if (w == soltando_)
            soltando_ = nullptr;
        if (!esDeVentana(razon)) {
            if (w == clicEntra_)
                clicEntra_ = nullptr;
            return;
        }
        for (auto i = enSuSitio_.begin(); i != enSuSitio_.end();)
            i = i.value().control ? std::next(i) : enSuSitio_.erase(i);
        EnSuSitio sitio;
        sitio.control = w;
        // Taken before the box's own handling rewrites its text.
        if (auto *caja = qobject_cast<QLineEdit *>(w))
            sitio = {w, caja->text(), caja->cursorPosition(), caja->selectionStart(), int(caja->selectedText().size())};
        enSuSitio_.insert(w->window(), sitio);
    }

    bool llega(QWidget *w, QFocusEvent *evento)
    {
        const EnSuSitio sitio = enSuSitio_.take(w->window());
        auto *caja = qobject_cast<QLineEdit *>(w);
        if (!caja)
            return false;
        const bool vuelve = esDeVentana(evento->reason()) && sitio.control == w;
        // The box's own handling of the focus first (the text it shows while focused), then
        // the entrance on what it shows.
        const QPointer<QLineEdit> llegada(caja);
        QEvent *antes = std::exchange(entregando_, evento);
        QCoreApplication::sendEvent(caja, evento);
        entregando_ = antes;
        if (!llegada || !llegada->hasFocus())
            return true;
        if (!vuelve) {
            entra(llegada);
            const bool esperaClic = esImporte(llegada) && !esDeTeclado(evento->reason());
            clicEntra_ = esperaClic ? static_cast<QWidget *>(llegada.data()) : nullptr;
        } else if (llegada->text() == sitio.texto) {
            // Back as it was, though the box rewrote its text on the way out and in.
            if (sitio.inicio < 0)
                llegada->setCursorPosition(sitio.cursor);
            else if (sitio.cursor == sitio.inicio)
                llegada->setSelection(sitio.inicio + sitio.largo, -sitio.largo);
            else
                llegada->setSelection(sitio.inicio, sitio.largo);
        }
        return true;
    }

    bool pulsa(QWidget *w, QMouseEvent *evento)
    {
        if (clicEntra_ && w == clicEntra_)
            return entraConClic(evento);
        auto *caja = qobject_cast<QLineEdit *>(w);
        if (!caja || !caja->hasFocus() || !esEnmascarada(caja) || evento->button() != Qt::LeftButton)
            return false;
        // Past a blank place the digits typed next would be lost or land out of order: the
        // cursor goes to the first blank place instead.
        const int blanco = primerBlanco(caja);
        if (blanco < 0 || caja->cursorPositionAt(evento->position().toPoint()) <= blanco)
            return false;
        caja->deselect();
        caja->setCursorPosition(blanco);
        soltando_ = caja;
        return true;
    }

    // The click that enters an amount box: selects, and keeps its drag and release from
    // placing the cursor.
    bool entraConClic(QMouseEvent *evento)
    {
        auto *caja = qobject_cast<QLineEdit *>(clicEntra_.data());
        clicEntra_ = nullptr;
        if (!caja || !caja->hasFocus())
            return false;
        entra(caja);
        if (evento->button() != Qt::LeftButton)
            return false;
        // The press would put the cursor where it fell.
        soltando_ = caja;
        return true;
    }

    // The focus event this filter is handing on to its box.
    QEvent *entregando_ = nullptr;
    // The focused amount box whose next press enters it, and the box whose press was taken
    // (its drag and release are taken too). Held as widgets: a box being destroyed is
    // compared with them after it has stopped being a box.
    QPointer<QWidget> clicEntra_;
    QPointer<QWidget> soltando_;
    // Per window, the control that had its focus when another window or a menu came in front.
    QHash<const QWidget *, EnSuSitio> enSuSitio_;
};

} // namespace

void seleccionaAlEntrar(QLineEdit *caja)
{
    caja->setProperty(kSeleccionaAlEntrar, true);
}

void instalaSeleccionAlEntrar(QApplication &aplicacion)
{
    static SeleccionAlEntrar *filtro = nullptr;
    if (filtro)
        return;
    filtro = new SeleccionAlEntrar(&aplicacion);
    aplicacion.installEventFilter(filtro);
}

} // namespace plataforma
