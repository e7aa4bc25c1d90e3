#pragma once
// The About box: family name, product title, the version and its update date.
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget *parent = nullptr);
    ~frmAcercade() override { plataforma::saleDePantalla(this); }

    QLineEdit *TxtFecha;
    QLineEdit *txtVersion;
    QPushButton *cmdAceptar;

protected:
    // Only cmdAceptar (or Enter, its default key) closes the box: Escape does nothing and
    // nothing else (the window system, a close request) closes it.
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
};
