/*
 * Gives the dialog its title and a title bar with a close button.
 */
#include "formulario/ventanas/frmabrirenv.h"

frmAbrirEnv::frmAbrirEnv(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Registrar número de orden"));
}
