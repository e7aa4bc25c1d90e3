#pragma once
// Drawing a line-report file: the pages of a page range for the preview, each painted on
// demand from the records of the file, and the print pass that sends the same records to a
// paged device (a printer or a PDF file) sheet by sheet. Twips are mapped to the device's
// units; texts are drawn with their top-left corner at their position, in a monospaced
// font with Courier New's metrics.
#include "common/archivo_reporte.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace impresion {

inline const QString kFuenteReporte = QStringLiteral("Liberation Mono");
inline constexpr unsigned kFondoVista = 0x00FFFFC0;   // light cyan, 00BBGGRR

// A page range in the user's numbering (from 1, both ends included).
struct RangoPaginas {
    bool activo = false;
    int desde = 1;
    int hasta = 1;
    // Whether the page of index `pagina` (from 0) lies in the range; always when not active.
    bool contiene(int pagina) const { return !activo || (pagina + 1 >= desde && pagina + 1 <= hasta); }
};

// The page indexes the preview shows for a range: those of the records in the range, in
// the order of the file, each once. Empty when the range holds no record.
QList<int> paginasVista(const comun::LecturaReporte &lectura, const RangoPaginas &rango);

// Background of the preview pages: the last Color tag of the file, else the default.
unsigned colorFondo(const comun::LecturaReporte &lectura);

// Paints the records of page `pagina` on `pintor`, `escala` device units per twip.
void pintaPagina(QPainter &pintor, const comun::LecturaReporte &lectura, int pagina, double escala);

// The sheets of the print pass: each page break starts a new sheet (with a range in force,
// only when the page of the last record read lies in the range); records outside the
// range are left out; an Orientacion tag "H" turns the sheet that has received nothing yet,
// and those after it, to landscape. Sheets that receive nothing at the end are dropped.
struct HojaImpresa {
    bool horizontal = false;
    QList<int> lineas;   // indexes into lectura.lineas
};
QList<HojaImpresa> hojasImpresion(const comun::LecturaReporte &lectura, const RangoPaginas &rango);

// The factor that brings a sheet whose records reach `extensionTwips` (right and bottom edges)
// within a printable area of `areaDispositivo` device units, `escala` device units per twip:
// 1 when it fits, never more.
double escalaHoja(const QSizeF &extensionTwips, const QSizeF &areaDispositivo, double escala);

struct ResultadoImpresion {
    bool correcto = false;
    int hojas = 0;
    QString mensaje;   // why nothing, or not everything, was printed
};

// Prints the report on `dispositivo`, each sheet from the top-left corner of the paper's
// printable area, one twip of the file to one twip of the paper; a sheet that would not fit
// that area (the form is laid out down to 15,780 twips, more than Letter paper prints) is
// reduced until it fits. An unreadable part of the file, a device that cannot
// be started, or a sheet that cannot be added stops the pass with a message; `abortar`
// (when given) is called first, so that the printer drops the document already begun.
// Afterwards the device is back in portrait.
ResultadoImpresion imprimeReporte(QPagedPaintDevice &dispositivo, const comun::LecturaReporte &lectura,
                                  const RangoPaginas &rango, const std::function<void()> &abortar = {});

// The message for a file that could not be read whole.
QString mensajeLecturaIncompleta(const comun::LecturaReporte &lectura);

} // namespace impresion
