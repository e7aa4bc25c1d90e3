#pragma once
// The withholding assistants' windows: the payer list (the framework's list) opens the
// payer header editor frmRetCab for the payer boxes, or the row editor frmOtrasdet for 519
// and 522; the header editor opens the receipt editor frmRetDet (107) or frmOtrasdet (the
// other payer boxes) for its lines.
#include "formulario/logica/asistentes/detalle.h"
#include "formulario/logica/asistentes/retenciones/retenciones.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plataforma {
class GrillaTextos;
}

namespace ventanas::asistentes {

class ComboTipoDocumento;
class VentanaDetalle;
class VentanaLista;

// The editor the payer list opens for a new row (fila empty) or for its current row.
QDialog *CreaEditorRetenciones(VentanaLista *lista, formulario::asistentes::Modo modo,
                               const formulario::asistentes::Registro &fila);

// frmRetCab: one payer header and its lines.
class FrmRetCab : public QDialog {
    Q_OBJECT
public:
    FrmRetCab(VentanaLista *lista, bool nuevaCab, const formulario::asistentes::Registro &fila);
    ~FrmRetCab() override { plataforma::saleDePantalla(this); }

    const QString &casilla() const { return casilla_; }
    formulario::asistentes::retenciones::Cabecera cabecera() const;
    bool consulta() const { return consulta_; }
    // The commands: 0 Nuevo, 1 Modificar (Detalle), 2 Eliminar, 3 Aceptar, 4 Salir.
    void cmdDetalle_Click(int indice);
    // After a saved line: the grid and its count follow, type and number are locked.
    void lineaGrabada();
    const formulario::asistentes::FilasLista &lineas() const { return lineas_; }
    int lineaActual() const;

    ComboTipoDocumento *CboTipo = nullptr;
    QLineEdit *txtDescDoc1 = nullptr;
    QLineEdit *txtrucdes = nullptr;
    QLineEdit *txtNombre[4] = {};
    QGroupBox *FraRazon = nullptr;
    QGroupBox *Franombres = nullptr;
    plataforma::GrillaTextos *gridRet = nullptr;
    QLabel *lblnumcom = nullptr;
    QPushButton *cmdDetalle[5] = {};

public slots:
    void reject() override {}

private:
    void tipoElegido();
    void refrescaLineas();
    void abreLinea(bool nuevo);
    void cola();
    bool tipoNoPermitido();
    bool rechaza(const std::optional<formulario::asistentes::Rechazo> &r);
    bool cabeceraValida();
    void cierra();

    VentanaLista *lista_;
    QString casilla_;
    bool nuevaCab_;
    bool consulta_;
    bool modificado_ = false;
    bool rucFijo_ = false;
    formulario::asistentes::FilasLista lineas_;   // a line becomes a Registro only when opened
    std::unique_ptr<comun::ListaCargada> tiposComprobante_;   // list 233, read once (box 107)
};

// frmRetDet: one receipt of a box-107 header.
QDialog *CreaFrmRetDet(FrmRetCab *cabecera, bool nuevo, const formulario::asistentes::Registro &linea);
// frmOtrasdet: a monthly amount of a header (cabecera given) or a row of 519 / 522 (lista given).
VentanaDetalle *CreaFrmOtrasdet(VentanaLista *lista, FrmRetCab *cabecera, formulario::asistentes::Modo modo,
                                const formulario::asistentes::Registro &fila);

} // namespace ventanas::asistentes
