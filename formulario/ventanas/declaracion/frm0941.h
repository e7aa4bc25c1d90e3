#pragma once
// The main declaration window: a frame around the declaration's pages. The declaration
// itself (its boxes and every other datum) is the window's formulario::Declaracion; the
// pages' controls only show and edit it.
//
// Controls keep their design names as objectName:
// - box controls: "TxtValor_<n>" (text boxes) or "cmbtipdoc_<n>" (document-type combos),
//   accessible name "Casilla NNN" (three digits);
// - every other control: its name in the design, an element of a control array with
//   "_<index>" ("fraDeuda_1", "Cmdgeneral_0", "optInmueble_2").
#include "formulario/logica/declaracion/declaracion.h"
#include "formulario/logica/ingreso/identificacion.h"

#include <QDialog>
#include <memory>

namespace plataforma {
class FormaDePagoKRM;
}
namespace ventanas {
class ControlesDeclaracion;
class EntradaDeclaracion;
class PaginaAdicional;
class PaginaComplementaria;
class PaginaDatosGenerales;
class PaginaDeuda;
class PaginaRenta;
}

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Frm0941 : public QDialog {
    Q_OBJECT
public:
    explicit Frm0941(QWidget *parent = nullptr);
    ~Frm0941() override;

    formulario::Declaracion &declaracion() { return *declaracion_; }
    formulario::ModeloDeclaracion &modelo() { return declaracion_->casillas(); }
    // The entry rules, the identification, the option groups and the lists.
    ventanas::EntradaDeclaracion &entrada() { return *entrada_; }

    QLineEdit *TxtValor(int n) const;
    QComboBox *cmbtipdoc(int n) const;
    // The payment data: amount to pay (box 180), payment form, bank and cheque number.
    plataforma::FormaDePagoKRM *FormaDePagoKRM1() const;

    // Places the three debt frames for the position a of the scroll bar hsDeuda
    // (1: the two credit frames, 2: the balance frame; any other value changes nothing).
    void Arregla(int a, int b, int c);
    // Read-only view of a sent declaration.
    void DesTodo();
    // Tells the user, once per window, that the tax unit of the year is missing.
    void avisaFaltaUIT();
    // "Archivo personalizado": shows the import window for the declaration open here.
    void abreImportacion();

    // Salir: leaves the window, first offering to save what changed. Every way of closing
    // the window (the Salir button, the title bar, the main window) goes through it.
    void Salir();
    // Grabar: saves the declaration (or, in the sent view, its order number); the window
    // stays open.
    void Grabar();

    // Shows the window modally; a declaration that could not be opened is not shown.
    int exec() override;

    // The whole-declaration validation: "0" lists every inconsistency (Validar), "2" runs
    // silently up to the first one (the save). True when the declaration passes.
    bool ValidaTodo(const QString &tipo);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // The window may close now: nothing to save, or the user chose what to do with it.
    bool puedeCerrar();
    // The save; true when it completed. With salirAlGrabar the window closes at its end.
    // What the identification checks read, as the window holds it.
    formulario::DatosIdentificacion datosIdentificacion() const;
    bool GrabarForm(bool salirAlGrabar);
    // Opens the declaration in hand into the working tables, the boxes and the other data;
    // false (after the error box) when it could not be opened.
    bool cargaDeclaracion();
    // The end of the opening: what the mode fixes once the lists and the answers are shown
    // (the personalised-file answer of a stored declaration, the read-only sent view).
    void fijaSegunModo();
    void muestraTexto(int n);
    void muestraEstado(int n);

    formulario::Declaracion *declaracion_;
    ventanas::EntradaDeclaracion *entrada_ = nullptr;
    std::unique_ptr<ventanas::ControlesDeclaracion> controles_;
    QTabWidget *tab0388_ = nullptr;
    ventanas::PaginaDatosGenerales *paginaDatos_ = nullptr;
    ventanas::PaginaRenta *paginaRenta_ = nullptr;
    ventanas::PaginaDeuda *paginaDeuda_ = nullptr;
    ventanas::PaginaComplementaria *paginaComplementaria_ = nullptr;
    ventanas::PaginaAdicional *paginaAdicional_ = nullptr;
    QGroupBox *frmOrden_ = nullptr;
    QLineEdit *txtOrden_ = nullptr;
    QLineEdit *txtVerifica_ = nullptr;
    QPushButton *Cmdgeneral_[4] = {};
    bool avisoUITMostrado_ = false;
    bool cerrando_ = false;
    bool cargada_ = true;
};
