/*
 * Keeps the form's version and date in the shared program state and builds the download address
 * from them. IniciaVersion has to run before DireccionVerificaVersion, which reads what it stored.
 */
#include "formulario/logica/version.h"

#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "common/listas_param.h"
#include "plataforma/formato.h"

#include <QUrl>
#include <stdexcept>

namespace formulario {

void IniciaVersion()
{
    formulario::estado().gsVersion = QStringLiteral("1.0");
    formulario::estado().gsFechaVersion = QStringLiteral("10/01/2009");
    QString funcion;
    if (comun::FuncionParam(QStringLiteral("856"), QStringLiteral("0794"), &funcion)) {
        // mid counts from 0 and index 3 is skipped: "1.1 15/02/2009" gives "1.1" and "15/02/2009".
        formulario::estado().gsVersion = funcion.mid(0, 3);
        formulario::estado().gsFechaVersion = funcion.mid(4, 10);
    }
}

QString DireccionVerificaVersion(const QString &raiz)
{
    const QDate fecha = plataforma::fechaDesdeTexto(formulario::estado().gsFechaVersion.trimmed());
    if (!fecha.isValid())
        throw std::invalid_argument("La fecha de la versión no es válida: " + formulario::estado().gsFechaVersion.toStdString());
    // Version 1.0 of 10/01/2009 gives v=1.0&f=10012009.
    return raiz + QStringLiteral("/krm/krmdown/independientes/independientes.htm?p=0794&v=") + QString::fromLatin1(QUrl::toPercentEncoding(formulario::estado().gsVersion))
           + QStringLiteral("&f=") + fecha.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("#p794");
}

QString TextoActualizacion()
{
    // Reads the record again instead of gsFechaVersion, so the default date of IniciaVersion does
    // not appear here.
    return QStringLiteral("Actualizado al ") + comun::DescParam(QStringLiteral("856"), QStringLiteral("0794"), 10, 5);
}

} // namespace formulario
