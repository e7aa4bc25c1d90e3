#include "formulario/ventanas/impresion/muestra_reporte.h"

#include "formulario/ventanas/impresion/frmpreview.h"

#include <QApplication>
#include <memory>

namespace ventanas {

void MuestraReporte(const QString &archivo, const QString &tipo, const impresion::RangoPaginas &rango,
                    QWidget *propietario)
{
    const bool vista = tipo == QLatin1String("Vprevia");
    // A direct print always prints the whole report; only the preview honours a range.
    auto ventana = std::make_unique<frmPreview>(vista ? rango : impresion::RangoPaginas{},
                                                propietario ? propietario : QApplication::activeWindow());
    ventana->sRut = archivo;
    if (vista)
        ventana->exec();
    else
        ventana->pDesencripta(archivo, tipo);
}

} // namespace ventanas
