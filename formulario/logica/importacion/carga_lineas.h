#pragma once
// Loading the lines of one member file into the working tables of the open declaration:
// each accepted line becomes one row of its member's table (marked as imported), adds its
// amount to the totals and, for the payers, agents and banks, creates or adds to their
// header row in TMP_F0572RETCAB.
//
// A line is written whole or not at all: it runs inside a savepoint, and a line that the
// tables refuse (a duplicate key, an empty key column or empty text) leaves no row, no
// header change and no total behind; it is counted as refused, like a line that
// validation does not accept. Any other failure (a value that cannot be converted, the
// engine) ends the member and reaches the caller.
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/sumas_importadas.h"
#include "formulario/logica/importacion/validacion_linea.h"
#include "plataforma/basedatos.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace formulario::importacion {

struct CuentaLineas {
    int cargadas = 0;
    int rechazadas = 0;
};

class CargadorLineas {
public:
    CargadorLineas(plataforma::BaseDatos &base, const ValidadorLinea &validador, SumasImportadas &sumas);
    ~CargadorLineas();

    // Loads the lines of member `m`; `pulso` runs before each line.
    CuentaLineas TraDatos(const Miembro &m, const QStringList &lineas, const std::function<void()> &pulso = {});

    // Creates the header row of a box, document type and number, or adds `total` to the
    // one found (box 522: replaces its total). Always true.
    bool InsertaPadron(const QString &casilla, int tipoDoc, const QString &numDoc, const QString &razon,
                       const QString &apPaterno, const QString &apMaterno, const QString &nombres,
                       const QString &total);

private:
    // Writes the row of an accepted line and adds its amounts; throws on failure.
    void cargaLinea(const Miembro &m, QStringList &c);

    plataforma::BaseDatos &base_;
    const ValidadorLinea &validador_;
    SumasImportadas &sumas_;
    struct Sentencias;
    std::unique_ptr<Sentencias> s_;
};

// Amount texts of the working tables ("#########0.#0"); an empty field gives "".
QString montoFormateado(const QString &campo);

} // namespace formulario::importacion
