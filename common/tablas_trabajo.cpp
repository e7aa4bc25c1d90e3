#include "common/tablas_trabajo.h"
#include "common/tablas.h"
#include "plataforma/basedatos.h"

namespace comun {

namespace {

const QLatin1String kCreaTabla("CREATE TABLE ");

// The catalogue keeps every definition as "CREATE TABLE name ..." or "CREATE [UNIQUE]
// INDEX name ON ...", the words in capitals and one blank apart. The same definition, made
// for the connection's own schema; "" for any other text.
QString definicionPropia(const QString &definicion)
{
    if (definicion.startsWith(kCreaTabla))
        return QStringLiteral("CREATE TEMP TABLE ") + definicion.mid(kCreaTabla.size());
    for (const QLatin1String indice : {QLatin1String("CREATE INDEX "), QLatin1String("CREATE UNIQUE INDEX ")})
        if (definicion.startsWith(indice))
            return indice + QStringLiteral("temp.") + definicion.mid(indice.size());
    return {};
}

} // namespace

void CreaTablaPropia(plataforma::BaseDatos &base, const QString &tabla)
{
    // The table first, then its indexes (those the keys make have no text of their own).
    const QList<QVariantList> definiciones = base.filas(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL "
                       "AND type IN ('table', 'index') ORDER BY type = 'index', rowid"),
        {tabla});
    if (definiciones.isEmpty() || !definiciones.first().value(0).toString().startsWith(kCreaTabla))
        throw plataforma::ErrorMotor(plataforma::kTablaNoEncontrada,
                                     QStringLiteral("El motor de base de datos no puede encontrar la tabla de entrada: ") +
                                         tabla);
    for (const QVariantList &d : definiciones) {
        const QString propia = definicionPropia(d.value(0).toString());
        if (propia.isEmpty())
            throw plataforma::ErrorMotor(plataforma::kSentenciaNoValida,
                                         QStringLiteral("La definición de la tabla %1 no es válida.").arg(tabla));
        base.ejecutar(propia);
    }
}

void CreaTablasTrabajoPropias(plataforma::BaseDatos &base)
{
    for (const FamiliaTabla &f : kFamilias)
        CreaTablaPropia(base, QLatin1String(f.trabajo));
}

} // namespace comun
