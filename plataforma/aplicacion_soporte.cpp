/*
 * Shows message boxes for programs without windows by way of a separate process.
 * creaAplicacionSoporte registers muestraConAyudante as the presenter; this passes the fields of
 * argumentosCaja to the helper, waits for it, and has respuestaDeEstado turn the exit status into
 * a button. A failure at any step gives nullopt instead of a button.
 */
#include "plataforma/aplicacion_soporte.h"
#include "plataforma/mensajes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace plataforma {

namespace {

const QString kAyudante = QStringLiteral("cajamensaje");

// Whether any window system is named at all; whether it answers is the helper's to find.
bool pantallaNombrada()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

std::optional<Respuesta> muestraConAyudante(const MensajeMostrado &m)
{
    if (!pantallaNombrada())
        return std::nullopt;
    const QString programa = QDir(QCoreApplication::applicationDirPath()).filePath(kAyudante);
    if (!QFileInfo(programa).isExecutable())
        return std::nullopt;
    QProcess ayudante;
    ayudante.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ayudante.start(programa, argumentosCaja(m));
    // No time limit: the box stays until the user answers. A helper that did not start ends here
    // too, because waitForFinished then returns false.
    if (!ayudante.waitForFinished(-1) || ayudante.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return respuestaDeEstado(ayudante.exitCode());
}

} // namespace

// The helper reads these five by position, so their order must match its main.
QStringList argumentosCaja(const MensajeMostrado &m)
{
    return {QString::number(int(m.icono)), QString::number(int(m.botones)), QString::number(int(m.porDefecto)),
            m.titulo, m.texto};
}

std::optional<Respuesta> respuestaDeEstado(int estado)
{
    switch (estado) {
    case int(Respuesta::Aceptar): return Respuesta::Aceptar;
    case int(Respuesta::Cancelar): return Respuesta::Cancelar;
    case int(Respuesta::Si): return Respuesta::Si;
    case int(Respuesta::No): return Respuesta::No;
    case int(Respuesta::Reintentar): return Respuesta::Reintentar;
    default: return std::nullopt;
    }
}

std::unique_ptr<QCoreApplication> creaAplicacionSoporte(int &argc, char **argv)
{
    auto aplicacion = std::make_unique<QCoreApplication>(argc, argv);
    Mensajes::instalaPresentador(&muestraConAyudante);
    return aplicacion;
}

} // namespace plataforma
