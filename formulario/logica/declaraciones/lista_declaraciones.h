#pragma once
// The declarations of form 0794 that a user may open or delete: the stored ones (CAB), or
// the sent ones listed for deletion (HCAB rows with estado 1), each with its taxpayer's
// name. Every row carries its whole key, so that the row chosen is the declaration opened
// or deleted, whatever its period and wherever it stands after the list is read again.
#include "common/clave_declaracion.h"

#include <QList>
#include <QString>

namespace plataforma {
class BaseDatos;
}

namespace formulario {

struct FilaDeclaracion {
    QString ruc;              // DOC_ID_D
    QString nombre;           // CONT.NOMBRE
    QString periodo;          // PERIODO as stored
    QString ejercicio;        // PERIODO as the list shows it (characters 5-6, then 1-4)
    QString formulario;
    QString estado;
    QString orden;            // NORDEN (sent)
    QString fechaEnvio;       // FEC_ENV (sent)
    QString control;          // CONTROL (sent)
    QString correl;           // CORREL (sent)
    QString rectifica;        // RECTIFICA (sent)
    int semana = 0;

    comun::ClaveDeclaracion clave(bool enviada) const;
};

// The rows, ordered by RUC (stored: then period descending); only the taxpayers of the
// user unless todos (the user's type is "0").
QList<FilaDeclaracion> LeeDeclaraciones(plataforma::BaseDatos &base, bool enviadas, const QString &usuario, bool todos);

// Where the row of this key stands in the list, -1 when it is gone.
int PosicionDe(const QList<FilaDeclaracion> &filas, const comun::ClaveDeclaracion &clave);

} // namespace formulario
