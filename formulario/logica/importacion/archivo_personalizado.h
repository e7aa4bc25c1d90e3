#pragma once
// The personalised file: a zip named after the taxpayer's RUC, holding eleven text files
// (members 01 to 11) of lines with a fixed number of "|" bars each. This header holds the
// naming rule, the table of the members and the line form; validation and loading of the
// lines live beside it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

namespace formulario::importacion {

inline constexpr int kMiembros = 11;

// One member file: its number, the bars of each line, the validation group of its lines
// and the box whose total it feeds.
struct Miembro {
    int numero;
    int barras;
    int grupo;
    const char *casilla;
};

inline constexpr std::array<Miembro, kMiembros> kMiembrosArchivo{{
    {1, 7, 1, "133"},  {2, 5, 2, "106"},  {3, 9, 3, "107"}, {4, 5, 2, "108"},
    {5, 5, 2, "111"},  {6, 5, 2, "522"},  {7, 6, 1, "529"}, {8, 9, 4, "127"},
    {9, 5, 2, "129"},  {10, 5, 2, "130"}, {11, 5, 2, "131"},
}};

// Fields of the longest line of a member (one per bar).
inline constexpr int kMaxCampos = std::ranges::max(kMiembrosArchivo, {}, &Miembro::barras).barras;

// Expected base name of the taxpayer's zip (without ".zip"): the check character, "794"
// and the digit complement (9 minus each digit; a character that is not a digit counts
// 0) of the 11-character RUC. Empty when the RUC is not 11 characters long.
QString KeyNombreArchivo(const QString &ruc);

// The zip's path: the folder, a separator unless it already ends with one, the name.
QString rutaArchivo(const QString &carpeta, const QString &archivo);

// Base name of the members: the zip's file name less its last four characters.
QString baseMiembros(const QString &nombreZip);

// Name of member n (1 to 11): base & ".0" & n with two digits.
QString nombreMiembro(const QString &base, int n);

// The lines of a member file (Windows-1252, CR LF or LF), up to the first line that is
// empty or holds only blanks: that line and everything after it do not count.
QStringList lineasDeMiembro(const QByteArray &contenido);

// A member is well formed when each of its lines (as lineasDeMiembro gives them) ends,
// blanks aside, with "|" and holds exactly `barras` bars.
bool CuentaPye(const QStringList &lineas, int barras);

// The fields of a well-formed line: the texts before each bar, without surrounding
// blanks and in upper case.
QStringList separaCampos(const QString &linea);
// The same into `campos`, whose texts are reused for the new fields (for a loop over lines).
void separaCampos(const QString &linea, QStringList &campos);

// A text in upper case (as it is when nothing in it has a case to change).
QString mayusculas(QString texto);

} // namespace formulario::importacion
