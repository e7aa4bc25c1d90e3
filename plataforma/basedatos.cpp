#include "plataforma/basedatos.h"

#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>

namespace plataforma {

namespace {

// How long a statement waits for another program's lock before it reports it.
constexpr int kEsperaBloqueoMs = 3000;

QString mensajeDe(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

void enlazar(sqlite3 *db, sqlite3_stmt *s, int i, const QVariant &v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(s, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(s, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, i, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw errorDesdeSqlite(rc, mensajeDe(db));
}

QVariant leer(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, i)),
                                   sqlite3_column_bytes(s, i)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    }
}

} // namespace

ErrorMotor errorDesdeSqlite(int codigo, const QString &mensaje)
{
    switch (codigo) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ErrorMotor(kClaveDuplicada,
                          QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente "
                                         "porque crearían valores duplicados en la clave principal."));
    case SQLITE_CONSTRAINT_NOTNULL:
        return ErrorMotor(kClaveVacia, QStringLiteral("La clave principal no puede contener un valor nulo."));
    default:
        break;
    }
    switch (codigo & 0xff) {
    case SQLITE_BUSY:
        return ErrorMotor(kRegistroBloqueado,
                          QStringLiteral("No se pudo actualizar; bloqueado actualmente por otro usuario."));
    case SQLITE_LOCKED:
        return ErrorMotor(kBloqueadoAlGrabar,
                          QStringLiteral("No se pudo grabar; bloqueado actualmente por otro usuario."));
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return ErrorMotor(kBaseNoAbre, QStringLiteral("No se puede abrir la base de datos: está en uso "
                                                      "exclusivo por otro usuario o no tiene permiso."));
    case SQLITE_ERROR:
        if (mensaje.startsWith(QLatin1String("no such table")))
            return ErrorMotor(kTablaNoEncontrada,
                              QStringLiteral("El motor de base de datos no puede encontrar la tabla de entrada: ") +
                                  mensaje.mid(mensaje.indexOf(QLatin1Char(':')) + 1).trimmed());
        return ErrorMotor(codigo & 0xff, mensaje);
    default:
        return ErrorMotor(codigo & 0xff, mensaje);
    }
}

// ---------------------------------------------------------------- Consulta

Consulta::Consulta(BaseDatos *base, sqlite3_stmt *sentencia) : base_(base), sentencia_(sentencia) {}

Consulta::Consulta(Consulta &&otra) noexcept : base_(otra.base_), sentencia_(otra.sentencia_)
{
    otra.sentencia_ = nullptr;
}

Consulta &Consulta::operator=(Consulta &&otra) noexcept
{
    if (this != &otra) {
        sqlite3_finalize(sentencia_);
        base_ = otra.base_;
        sentencia_ = otra.sentencia_;
        otra.sentencia_ = nullptr;
    }
    return *this;
}

Consulta::~Consulta() { sqlite3_finalize(sentencia_); }

bool Consulta::siguiente()
{
    if (!sentencia_)
        return false;
    const int rc = sqlite3_step(sentencia_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    base_->lanzarError(rc);
}

int Consulta::columnas() const { return sentencia_ ? sqlite3_column_count(sentencia_) : 0; }

QString Consulta::nombreColumna(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(sentencia_, i));
}

int Consulta::indice(const QString &columna) const
{
    for (int i = 0; i < columnas(); ++i)
        if (nombreColumna(i).compare(columna, Qt::CaseInsensitive) == 0)
            return i;
    throw ErrorMotor(3265, QStringLiteral("Elemento no encontrado en esta colección: ") + columna);
}

QVariant Consulta::valor(int i) const { return leer(sentencia_, i); }
QVariant Consulta::valor(const QString &columna) const { return valor(indice(columna)); }
QString Consulta::texto(int i) const { return valor(i).toString(); }
QString Consulta::texto(const QString &columna) const { return valor(columna).toString(); }

QVariantList Consulta::fila() const
{
    QVariantList v;
    for (int i = 0; i < columnas(); ++i)
        v.append(valor(i));
    return v;
}

// ---------------------------------------------------------------- BaseDatos

BaseDatos::BaseDatos(sqlite3 *db, const QString &ruta) : db_(db), ruta_(ruta) {}

BaseDatos::~BaseDatos() { sqlite3_close_v2(db_); }

std::unique_ptr<BaseDatos> BaseDatos::abrir(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (ruta.trimmed().isEmpty() || !info.exists())
        throw ErrorMotor(kArchivoNoEncontrado, QStringLiteral("No se encuentra el archivo '%1'.").arg(ruta));
    if (info.isDir())
        throw ErrorMotor(kBaseNoAbre, QStringLiteral("'%1' no es un archivo de base de datos.").arg(ruta));

    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const ErrorMotor e = errorDesdeSqlite(sqlite3_extended_errcode(db), db ? mensajeDe(db) : QString());
        sqlite3_close_v2(db);
        throw e;
    }
    std::unique_ptr<BaseDatos> base(new BaseDatos(db, ruta));
    if (sqlite3_db_readonly(db, "main") == 1)
        throw errorDesdeSqlite(SQLITE_READONLY, QString());
    sqlite3_busy_timeout(db, kEsperaBloqueoMs);
    sqlite3_extended_result_codes(db, 1);
    // Reading the catalogue tells at once whether the file is a database at all.
    base->escalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return base;
}

void BaseDatos::lanzarError(int codigo) const
{
    const int extendido = sqlite3_extended_errcode(db_);
    throw errorDesdeSqlite(extendido ? extendido : codigo, mensajeDe(db_));
}

sqlite3_stmt *BaseDatos::preparar(const QString &sql, const QVariantList &parametros)
{
    sqlite3_stmt *s = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &s, nullptr) != SQLITE_OK)
        lanzarError(sqlite3_errcode(db_));
    if (sqlite3_bind_parameter_count(s) != parametros.size()) {
        sqlite3_finalize(s);
        throw ErrorMotor(3061, QStringLiteral("Pocos parámetros. Se esperaba %1.")
                                   .arg(sqlite3_bind_parameter_count(s)));
    }
    try {
        for (int i = 0; i < parametros.size(); ++i)
            enlazar(db_, s, i + 1, parametros.at(i));
    } catch (...) {
        sqlite3_finalize(s);
        throw;
    }
    return s;
}

int BaseDatos::ejecutar(const QString &sql, const QVariantList &parametros)
{
    sqlite3_stmt *s = preparar(sql, parametros);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        lanzarError(rc);
    return sqlite3_changes(db_);
}

void BaseDatos::ejecutarGuion(const QString &guion)
{
    char *error = nullptr;
    if (sqlite3_exec(db_, guion.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw errorDesdeSqlite(sqlite3_extended_errcode(db_), texto);
    }
}

Consulta BaseDatos::consulta(const QString &sql, const QVariantList &parametros)
{
    return Consulta(this, preparar(sql, parametros));
}

QVariant BaseDatos::escalar(const QString &sql, const QVariantList &parametros)
{
    Consulta c = consulta(sql, parametros);
    return c.siguiente() ? c.valor(0) : QVariant();
}

QList<QVariantList> BaseDatos::filas(const QString &sql, const QVariantList &parametros)
{
    QList<QVariantList> todas;
    Consulta c = consulta(sql, parametros);
    while (c.siguiente())
        todas.append(c.fila());
    return todas;
}

QStringList BaseDatos::columnasDeTabla(const QString &tabla)
{
    QStringList nombres;
    Consulta c = consulta(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabla});
    while (c.siguiente())
        nombres.append(c.texto(0));
    return nombres;
}

bool BaseDatos::existeTabla(const QString &tabla)
{
    return escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                   {tabla}).toLongLong() > 0;
}

bool BaseDatos::enTransaccion() const { return sqlite3_get_autocommit(db_) == 0; }

// ---------------------------------------------------------------- Transaccion

Transaccion::Transaccion(BaseDatos &base) : base_(base)
{
    static int contador = 0;
    if (base_.enTransaccion()) {
        nombre_ = QStringLiteral("p%1").arg(++contador);
        base_.ejecutar(QStringLiteral("SAVEPOINT ") + nombre_);
    } else {
        base_.ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaccion::~Transaccion()
{
    if (abierta_) {
        try {
            deshacer();
        } catch (...) {
        }
    }
}

void Transaccion::confirmar()
{
    if (!abierta_)
        return;
    base_.ejecutar(nombre_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + nombre_);
    abierta_ = false;
}

void Transaccion::deshacer()
{
    if (!abierta_)
        return;
    abierta_ = false;
    if (nombre_.isEmpty()) {
        if (base_.enTransaccion())
            base_.ejecutar(QStringLiteral("ROLLBACK"));
    } else {
        base_.ejecutar(QStringLiteral("ROLLBACK TO ") + nombre_);
        base_.ejecutar(QStringLiteral("RELEASE ") + nombre_);
    }
}

} // namespace plataforma
