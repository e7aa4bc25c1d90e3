#pragma once
// Errors of a program's own steps under fixed numbers (6 overflow, 9 subscript out of
// range, 13 type mismatch, 53 file not found, 76 path not found, 94 invalid use of Null,
// ...), each with its standard text, which the "Error tecnico: n" boxes show.
#include "plataforma/error_motor.h"

#include <QString>
#include <stdexcept>

namespace comun {

enum NumeroErrorEjecucion : int {
    kDesbordamiento = 6,
    kSubindiceFueraDeIntervalo = 9,
    kTiposNoCoinciden = 13,
    kArchivoNoEncontrado = 53,
    kErrorEntradaSalida = 57,
    kDiscoLleno = 61,
    kNombreArchivoIncorrecto = 64,
    kPermisoDenegado = 70,
    kErrorAccesoRuta = 75,
    kRutaNoEncontrada = 76,
    kUsoNoValidoDeNull = 94,
};

// The standard text of an error number; the generic text of an application-defined error
// for any number without a text of its own (database errors among them).
QString descripcionEstandar(int numero);

class ErrorEjecucion : public std::runtime_error {
public:
    // `detalle`: what the failing step knew (a path, a value), kept after the standard text
    // in what(); never shown in place of the standard text.
    explicit ErrorEjecucion(int numero, const QString &detalle = {});
    int numero() const { return numero_; }

private:
    int numero_;
};

// The number of any error a program may meet: run-time and engine errors keep their
// numbers, an overflow is 6, lack of memory 7, anything else 95 (application-defined).
int NumeroDeError(const std::exception &e);

} // namespace comun
