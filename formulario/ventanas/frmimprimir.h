#pragma once
// Print window for the stored or the sent declarations (reads gbHistorico).
#include <QDialog>

class frmImprimir : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimir(QWidget *parent = nullptr);
};
