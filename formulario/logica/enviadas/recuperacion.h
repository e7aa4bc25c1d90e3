#pragma once
// Recovery of a sending: its rows (HCAB, HDET and the sent detail tables, one CORREL)
// copied back into the stored tables of the same taxpayer, form and period, so that it
// becomes the working declaration of that period again. The tables come from envio_t,
// accepted only when they are tables of a declaration (the header, the box rows and the
// stored detail tables that have a sent twin); every value is bound. The stored
// declaration is replaced whole in one transaction, or left exactly as it was.
#include "common/clave_declaracion.h"

#include <QString>
#include <QStringList>

namespace plataforma {
class BaseDatos;
}

namespace formulario::enviadas {

// Whether the taxpayer has a stored declaration of form 0794 for the period (any week).
bool HayDeclaracionGuardada(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo);

struct TablasEnvio {
    QStringList aceptadas;   // stored tables to recover, in the order of envio_t, spelt as the list spells them
    QStringList ignoradas;   // other names listed there ("CONTROL" in any case is not one)
};

// The tables that envio_t lists for form 0794. A name is accepted once.
TablasEnvio TablasARecuperar(plataforma::BaseDatos &base);

struct Recuperacion {
    bool hecha = false;     // false: the sending has no header row any more, nothing changed
    TablasEnvio tablas;
    int filas = 0;          // rows copied
    bool marca = false;     // the imported-data marker was set (box 554 of the sending is "1")
};

// Copies the sending `envio` (its RUC, period, CORREL and, for the header and box rows,
// its week) into the stored tables of each accepted table: the declaration's stored rows
// are deleted (also where the sending has none), then the sent rows are inserted column
// by column by name, CORREL left out; in the header CONTROL is left out and ESTADO
// becomes 9. Then the imported-data marker follows the sending's box 554. A sending
// whose header row is gone (deleted since it was listed) is not recovered, so that the
// stored declaration is never replaced by nothing. All in one
// transaction: on any failure (plataforma::ErrorMotor reaches the caller) nothing has
// changed.
Recuperacion RecuperaDeclaracion(plataforma::BaseDatos &base, const comun::ClaveDeclaracion &envio);

} // namespace formulario::enviadas
