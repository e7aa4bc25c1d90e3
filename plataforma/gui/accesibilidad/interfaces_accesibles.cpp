/*
 * Picks the interface that describes each control to assistive technology, and describes labels
 * itself. The toolkit calls the installed factory with a class name and an object, starting at the
 * most derived class and going up to its bases until it gets an interface; a null answer thus
 * passes the question on.
 */
#include "plataforma/gui/accesibilidad/interfaces_accesibles.h"

#include "plataforma/gui/accesibilidad/boton_accesible.h"
#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/accesibilidad/caja_texto_accesible.h"
#include "plataforma/gui/accesibilidad/combo_accesible.h"
#include "plataforma/gui/accesibilidad/interfaz_resguardada.h"
#include "plataforma/gui/accesibilidad/pestanas_accesibles.h"
#include "plataforma/gui/accesibilidad/texto_accesible.h"
#include "plataforma/gui/accesibilidad/vista_accesible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTextDocument>

namespace plataforma {

namespace {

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
        // A name given to the label wins over its text and is returned as it is.
        if (!etiqueta()->accessibleName().isEmpty())
            return etiqueta()->accessibleName();
        QString texto = etiqueta()->text();
        // Markup is taken out before the text is read: under AutoText "<b>Total</b>" counts as
        // rich and is heard as "Total", while "a < b" stays as written.
        if (etiqueta()->textFormat() == Qt::RichText
            || (etiqueta()->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
            QTextDocument documento;
            documento.setHtml(texto);
            texto = documento.toPlainText();
        }
        return sinMarcasDeAcceso(texto);
    }

    void doAction(const QString &accion) override { haceAccionGenerica(etiqueta(), accion); }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation buscada) const override
    {
        auto r = QAccessibleWidget::relations(buscada);
        // The base class reports the labels of a widget but not the control a label is buddy to,
        // so that one is added here.
        if ((buscada & QAccessible::Labelled) && etiqueta()->buddy())
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(etiqueta()->buddy()))
                r.append({i, QAccessible::Labelled});
        return r;
    }

private:
    QLabel *etiqueta() const { return static_cast<QLabel *>(widget()); }
};

QAccessibleInterface *fabrica(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("QLabel"))
        return new EtiquetaAccesible(static_cast<QLabel *>(objeto));
    if (clase == QLatin1String("QComboBox"))
        return creaComboAccesible(static_cast<QComboBox *>(objeto));
    if (clase == QLatin1String("QTableView") || clase == QLatin1String("QListView")
        || clase == QLatin1String("QTreeView"))
        return creaVistaAccesible(static_cast<QAbstractItemView *>(objeto));
    if (clase == QLatin1String("QTabBar"))
        return creaPestanasAccesibles(static_cast<QTabBar *>(objeto));
    // The edit box inside a spin box, known by its object name, falls through to the steps below.
    if (clase == QLatin1String("QLineEdit") && objeto->objectName() != QLatin1String("qt_spinbox_lineedit"))
        return CreaCajaTextoAccesible(static_cast<QLineEdit *>(objeto));
    // Buttons must be tried before the guarded interface, which also accepts the button classes
    // and would take them first.
    if (QAccessibleInterface *boton = interfazBoton(clase, objeto))
        return boton;
    return interfazResguardada(clase, objeto);
}

} // namespace

void instalaInterfacesAccesibles()
{
    // The factory installed last is asked first, so this one answers before those already
    // installed.
    QAccessible::installFactory(fabrica);
    instalaAvisosDeVistas();
}

} // namespace plataforma
