#include "tests/apoyo/nombres_accesibles.h"

#include "plataforma/gui/accesibilidad/interfaz_vacia.h"
#include "plataforma/gui/accesibilidad/texto_accesible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QWidget>
#include <climits>

namespace prueba {

namespace {

// A label as a screen reader says it: without access-key marks, a colon at its end or
// doubled blanks, whatever its capitals.
QString dicho(QString texto)
{
    texto = plataforma::sinMarcasDeAcceso(texto).simplified();
    if (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed().toLower();
}

} // namespace

QStringList faltasDeNombre(QWidget *ventana)
{
    QStringList faltas;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i)
            continue;
        const QString diseno = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        // The list of a combo box is heard with the combo box, the headings of a grid with
        // the grid.
        const bool deCombo = w->parentWidget() && qobject_cast<QComboBox *>(w->parentWidget()->parentWidget());
        if (qobject_cast<QAbstractItemView *>(w) && !deCombo && !qobject_cast<QHeaderView *>(w)) {
            if (i->text(QAccessible::Name).trimmed().isEmpty())
                faltas << diseno + QStringLiteral(": no name");
            if (w->objectName().isEmpty() || i->text(QAccessible::Description) != w->objectName())
                faltas << diseno + QStringLiteral(": description \"%1\"").arg(i->text(QAccessible::Description));
        }
        QStringList oidos;
        for (const auto &[rotulo, relacion] : i->relations(QAccessible::Label)) {
            const QString d = dicho(rotulo->text(QAccessible::Name));
            if (!d.isEmpty() && oidos.contains(d))
                faltas << diseno + QStringLiteral(": labelled twice \"%1\"").arg(rotulo->text(QAccessible::Name));
            oidos << d;
        }
    }
    return faltas;
}

QList<QAccessibleInterface *> registradasPara(const QObject *objeto)
{
    // The register numbers its interfaces upwards from just past INT_MAX, each time the
    // lowest number free from the last one given: a fresh number is past every one in use.
    const QAccessible::Id tope = QAccessible::registerAccessibleInterface(new plataforma::InterfazVacia);
    QAccessible::deleteAccessibleInterface(tope);
    QList<QAccessibleInterface *> r;
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < tope; ++id)
        if (QAccessibleInterface *i = QAccessible::accessibleInterface(id); i && i->object() == objeto)
            r << i;
    return r;
}

} // namespace prueba
