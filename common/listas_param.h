#pragma once
// Lookups in the code lists of table PARAM (NUMERO the list, ARGUMENTO the code, FUNCION a
// fixed-column record whose positions, counted from 1, depend on the list) and the values
// of the tax year read from them. Each lookup runs on the open connection; engine errors reach the
// caller.
#include <QString>

namespace comun {

// `longitud` characters of a fixed-column text from position `inicio` (1 = first);
// a slice past the end gives the characters that exist, a position below 1 nothing.
QString rebanada(const QString &texto, int inicio, int longitud);

// FUNCION of the entry of `lista` and `codigo`, as stored; false when there is no entry.
bool FuncionParam(const QString &lista, const QString &codigo, QString *funcion);

// Slice of FUNCION of the entry (list, code), from position `inicio` (1 = first
// character), `longitud` characters, as stored (not trimmed); "" when the entry does not
// exist. A slice past the end gives the characters that exist.
QString DescParam(const QString &lista, const QString &codigo, int longitud, int inicio);

// Name (tipo 1, FUNCION 1-30) or abbreviation (any other tipo, 32-42) of a document type of
// list 044, trimmed; the code is trimmed before the lookup; "" without an entry.
QString DescTipoDoc(const QString &codigo, int tipo);

// Number length of a document type (list 044, positions 46-47, to the nearest whole
// number); 8 when the type has no entry, 0 when the slice is blank.
int LongitudDocumento(const QString &codigo);

// UIT of the tax year `periodo`: the value of list 404 of the latest year not after it
// (ARGUMENTO 1-4, compared as text); "" when the list has none.
QString ValorUIT(const QString &periodo);

// Value (FUNCION 2-7) of a dated list (ARGUMENTO YYYYMMDD) as of the start of the tax year:
// the latest entry dated before the tax year; when every entry up to the end of the tax
// year lies within it, the latest of them; "0" when there is none.
QString ValorParamFecha(const QString &lista, const QString &periodo);

// Record of list 044 used for type 6 when the list has no entry "6" (130 characters).
QString RegistroTipo6PorDefecto();

// A number read from a list: the number at the start of the text (leading blanks skipped,
// digits with at most one point, reading stops at the first other character), given back
// without leading or trailing zeros, with a point only when it has decimals; "0" when
// nothing is readable (or the number is beyond what an amount can hold).
QString NumeroDeLista(const QString &texto);

} // namespace comun
