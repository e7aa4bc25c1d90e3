#pragma once
// The check code of an order number: the first character comes from the sending's control
// value, the second checks the control value, the order number and the first character
// together. Both come from one check-digit function (modulus 11, weights 2 to 7 from the
// right, a result of 10 or 11 written as 0 and 1).
#include <QString>

namespace formulario::persistencia {

// The first 17 characters of the text, trimmed, followed by their check digit; "" for an
// empty text. Digits count by their value, any other character by its code modulo 10.
QString DigitoVerificador(const QString &texto);

// The check code of the control value and the order number: the ninth character of
// DigitoVerificador of the control value (for the usual 8-character value, its check digit;
// for a longer one, its own ninth character; none for a shorter one), followed by the last
// character of DigitoVerificador of the control value, the order number and that first
// character written one after the other.
QString CodigoVerificador(const QString &control, const QString &orden);

// True when the order number and the typed code are digits (0 to 9) and the code equals the
// check code character for character.
bool ValidaVerificador(const QString &control, const QString &orden, const QString &codigo);

} // namespace formulario::persistencia
