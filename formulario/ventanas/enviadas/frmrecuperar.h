#pragma once
// Recovery window: shows the chosen sending and, on "&Recuperar", copies it back into the
// stored tables as the working declaration of its period, after asking before it replaces
// a stored declaration there.
#include "formulario/logica/enviadas/lista_envios.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class FrmRecuperar : public QDialog {
    Q_OBJECT
public:
    explicit FrmRecuperar(const formulario::enviadas::FilaEnvio &fila, QWidget *parent = nullptr);
    ~FrmRecuperar() override { plataforma::saleDePantalla(this); }

    QLineEdit *TxtRuc, *TxtRazon, *TxtNOrden, *TxtFechaE;
    QPushButton *CmdGrabar, *CmdCancelar;

    void CmdGrabar_Click();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    formulario::enviadas::FilaEnvio fila_;
    bool centrada_ = false;
};
