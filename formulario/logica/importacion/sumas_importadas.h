#pragma once
// The imported totals of a run: twelve entries, one per member file (01 to 11) and a
// twelfth for the tax paid of member 01. An entry stays empty until a line adds to it.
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
    void suma(int entrada, plataforma::Decimal monto);
    void vacia() { totales_.fill(std::nullopt); }

private:
    std::array<std::optional<plataforma::Decimal>, kEntradas> totales_{};
};

} // namespace formulario::importacion
