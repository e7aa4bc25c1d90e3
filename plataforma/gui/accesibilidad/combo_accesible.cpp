#include "plataforma/gui/accesibilidad/combo_accesible.h"

#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/accesibilidad/texto_accesible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace plataforma {

namespace {

// A label as a screen reader compares it: no access-key marks, no colon at its end, single
// blanks.
QString rotuloComparable(const QString &texto)
{
    QString r = sinMarcasDeAcceso(texto).simplified();
    if (r.endsWith(QLatin1Char(':')))
        r.chop(1);
    return r.trimmed();
}

// The name given to a combo box, as the label that names it.
class RotuloAccesible : public QAccessibleInterface {
public:
    explicit RotuloAccesible(QComboBox *combo) : combo_(combo) {}

    bool isValid() const override { return combo_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return combo_ ? combo_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return combo_ ? QAccessible::queryAccessibleInterface(combo_->parentWidget()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && combo_ ? combo_->accessibleName().trimmed() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !combo_ || !combo_->isVisible();
        return s;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation buscada) const override
    {
        if ((buscada & QAccessible::Labelled) && combo_)
            return {{QAccessible::queryAccessibleInterface(combo_), QAccessible::Labelled}};
        return {};
    }

private:
    QPointer<QComboBox> combo_;
};

class ComboAccesible : public QAccessibleWidget {
public:
    explicit ComboAccesible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    ~ComboAccesible() override
    {
        if (rotulo_)
            QAccessible::deleteAccessibleInterface(rotulo_);
    }

    // The name and the value: the item chosen, as shown. The description: the design name.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return elegido();
        return QAccessibleWidget::text(t);
    }

    // Labelled by the name it was given, unless a label around it already says so, and by
    // the labels and the frame around it.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation buscada) const override
    {
        auto r = QAccessibleWidget::relations(buscada);
        const QString nombre = rotuloComparable(combo()->accessibleName());
        if (!(buscada & QAccessible::Label) || nombre.isEmpty())
            return r;
        for (const auto &[otro, relacion] : r)
            if ((relacion & QAccessible::Label) && rotuloComparable(otro->text(QAccessible::Name)) == nombre)
                return r;
        r.prepend({rotulo(), QAccessible::Label});
        return r;
    }

    // The open list and, when one can type in it, the text box.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int i) const override
    {
        if (i == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (i == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == hijo)
                return i;
        return -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        if (!combo()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // The list opens or closes as a click on the combo box opens or closes it.
    void doAction(const QString &accion) override
    {
        if (accion == showMenuAction() || accion == pressAction()) {
            QPointer<QComboBox> c(combo());
            difiereActoAccesible(c, FocoPrevio::ComoClic, [c] {
                if (c->view()->isVisible())
                    c->hidePopup();
                else
                    c->showPopup();
            });
            return;
        }
        haceAccionGenerica(combo(), accion);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    // The chosen item as the combo shows it (an item may carry marks that stay out of view).
    QString elegido() const
    {
        if (combo()->lineEdit())
            return combo()->lineEdit()->text();
        const int actual = combo()->currentIndex();
        if (actual < 0)
            return QString();
        return textoMostrado(combo()->view(),
                             combo()->model()->index(actual, combo()->modelColumn(), combo()->rootModelIndex()));
    }

    QAccessibleInterface *rotulo() const
    {
        if (QAccessibleInterface *hecho = rotulo_ ? QAccessible::accessibleInterface(rotulo_) : nullptr)
            return hecho;
        auto *nuevo = new RotuloAccesible(combo());
        rotulo_ = QAccessible::registerAccessibleInterface(nuevo);
        return nuevo;
    }

    mutable QAccessible::Id rotulo_ = 0;
};

} // namespace

QAccessibleInterface *creaComboAccesible(QComboBox *combo) { return new ComboAccesible(combo); }

} // namespace plataforma
