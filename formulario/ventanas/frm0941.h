#pragma once
// The main declaration window: one declaration at a time, every box of form 0794.
//
// The boxes live in the window's ModeloDeclaracion; every box control only shows and edits
// its box there. Controls are found by name:
// - box controls: objectName "TxtValor_<n>" (text boxes) or "cmbtipdoc_<n>" (document-type
//   combos), accessible name "Casilla NNN" (three digits);
// - every other control: objectName = its name in the design, an element of a control
//   array with "_<index>" ("fraDeuda_1", "Cmdgeneral_0", "optInmueble_2").
#include "formulario/logica/modelo_declaracion.h"

#include <QDialog>
#include <QHash>

namespace plataforma {
class FormaDePagoKRM;
}

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QWidget;

class Frm0941 : public QDialog {
    Q_OBJECT
public:
    explicit Frm0941(QWidget *parent = nullptr);

    formulario::ModeloDeclaracion &modelo() { return *modelo_; }

    QLineEdit *TxtValor(int n) const { return TxtValor_.value(n); }
    QComboBox *cmbtipdoc(int n) const { return cmbtipdoc_.value(n); }
    // The payment data: amount to pay (box 180), payment form, bank and cheque number.
    plataforma::FormaDePagoKRM *FormaDePagoKRM1() const { return FormaDePagoKRM1_; }

    // Places the three debt frames for the position a of the scroll bar hsDeuda
    // (1: the two credit frames, 2: the balance frame; any other value changes nothing).
    void Arregla(int a, int b, int c);
    // Read-only view of a sent declaration.
    void DesTodo();
    // Tells the user, once per window, that the tax unit of the year is missing.
    void avisaFaltaUIT();
    // "Archivo personalizado": shows the import window for the declaration open here.
    void abreImportacion();

private:
    // Building the controls (frm0941_disposicion.cpp).
    void construye();
    QWidget *paginaDatosGenerales();
    QWidget *paginaRenta();
    QWidget *paginaDeuda();
    QWidget *paginaComplementaria();
    QWidget *paginaAdicional();
    QGroupBox *marco(const QString &nombre, const QString &titulo);
    QWidget *controlCasilla(int n);
    void agregaFilas(QWidget *contenedor, const QList<int> &casillas, int columnas = 1);
    QWidget *lineas(const QList<QList<int>> &filas, const QStringList &encabezados);
    QRadioButton *opcion(const QString &arreglo, int indice, const QString &texto, QButtonGroup *grupo);
    QPushButton *boton(const QString &arreglo, int indice, const QString &texto);
    QWidget *pregunta(const QString &arreglo, const QString &texto, const QList<QPair<int, QString>> &botones);
    QHBoxLayout *lista(QBoxLayout *destino, const QString &grilla, const QString &arreglo, int primero,
                       const QStringList &textos);
    QWidget *paginaLista(const QString &opciones, const QString &textoPregunta, const QString &nombreMarco,
                         const QString &titulo, const QString &grilla, const QString &botones);

    // Model <-> controls.
    void muestraTexto(int n);
    void muestraEstado(int n);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    formulario::ModeloDeclaracion *modelo_;
    QHash<int, QLineEdit *> TxtValor_;
    QHash<int, QComboBox *> cmbtipdoc_;
    QHash<QString, QWidget *> controles_;
    QTabWidget *tab0388_ = nullptr;
    QGroupBox *fraDeuda_[4] = {};
    QScrollBar *hsDeuda_ = nullptr;
    QGroupBox *fraAmazonia_ = nullptr;
    QLineEdit *TxtTotal_ = nullptr;
    QLabel *lblVentas4_ = nullptr;
    plataforma::FormaDePagoKRM *FormaDePagoKRM1_ = nullptr;
    bool avisoUITMostrado_ = false;
};
