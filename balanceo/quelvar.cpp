#include "balanceo/quelvar.h"
#include "common/archivo_seguro.h"
#include "common/configuracion.h"
#include "common/ejecucion_en_curso.h"
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "plataforma/instancia_unica.h"
#include "plataforma/mensajes.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

using plataforma::Icono;
using plataforma::Mensajes;

namespace quelvar {

namespace {

const QString kTituloValidacion = QStringLiteral("Validación");
const QString kErrorValidacion = QStringLiteral("Error en la validación de las casillas");

void dejaPasarEventos()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Looks a path up; a failure other than "not found" shows its box.
bool buscaRuta(const QString &ruta, bool carpeta)
{
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            const int numero = errno == EACCES ? 70 : 75;
            Mensajes::mostrar(QStringLiteral("Error %1\n").arg(numero) + comun::descripcionEstandar(numero),
                              QStringLiteral("Error de Ejecución"), Icono::Critico);
        }
        return false;
    }
    return carpeta ? S_ISDIR(datos.st_mode) : S_ISREG(datos.st_mode);
}

} // namespace

Quelvar::Quelvar(Reloj reloj) : reloj_(std::move(reloj)) {}

bool Quelvar::AbreBaseDatos()
{
    try {
        comun::AbreBaseDatosSinMensaje();
        return true;
    } catch (const plataforma::ErrorMotor &e) {
        // The box names the error by the standard text of its number, not the engine's.
        const QString texto = e.numero() == plataforma::kBaseNoAbre
                                  ? QStringLiteral(" %1- Base esta bloqueda").arg(e.numero())
                                  : comun::descripcionEstandar(e.numero()) + QStringLiteral("\n %1").arg(e.numero());
        Mensajes::mostrar(texto, QStringLiteral("Error de Conección"));
        return false;
    }
}

bool Quelvar::ArchivoExiste(const QString &ruta)
{
    const QString camino = ruta.trimmed();
    const int barra = std::max(camino.lastIndexOf(QLatin1Char('/')), camino.lastIndexOf(QLatin1Char('\\')));
    if (barra >= 0 && !buscaRuta(camino.left(barra + 1), true))
        return false;
    return buscaRuta(camino, false);
}

void Quelvar::GrabaArchivoError(const QString &ruta)
{
    // Put in place whole; a link at that name is replaced, never followed.
    try {
        comun::reemplazaArchivo(ruta, QByteArrayLiteral("0794 ERROR\r\n"), comun::Sincronia::Diferida);
    } catch (const std::exception &) {
        // A flag that cannot be written is passed over.
    }
}

int Quelvar::Main(const comun::LineaComando &lineaComando)
{
    plataforma::InstanciaUnica instancia(QStringLiteral("quelvar"));
    if (instancia.adquirir() == plataforma::InstanciaUnica::Resultado::OtraEnEjecucion) {
        Mensajes::mostrar(QStringLiteral("La aplicación ya se encuentra en Ejecución"),
                          QStringLiteral("Presentación Telemática"), Icono::Informacion);
        return kSinVerificar;
    }
    return Verifica(lineaComando);
}

int Quelvar::Verifica(const comun::LineaComando &lc)
{
    // SysPath becomes the current folder; when it cannot, the workgroup file there is
    // not found either and the database box below ends the run.
    comun::LeeConfiguracion();
    if (!AbreBaseDatos())
        return kSinVerificar;
    gsRutaTmp = comun::estado().gsRutaSistema + QStringLiteral("TMP/");

    const QString nombreBase = lc.tipoDocumento() + lc.numeroDocumento().trimmed() + lc.formulario() + lc.periodo()
                               + lc.semana();
    if (comun::nombreArchivoRechazado(nombreBase, QStringLiteral("*?"))) {
        Mensajes::mostrar(kErrorValidacion, kTituloValidacion, Icono::Critico);
        return kSinVerificar;
    }

    // What an earlier run killed in the folder left goes first; this run's own temporary
    // files bear its name until it ends.
    comun::EjecucionEnCurso ejecucion(QStringLiteral("quelvar"));
    ejecucion.abarca(gsRutaTmp);

    const QString rutaReporte = gsRutaTmp + nombreBase + QStringLiteral(".ERR");
    const ResultadoVerificacion r =
        VerificaCasillas(lc.tipoDocumento(), lc.numeroDocumento(), lc.formulario(), lc.anio(), rutaReporte);

    if (r.cuadra()) {
        if (ArchivoExiste(rutaReporte) && !QFile::remove(rutaReporte)) {
            Mensajes::mostrar(QStringLiteral("No se pudo eliminar el archivo ") + rutaReporte,
                              QStringLiteral("Error de Ejecución"), Icono::Critico);
            return kSinVerificar;
        }
        dejaPasarEventos();
        return kCuadra;
    }

    // Differences, or a verification that could not be completed: the report stays and
    // the flag file says that the declaration cannot be sent as it is. The user is sent to
    // the report only when this run wrote it: one that could not (a full disk) has already
    // said that the verification failed, and the report there is an earlier run's.
    if (r.diferencias > 0 && r.informeEscrito)
        Mensajes::mostrar(QStringLiteral("Existen datos inconsistentes en la información a enviar. Revisar el archivo ")
                              + rutaReporte,
                          QStringLiteral("Error en la información a enviar"), Icono::Critico);
    // The flag is replaced whole, never removed first: a flag that cannot be written (a full
    // disk) leaves the earlier one, which says the same.
    const QString rutaMarca = gsRutaTmp + nombreBase + QStringLiteral(".TXT");
    GrabaArchivoError(rutaMarca);
    dejaPasarEventos();
    return r.fallo ? kSinVerificar : kConDiferencias;
}

} // namespace quelvar
