#include "plataforma/gui/entrada/rueda_con_foco.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QTabBar>

namespace plataforma {

namespace {

// A control whose value the wheel changes (a scroll bar only scrolls).
QWidget *cambiaConRueda(QObject *objeto)
{
    if (qobject_cast<QComboBox *>(objeto) || qobject_cast<QAbstractSpinBox *>(objeto) || qobject_cast<QTabBar *>(objeto)
        || (qobject_cast<QAbstractSlider *>(objeto) && !qobject_cast<QScrollBar *>(objeto)))
        return static_cast<QWidget *>(objeto);
    return nullptr;
}

class RuedaConFoco : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        QWidget *control = nullptr;
        switch (evento->type()) {
        case QEvent::Polish:
            // The wheel gives no focus: a click, Tab or an access key does.
            control = cambiaConRueda(objeto);
            if (control && control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
            return false;
        case QEvent::Wheel:
            control = cambiaConRueda(objeto);
            if (!control || control->hasFocus())
                return false;
            // Not taken here: the toolkit hands it on to the control's parent.
            evento->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void instalaRuedaConFoco(QApplication &aplicacion)
{
    aplicacion.installEventFilter(new RuedaConFoco(&aplicacion));
}

} // namespace plataforma
