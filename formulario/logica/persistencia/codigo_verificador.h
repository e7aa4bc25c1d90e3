#pragma once
// The two-character check code of an order number: the first character checks the
// sending's control value, the second the control value, the order number and the first
// character together. Both come from one check-digit function (modulus 11, weights 2 to 7
// from the right, a result of 10 or 11 written as 0 and 1).
#include <QString>

namespace formulario::persistencia {

// The first 17 characters of the text, trimmed, followed by their check digit; "" for an
// empty text. Digits count by their value, any other character by its code modulo 10.
QString DigitoVerificador(const QString &texto);

// The check code of the control value and the order number. The first character is the
// check digit of the control value whatever its length (for the usual 8-character value
// that is the ninth character of DigitoVerificador); an empty control value counts as the
// text "" whose check digit is "0", so the code always has two characters.
QString CodigoVerificador(const QString &control, const QString &orden);

// True when the typed code equals the check code character for character. For a control
// value longer than 8 characters the code built from its ninth character in place of its
// check digit is accepted as well, so that neither way of reading such a value refuses a
// code computed the other way.
bool ValidaVerificador(const QString &control, const QString &orden, const QString &codigo);

} // namespace formulario::persistencia
