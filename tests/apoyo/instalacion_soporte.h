#pragma once
// A throw-away installation for the support programs: the configuration folder (WINDIR)
// with VZ000.INI, a program folder and a database folder, each with its workgroup file
// and its RPT and TMP folders, and the database made from the installation's schema.
#include "plataforma/basedatos.h"

#include <QByteArray>
#include <QProcess>
#include <QDateTime>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace prueba {

class InstalacionSoporte {
public:
    // Points WINDIR at the new configuration folder and XDG_RUNTIME_DIR (single-instance
    // locks) at a folder of its own, for this process and its children.
    explicit InstalacionSoporte(const QString &sqlExtra = {});

    QString carpetaWindows() const { return raiz_.filePath(QStringLiteral("win")); }
    QString carpetaSistema() const { return raiz_.filePath(QStringLiteral("sis")) + QLatin1Char('/'); }
    QString carpetaDatos() const { return raiz_.filePath(QStringLiteral("datos")) + QLatin1Char('/'); }
    QString rutaBase() const { return carpetaDatos() + QStringLiteral("DATOS.DB"); }
    std::unique_ptr<plataforma::BaseDatos> abreBase() const;
    // Runs statements on the database (fixture rows).
    void ejecuta(const QString &sql, const QVariantList &parametros = {}) const;
    // Rewrites one key of VZ000.INI.
    void fijaClave(const QString &clave, const QString &valor) const;
    // Runs the built program `programa` ("plenor", "quelvar") on this installation without a
    // display, so that its boxes go to standard error (kept in *errores); `entorno` adds
    // "NAME=value" settings. Returns its exit status, -1 when it did not end normally.
    int correPrograma(const QString &programa, const QStringList &argumentos, QByteArray *errores = nullptr,
                      const QStringList &entorno = {}) const;
    // The same program started the same way, left running.
    std::unique_ptr<QProcess> arrancaPrograma(const QString &programa, const QStringList &argumentos,
                                              const QStringList &entorno = {}) const;

private:
    QTemporaryDir raiz_;
};

// The fixed clock of the support-program runs under test: 15/03/2009 14:05:09.
QDateTime relojFijo();
// Bytes of an expected result file under tests/datos/ ("plenor/efectivo.PRN").
QByteArray esperado(const QString &relativa);
// Bytes of a file ("" when it cannot be read).
QByteArray leeBytes(const QString &ruta);
// Replaces every dd/mm/yyyy date by "##/##/####" and every hh:mm:ss time by "##:##:##".
QByteArray enmascaraFechaHora(QByteArray bytes);

} // namespace prueba
