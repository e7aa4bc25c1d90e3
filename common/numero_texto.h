#pragma once
// The one reader of amounts held as texts or as database values (detail rows, box rows,
// sums): a text that is a number (plataforma::EsNumero: thousands commas, a sign or
// parentheses), or a number the database gave.
#include "plataforma/decimal.h"

#include <QString>
#include <QVariant>

namespace comun {

// The number a numeric text stands for ("1,500" 1500, "(15)" -15); false when the text
// is not a number.
bool numeroDeTexto(const QString &texto, plataforma::Decimal *valor);

// A database value as a number: whole and real numbers as they are (a real with its 15
// significant digits), texts as numeroDeTexto. False for a text that is not a number;
// a Null is not a number either.
bool numeroDeValor(const QVariant &valor, plataforma::Decimal *resultado);

} // namespace comun
