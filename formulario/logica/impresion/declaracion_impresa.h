#pragma once
// The declaration that a report prints: its key, its header fields and the values of its
// box rows, read from the stored tables (CAB, DET) or from one sending of the sent tables
// (HCAB, HDET, by CORREL).
#include "common/clave_declaracion.h"
#include "plataforma/basedatos.h"

#include <QString>
#include <array>

namespace impresion {

using comun::ClaveDeclaracion;

struct DeclaracionImpresa {
    ClaveDeclaracion clave;
    int semana = 0;
    QString razonSocial;
    QString nroOrden;       // sent declarations only; "" for a stored one
    QString control;
    QString bcoLibrad;      // header fields, "" for NULL
    QString nroCheque;
    QString rectifica;
    QString uit;            // the tax unit of the tax year, as text (set by the caller)

    // Value of box n as stored (I_VALOR), "" for a box without a row or outside the boxes
    // a declaration keeps (1 to 700 and 800 to 999).
    QString casilla(int n) const;
    void fijaCasilla(int n, const QString &valor);
    void borraCasillas();

private:
    std::array<QString, 1000> casillas_;
};

// True for the box numbers that the printed pages keep: 1 to 700 and 800 to 999, except
// 721, 722 and 790, which are never loaded.
bool casillaImprimible(int n);

// Reads the declaration of `clave` and week `semana`: the box rows (DET, or HDET of the sending), the
// header's bank, cheque number and rectification flag (CAB or HCAB) and, for a sent
// declaration, its order number and control value. Box rows whose number lies outside
// the kept boxes, or is not a number, are skipped. The taxpayer's name comes from CONT.
// Engine errors reach the caller.
DeclaracionImpresa CargarCasillas(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, int semana = 0);

} // namespace impresion
