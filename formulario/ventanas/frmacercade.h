#pragma once
// The About box: family name, product title, the version and its update date.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget *parent = nullptr);
    // Off the screen before its members go: the box losing the focus then runs handlers on them.
    ~frmAcercade() override { hide(); }

    QLineEdit *TxtFecha;
    QLineEdit *txtVersion;
    QPushButton *cmdAceptar;

protected:
    // Only cmdAceptar (or Enter, its default key) closes the box: Escape does nothing and
    // nothing else (the window system, a close request) closes it.
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
};
