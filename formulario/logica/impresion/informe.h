#pragma once
// A report being written: the file's writer, the declaration printed, the database the
// annexes read, and the page index that every page header advances.
#include "common/escritor_reporte.h"
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "plataforma/basedatos.h"

#include <QString>

namespace impresion {

inline const QString kEtiquetaFuente = QStringLiteral("<!font!>Courier New<!/font!>");
inline const QString kEtiquetaHojas = QStringLiteral("<!nHojas!>3<!/nHojas!>");
inline const QString kEtiquetaVertical = QStringLiteral("<!Orientacion!>V<!/Orientacion!>");
inline const QString kEtiquetaHorizontal = QStringLiteral("<!Orientacion!>H<!/Orientacion!>");
inline const QString kEtiquetaColor = QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>");

class Informe {
public:
    Informe(comun::EscritorReporte &escritor, const DeclaracionImpresa &declaracion, plataforma::BaseDatos &base)
        : w(escritor), d(declaracion), base(base) {}

    comun::EscritorReporte &w;
    const DeclaracionImpresa &d;
    plataforma::BaseDatos &base;

    int giHoja = -1;      // index of the last page started; -1 before the first
    int giTamBase = 8;    // base font size of the annex listing being written

    // Starts a page: gives it the next index (returned), separates it from the page
    // before with a page break and an orientation tag, and writes the header block
    // shifted by `xOffset`. `tabla` names the detail table listed on the page ("" on the
    // declaration pages); it only chooses the orientation.
    int CabeceraHoja(int xOffset, const QString &tabla);

    // Starts a page of the declaration itself: the font, orientation and colour tags
    // (with `conHojas`, the page-count tag after the font), then the header block.
    // Returns the page's index, as CabeceraHoja.
    int IniciaHojaDeclaracion(bool conHojas = false);

    // The printed amount of box n (TextoImporte).
    QString importe(int casilla) const;
};

} // namespace impresion
