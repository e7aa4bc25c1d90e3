#pragma once
// Number and date conversions as the original runtime did them (Val, Format, CDate of
// dd/mm/yyyy), on exact decimals.
#include "plataforma/decimal.h"

#include <QDate>
#include <QString>

namespace plataforma {

// VB Val: skips blanks (also between digits), an optional sign, digits with at most
// one decimal point; reading stops at the first other character; nothing readable is 0.
Decimal Val(const QString &texto);

// VB Format of a number with a numeric pattern: "#" optional digit, "0" required digit,
// "," thousands grouping, "." decimal point, anything else literal ("(###,##0)").
// Rounds half away from zero to the pattern's decimals.
QString Format(Decimal valor, const QString &patron);
// VB Format of a text: a numeric text (after trimming, commas allowed) is formatted as a
// number; any other text comes back unchanged; an empty text gives "".
QString Format(const QString &texto, const QString &patron);

// IsNumeric of the runtime, for the amount texts the program handles: optional blanks,
// sign, digits with thousands commas and one decimal point.
bool EsNumero(const QString &texto);

// dd/mm/yyyy <-> QDate. An invalid text gives a null QDate.
QDate fechaDesdeTexto(const QString &ddmmaaaa);
QString textoDesdeFecha(const QDate &fecha);

} // namespace plataforma
