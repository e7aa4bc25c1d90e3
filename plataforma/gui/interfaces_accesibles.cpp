/*
 * Chooses the accessible interface that screen readers and other assistive tools get for each kind
 * of widget. Qt calls fabrica with the object's own class name and then with those of its base
 * classes until one call gives an interface, so a subclass is served by the branch of its nearest
 * base listed here. Marked buttons and labels are answered by the two classes below; the other
 * kinds go to creation functions declared elsewhere. The factory takes effect once
 * instalaInterfacesAccesibles has registered it.
 */
#include "plataforma/gui/interfaces_accesibles.h"

#include "plataforma/gui/boton_accesible.h"
#include "plataforma/gui/clic_equivalente.h"
#include "plataforma/gui/caja_texto_accesible.h"
#include "plataforma/gui/combo_accesible.h"
#include "plataforma/gui/pestanas_accesibles.h"
#include "plataforma/gui/texto_accesible.h"
#include "plataforma/gui/vista_accesible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextDocument>

namespace plataforma {

namespace {

// Speaks for check boxes and radio buttons. Nothing is cached: name, state and actions are read
// from the button at each query, so they follow it as it changes.
class BotonMarcableAccesible : public QAccessibleWidget {
public:
    BotonMarcableAccesible(QAbstractButton *boton, QAccessible::Role rol) : QAccessibleWidget(boton, rol) {}

    QString text(QAccessible::Text t) const override
    {
        // The access-key mark is not part of the spoken name: "&Cheque" is given as "Cheque". An
        // accessible name set on the button takes precedence and comes from the base class.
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
        // A disabled button offers neither action, and an enabled one lists toggling first.
        if (boton()->isEnabled())
            nombres << toggleAction() << pressAction();
        return nombres + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &accion) override
    {
        // Toggling and pressing are the same act here, so both take the one route of a click
        // instead of setting the checked state directly. Other actions, such as taking the focus,
        // stay with the base class.
        if (accion == toggleAction() || accion == pressAction()) {
            pulsaComoClic(boton(), Qt::OtherFocusReason);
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
        // Worked out at each query, since a label can be given a text or a picture later. It
        // counts as a graphic only when it has a picture and no text.
        return etiqueta()->text().isEmpty() && !etiqueta()->pixmap().isNull() ? QAccessible::Graphic
                                                                              : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // An explicit accessible name is returned as it stands, without the conversion applied to
        // the shown text.
        if (!etiqueta()->accessibleName().isEmpty())
            return etiqueta()->accessibleName();
        QString texto = etiqueta()->text();
        // Markup must not be read aloud: "<b>Total</b>" becomes "Total". Under AutoText the label
        // itself decides by the text's look, so the same Qt test is used here.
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
        // buscada is a set of flags, hence the bit test. The pair tells that the buddy is labelled
        // by this label; a buddy without an interface adds nothing.
        if ((buscada & QAccessible::Labelled) && etiqueta()->buddy())
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(etiqueta()->buddy()))
                r.append({i, QAccessible::Labelled});
        return r;
    }

private:
    QLabel *etiqueta() const { return static_cast<QLabel *>(widget()); }
};

// The static casts rely on the class name: Qt passes only names from the object's own class chain,
// so a match proves the type.
QAccessibleInterface *fabrica(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("QRadioButton"))
        return new BotonMarcableAccesible(static_cast<QRadioButton *>(objeto), QAccessible::RadioButton);
    if (clase == QLatin1String("QCheckBox"))
        return new BotonMarcableAccesible(static_cast<QCheckBox *>(objeto), QAccessible::CheckBox);
    if (clase == QLatin1String("QLabel"))
        return new EtiquetaAccesible(static_cast<QLabel *>(objeto));
    if (clase == QLatin1String("QComboBox"))
        return creaComboAccesible(static_cast<QComboBox *>(objeto));
    if (clase == QLatin1String("QTableView") || clase == QLatin1String("QListView")
        || clase == QLatin1String("QTreeView"))
        return creaVistaAccesible(static_cast<QAbstractItemView *>(objeto));
    if (clase == QLatin1String("QTabBar"))
        return creaPestanasAccesibles(static_cast<QTabBar *>(objeto));
    // The editor inside a spin or date box carries this internal Qt name and is left out, so it
    // does not get the text box interface.
    if (clase == QLatin1String("QLineEdit") && objeto->objectName() != QLatin1String("qt_spinbox_lineedit"))
        return CreaCajaTextoAccesible(static_cast<QLineEdit *>(objeto));
    return interfazBotonDeComando(clase, objeto);
}

} // namespace

void instalaInterfacesAccesibles()
{
    QAccessible::installFactory(fabrica);
    instalaAvisosDeVistas();
}

} // namespace plataforma
