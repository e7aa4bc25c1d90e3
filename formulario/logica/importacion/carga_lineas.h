#pragma once
// Loading the lines of one member file into the working tables of the open declaration:
// each accepted line becomes one row of its member's table (marked as imported), adds its
// amount to the totals and, for the payers, agents and banks, creates or adds to their
// header row in TMP_F0572RETCAB.
//
// A line is written whole or not at all: its new totals (the box's and its header's) are
// worked out first, then its one row goes in by one statement, and only once it is in are
// the new totals kept. A line that the tables refuse (a duplicate key, an empty key column
// or empty text) leaves no row, no header change and no total behind; it is counted as
// refused, like a line that validation does not accept. So is a line with a value that
// cannot be converted (a blank receipt type, an amount too long for a number) and a line
// that would take a total beyond what an amount holds: its values are all converted and
// its totals worked out before its row is written.
// Any other failure (the engine) ends the member and reaches the caller, which undoes it
// (the loader runs inside its transaction). Headers are kept in memory while a member
// loads (one lookup per header, not per line) and written when its lines are done.
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/sumas_importadas.h"
#include "formulario/logica/importacion/validacion_linea.h"
#include "plataforma/basedatos.h"

#include <QHash>
#include <QList>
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

    // Writes the headers kept since the last write.
    void escribeCabeceras();

    // What tells one header from another: box, document type, number in upper case.
    struct ClaveCabecera {
        QString casilla;
        int tipo = 0;
        QString numero;
        bool operator==(const ClaveCabecera &) const = default;
    };

private:
    // Writes the row of an accepted line of member `m` (whose box is `casilla`) and adds
    // its amounts; throws on failure, leaving the totals and the headers as they were.
    void cargaLinea(const Miembro &m, const QString &casilla, QStringList &c);

    plataforma::BaseDatos &base_;
    const ValidadorLinea &validador_;
    SumasImportadas &sumas_;
    struct Sentencias;
    std::unique_ptr<Sentencias> s_;
    struct Cabecera {
        qint64 rowid = 0;   // of a header that was there; 0 for a new one
        QString casilla, numero, razon, apPaterno, apMaterno, nombres;
        int tipo = 0;
        plataforma::Decimal total;
        bool nueva = false;
        bool cambiada = false;
    };
    // What a line does to its header: a new one (indice < 0) or the new total of the one at
    // `indice` of cabeceras_.
    struct CambioCabecera {
        int indice = -1;
        ClaveCabecera clave;
        Cabecera nueva;
        plataforma::Decimal total;
    };
    // The header change of a line, worked out without making it (a header already in the
    // table is looked up and kept as found); throws std::overflow_error when the new total
    // is beyond what an amount holds.
    CambioCabecera cambioCabecera(const QString &casilla, int tipoDoc, const QString &numDoc, const QString &razon,
                                  const QString &apPaterno, const QString &apMaterno, const QString &nombres,
                                  plataforma::Decimal total);
    void aplica(const CambioCabecera &cambio);

    QList<Cabecera> cabeceras_;   // in the order first met
    QHash<ClaveCabecera, int> indiceCabeceras_;
    bool buscaCabeceras_ = true;   // false while a member loads whose box had no header
};

size_t qHash(const CargadorLineas::ClaveCabecera &k, size_t semilla = 0);

// Amount texts of the working tables ("#########0.#0"); an empty field gives "".
QString montoFormateado(const QString &campo);
QString montoFormateado(plataforma::Decimal valor);

} // namespace formulario::importacion
