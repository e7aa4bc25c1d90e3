#pragma once
// "Consultas": the lookup of one code list (professions, banks or the UIT by date),
// chosen by gbytConsulta before the window is shown. It only shows rows.
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class frmBancos : public QDialog {
    Q_OBJECT
public:
    explicit frmBancos(QWidget *parent = nullptr);
    ~frmBancos() override { plataforma::saleDePantalla(this); }

    QTableWidget *grdBancos;
    QPushButton *CmdSalir;

protected:
    void showEvent(QShowEvent *evento) override;
    // "&Salir" is the only way out: Escape does not close the window.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Form_Load();
};
