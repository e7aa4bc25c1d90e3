/*
 * Stores the file name in a frmPreview before handing it control, falls back on the active window
 * as owner, and destroys the preview on return.
 */
#include "formulario/ventanas/muestra_reporte.h"

#include "formulario/ventanas/frmpreview.h"

#include <QApplication>
#include <memory>

namespace ventanas {

void MuestraReporte(const QString &archivo, const QString &tipo, QWidget *propietario)
{
    auto vista = std::make_unique<frmPreview>(propietario ? propietario : QApplication::activeWindow());
    vista->sRut = archivo;
    if (tipo == QLatin1String("Vprevia"))
        vista->exec();
    else
        vista->pDesencripta(archivo, tipo);
}

} // namespace ventanas
