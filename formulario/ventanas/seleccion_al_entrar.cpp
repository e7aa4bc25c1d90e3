#include "formulario/ventanas/seleccion_al_entrar.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ventanas {

namespace {

// Watches one box. The toolkit gives the focus to a clicked box before it hands it the press
// itself, so the focus that came with a press is known when the press arrives.
class SeleccionAlEntrar : public QObject {
public:
    explicit SeleccionAlEntrar(QLineEdit *caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::FocusIn:
            entraConClic_ = static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason;
            return false;
        case QEvent::FocusOut:
            sueltaPendiente_ = false;
            Q_FALLTHROUGH();
        case QEvent::KeyPress:
            entraConClic_ = false;
            return false;
        case QEvent::MouseButtonPress: {
            const bool entra = entraConClic_;
            entraConClic_ = false;
            if (!entra || !caja_->hasFocus())
                return false;
            caja_->selectAll();
            if (static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
                return false;
            // The press would put the cursor where it fell; a drag would select from there.
            sueltaPendiente_ = true;
            return true;
        }
        case QEvent::MouseMove:
            return sueltaPendiente_;
        case QEvent::MouseButtonRelease:
            if (!sueltaPendiente_ || static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
                return false;
            sueltaPendiente_ = false;
            return true;
        default:
            return false;
        }
    }

private:
    QLineEdit *caja_;
    bool entraConClic_ = false;
    bool sueltaPendiente_ = false;
};

} // namespace

void SeleccionaAlEntrar(QLineEdit *caja)
{
    new SeleccionAlEntrar(caja);
}

} // namespace ventanas
