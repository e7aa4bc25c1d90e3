#include "formulario/ventanas/frmimprimir.h"

#include "common/globales.h"

frmImprimir::frmImprimir(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(gbHistorico ? QStringLiteral("Imprimir Formularios enviados") : QStringLiteral("Imprimir "));
}
