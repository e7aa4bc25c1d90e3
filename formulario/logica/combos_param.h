#pragma once
// Items of the combo boxes filled from the code lists of PARAM and from the taxpayers
// of CONT. The items are fixed-column texts: callers read the code, the description and
// further fields back by character position, so the layouts here are an interface.
//
// Every value reaches the database as a bound parameter; the code pattern is a pattern
// of the list's codes only ("*" any run of characters, "?" one character), and the
// entries flagged "1" at a position of FUNCION are asked for with a flag position of
// their own (0: no flag filter), never with an SQL fragment.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace formulario {

// Item of 75 blanks that the fills add on request.
QString itemEnBlanco();

// LlenaComboParam: the empty item, then the list's entries whose code matches the
// pattern, ordered by the description slice (FUNCION from `inicio`, `largo` characters),
// with the entry of code "99" last. Short-code layout: code in 2 positions, 5 blanks,
// the slice (nothing when its first 15 characters are blank).
QStringList ItemsComboParam(const QString &lista, const QString &patron, int largo, int inicio,
                            int posicionMarca = 0);

// Optionally the 75-blank item, then the matching entries ordered by code or by the
// slice. Long-code layout: code in 12 positions, 5 blanks, the slice.
QStringList ItemsComboParamPorCodigo(const QString &lista, const QString &patron, int largo, int inicio,
                                     bool itemBlanco, int posicionMarca = 0);
QStringList ItemsComboParamPorDescripcion(const QString &lista, const QString &patron, int largo, int inicio,
                                          bool itemBlanco, int posicionMarca = 0);

// CargaComboSinPeru: the list's entries ordered by the slice, without the entry whose code is
// `excluido`; short-code layout (a longer code stays whole).
QStringList ItemsComboSinCodigo(const QString &lista, const QString &patron, int largo, int inicio,
                                const QString &excluido);

// LlenaComboTipoDoc: optionally the 75-blank item, then the document types of list 044
// offered at the flag position, in display order (FUNCION 56-57). Layout: "06", "  -  ",
// name in 60 positions (68-69 length, 71 kind of number, 73 length rule).
QStringList ItemsComboTipoDoc(int posicionMarca, bool itemBlanco);

// The taxpayer query for a form number, with its bound values in order.
struct SentenciaSQL {
    QString sql;
    QVariantList parametros;
};
SentenciaSQL SQLContribuyentes(const QString &formulario);

// One taxpayer item from a document number and the three name parts (NULL as "").
QString ItemContribuyente(const QString &numero, const QString &apellidoPaterno, const QString &apellidoMaterno,
                          const QString &nombre);
// LlenaComboContribuyentes: one item per row of the taxpayer query for "0794".
QStringList ItemsContribuyentes();

// A pattern of codes with the database's wildcards ("*" any run, "?" one character,
// "#" one digit, "[...]" / "[!...]" a character class) as an upper-case GLOB pattern,
// compared with upper(ARGUMENTO) so that letters match without regard to case.
QString patronGlob(const QString &patron);

} // namespace formulario
