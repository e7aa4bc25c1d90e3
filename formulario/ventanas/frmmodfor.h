#pragma once
// List of the stored or sent declarations to modify or delete (reads giOperacion, gbHistorico).
#include <QDialog>

class frmModFor : public QDialog {
    Q_OBJECT
public:
    explicit frmModFor(QWidget *parent = nullptr);
};
