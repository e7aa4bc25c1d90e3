/*
 * Builds a bare dialog titled for deletion when giOperacion is 3 and for modification otherwise;
 * the value is read at construction.
 */
#include "formulario/ventanas/frmmodfor.h"

#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"

frmModFor::frmModFor(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(formulario::estado().giOperacion == 3 ? QStringLiteral("Eliminar Formularios") : QStringLiteral("Modificar Formulario"));
}
