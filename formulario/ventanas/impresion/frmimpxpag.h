#pragma once
// Page-range dialog between a freshly written report and its preview: it tells how many
// pages the report has, asks for the first and the last page to show, and opens the
// preview for that range; it stays open for further ranges until "Cancelar".
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmImpxPag : public QDialog {
    Q_OBJECT
public:
    // `archivo`: the report file within the report folder; `paginas`: its page count.
    frmImpxPag(const QString &archivo, int paginas, QWidget *parent = nullptr);
    ~frmImpxPag() override { plataforma::saleDePantalla(this); }

    QLineEdit *txtTotPaginas;
    QLineEdit *txtPagDesde;
    QLineEdit *txtPagHasta;
    QPushButton *cmdAccion_0;   // &Preliminar
    QPushButton *cmdAccion_1;   // &Cancelar

    // Preliminar: checks the range and, when it is accepted, shows the preview. False
    // when the range was refused (the user has been told).
    bool preliminar();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QString archivo_;
};
