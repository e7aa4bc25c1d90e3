/*
 * Turns captions and view items into plain strings for speech, keeping no state between calls.
 */
#include "plataforma/gui/accesibilidad/texto_accesible.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace plataforma {

QString sinMarcasDeAcceso(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('&')) {
            // Taking the second mark here keeps it from starting another pair: "&&&A" gives "&A".
            // The bound check lets a lone "&" at the end simply drop.
            if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('&'))
                r += texto.at(++i);
            continue;
        }
        r += texto.at(i);
    }
    return r;
}

QString textoMostrado(const QAbstractItemView *vista, const QModelIndex &indice)
{
    const QString accesible = indice.data(Qt::AccessibleTextRole).toString();
    if (!accesible.isEmpty())
        return accesible;
    const QVariant valor = indice.data(Qt::DisplayRole);
    // The delegate formats numbers and dates in the view's locale; with any other kind of delegate
    // the value's plain string is used.
    if (auto *delegado = qobject_cast<QStyledItemDelegate *>(vista->itemDelegateForIndex(indice)))
        return delegado->displayText(valor, vista->locale()).trimmed();
    return valor.toString().trimmed();
}

} // namespace plataforma
