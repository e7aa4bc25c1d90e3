/*
 * Translates between error numbers, their fixed texts and C++ exceptions. ErrorEjecucion builds
 * its what() from descripcionEstandar, and NumeroDeError goes the other way, from a caught
 * exception back to a number that descripcionEstandar accepts.
 */
#include "common/error_ejecucion.h"

#include <new>

namespace comun {

QString descripcionEstandar(int numero)
{
    switch (numero) {
    case 5: return QStringLiteral("Llamada a procedimiento o argumento no válido");
    case kDesbordamiento: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case kSubindiceFueraDeIntervalo: return QStringLiteral("Subíndice fuera del intervalo");
    case 11: return QStringLiteral("División por cero");
    case kTiposNoCoinciden: return QStringLiteral("No coinciden los tipos");
    case 52: return QStringLiteral("Nombre o número de archivo incorrecto");
    case kArchivoNoEncontrado: return QStringLiteral("No se encontró el archivo");
    case 55: return QStringLiteral("El archivo ya está abierto");
    case kErrorEntradaSalida: return QStringLiteral("Error de E/S de dispositivo");
    case 58: return QStringLiteral("El archivo ya existe");
    case kDiscoLleno: return QStringLiteral("Disco lleno");
    case kNombreArchivoIncorrecto: return QStringLiteral("Nombre de archivo incorrecto");
    case kPermisoDenegado: return QStringLiteral("Permiso denegado");
    case kErrorAccesoRuta: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case kRutaNoEncontrada: return QStringLiteral("No se encontró la ruta de acceso");
    case kUsoNoValidoDeNull: return QStringLiteral("Uso no válido de Null");
    // The 95 that NumeroDeError gives for an unknown exception has no case and gets this text too.
    default: return QStringLiteral("Error definido por la aplicación o error definido por el objeto");
    }
}

// Number 53 with the detail "a.txt" gives "No se encontró el archivo: a.txt" in what(), as UTF-8.
ErrorEjecucion::ErrorEjecucion(int numero, const QString &detalle)
    : std::runtime_error((descripcionEstandar(numero) + QStringLiteral(": ") + detalle).toStdString()),
      numero_(numero)
{
}

// Pass the exception as caught by reference: the casts look at its dynamic type, and a copy sliced
// to std::exception would end as 95.
int NumeroDeError(const std::exception &e)
{
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return 7;
    if (const auto *ej = dynamic_cast<const ErrorEjecucion *>(&e))
        return ej->numero();
    if (const auto *em = dynamic_cast<const plataforma::ErrorMotor *>(&e))
        return em->numero();
    // A sibling of ErrorEjecucion under std::runtime_error, so neither test can take the other's
    // errors.
    if (dynamic_cast<const std::overflow_error *>(&e))
        return kDesbordamiento;
    return 95;   // application-defined or object-defined error
}

} // namespace comun
