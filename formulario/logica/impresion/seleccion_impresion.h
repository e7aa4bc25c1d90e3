#pragma once
// What the print window asks before a report is written or shown: the declarations it
// lists, and the page range typed for the preview.
#include "plataforma/basedatos.h"

#include <QList>
#include <QString>

namespace impresion {

// One row of the print window's list.
struct FilaDeclaracion {
    QString ruc;
    QString nombre;
    QString periodo;
    QString periodoF;      // month and year of PERIODO (characters 5-6, then 1-4)
    QString formulario;
    QString norden;        // sent list only
    QString fechaEnvio;
    QString control;
    QString correl;
    QString estado;
    QString rectifica;     // "NO" for "0", "SI" for "1", else as stored
    int semana = 0;        // 0 for a blank or null week
};

// The stored declarations of form 0794 (every state; by RUC, then period descending) or
// the sent ones listed for printing (estado 1; by RUC), joined with their taxpayer. A user
// whose type is not "0" sees only the taxpayers assigned to `usuario`.
QList<FilaDeclaracion> listaDeclaraciones(plataforma::BaseDatos &base, bool enviadas, const QString &usuario,
                                          const QString &tipoUsuario);

// The page range typed in the page-range dialog, checked against the report's pages.
struct RangoElegido {
    QString mensaje;   // "" when accepted
    int desde = 0;
    int hasta = 0;
};
RangoElegido validaRango(const QString &desde, const QString &hasta, const QString &totalPaginas);

} // namespace impresion
