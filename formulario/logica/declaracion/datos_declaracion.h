#pragma once
// What a declaration holds besides its numbered boxes: the taxpayer, the answers of the
// option groups, the basic data typed on the identification page, the payment data and
// the order number of a sent declaration. The save, the validation, the printing and the
// import read and write these members; the declaration window only shows and edits them.
//
// (The document-type combos, the names of the declarant, spouse, payers and beneficiaries
// are boxes of the box model, not members here.)
#include <QString>
#include <optional>

namespace formulario {

// The answer of a pair of option buttons: the index of the selected button as the window
// numbers it (for example 1 "Si" and 0 "No"), or none when neither is selected.
using Opcion = std::optional<int>;

struct OpcionesDeclaracion {
    Opcion OptRectifica;     // (1) Si, (0) No: the declaration replaces another one
    Opcion optPor;           // (1) Personal, (2) Sociedad Conyugal
    Opcion optSom;           // (0) No, (1) Si: filled from the personalised file
    Opcion optInmueble;      // (1) Si, (2) No: rent paid for a good
    Opcion optExonera;       // (1) Si, (0) No: exempt income
    Opcion optInafecta;      // (1) Si, (0) No: non-taxable income
    Opcion OptElabora;       // (1) Contribuyente, (2) Representante Legal
    Opcion optCondomino;     // (1) Si, (0) No: first-category income held with co-owners
    Opcion OptExtranjero;    // (0) No, (1) Si: foreign investments
    Opcion OptFideicomiso;   // (0) No, (1) Si: older trust list
    Opcion OptGeneral;       // (0) No, (1) Si: patrimonial information

    bool operator==(const OpcionesDeclaracion &) const = default;
};

// The payment data: as the payment control gives and takes them.
struct PagoDeclaracion {
    QString importe;                          // amount to pay (box 180, stored as box 598)
    QString formapago = QStringLiteral("XX"); // "E" cash, "C" cheque, "XX" none
    QString banco;                            // bank code of list 004 (cheque)
    QString numcheque;                        // cheque number

    bool operator==(const PagoDeclaracion &) const = default;
};

struct DatosDeclaracion {
    // The taxpayer: RUC and name as the taxpayer list gives them.
    QString ruc;
    QString razonSocial;

    QString telefono;                 // TxtTelefono, up to 10 digits
    QString correo;                   // TxtMail, up to 45 characters (boxes 580-582)
    QString profesion;                // code of list 979 (box 025), "" for none
    QString fechaNacimientoConyuge;   // MkeFecNac, "dd/mm/yyyy" (box 234), "" for none

    OpcionesDeclaracion opciones;
    PagoDeclaracion pago;

    // Sent declaration: order number and its check code.
    QString numeroOrden;              // txtOrden, up to 10 digits
    QString codigoVerificador;        // txtVerifica, 2 characters

    // Saldo total of the trust list (LblTotalFid, box 553), as the list total shows it.
    QString totalFideicomiso;

    bool operator==(const DatosDeclaracion &) const = default;
};

} // namespace formulario
