#pragma once
// "Consultas": the lookup of one code list (professions, banks or the UIT by date),
// chosen by gbytConsulta before the window is shown. It only shows rows.
#include <QDialog>

class QPushButton;
class QTableWidget;

class frmBancos : public QDialog {
    Q_OBJECT
public:
    explicit frmBancos(QWidget *parent = nullptr);
    // Off the screen before its members go: the box losing the focus then runs handlers on them.
    ~frmBancos() override { hide(); }

    QTableWidget *grdBancos;
    QPushButton *CmdSalir;

protected:
    void showEvent(QShowEvent *evento) override;
    // "&Salir" is the only way out: Escape does not close the window.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Form_Load();
};
