#pragma once
// Saving a declaration. A working declaration is written whole in one transaction (header
// row, box rows, comparison of declared and imported totals, stored detail tables,
// import marker, validity state) or not at all; a sent declaration stores only its
// order number, after its check code. The connection must know the control-number
// function (comun::PreparaConexionPrincipal).
#include "formulario/logica/persistencia/filas_casillas.h"

#include <QDate>
#include <functional>

namespace plataforma {
class BaseDatos;
}

namespace formulario::persistencia {

// The boxes whose declared total is compared with the imported one, in their order.
const QList<int> &CasillasComparadas();

// Writes the working declaration. `valida` (it may show notices and wait for the user)
// runs before anything is written, with no transaction open, and decides the state of the
// header, written last: 0 when it returns true, 9 otherwise; its result is returned. An
// engine error (plataforma::ErrorMotor reaches the caller) undoes everything: the
// declaration stored before stays as it was.
bool GrabaDeclaracion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const ModeloDeclaracion &modelo,
                      const AccesoCampos &campos, const std::function<bool()> &valida,
                      const QDate &hoy = QDate::currentDate());

// The header values of CAB for the payment data and the rectification answer.
struct ValoresCabecera {
    QString bcolibrad, nrocheque, cheque, efectivo, rectifica;
};
ValoresCabecera CabeceraDe(const AccesoCampos &campos);

enum class ResultadoOrden {
    Grabado,               // NORDEN stored
    OrdenInvalido,         // fewer than 8 characters
    VerificadorIncorrecto, // the check code does not belong to the order number
    NoEncontrado,          // no header row of that sending: nothing stored
};

// Registers the order number of a sent declaration in its HCAB row (NORDEN and the
// control number) once the number has 8 characters or more and the check code fits.
ResultadoOrden RegistraOrden(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &control,
                             const QString &orden, const QString &codigo);

} // namespace formulario::persistencia
