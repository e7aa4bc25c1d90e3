#pragma once
// The detail windows of the credit and payment assistants, built for their list window.
#include "formulario/ventanas/asistentes/ventana_detalle.h"

class QGridLayout;
class QLabel;

namespace ventanas::asistentes {

VentanaDetalle *CreaFrmFextdet(VentanaLista *lista, formulario::asistentes::Modo modo,
                               const formulario::asistentes::Registro &fila);
VentanaDetalle *CreaFrmNormaDet(VentanaLista *lista, formulario::asistentes::Modo modo,
                                const formulario::asistentes::Registro &fila);
VentanaDetalle *CreaFrmPagosDet(VentanaLista *lista, formulario::asistentes::Modo modo,
                                const formulario::asistentes::Registro &fila);
VentanaDetalle *CreaFrmDetAmazonia(VentanaLista *lista, formulario::asistentes::Modo modo,
                                   const formulario::asistentes::Registro &fila);
VentanaDetalle *CreaFrmPagCtaDet(VentanaLista *lista, formulario::asistentes::Modo modo,
                                 const formulario::asistentes::Registro &fila);

// A caption and its control on one row of a grid layout; the caption is the control's buddy.
QLabel *FilaRotulada(QGridLayout *rejilla, int fila, const QString &rotulo, const QString &nombreRotulo, QWidget *control);
// Back colours of the detail windows; a control that cannot be typed into keeps its text
// readable on them.
void PintaFondo(QWidget *w, const QColor &color);
// Disables the control (a key that cannot change) and paints it.
void Bloquea(QWidget *w, const QColor &color);
QColor ColorBotonSistema();
QColor ColorGris();   // RGB 192, 192, 192

} // namespace ventanas::asistentes

class QGroupBox;

namespace ventanas::asistentes {

class CajaMascara;
class CajaOrden;
class ComboCodigo;

// The key and date of a payment: the period box above, then the frame Frame2 with the form
// list, the order number and the payment date.
struct ClavePago {
    CajaMascara *MkePeriodo = nullptr;
    QGroupBox *Frame2 = nullptr;
    ComboCodigo *CboFormulario = nullptr;
    CajaOrden *txtOrden = nullptr;
    CajaMascara *MskFecPag = nullptr;
};
// `rotulos`: the design names and captions of the form, order and date labels; each of the
// three is heard by its label's caption.
ClavePago ConstruyeClavePago(QWidget *padre, QGridLayout *periodo, const QString &casilla,
                             const QList<QPair<QString, QString>> &rotulos);
// The period, form, order and date as the checks and the save read them.
void EntradasClavePago(const ClavePago &c, formulario::asistentes::Registro *entradas);
// Copies them from a stored row; a form no longer listed leaves the list without a choice.
void CapturaClavePago(const ClavePago &c, const formulario::asistentes::Registro &fila);
// Locks the key of an edited row (grey).
void BloqueaClavePago(const ClavePago &c);
void LimpiaClavePago(const ClavePago &c);

} // namespace ventanas::asistentes
