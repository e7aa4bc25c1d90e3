#include "common/numero_texto.h"
#include "plataforma/formato.h"
#include "plataforma/importe_llano.h"

#include <cmath>
#include <stdexcept>

namespace comun {

bool numeroDeTexto(const QString &texto, plataforma::Decimal *valor)
{
    if (plataforma::leeImporteLlano(texto, valor))
        return true;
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
    case QMetaType::Double: {
        // Its 15 significant digits, written out without an exponent.
        const double d = valor.toDouble();
        if (!std::isfinite(d))
            return false;
        QString t = QString::number(d, 'g', 15);
        if (t.contains(u'e'))
            t = QString::number(d, 'f', plataforma::Decimal::kDecimales + 1);
        if (!plataforma::Decimal::desdeTexto(t, resultado))
            throw std::overflow_error("importe fuera de rango");   // digits it has; too many
        return true;
    }
    default:
        return numeroDeTexto(valor.toString(), resultado);
    }
}

} // namespace comun
