#pragma once
// The printed declaration: its three pages and the annexes the user chose, written into
// one line-report file.
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "plataforma/basedatos.h"

#include <QIODevice>
#include <QString>
#include <array>

namespace impresion {

// What to print. anexos[i], i from 1 to 8, in the order of the print window's check boxes:
// 1 second category, 2 fourth and fifth, 3 taxable income, 4 tax due, 5 exempt and
// non-taxable income, 6 co-owners, 7 trusts, 8 dividends received.
struct OpcionesInforme {
    bool declaracion = true;
    bool conAnexos = false;   // "Anexo" or "Declaración y anexo"
    std::array<bool, 9> anexos{};
};

// Whether any of annexes 1 to 8 is ticked.
bool algunAnexo(const OpcionesInforme &opciones);

// Why a report cannot be written, checked before anything is registered or written; ""
// when it can. An annex option without any annex ticked, and the declaration pages
// without the tax unit (page 1 prints its maximum deduction from it), are refused.
QString compruebaInforme(const DeclaracionImpresa &declaracion, const OpcionesInforme &opciones);

struct ResultadoInforme {
    bool completo = false;   // every page was written and the file closed
    int paginas = 0;         // pages written (the last page index plus 1)
    int numeroError = 0;
    QString mensaje;         // the message for the user when the report stopped
};

// Writes the report into `destino` (open for writing). An error stops the writing; the
// result then says so, with the message the user is shown.
ResultadoInforme ImprimeDeclaracion(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                                    const OpcionesInforme &opciones, QIODevice &destino);
// The same appended to `contenido`, laid out in memory.
ResultadoInforme ImprimeDeclaracionEnMemoria(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                                             const OpcionesInforme &opciones, QByteArray &contenido);
// The same into the file `ruta`, replaced as a whole; an existing link is not followed.
ResultadoInforme ImprimeDeclaracion(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                                    const OpcionesInforme &opciones, const QString &ruta);

// The message that tells the user why a report stopped, by error number ("Impresión").
QString mensajeErrorImpresion(int numero, const QString &descripcion);

} // namespace impresion
