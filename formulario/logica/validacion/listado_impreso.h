#pragma once
// The printed list of inconsistencies: every text and the frame with its page and its
// position in twips from the page's top left corner, decided before anything is painted.
// The header goes on the first page only; the lines are numbered over the whole list, a
// line longer than 90 characters is cut once into two rows under one number, and a page
// holds 40 rows.
#include <QList>
#include <QString>
#include <QStringList>

namespace formulario::validacion {

struct TextoImpreso {
    int pagina = 0;   // from 0
    int x = 0;
    int y = 0;
    QString texto;
    bool negrita = false;
    int tamano = 8;
    bool operator==(const TextoImpreso &) const = default;
};

struct CuadroImpreso {
    int pagina = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const CuadroImpreso &) const = default;
};

struct ListadoImpreso {
    QList<TextoImpreso> textos;   // in printing order
    CuadroImpreso cuadro;         // around the list on the last page
    int paginas = 1;
};

// `fecha` and `hora` as they are to be shown.
ListadoImpreso DisponeListado(const QStringList &lineas, const QString &fecha, const QString &hora);

inline constexpr int kTwipsPorPulgada = 1440;

} // namespace formulario::validacion

class QPagedPaintDevice;

namespace formulario::validacion {

// Paints the list on `dispositivo` (a printer or a PDF file), texts with their top-left
// corner at their place. "" when every page was printed, else the message for the user.
QString ImprimeListado(QPagedPaintDevice &dispositivo, const ListadoImpreso &listado);

} // namespace formulario::validacion
