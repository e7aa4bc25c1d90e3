#include "common/numero_texto.h"
#include "plataforma/formato.h"

namespace comun {

namespace {

// A plain amount as the tables store it: an optional minus, at most 11 digits, and at
// most 4 decimals after a point. Read as it stands, it is the number the pattern gives.
bool esImporteLlano(const QString &texto)
{
    int i = !texto.isEmpty() && texto[0] == u'-' ? 1 : 0;
    int enteros = 0, decimales = -1;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'.' && decimales < 0) {
            decimales = 0;
        } else if (c >= u'0' && c <= u'9') {
            if (decimales < 0)
                ++enteros;
            else
                ++decimales;
        } else {
            return false;
        }
    }
    return enteros >= 1 && enteros <= 11 && decimales != 0 && decimales <= 4;
}

} // namespace

bool numeroDeTexto(const QString &texto, plataforma::Decimal *valor)
{
    if (esImporteLlano(texto))
        return plataforma::Decimal::desdeTexto(texto, valor);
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
        QString t = QString::number(valor.toDouble(), 'g', 15);
        if (t.contains(u'e'))
            t = QString::number(valor.toDouble(), 'f', plataforma::Decimal::kDecimales + 1);
        return plataforma::Decimal::desdeTexto(t, resultado);
    }
    default:
        return numeroDeTexto(valor.toString(), resultado);
    }
}

} // namespace comun
