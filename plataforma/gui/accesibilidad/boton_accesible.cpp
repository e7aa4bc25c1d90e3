/*
 * Presents a QAbstractButton to screen readers by reading its state afresh at each call and
 * turning both press and toggle into one queued click(). interfazBoton picks by class name which
 * buttons get this interface. Texts, states and actions that are not specific to buttons come from
 * QAccessibleWidget, and the button's own are added to them or put in their place.
 */
#include "plataforma/gui/accesibilidad/boton_accesible.h"

#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/accesibilidad/texto_accesible.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace plataforma {

namespace {

class BotonAccesible : public QAccessibleWidget {
public:
    explicit BotonAccesible(QAbstractButton *boton) : QAccessibleWidget(boton, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QAccessible::Role role() const override
    {
        // Being checkable is tested first, as autoExclusive alone makes no radio button. A
        // checkable push button is thus heard as a check box, or as a radio button when it is
        // auto-exclusive.
        if (boton()->isCheckable())
            return boton()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Name) {
            s = boton()->accessibleName();
            if (s.isEmpty())
                s = sinMarcasDeAcceso(boton()->text());
        } else if (t == QAccessible::Accelerator) {
            // A default push button answers Enter here even when it has a shortcut of its own;
            // keyBindingsForAction still gives that shortcut.
            auto *pulsador = qobject_cast<QPushButton *>(boton());
            s = pulsador && pulsador->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                                  : boton()->shortcut().toString(QKeySequence::NativeText);
        }
        // An empty result, as for a button with an icon and no caption, falls back to what the
        // base class can tell.
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = boton()->isCheckable();
        s.checked = boton()->isChecked();
        s.pressed = boton()->isDown();
        if (auto *pulsador = qobject_cast<QPushButton *>(boton()))
            s.defaultButton = pulsador->isDefault();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList nombres;
        if (boton()->isEnabled()) {
            if (boton()->isCheckable())
                nombres << toggleAction();
            // A plain button ends up with press, a check box with toggle and press, and a radio
            // button with toggle alone.
            if (role() != QAccessible::RadioButton)
                nombres << pressAction();
        }
        return nombres + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &accion) override
    {
        if (accion == pressAction() || accion == toggleAction()) {
            QPointer<QAbstractButton> b(boton());
            // One click() serves both action names: it toggles a checkable button by itself and
            // also emits clicked(), which setChecked() would not do.
            difiereActoAccesible(b, FocoPrevio::ComoClic, [b] { b->click(); });
            return;
        }
        haceAccionGenerica(boton(), accion);
    }

    QStringList keyBindingsForAction(const QString &accion) const override
    {
        if (accion == pressAction() && !boton()->shortcut().isEmpty())
            return {boton()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(accion);
    }

private:
    QAbstractButton *boton() const { return static_cast<QAbstractButton *>(widget()); }
};

} // namespace

QAccessibleInterface *interfazBoton(const QString &clase, QObject *objeto)
{
    // The casts below are unchecked, so objeto must really be of the class that clase names.
    if (clase == QLatin1String("QCheckBox"))
        return new BotonAccesible(static_cast<QCheckBox *>(objeto));
    if (clase == QLatin1String("QRadioButton"))
        return new BotonAccesible(static_cast<QRadioButton *>(objeto));
    if (clase == QLatin1String("QPushButton")) {
        auto *b = static_cast<QPushButton *>(objeto);
        // A button that opens a menu keeps the toolkit's own interface.
        return b->menu() ? nullptr : new BotonAccesible(b);
    }
    if (clase == QLatin1String("QToolButton")) {
        auto *b = static_cast<QToolButton *>(objeto);
        // Either condition is enough for nullptr, since || binds tighter than the conditional
        // operator.
        return b->menu() || b->popupMode() == QToolButton::MenuButtonPopup ? nullptr : new BotonAccesible(b);
    }
    return nullptr;
}

} // namespace plataforma
