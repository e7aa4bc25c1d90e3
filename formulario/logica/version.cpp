#include "formulario/logica/version.h"

#include "common/globales.h"
#include "common/listas_param.h"
#include "plataforma/formato.h"

#include <QUrl>
#include <stdexcept>

namespace formulario {

void IniciaVersion()
{
    gsVersion = QStringLiteral("1.0");
    gsFechaVersion = QStringLiteral("10/01/2009");
    QString funcion;
    if (comun::FuncionParam(QStringLiteral("856"), QStringLiteral("0794"), &funcion)) {
        gsVersion = funcion.mid(0, 3);
        gsFechaVersion = funcion.mid(4, 10);
    }
}

QString DireccionVerificaVersion(const QString &raiz)
{
    const QDate fecha = plataforma::fechaDesdeTexto(gsFechaVersion.trimmed());
    if (!fecha.isValid())
        throw std::invalid_argument("La fecha de la versión no es válida: " + gsFechaVersion.toStdString());
    return raiz + QStringLiteral("/krm/krmdown/independientes/independientes.htm?p=0794&v=") + QString::fromLatin1(QUrl::toPercentEncoding(gsVersion))
           + QStringLiteral("&f=") + fecha.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("#p794");
}

QString TextoActualizacion()
{
    return QStringLiteral("Actualizado al ") + comun::DescParam(QStringLiteral("856"), QStringLiteral("0794"), 10, 5);
}

} // namespace formulario
