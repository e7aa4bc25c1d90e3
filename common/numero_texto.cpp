#include "common/numero_texto.h"
#include "plataforma/formato.h"

namespace comun {

bool numeroDeTexto(const QString &texto, plataforma::Decimal *valor)
{
    if (!plataforma::EsNumero(texto))
        return false;
    // Four decimals are all an amount keeps; the pattern writes them without grouping.
    return plataforma::Decimal::desdeTexto(plataforma::Format(texto, QStringLiteral("0.0000")), valor);
}

bool numeroDeValor(const QVariant &valor, plataforma::Decimal *resultado)
{
    if (!valor.isValid() || valor.isNull())
        return false;
    switch (valor.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        *resultado = plataforma::Decimal(valor.toLongLong());
        return true;
    case QMetaType::Double:
        return plataforma::Decimal::desdeTexto(QString::number(valor.toDouble(), 'g', 15), resultado);
    default:
        return numeroDeTexto(valor.toString(), resultado);
    }
}

} // namespace comun
