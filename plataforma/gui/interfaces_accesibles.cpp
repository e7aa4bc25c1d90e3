#include "plataforma/gui/interfaces_accesibles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace plataforma {

namespace {

// The text without its access-key marks: "&&" is an ampersand, any other "&" goes.
QString sinMarcasDeAcceso(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('&')) {
            if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('&'))
                r += texto.at(++i);
            continue;
        }
        r += texto.at(i);
    }
    return r;
}

class BotonMarcableAccesible : public QAccessibleWidget {
public:
    BotonMarcableAccesible(QAbstractButton *boton, QAccessible::Role rol) : QAccessibleWidget(boton, rol) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && boton()->accessibleName().isEmpty())
            return QString(boton()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = boton()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList nombres;
        if (boton()->isEnabled())
            nombres << toggleAction() << pressAction();
        return nombres + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &accion) override
    {
        if (accion == toggleAction() || accion == pressAction()) {
            if (boton()->isEnabled())
                boton()->click();
            return;
        }
        QAccessibleWidget::doAction(accion);
    }

private:
    QAbstractButton *boton() const { return static_cast<QAbstractButton *>(widget()); }
};

class EtiquetaAccesible : public QAccessibleWidget {
public:
    explicit EtiquetaAccesible(QLabel *etiqueta) : QAccessibleWidget(etiqueta, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return etiqueta()->text().isEmpty() && !etiqueta()->pixmap().isNull() ? QAccessible::Graphic
                                                                              : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!etiqueta()->accessibleName().isEmpty())
            return etiqueta()->accessibleName();
        QString texto = etiqueta()->text();
        if (etiqueta()->textFormat() == Qt::RichText
            || (etiqueta()->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
            QTextDocument documento;
            documento.setHtml(texto);
            texto = documento.toPlainText();
        }
        return sinMarcasDeAcceso(texto);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation buscada) const override
    {
        auto r = QAccessibleWidget::relations(buscada);
        if ((buscada & QAccessible::Labelled) && etiqueta()->buddy())
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(etiqueta()->buddy()))
                r.append({i, QAccessible::Labelled});
        return r;
    }

private:
    QLabel *etiqueta() const { return static_cast<QLabel *>(widget()); }
};

class ComboAccesible : public QAccessibleWidget {
public:
    explicit ComboAccesible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return elegido();
        // The name: the one given, else its label's text or its frame's title.
        return QAccessibleWidget::text(t);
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
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &accion) override
    {
        if (accion == showMenuAction() || accion == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(accion);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    // The chosen item as the combo shows it (an item may carry marks that stay out of view).
    QString elegido() const
    {
        if (combo()->lineEdit())
            return combo()->lineEdit()->text();
        const QString texto = combo()->currentText();
        if (auto *delegado = qobject_cast<QStyledItemDelegate *>(combo()->itemDelegate()))
            return delegado->displayText(texto, combo()->locale()).trimmed();
        return texto.trimmed();
    }
};

QAccessibleInterface *fabrica(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("QRadioButton"))
        return new BotonMarcableAccesible(static_cast<QRadioButton *>(objeto), QAccessible::RadioButton);
    if (clase == QLatin1String("QCheckBox"))
        return new BotonMarcableAccesible(static_cast<QCheckBox *>(objeto), QAccessible::CheckBox);
    if (clase == QLatin1String("QLabel"))
        return new EtiquetaAccesible(static_cast<QLabel *>(objeto));
    if (clase == QLatin1String("QComboBox"))
        return new ComboAccesible(static_cast<QComboBox *>(objeto));
    return nullptr;
}

} // namespace

void instalaInterfacesAccesibles() { QAccessible::installFactory(fabrica); }

} // namespace plataforma
