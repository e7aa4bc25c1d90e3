#pragma once
// List of the sent declarations: order-number registration or recovery (reads gbRecuperar).
#include <QDialog>

class frmAbrirEnv : public QDialog {
    Q_OBJECT
public:
    explicit frmAbrirEnv(QWidget *parent = nullptr);
};
