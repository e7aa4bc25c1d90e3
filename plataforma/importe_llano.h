#pragma once
// The one reader of plain amounts: an optional "-", 1 to 11 digits and maybe a point with 1
// to 4 decimals, as the tables store amounts and the personalised file and the boxes hold
// them. Such a text is read exactly as it stands, which is the value every reader of
// amounts gives it (Val, EsNumero and Format, the sums of stored amounts); so each of them
// tries this reader first and takes its own general way only for any other text.
#include "plataforma/decimal.h"

#include <QByteArrayView>
#include <QStringView>

namespace plataforma {

// The amount of a plain amount text in *valor; false (and *valor left alone) for any other
// text.
bool leeImporteLlano(QStringView texto, Decimal *valor);
// The same for the bytes of a text (UTF-8 or Windows-1252: an amount is ASCII either way).
bool leeImporteLlano(QByteArrayView texto, Decimal *valor);

} // namespace plataforma
