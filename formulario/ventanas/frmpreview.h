#pragma once
// Preview and print of a line-report file of the report folder.
#include <QDialog>
#include <QString>

class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);

    // Name of the report file within gsRutaRpt; set before the window is shown.
    QString sRut;
    // "PresPrevia" builds the preview pages; any other kind prints the report.
    void pDesencripta(const QString &archivo, const QString &tipo);
};
