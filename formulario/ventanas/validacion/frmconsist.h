#pragma once
// The inconsistency window: shows the whole message file of the last validation listing
// and prints it as a numbered list with a small header and a frame.
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmConsist : public QDialog {
    Q_OBJECT
public:
    // `archivo`: the message file (gsArchivoRep).
    explicit FrmConsist(const QString &archivo, QWidget *parent = nullptr);

    // Prints the file through the print dialog; false when nothing was printed (the user
    // cancelled, or was told why).
    bool RepInconsist();

    QPlainTextEdit *TxtPreliminar = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *CmdGrabar = nullptr;

protected:
    // The list stays until "Aceptar": Escape closes nothing.
    void reject() override {}

private:
    QString archivo_;
};
