#pragma once
// The imported totals of a run: twelve entries, one per member file (01 to 11) and a
// twelfth for the tax paid of member 01. An entry stays empty until a line adds to it. An
// entry whose total is added to a box on leaving keeps that box's amount as its base, so
// that no total is taken where the box could not hold it.
#include "plataforma/decimal.h"

#include <QString>
#include <array>
#include <optional>

namespace formulario::importacion {

class SumasImportadas {
public:
    static constexpr int kEntradas = 12;
    static constexpr int kImpuestoPagado = 12;   // the tax paid of member 01

    // The box number kept with entry i (1 to 11), "" for entry 12.
    static QString casilla(int entrada);

    // Entry i (1 to 12): empty when nothing was added in this run.
    std::optional<plataforma::Decimal> total(int entrada) const { return totales_.at(entrada - 1); }
    // Adds `monto` to entry i. Throws std::overflow_error, changing nothing, when the total,
    // or the total added to the entry's base, goes beyond what an amount holds.
    void suma(int entrada, plataforma::Decimal monto);
    // The amount that entry i's total will be added to (the box that receives it); 0 when
    // none is set.
    void fijaBase(int entrada, plataforma::Decimal base) { bases_.at(entrada - 1) = base; }
    // Every total emptied and every base back to 0.
    void vacia()
    {
        totales_.fill(std::nullopt);
        bases_.fill(plataforma::Decimal());
    }

private:
    std::array<std::optional<plataforma::Decimal>, kEntradas> totales_{};
    std::array<plataforma::Decimal, kEntradas> bases_{};
};

} // namespace formulario::importacion
