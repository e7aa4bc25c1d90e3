#include "formulario/ventanas/frmmodfor.h"

#include "common/globales.h"

frmModFor::frmModFor(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(giOperacion == 3 ? QStringLiteral("Eliminar Formularios") : QStringLiteral("Modificar Formulario"));
}
