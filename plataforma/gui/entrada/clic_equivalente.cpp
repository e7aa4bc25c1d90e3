#include "plataforma/gui/entrada/clic_equivalente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QShortcutEvent>
#include <QWindow>

namespace plataforma {

namespace {

// The window that holds `w` (its parent, else the one it stands over), nullptr at the top.
QWindow *ventanaSuperior(const QWindow *w)
{
    return w->parent() ? w->parent() : w->transientParent();
}

const QWindow *raiz(const QWindow *w)
{
    while (QWindow *p = ventanaSuperior(w))
        w = p;
    return w;
}

// Whether a click on `w` gives it the focus, through the control it hands the focus to.
bool tomaFocoAlClic(const QWidget *w)
{
    const auto alClic = [](const QWidget *c) { return (c->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus; };
    const QWidget *destino = w;
    while (destino->focusProxy())
        destino = destino->focusProxy();
    return alClic(w) && alClic(destino);
}

// The focus goes where a click on `control` puts it: to the control, else to the first
// control around it in its window that takes the focus on a click; nowhere when the
// control around it already has the focus.
void enfocaComoClic(QWidget *control, Qt::FocusReason razon)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isEnabled() && tomaFocoAlClic(w)) {
            w->setFocus(razon);
            return;
        }
        if (w->isWindow())
            return;
        const QWidget *destino = w->focusProxy() ? w->focusProxy() : w;
        if (destino->hasFocus())
            return;
    }
}

// Notes whether a modal window came over `ventana` while it lives.
class VigiaModal : public QObject {
public:
    explicit VigiaModal(QWidget *ventana) : ventana_(ventana)
    {
        if (ventana)
            ventana->installEventFilter(this);
    }
    ~VigiaModal() override
    {
        if (ventana_)
            ventana_->removeEventFilter(this);
    }
    bool huboModal() const { return huboModal_; }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::WindowBlocked)
            huboModal_ = true;
        return false;
    }

private:
    QPointer<QWidget> ventana_;
    bool huboModal_ = false;
};

} // namespace

bool bloqueadaPorModal(const QWidget *control)
{
    const QWindow *propia = control->window()->windowHandle();
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!propia || !modal)
        return false;
    // The modal window itself, and the windows that stand over it, take input.
    for (const QWindow *w = propia; w; w = ventanaSuperior(w))
        if (w == modal)
            return false;
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    // Modal to its own windows: those under it are blocked.
    return modal->modality() == Qt::WindowModal && raiz(modal) == raiz(propia);
}

bool admiteMano(const QWidget *control)
{
    return control && control->isEnabled() && control->isVisible() && !bloqueadaPorModal(control);
}

bool actuaComoMano(QWidget *control, FocoPrevio foco, Qt::FocusReason razon, const std::function<void()> &acto)
{
    if (!admiteMano(control))
        return false;
    QPointer<QWidget> sigue(control);
    {
        VigiaModal vigia(control->window());
        if (foco == FocoPrevio::ComoClic)
            enfocaComoClic(control, razon);
        else if (foco == FocoPrevio::AlControl && !control->hasFocus() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus(razon);
        // A window that came up while the box was left (its message) takes the act away.
        if (vigia.huboModal())
            return false;
    }
    // Leaving the box may have switched the control off, hidden it or closed its window.
    if (!sigue || !admiteMano(sigue))
        return false;
    acto();
    return true;
}

bool pulsaComoClic(QAbstractButton *boton, Qt::FocusReason razon)
{
    QPointer<QAbstractButton> sigue(boton);
    return actuaComoMano(boton, FocoPrevio::ComoClic, razon, [&] { sigue->click(); });
}

bool FiltroTeclasAcceso::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::Shortcut)
        return QObject::eventFilter(objeto, evento);
    auto *boton = qobject_cast<QAbstractButton *>(objeto);
    const auto *atajo = static_cast<QShortcutEvent *>(evento);
    // Two controls with the same letter: the key only moves between them, as always.
    if (!boton || atajo->isAmbiguous() || atajo->key() != boton->shortcut())
        return QObject::eventFilter(objeto, evento);
    evento->accept();
    pulsaComoClic(boton, Qt::ShortcutFocusReason);
    return true;
}

void instalaTeclasAccesoComoClic(QApplication &aplicacion)
{
    aplicacion.installEventFilter(new FiltroTeclasAcceso(&aplicacion));
}

} // namespace plataforma
