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

    QTableWidget *grdBancos;
    QPushButton *CmdSalir;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
};
