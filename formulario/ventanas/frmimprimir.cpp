/*
 * Builds a bare dialog whose title is picked once, at construction, from gbHistorico, so the flag
 * must be set beforehand.
 */
#include "formulario/ventanas/frmimprimir.h"

#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"

frmImprimir::frmImprimir(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(formulario::estado().gbHistorico ? QStringLiteral("Imprimir Formularios enviados") : QStringLiteral("Imprimir "));
}
