#pragma once
// Preview and print of a line-report file of the report folder. The preview shows the
// pages of a page range one at a time, each painted from the records of the file when it
// is shown; "Imprimir" prints the previewed range through the print dialog.
#include "common/archivo_reporte.h"
#include "formulario/logica/impresion/pintor_reporte.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace ventanas {

class PaginaReporte;

// Chooses the printer (and its settings) for a print pass; false when the user cancels.
// By default the platform's print dialog: the system's printers or a PDF file.
using EligeImpresora = std::function<bool(QPrinter &, QWidget *)>;
EligeImpresora &eligeImpresora();

} // namespace ventanas

class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(const impresion::RangoPaginas &rango = {}, QWidget *parent = nullptr);
    ~frmPreview() override { plataforma::saleDePantalla(this); }

    // Name of the report file within the report folder; set before the window is shown.
    QString sRut;
    // "PresPrevia" reads the file into the preview; any other kind prints it (the whole
    // report, or the range given to the window when it was made). False when the file
    // could not be read or printed (the user has been told).
    bool pDesencripta(const QString &archivo, const QString &tipo);
    // 0 the first page of the range, -2 the previous one, -1 the next one.
    void pMostrar(int nroHoja);

    int iNroHoja = 0;                 // index of the page shown among the previewed pages
    int paginasPrevias() const { return int(paginas_.size()); }
    int paginaMostrada() const;       // page index (from 0) in the file, -1 for none

    int exec() override;

private:
    bool leeArchivo(const QString &archivo, bool paraImprimir, comun::LecturaReporte *lectura);
    void imprime();
    void actualiza();

    impresion::RangoPaginas rango_;
    comun::LecturaReporte lectura_;
    QList<int> paginas_;
    bool leido_ = false;
    bool ausente_ = false;   // the report file was not there

    QToolBar *tlbPrevia;
    QAction *pagAnterior_;
    QAction *pagSiguiente_;
    QAction *imprimir_;
    QAction *salir_;
    QLabel *lblPagina_;
    QScrollArea *picFondo;
    ventanas::PaginaReporte *picPrevia;
};
