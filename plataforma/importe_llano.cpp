/*
 * Reads an amount in one left-to-right pass with integer arithmetic, so no binary rounding enters;
 * one template serves both UTF-16 and byte texts.
 */
#include "plataforma/importe_llano.h"

#include <cstdint>

namespace plataforma {

namespace {

constexpr int kMaxEnteros = 11;

template <typename Caracter>
bool lee(const Caracter *c, qsizetype n, Decimal *valor)
{
    const auto cifra = [](Caracter x) { return x >= Caracter('0') && x <= Caracter('9'); };
    const bool negativo = n > 0 && c[0] == Caracter('-');
    qsizetype i = negativo ? 1 : 0;
    const qsizetype inicio = i;
    std::int64_t entero = 0;
    for (; i < n && cifra(c[i]) && i - inicio < kMaxEnteros; ++i)
        entero = entero * 10 + (c[i] - Caracter('0'));
    if (i == inicio)
        return false;
    std::int64_t fraccion = 0;
    int decimales = 0;
    if (i < n && c[i] == Caracter('.')) {
        for (++i; i < n && cifra(c[i]) && decimales < Decimal::kDecimales; ++i, ++decimales)
            fraccion = fraccion * 10 + (c[i] - Caracter('0'));
        if (decimales == 0)
            return false;
    }
    // Anything left over refuses the text: a twelfth whole digit, a decimal beyond kDecimales, a
    // blank, a second point.
    if (i != n)
        return false;
    // Pads to the full scale: with four decimals, "12.5" leaves fraccion 5 and decimales 1, and
    // three more zeros make it 5000, the same as "12.5000".
    for (; decimales < Decimal::kDecimales; ++decimales)
        fraccion *= 10;
    const std::int64_t unidades = entero * Decimal::kEscala + fraccion;
    *valor = Decimal::desdeUnidades(negativo ? -unidades : unidades);
    return true;
}

} // namespace

bool leeImporteLlano(QStringView texto, Decimal *valor) { return lee(texto.utf16(), texto.size(), valor); }

bool leeImporteLlano(QByteArrayView texto, Decimal *valor) { return lee(texto.data(), texto.size(), valor); }

} // namespace plataforma
