#pragma once
// The main declaration window: one declaration at a time, every box of form 0794.
#include <QDialog>

class Frm0941 : public QDialog {
    Q_OBJECT
public:
    explicit Frm0941(QWidget *parent = nullptr);
};
