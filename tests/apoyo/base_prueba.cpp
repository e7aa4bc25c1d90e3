/*
 * Builds throwaway SQLite databases from the SQL scripts of the source tree and reads query
 * results back as plain text. A file is first made through the raw SQLite interface and closed;
 * abrirBase then opens it through the program's own database class and prepares the connection.
 * SQL that fails while the file is being made ends in an exception, so a test does not go on with
 * a half-made database.
 */
#include "tests/apoyo/base_prueba.h"
#include "common/configuracion.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace prueba {

// VZ_FUENTES must be defined by the build as a string literal, since it is joined to "/" at
// compile time.
QString rutaFuente(const QString &relativa) { return QStringLiteral(VZ_FUENTES "/") + relativa; }

namespace {
QString leer(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void ejecutar(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed and the copy goes into
        // the exception.
        const std::string texto = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("fixture SQL failed: " + texto);
    }
}
} // namespace

QString crearBase(const QTemporaryDir &carpeta, const QString &sqlExtra, bool conListas, const QString &nombre)
{
    const QString ruta = carpeta.filePath(nombre);
    // An earlier file of the same name would bring its tables and rows into the new fixture.
    QFile::remove(ruta);
    sqlite3 *db = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        // The order matters: the schema makes the tables, the lists fill them, and `sqlExtra`
        // comes last so that it can use both.
        ejecutar(db, leer(rutaFuente(QStringLiteral("instalacion/esquema.sql"))));
        if (conListas)
            ejecutar(db, leer(rutaFuente(QStringLiteral("instalacion/listas.sql"))));
        if (!sqlExtra.isEmpty())
            ejecutar(db, sqlExtra);
    } catch (...) {
        // The handle has no owner that would close it, so it is closed here before the error goes
        // on.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return ruta;
}

std::unique_ptr<plataforma::BaseDatos> abrirBase(const QTemporaryDir &carpeta, const QString &sqlExtra, bool conListas)
{
    // Opened as the main program opens it: the connection holds its own working tables, so
    // rows that `sqlExtra` writes into the file's working tables are not seen through it.
    auto base = plataforma::BaseDatos::abrir(crearBase(carpeta, sqlExtra, conListas));
    comun::PreparaConexionPrincipal(*base);
    return base;
}

QStringList filasTexto(plataforma::BaseDatos &base, const QString &sql, const QVariantList &parametros,
                       QChar separador)
{
    QStringList r;
    for (const QVariantList &fila : base.filas(sql, parametros)) {
        QStringList c;
        // NULL gets a word of its own so that it differs from an empty text: the values 0794 and
        // NULL give "0794|NULL".
        for (const QVariant &v : fila)
            c << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        r << c.join(separador);
    }
    return r;
}

} // namespace prueba
