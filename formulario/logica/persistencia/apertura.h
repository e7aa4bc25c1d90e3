#pragma once
// Opening a declaration: the working tables emptied and filled with its detail rows, its
// header and payment data, and its box rows, read in one transaction so that a failure
// leaves no half-filled working table behind.
#include "formulario/logica/persistencia/filas_casillas.h"

namespace plataforma {
class BaseDatos;
}

namespace formulario::persistencia {

// What the header row (CAB, or HCAB of the sending) and box 598 give the payment data.
struct Cabecera {
    bool hay = false;                          // the header row exists
    QString importe;                           // box 598, "" when the row is missing
    QString formaPago = QStringLiteral("XX");  // "C" when the header holds a cheque amount
    QString banco;                             // bcolibrad, trimmed
    QString numCheque;                         // nrocheque, trimmed
    QString orden;                             // NORDEN of a sent declaration ("0" when NULL)
};

struct DeclaracionLeida {
    Cabecera cabecera;
    QList<FilaCasilla> filas;   // box rows in ascending box order
};

// Empties the seventeen working tables; unless the declaration is new, fills them with
// the declaration's rows and reads its header and box rows. All or nothing: on an engine
// error (plataforma::ErrorMotor reaches the caller) the working tables are as they were.
DeclaracionLeida AbreDeclaracion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, bool nueva);

// Puts what was read into the model and the other values: the payment data of the header
// first, then the box rows (box 599 overrides the provisional payment form). Returns the
// boxes of the rows that nothing could place.
QList<QString> AplicaDeclaracion(ModeloDeclaracion &modelo, AccesoCampos &campos, const DeclaracionLeida &leida);

} // namespace formulario::persistencia
