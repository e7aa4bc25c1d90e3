#pragma once
// Test fixture: the text that a PDF written by Qt shows on each of its pages, read without any
// tool beyond Qt itself. Each text drawn is one line; a text whose glyphs do not all lie
// within the page's media box is left out, as it is not seen on the sheet.
#include <QList>
#include <QString>
#include <QStringList>

namespace prueba {

// Per page, in page order, the lines of text shown on it (blanks simplified); an empty list
// when the file cannot be read.
QList<QStringList> textosPdf(const QString &ruta);

// From now on the printer the user chooses in the print dialog is a PDF file at `ruta`.
void imprimeEnPdf(const QString &ruta);

} // namespace prueba
