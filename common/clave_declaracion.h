#pragma once
// The key of one declaration of form 0794 (document type 6, the RUC, the tax year) and,
// for a sent declaration, the correlative of its sending.
#include <QString>

namespace comun {

struct ClaveDeclaracion {
    QString ruc;
    QString periodo = QStringLiteral("2008");
    bool enviada = false;   // read the sent tables (with CORREL) instead of the stored ones
    QString correl;
    int semana = 0;         // SEMANA of the header and box rows
};

} // namespace comun
