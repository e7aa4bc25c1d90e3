#include "tests/apoyo/asistentes_prueba.h"

#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QDate>

namespace prueba {

void preparaAsistentes(const QTemporaryDir &carpeta, const QString &ruc)
{
    comun::estado().goBaseDatos = abrirBase(carpeta, {}, true);
    formulario::estado().gbEnviada = false;
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    if (!ruc.isEmpty())
        formulario::estado().gsRuc = ruc;
    formulario::asistentes::FijaReloj([] { return QDate(2009, 3, 15); });
    plataforma::Mensajes::limpiar();
    plataforma::Mensajes::responder({});
}

void terminaAsistentes()
{
    comun::estado().goBaseDatos.reset();
    formulario::asistentes::FijaReloj({});
    formulario::estado().gbEnviada = false;
}

} // namespace prueba
