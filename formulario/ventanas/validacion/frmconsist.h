#pragma once
// The inconsistency window: shows the lines of its validation listing, as the message file
// holds them, and prints those same lines as a numbered list with a small header and a frame.
// The file is shared by every user of the installation: the window never reads it again.
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmConsist : public QDialog {
    Q_OBJECT
public:
    // `lineas`: the lines of the message file as this listing wrote it.
    explicit FrmConsist(const QStringList &lineas, QWidget *parent = nullptr);
    ~FrmConsist() override { plataforma::saleDePantalla(this); }

    // Prints the lines shown through the print dialog; false when nothing was printed (the
    // user cancelled, or was told why).
    bool RepInconsist();

    QPlainTextEdit *TxtPreliminar = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *CmdGrabar = nullptr;

protected:
    // The list stays until "Aceptar": Escape closes nothing.
    void reject() override {}

private:
    const QStringList lineas_;
};
