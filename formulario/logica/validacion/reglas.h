#pragma once
// The consistency rules of a whole declaration of form 0794, as one table in the order in
// which they run. Each rule reads the declaration's boxes, its other data and the working
// tables of the declaration in hand; none changes anything.
#include "formulario/logica/declaracion/datos_declaracion.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace plataforma {
class BaseDatos;
}

namespace formulario::validacion {

// What the rules read. The counts of the working tables are read once, when a rule first
// needs them.
class Contexto {
public:
    // `ruc`: the declarant's RUC (gsRuc).
    Contexto(plataforma::BaseDatos &base, const ModeloDeclaracion &casillas, const DatosDeclaracion &datos,
             const QString &ruc, const QDate &hoy)
        : base_(base), casillas_(casillas), datos_(datos), ruc_(ruc), hoy_(hoy)
    {
    }

    const ModeloDeclaracion &casillas() const { return casillas_; }
    const DatosDeclaracion &datos() const { return datos_; }
    const QString &ruc() const { return ruc_; }
    const QDate &hoy() const { return hoy_; }

    bool Vacio(int n) const { return casillas_.Vacio(n); }
    std::int64_t Vale(int n) const { return casillas_.Vale(n); }
    QString texto(int n) const { return casillas_.texto(n); }
    // The type code of a document-type combo: the first two characters of its text.
    QString tipo(int combo) const { return casillas_.texto(combo).trimmed().left(2); }
    bool comboVacio(int combo) const { return casillas_.texto(combo).trimmed().isEmpty(); }

    // Rows of the co-owner list, of the foreign investments and of the trust investments.
    long condominos() const;
    long filasExtranjero() const;
    long filasFideicomiso() const;

private:
    long cuenta(const QString &tabla, std::optional<long> &cache) const;

    plataforma::BaseDatos &base_;
    const ModeloDeclaracion &casillas_;
    const DatosDeclaracion &datos_;
    QString ruc_;
    QDate hoy_;
    mutable std::optional<long> condominos_, extranjero_, fideicomiso_;
};

// A failing rule: its message text and the location text that follows it on its line.
struct Falla {
    QString mensaje;
    QString ubicacion;
    QString linea() const { return mensaje + ubicacion; }
};

struct Regla {
    int numero = 0;
    // Whether the rule looks at the declaration at all.
    std::function<bool(const Contexto &)> aplica;
    // The failure of an applying rule, none when it passes. A rule with alternatives gives
    // the first alternative that applies.
    std::function<std::optional<Falla>(const Contexto &)> falla;
};

// Every rule, in the order in which they run.
const QList<Regla> &Reglas();

// Where the data of a failing rule lie on the form.
namespace ubicacion {
extern const QString kIdentificacion;        // identification page
extern const QString kRentaImponible;        // taxable income
extern const QString kDeuda;                 // tax debt
extern const QString kDatosContribuyente;    // declarant / legal representative / spouse
extern const QString kDatosContribuyente2;   // the same, as the name rules give it
extern const QString kOtrosIngresosDato;     // other income: the answers
extern const QString kOtrosIngresosCasilla;  // other income: the boxes
extern const QString kCondominos;            // rents paid / co-owners
extern const QString kAlquileres3;           // detail of rents paid (three points)
extern const QString kAlquileres2;           // detail of rents paid (two points)
extern const QString kRepresentanteConyuge;  // legal representative / spouse
extern const QString kCasillasRenta;         // taxable income, several boxes
extern const QString kSegunda;               // second category
extern const QString kCuarta;                // fourth category
extern const QString kQuinta;                // fifth category
extern const QString kDatoDeuda;             // payment data
} // namespace ubicacion

// A whole number rounded half to the even neighbour: numerador / denominador
// (denominador > 0).
std::int64_t DivideRedondeandoAPar(std::int64_t numerador, std::int64_t denominador);

} // namespace formulario::validacion
