/*
 * Lays out a complete installation in a temporary folder, with its settings file, workgroup files
 * and database, and runs the built programs against it as child processes. The programs find it
 * through environment variables, which the constructor also sets in the test process itself. Tests
 * then change settings or rows, run a program and compare the files it leaves with stored ones,
 * masking dates and times where the clock is real.
 */
#include "tests/apoyo/instalacion_soporte.h"
#include "plataforma/ini.h"
#include "tests/apoyo/base_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace prueba {

InstalacionSoporte::InstalacionSoporte(const QString &sqlExtra)
{
    QDir raiz(raiz_.path());
    for (const char *carpeta : {"win", "run", "sis/TMP", "sis/RPT", "datos/TMP", "datos/RPT"})
        raiz.mkpath(QString::fromLatin1(carpeta));
    // The workgroup files are created empty, one in each of the two folders; the names are joined
    // directly, so both folder paths must end in a separator.
    for (const QString &grupo : {carpetaSistema(), carpetaDatos()}) {
        QFile mdw(grupo + QStringLiteral("VZ000.MDW"));
        mdw.open(QIODevice::WriteOnly);
    }
    qputenv("WINDIR", carpetaWindows().toLocal8Bit());
    // Single-instance locks of this installation only: test runs elsewhere do not meet them.
    qputenv("XDG_RUNTIME_DIR", raiz.filePath(QStringLiteral("run")).toLocal8Bit());
    fijaClave(QStringLiteral("SysPath"), carpetaSistema());
    // Plenor joins DBPath with DBName, "RPT" and "TMP" without adding a separator, so this value
    // has to end in one.
    fijaClave(QStringLiteral("DBPath"), carpetaDatos());
    fijaClave(QStringLiteral("DBName"), QStringLiteral("DATOS.DB"));
    fijaClave(QStringLiteral("SysUser"), QStringLiteral("PRUEBA"));
    QTemporaryDir vacia;
    // The database is built in a folder of its own and only the finished file is copied into the
    // installation.
    const QString creada = crearBase(vacia, sqlExtra);
    QFile::copy(creada, rutaBase());
}

std::unique_ptr<plataforma::BaseDatos> InstalacionSoporte::abreBase() const
{
    return plataforma::BaseDatos::abrir(rutaBase());
}

void InstalacionSoporte::ejecuta(const QString &sql, const QVariantList &parametros) const
{
    // The connection is a temporary that ends with this statement, so it is not left open while a
    // program runs.
    abreBase()->ejecutar(sql, parametros);
}

void InstalacionSoporte::fijaClave(const QString &clave, const QString &valor) const
{
    plataforma::escribePerfil(QDir(carpetaWindows()).filePath(QStringLiteral("VZ000.INI")), QStringLiteral("Options"),
                              clave, valor);
}

int InstalacionSoporte::correPrograma(const QString &programa, const QStringList &argumentos,
                                      QByteArray *errores, const QStringList &entorno) const
{
    const std::unique_ptr<QProcess> proceso = arrancaPrograma(programa, argumentos, entorno);
    // -1 stands for a program that did not start, ran past 60 seconds or crashed; in the first two
    // cases `errores` is left untouched.
    if (!proceso->waitForFinished(60000))
        return -1;
    if (errores)
        *errores = proceso->readAllStandardError();
    return proceso->exitStatus() == QProcess::NormalExit ? proceso->exitCode() : -1;
}

std::unique_ptr<QProcess> InstalacionSoporte::arrancaPrograma(const QString &programa, const QStringList &argumentos,
                                                              const QStringList &entorno) const
{
    auto proceso = std::make_unique<QProcess>();
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The variable set in the test process belongs to the installation built last, so each child
    // is given the folder of this one.
    variables.insert(QStringLiteral("WINDIR"), carpetaWindows());
    // Removed before `entorno` is applied, so the child does not inherit the tester's display but
    // a test can still set one.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        variables.remove(QString::fromLatin1(variable));
    for (const QString &ajuste : entorno)
        variables.insert(ajuste.section(QLatin1Char('='), 0, 0), ajuste.section(QLatin1Char('='), 1));
    proceso->setProcessEnvironment(variables);
    proceso->start(QStringLiteral(VZ_BIN "/") + programa, argumentos);
    // Returned without waiting for the start; the caller owns the process, and destroying it kills
    // a program still running.
    return proceso;
}

QDateTime relojFijo()
{
    return QDateTime(QDate(2009, 3, 15), QTime(14, 5, 9));
}

QByteArray esperado(const QString &relativa)
{
    return leeBytes(rutaFuente(QStringLiteral("tests/datos/") + relativa));
}

QByteArray leeBytes(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Latin-1 turns each byte into one character and back, so bytes outside the masks survive whatever
// their encoding. The masks are as long as what they replace, which keeps the columns in place:
// "15/03/2009 14:05:09" becomes "##/##/#### ##:##:##".
QByteArray enmascaraFechaHora(QByteArray bytes)
{
    QString texto = QString::fromLatin1(bytes);
    texto.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d")), QStringLiteral("##/##/####"));
    texto.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("##:##:##"));
    return texto.toLatin1();
}

} // namespace prueba
