#include "formulario/ventanas/frm0941.h"

Frm0941::Frm0941(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Formulario 0794"));
}
