#pragma once
// What the three programs share for a run: the configuration read from VZ000.INI, the one
// database connection and the family's utility component. One set per process.
#include "plataforma/basedatos.h"
#include "plataforma/componente_utilitario.h"

#include <QString>
#include <memory>

namespace comun {

struct EstadoComun {
    // Configuration, read from VZ000.INI at start-up.
    QString gsRutaSistema;   // program folder, with its trailing "/"
    QString gsRutaBD;        // database file: DBPath immediately followed by DBName
    QString gsRutaRpt;       // gsRutaSistema + "RPT" (no trailing separator)
    QString gsRutaTmp;       // gsRutaSistema + "TMP" (no trailing separator)
    QString gsUsuario;       // SysUser

    // The one database connection of the run (read it through comun::BaseAbierta()).
    std::unique_ptr<plataforma::BaseDatos> goBaseDatos;

    // The family's utility component, one instance for the run.
    plataforma::ComponenteUtilitario goUtilitario;
};

EstadoComun &estado();

// Application title, the title of a box shown without one of its own.
inline const QString Velumbra = QStringLiteral("Velumbra");

} // namespace comun
