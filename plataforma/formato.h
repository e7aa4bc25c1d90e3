#pragma once
// Conversions between texts and exact decimals or dates: reading a number from the start
// of a text (Val), laying a number out by a pattern (Format), telling whether a text is a
// number (EsNumero), and dates written dd/mm/yyyy.
#include "plataforma/decimal.h"

#include <QDate>
#include <QString>

namespace plataforma {

// The number at the start of a text: skips blanks, tabs and line feeds (also between
// digits), an optional sign, digits with at most one decimal point; reading stops at the
// first other character ("1,234" reads 1; an exponent "1E3" reads 1, and "&H" prefixes
// are not read); nothing readable is 0. Decimals beyond the fourth round half away from
// zero. Throws std::overflow_error when the digits do not fit an amount.
Decimal Val(const QString &texto);

// A number laid out by a numeric pattern: "#" optional digit, "0" required digit,
// "," thousands grouping, "." decimal point, anything else literal ("(###,##0)").
// Rounds half away from zero to the pattern's decimals.
// - Integer digits fill the placeholders from the right; the leftmost placeholder takes
//   all that remain; from the leftmost "0" on, missing digits show as "0". A pattern of
//   "#" only shows nothing for the whole part of 0 ("###,###,###,###" of 0 is "").
// - A "," after a digit placeholder groups the whole digits by three, wherever it stands.
// - After the point, digits show up to the last "0"; a "#" before a "0" shows its digit
//   too, so ".#0" always gives two decimals (12.5 with "#########0.#0" is "12.50", 0.5
//   with "###########.#0" is ".50"); "#" after the last "0" drops trailing zeros.
// - Up to three ";" sections (positive;negative;zero); the negative section shows no
//   sign. With one section a negative amount gets "-" in front of everything, literals
//   included ("(###)" of -5 is "-(5)"); an amount that rounds to 0 shows no sign.
// - "\x" and "..." are literal text.
QString Format(Decimal valor, const QString &patron);
// A text laid out by a numeric pattern: a numeric text (as EsNumero) is formatted as a
// number; any other text comes back unchanged; an empty text gives "".
QString Format(const QString &texto, const QString &patron);

// Whether a text is a number, for the amount texts the programs handle: optional blanks,
// a leading or trailing sign or enclosing parentheses (negative), digits with thousands
// commas and one decimal point ("1,500", "(15)", "-0.5", ".5"). Exponents, currency
// signs and "&H" are not numbers here, nor a number too big for an amount.
bool EsNumero(const QString &texto);

// dd/mm/yyyy <-> QDate (day and month may have one digit; blanks around are ignored).
// An invalid text or date gives a null QDate; a null QDate gives "".
QDate fechaDesdeTexto(const QString &ddmmaaaa);
QString textoDesdeFecha(const QDate &fecha);

} // namespace plataforma
