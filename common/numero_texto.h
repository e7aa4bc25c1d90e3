#pragma once
// The one reader of amounts held as texts or as database values (detail rows, box rows,
// sums): a text that is a number (plataforma::EsNumero: thousands commas, a sign or
// parentheses), or a number the database gave.
#include "plataforma/decimal.h"

#include <QString>
#include <QVariant>

namespace comun {

// The number a numeric text stands for ("1,500" 1500, "(15)" -15); false when the text
// is not a number, or stands for one beyond the largest amount (922,337,203,685,477.5807
// either way).
bool numeroDeTexto(const QString &texto, plataforma::Decimal *valor);

// A database value as a number: whole and real numbers as they are (a real with its 15
// significant digits), texts as numeroDeTexto. False for a text that is not a number (or
// beyond the largest amount), for an infinite or undefined real and for a Null. A whole
// number or a finite real beyond the largest amount is a number that no amount holds: it
// throws std::overflow_error, which the programs report as error 6 ("Desbordamiento").
// The amount columns keep texts, so such a value comes from a column of numbers, or from
// a file whose tables were made elsewhere: every caller reports it as its operation
// reports an error (Quelvar's failed verification, the report's stop at a listing's
// total, the window's error box).
bool numeroDeValor(const QVariant &valor, plataforma::Decimal *resultado);

} // namespace comun
