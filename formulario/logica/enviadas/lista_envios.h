#pragma once
// The sendings of form 0794 (HCAB rows of every state) with their taxpayer's name, for
// the list from which an order number is registered, a sending is viewed or recovered.
// Every row carries the whole key of its sending, so that the row chosen is the sending
// opened or recovered.
#include "common/clave_declaracion.h"

#include <QList>
#include <QString>

namespace plataforma {
class BaseDatos;
}

namespace formulario::enviadas {

struct FilaEnvio {
    QString ruc;          // DOC_ID_D
    QString nombre;       // CONT.NOMBRE
    QString periodo;      // PERIODO as stored
    QString periodoF;     // PERIODO as the list shows it (characters 5-6, then 1-4)
    QString formulario;
    QString norden;       // NORDEN, "" until registered
    QString fechaEnvio;   // FEC_ENV as dd/mm/yyyy
    QString control;      // CONTROL of the sending
    QString correl;       // CORREL
    QString rectifica;
    int semana = 0;

    // The key of this sending in the sent tables (RUC trimmed).
    comun::ClaveDeclaracion clave() const;
};

// Every sending of form 0794, by RUC then period. Only the taxpayers whose CONT.USUARIO
// is `usuario` unless `todos` (the user's type is "0"). Engine errors reach the caller.
QList<FilaEnvio> LeeEnvios(plataforma::BaseDatos &base, const QString &usuario, bool todos);

// A sending date as the list shows it: dd/mm/yyyy from a date kept as dd/mm/yyyy or as
// yyyy-mm-dd (with or without a time); any other text as it stands.
QString FechaEnvioLista(const QString &fecha);

} // namespace formulario::enviadas
