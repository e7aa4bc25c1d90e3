/*
 * Runs SQL on a SQLite file and turns the engine's errors into numbered ErrorMotor exceptions.
 * BaseDatos holds the connection: compilar makes one statement of a text, preparar binds its
 * parameters, and ejecutar runs it to the end or a Consulta reads its rows. Sentencia keeps a
 * compiled statement to bind and run again. Transaccion opens a transaction, or a savepoint inside
 * one, and undoes it unless it was confirmed. While a statement is compiled, the authorizer notes
 * whether it writes shared tables, and such writes are refused inside a transaction of
 * Escribe::Propias.
 */
#include "plataforma/basedatos.h"

#include <QDateTime>
#include <QFileInfo>
#include <QVarLengthArray>
#include <atomic>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <sqlite3.h>

namespace plataforma {

namespace {

// Several programs and users share one database file, which may lie on a network share.
// The file keeps SQLite's rollback journal: the write-ahead log needs memory shared by
// every process that opens the file, which a network file system does not give, and a
// log left in that mode would break every program opening the file from another machine.
// So a reader does hold off a writer's commit; the writer (and the readers queued behind
// it) wait for as long as a person would wait at the screen before the lock is reported.
std::atomic<int> esperaBloqueoMs{30000};

// The message belongs to the connection and a later call may overwrite it, so it is copied at
// once.
QString mensajeDe(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Writes the UTF-8 of `texto` at `destino`, which has room for three bytes per UTF-16
// unit (the most any unit takes), and returns the bytes written. Texts below U+0800
// (every field of a form or a file line) are encoded here; the rest go through Qt's
// encoder.
qsizetype aUtf8(QStringView texto, char *destino)
{
    char *d = destino;
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        // For example "é", U+00E9, takes the two-byte branch: 0xE9 >> 6 is 3 and gives 0xC3, 0xE9
        // & 0x3F is 0x29 and gives 0xA9.
        if (u < 0x80) {
            *d++ = char(u);
        } else if (u < 0x800) {
            *d++ = char(0xC0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3F));
        } else {
            // One unit from U+0800 up, surrogates included, sends the whole text through Qt. The
            // copy starts at `destino` again and so replaces what the loop had already written.
            const QByteArray t = texto.toUtf8();
            std::memcpy(destino, t.constData(), size_t(t.size()));
            return t.size();
        }
    }
    return d - destino;
}

// Binds a text as UTF-8, copied by the statement.
int enlazarTexto(sqlite3_stmt *s, int i, QStringView texto)
{
    // Sized for the worst case of aUtf8. Up to 255 units the bytes stay on the stack (255 * 3 + 1
    // = 766, within 768); the buffer ends with this function, hence SQLITE_TRANSIENT, which makes
    // SQLite take its own copy.
    QVarLengthArray<char, 768> bytes(texto.size() * 3 + 1);
    return sqlite3_bind_text(s, i, bytes.data(), int(aUtf8(texto, bytes.data())), SQLITE_TRANSIENT);
}

// Binds one value according to the type the variant holds; `i` counts from 1, as SQLite does.
// Invalid and null variants become NULL, and a type without a case of its own is bound as its
// text.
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
            // Stored as text from the year down to the second, so that comparing the texts also
            // compares the times; milliseconds are dropped.
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString:
            rc = enlazarTexto(s, i, QStringView(*static_cast<const QString *>(v.constData())));
            break;
        default:
            rc = enlazarTexto(s, i, v.toString());
            break;
        }
    }
    if (rc != SQLITE_OK)
        throw errorDesdeSqlite(rc, mensajeDe(db));
}

// The value of a column of the current row. It is taken from the engine in one call (each
// call takes the connection's lock) and read there, on the thread that steps the statement.
QVariant leer(sqlite3_stmt *s, int i) { return valorDelMotor(sqlite3_column_value(s, i)); }

} // namespace

// The result holds copies of texts and blobs, so it stays valid after the statement moves on.
// Integers come out as qlonglong whatever their size, and NULL as an invalid QVariant.
QVariant valorDelMotor(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

// Looks at the full extended code first, because a duplicate key and a missing one share the
// primary code SQLITE_CONSTRAINT. After that the low byte, the primary code, decides:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. A code without a case keeps its
// primary number and SQLite's own message.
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
    case SQLITE_FULL:
        return ErrorMotor(kDiscoSinEspacio, QStringLiteral("No hay suficiente espacio en el disco."));
    case SQLITE_IOERR:
        return ErrorMotor(kErrorDiscoRed, QStringLiteral("Error de disco o de red."));
    case SQLITE_NOMEM:
        return ErrorMotor(kRecursosExcedidos, QStringLiteral("Se excedieron los recursos del sistema."));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ErrorMotor(kBaseDanada, QStringLiteral("No se puede abrir la base de datos: no es una base de datos "
                                                      "que la aplicación reconozca o el archivo está dañado."));
    case SQLITE_ERROR:
        // A missing table has no code of its own, so the message is read: "no such table: T" gives
        // "T", the trimmed text after the first colon. Without a colon indexOf gives -1 and the
        // whole message is kept.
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

// Takes the statement over and leaves the source with a null one; otherwise both destructors would
// finalize the same statement. A Consulta emptied this way has no rows and no columns.
Consulta::Consulta(Consulta &&otra) noexcept : base_(otra.base_), sentencia_(otra.sentencia_)
{
    otra.sentencia_ = nullptr;
}

Consulta &Consulta::operator=(Consulta &&otra) noexcept
{
    if (this != &otra) {
        // The statement held so far is released before the new one replaces it; finalizing null
        // does nothing.
        sqlite3_finalize(sentencia_);
        base_ = otra.base_;
        sentencia_ = otra.sentencia_;
        otra.sentencia_ = nullptr;
    }
    return *this;
}

Consulta::~Consulta() { sqlite3_finalize(sentencia_); }

// Moves to the next row, which is the one the reading methods then see; call it before the first
// read. Stop at the first false: SQLite starts a finished statement over when it is stepped again.
bool Consulta::siguiente()
{
    if (!sentencia_)
        return false;
    const int rc = sqlite3_step(sentencia_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // lanzarError throws on every path, so no value is returned here.
    base_->lanzarError(rc);
}

int Consulta::columnas() const { return sentencia_ ? sqlite3_column_count(sentencia_) : 0; }

QString Consulta::nombreColumna(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(sentencia_, i));
}

// Searches the names from the left without regard to case, so the first of two equal names is
// found. The search is repeated on each call; a loop over many rows can look the index up once and
// read by number.
int Consulta::indice(const QString &columna) const
{
    for (int i = 0; i < columnas(); ++i)
        if (nombreColumna(i).compare(columna, Qt::CaseInsensitive) == 0)
            return i;
    throw ErrorMotor(3265, QStringLiteral("Elemento no encontrado en esta colección: ") + columna);
}

QVariant Consulta::valor(int i) const { return leer(sentencia_, i); }
QVariant Consulta::valor(const QString &columna) const { return valor(indice(columna)); }
QString Consulta::texto(int i) const
{
    // Texts and whole numbers straight from the engine, as their QVariant would give them.
    sqlite3_value *v = sqlite3_column_value(sentencia_, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_INTEGER: {
        // Codes and types are small whole numbers that come row after row: their texts
        // are made once.
        static const std::array<QString, 128> pequenos = [] {
            std::array<QString, 128> t;
            for (std::size_t n = 0; n < t.size(); ++n)
                t[n] = QString::number(n);
            return t;
        }();
        const sqlite3_int64 n = sqlite3_value_int64(v);
        // 0 to 127 come from the table; 128 or -1, for instance, are written out below.
        if (n >= 0 && n < sqlite3_int64(pequenos.size()))
            return pequenos[std::size_t(n)];
        // The longest value, the lowest 64-bit integer, takes 20 characters with its sign, so 24
        // are enough and to_chars has no failure to report.
        char cifras[24];
        const char *fin = std::to_chars(cifras, cifras + sizeof cifras, n).ptr;
        return QString::fromLatin1(cifras, fin - cifras);
    }
    case SQLITE_NULL:
        return QString();
    default:
        return valor(i).toString();
    }
}
QString Consulta::texto(const QString &columna) const { return texto(indice(columna)); }

// Gives a view into SQLite's own memory without copying it: use it before the next call of
// siguiente and while this Consulta lives. Numbers, blobs and NULL are not converted but give
// nullopt.
std::optional<QByteArrayView> Consulta::textoUtf8(int i) const
{
    sqlite3_value *v = sqlite3_column_value(sentencia_, i);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

QVariantList Consulta::fila() const
{
    QVariantList v;
    for (int i = 0; i < columnas(); ++i)
        v.append(valor(i));
    return v;
}

// ---------------------------------------------------------------- BaseDatos

BaseDatos::BaseDatos(sqlite3 *db, const QString &ruta) : db_(db), ruta_(ruta)
{
    // The engine keeps `this` for its callback, so the object must not change its address while
    // the connection is open; abrir holds it through a unique_ptr.
    sqlite3_set_authorizer(db_, &BaseDatos::autoriza, this);
}

// Called by the engine as it compiles a statement, once for each thing the statement
// does: notes a write into any table but the connection's own ("temp"), and refuses it
// inside a transaction of Escribe::Propias. A new or dropped table or index writes rows of
// the catalogue; the catalogue's columns are also named as updated whenever the engine
// reads the definitions again (a query of pragma_table_info does), which writes nothing.
int BaseDatos::autoriza(void *datos, int accion, const char *tabla, const char *columna, const char *esquema,
                        const char *)
{
    if (accion == SQLITE_ALTER_TABLE) {
        esquema = tabla;   // the database, then the table
        tabla = columna;
    } else if (accion == SQLITE_UPDATE) {
        if (tabla && (std::strcmp(tabla, "sqlite_master") == 0 || std::strcmp(tabla, "sqlite_temp_master") == 0))
            return SQLITE_OK;
    } else if (accion != SQLITE_INSERT && accion != SQLITE_DELETE) {
        return SQLITE_OK;
    }
    if (esquema && std::strcmp(esquema, "temp") == 0)
        return SQLITE_OK;
    auto *base = static_cast<BaseDatos *>(datos);
    // Of several shared tables in one statement the first is kept; it is the name
    // rechazaEscrituraCompartida reports.
    if (!base->escribeCompartidas_) {
        base->escribeCompartidas_ = true;
        base->tablaCompartida_ = QString::fromUtf8(tabla ? tabla : "");
    }
    // SQLITE_DENY makes the compilation fail. compilar and ejecutarGuion then find the note set
    // and throw the logic_error in place of the engine's own message.
    return base->soloPropias() ? SQLITE_DENY : SQLITE_OK;
}

// The flag counts only while a transaction is really open: after some errors, such as a full disk,
// the engine may roll back by itself and leave the flag set.
bool BaseDatos::soloPropias() const { return soloPropias_ && enTransaccion(); }

// Throws std::logic_error, which a handler for ErrorMotor does not catch, so it is not mistaken
// for a failure of the database.
void BaseDatos::rechazaEscrituraCompartida(const QString &sql) const
{
    throw std::logic_error(QStringLiteral("Escritura de la tabla compartida %1 dentro de una transacción de tablas "
                                          "propias: %2")
                               .arg(tablaCompartida_, sql)
                               .toStdString());
}

// Works from the note taken at compilation, since the engine consults the authorizer when it
// compiles a statement and not on each run.
void BaseDatos::exigeSoloPropias(bool escribeCompartidas, const char *sql) const
{
    if (escribeCompartidas && soloPropias())
        rechazaEscrituraCompartida(QString::fromUtf8(sql ? sql : ""));
}

// With the v2 call the connection itself closes once its last statement is finalized, so a
// Consulta or Sentencia destroyed after this object can still finalize its own.
BaseDatos::~BaseDatos() { sqlite3_close_v2(db_); }

std::unique_ptr<BaseDatos> BaseDatos::abrir(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (ruta.trimmed().isEmpty() || !info.exists())
        throw ErrorMotor(kArchivoNoEncontrado, QStringLiteral("No se encuentra el archivo '%1'.").arg(ruta));
    if (info.isDir())
        throw ErrorMotor(kBaseNoAbre, QStringLiteral("'%1' no es un archivo de base de datos.").arg(ruta));

    sqlite3 *db = nullptr;
    // SQLITE_OPEN_CREATE is left out, so a file that vanishes after the check above gives an error
    // and not a new empty database.
    const int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // Code and message are read before the close, because they belong to the connection, which
        // SQLite normally hands back even when the opening fails.
        const ErrorMotor e = errorDesdeSqlite(sqlite3_extended_errcode(db), db ? mensajeDe(db) : QString());
        sqlite3_close_v2(db);
        throw e;
    }
    std::unique_ptr<BaseDatos> base(new BaseDatos(db, ruta));
    // SQLite opens a write-protected file for reading only and reports no error; here that counts
    // as a base that does not open. From this point on the unique_ptr closes the connection when
    // something throws.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw errorDesdeSqlite(SQLITE_READONLY, QString());
    // Set before the first read, so that the check of the catalogue waits for a lock as well. The
    // time is taken over at opening: a later fijaEsperaBloqueo reaches only connections opened
    // after it.
    sqlite3_busy_timeout(db, esperaBloqueoMs.load());
    sqlite3_extended_result_codes(db, 1);
    // Reading the catalogue tells at once whether the file is a database at all. A file
    // that another program keeps locked all that time cannot be opened.
    try {
        base->escalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const ErrorMotor &e) {
        if (e.numero() == kRegistroBloqueado || e.numero() == kBloqueadoAlGrabar)
            throw ErrorMotor(kBaseNoAbre,
                             QStringLiteral("No se puede abrir la base de datos: está bloqueada por otro usuario."));
        throw;
    }
    return base;
}

void BaseDatos::fijaEsperaBloqueo(int milisegundos) { esperaBloqueoMs = milisegundos; }

int BaseDatos::esperaBloqueo() { return esperaBloqueoMs.load(); }

// Always throws. The connection's extended code is preferred because it tells the constraint
// errors apart; `codigo` is used when the connection reports 0. Call it before other work on the
// connection replaces the error.
void BaseDatos::lanzarError(int codigo) const
{
    const int extendido = sqlite3_extended_errcode(db_);
    throw errorDesdeSqlite(extendido ? extendido : codigo, mensajeDe(db_));
}

// Compiles the one statement of `sql`. Only blanks, comments and ";" may follow it: a
// second statement would otherwise be passed over without a word, so such a text is
// refused before anything runs (3142); an empty one too (3129).
sqlite3_stmt *BaseDatos::compilar(const QString &sql, bool *escribeCompartidas)
{
    sqlite3_stmt *s = nullptr;
    const QByteArray texto = sql.toUtf8();
    const char *resto = nullptr;
    // The authorizer sets the note while sqlite3_prepare_v2 runs, so a value left by an earlier
    // statement must go first.
    escribeCompartidas_ = false;
    if (sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &s, &resto) != SQLITE_OK) {
        if (escribeCompartidas_ && soloPropias())
            rechazaEscrituraCompartida(sql);
        lanzarError(sqlite3_errcode(db_));
    }
    // Copied out now, because compiling the rest of the text below can set the note again.
    if (escribeCompartidas)
        *escribeCompartidas = escribeCompartidas_;
    // A text of nothing but blanks, comments or ";" compiles without an error to a null statement.
    if (!s)
        throw ErrorMotor(kSentenciaNoValida, QStringLiteral("Instrucción SQL no válida; se esperaba 'DELETE', "
                                                            "'INSERT', 'PROCEDURE', 'SELECT' o 'UPDATE'."));
    const qsizetype usados = resto ? resto - texto.constData() : texto.size();
    if (usados < texto.size()) {
        // The rest is compiled just to see whether it holds anything. "SELECT 1; -- x" leaves a
        // comment, which gives a null statement and passes; "SELECT 1; SELECT 2" gives a second
        // statement and is refused, as is a rest that does not compile.
        sqlite3_stmt *siguiente = nullptr;
        const int rc = sqlite3_prepare_v2(db_, resto, int(texto.size() - usados), &siguiente, nullptr);
        sqlite3_finalize(siguiente);
        if (rc != SQLITE_OK || siguiente) {
            sqlite3_finalize(s);
            throw ErrorMotor(kTextoTrasSentencia,
                             QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
        }
    }
    return s;
}

sqlite3_stmt *BaseDatos::preparar(const QString &sql, const QVariantList &parametros)
{
    sqlite3_stmt *s = compilar(sql);
    const int esperados = sqlite3_bind_parameter_count(s);
    // Checked here because SQLite itself would run a statement with an unbound parameter and take
    // it as NULL.
    if (esperados != parametros.size()) {
        sqlite3_finalize(s);
        throw ErrorMotor(3061, QStringLiteral("Pocos parámetros. Se esperaba %1.").arg(esperados));
    }
    // Nothing owns the statement yet, so a failed binding has to finalize it before the exception
    // goes on.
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
    // Rows that the statement yields are passed over; it must reach SQLITE_DONE for its work to be
    // complete.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    // Finalized before the error is thrown, so the statement is released either way; the
    // connection still holds the error for lanzarError.
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        lanzarError(rc);
    // The count belongs to the latest INSERT, UPDATE or DELETE: after another kind of statement,
    // such as CREATE TABLE, it is still that of the one before.
    return sqlite3_changes(db_);
}

namespace {

// Position just after the blanks and comments that begin `sql` from `desde`.
qsizetype saltaBlancos(const QString &sql, qsizetype i)
{
    for (;;) {
        while (i < sql.size() && sql[i].isSpace())
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fin = sql.indexOf(QLatin1Char('\n'), i);
            i = fin < 0 ? sql.size() : fin + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fin = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fin < 0 ? sql.size() : fin + 2;
        } else {
            return i;
        }
    }
}

// The word that starts at i (letters only), and where it ends.
QString palabra(const QString &sql, qsizetype i, qsizetype *fin)
{
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    *fin = j;
    return sql.mid(i, j - i);
}

} // namespace

// Runs the statement so that rows breaking a unique, NOT NULL or CHECK rule are left out while the
// others are written. The count returned does not include the rows left out.
int BaseDatos::ejecutarOmitiendoFilas(const QString &sql, const QVariantList &parametros)
{
    // "INSERT INTO" / "UPDATE T" become "INSERT OR IGNORE INTO" / "UPDATE OR IGNORE T";
    // a statement that already names what to do on a conflict keeps it.
    qsizetype fin = 0;
    const qsizetype inicio = saltaBlancos(sql, 0);
    const QString verbo = palabra(sql, inicio, &fin);
    // A text that begins with another word, WITH or DELETE for instance, runs unchanged, and a
    // conflict in it is still an error.
    if (verbo.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0
        || verbo.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0) {
        qsizetype finSiguiente = 0;
        const QString siguiente = palabra(sql, saltaBlancos(sql, fin), &finSiguiente);
        if (siguiente.compare(QLatin1String("OR"), Qt::CaseInsensitive) != 0) {
            QString conOmision = sql;
            // `fin` is the position just after the verb: with "INSERT INTO T" it is 6 and the text
            // becomes "INSERT OR IGNORE INTO T". The addition holds no parameter, so `parametros`
            // still fits.
            conOmision.insert(fin, QLatin1String(" OR IGNORE"));
            return ejecutar(conOmision, parametros);
        }
    }
    return ejecutar(sql, parametros);
}

void BaseDatos::ejecutarGuion(const QString &guion)
{
    char *error = nullptr;
    escribeCompartidas_ = false;
    // The statements run in turn and stop at the first failure. Those before it stay done unless
    // the caller has a transaction open to undo them.
    if (sqlite3_exec(db_, guion.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : "");
        // SQLite allocated the message, so it is freed here, after the copy; freeing null does
        // nothing.
        sqlite3_free(error);
        if (escribeCompartidas_ && soloPropias())
            rechazaEscrituraCompartida(guion);
        throw errorDesdeSqlite(sqlite3_extended_errcode(db_), texto);
    }
}

// The Consulta keeps a bare pointer to this object, which must outlive its use. Until its rows end
// or it is destroyed it also holds its read of the file, and with it a writer's commit.
Consulta BaseDatos::consulta(const QString &sql, const QVariantList &parametros)
{
    return Consulta(this, preparar(sql, parametros));
}

// An invalid QVariant means either that there was no row or that its first column was NULL. The
// Consulta is destroyed on return, which ends the read after one row.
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

QStringList BaseDatos::columnasDeTabla(const QString &tabla) { return columnasDeTablas({tabla}).first(); }

namespace {

// Stricter than SQL's "=": the types must match, so 1 and 1.0 differ, while two NULLs are equal.
// Texts are compared byte by byte, whatever the collation, so "a" and "A" differ.
bool mismoValor(sqlite3_value *a, sqlite3_value *b)
{
    const int tipo = sqlite3_value_type(a);
    if (tipo != sqlite3_value_type(b))
        return false;
    switch (tipo) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const void *da = tipo == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
        const void *db = tipo == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
        const int bytes = sqlite3_value_bytes(a);
        // An empty blob has a null pointer, so memcmp is left out when there are no bytes.
        return bytes == sqlite3_value_bytes(b) && (bytes == 0 || std::memcmp(da, db, std::size_t(bytes)) == 0);
    }
    }
}

} // namespace

// Steps both queries side by side up to the first pair of rows that differ; nullopt means that
// both ended together. Column 0 is not compared: it is an integer key that names the row in the
// result. Both queries need a matching order, since rows are paired by position. If the first has
// three rows and the second just the first two of them, the result is the third row's key, an
// invalid QVariant and 2 equal rows.
std::optional<BaseDatos::Desvio> BaseDatos::primeraDiferencia(const QString &primera,
                                                               const QVariantList &parametrosPrimera,
                                                               const QString &segunda,
                                                               const QVariantList &parametrosSegunda)
{
    // Finalizes on every way out, also when preparing the second query throws after the first is
    // ready.
    struct Lector {
        sqlite3_stmt *s;
        ~Lector() { sqlite3_finalize(s); }
    };
    const Lector a{preparar(primera, parametrosPrimera)};
    const Lector b{preparar(segunda, parametrosSegunda)};
    const int columnas = sqlite3_column_count(a.s);
    if (columnas != sqlite3_column_count(b.s))
        throw ErrorMotor(3265, QStringLiteral("Las consultas comparadas tienen distintas columnas."));
    for (qsizetype iguales = 0;; ++iguales) {
        const int ra = sqlite3_step(a.s);
        if (ra != SQLITE_ROW && ra != SQLITE_DONE)
            lanzarError(ra);
        const int rb = sqlite3_step(b.s);
        if (rb != SQLITE_ROW && rb != SQLITE_DONE)
            lanzarError(rb);
        if (ra == SQLITE_DONE && rb == SQLITE_DONE)
            return std::nullopt;
        // When only one side has ended, this is already false and the loop reads no column of a
        // statement that has no current row.
        bool igual = ra == SQLITE_ROW && rb == SQLITE_ROW;
        for (int c = 1; igual && c < columnas; ++c)
            igual = mismoValor(sqlite3_column_value(a.s, c), sqlite3_column_value(b.s, c));
        if (!igual)
            return Desvio{ra == SQLITE_ROW ? QVariant(qlonglong(sqlite3_column_int64(a.s, 0))) : QVariant(),
                          rb == SQLITE_ROW ? QVariant(qlonglong(sqlite3_column_int64(b.s, 0))) : QVariant(), iguales};
    }
}

QList<QStringList> BaseDatos::columnasDeTablas(const QStringList &tablas)
{
    QList<QStringList> nombres(tablas.size());
    // VALUES with no rows would not be valid SQL.
    if (tablas.isEmpty())
        return nombres;
    QString lista;
    QVariantList parametros;
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        // Two tables give "(0, ?), (1, ?)": the position goes into the text, the name is bound as
        // a parameter.
        lista += (i ? QStringLiteral(", (%1, ?)") : QStringLiteral("(%1, ?)")).arg(i);
        parametros.append(tablas[i]);
    }
    Consulta c = consulta(QStringLiteral("WITH t(n, tabla) AS (VALUES ") + lista +
                              QStringLiteral(") SELECT t.n, p.name FROM t, pragma_table_info(t.tabla) AS p "
                                             "ORDER BY t.n, p.cid"),
                          parametros);
    // The position t.n is the index in the result, so the lists keep the order of `tablas`. A
    // table that does not exist yields no rows and keeps an empty list.
    while (c.siguiente())
        nombres[c.valor(0).toInt()].append(c.texto(1));
    return nombres;
}

// Counts tables of the file and of the connection's "temp"; views are left out. ?1 stands twice in
// the text but is one parameter, so a single value satisfies the check in preparar.
bool BaseDatos::existeTabla(const QString &tabla)
{
    return escalar(QStringLiteral("SELECT (SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?1 "
                                  "COLLATE NOCASE) + (SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' "
                                  "AND name = ?1 COLLATE NOCASE)"),
                   {tabla}).toLongLong() > 0;
}

// Asks the engine, which leaves autocommit at BEGIN and returns to it at the end of the
// transaction, even one it ended by itself.
bool BaseDatos::enTransaccion() const { return sqlite3_get_autocommit(db_) == 0; }

// ---------------------------------------------------------------- Sentencia

Sentencia::Sentencia(BaseDatos &base, const QString &sql)
    : base_(base), sentencia_(base.compilar(sql, &escribeCompartidas_)),
      textos_(size_t(sqlite3_bind_parameter_count(sentencia_)))
{
}

Sentencia::~Sentencia() { sqlite3_finalize(sentencia_); }

void Sentencia::preparaEnlaces(int cuantos)
{
    // Compiled before a transaction of Escribe::Propias began, it is refused when run in it.
    base_.exigeSoloPropias(escribeCompartidas_, sqlite3_sql(sentencia_));
    // SQLite refuses to bind to a statement that is still among its rows, so the reset comes
    // first. It does not clear the old values; the exact count makes sure that each of them is
    // replaced.
    sqlite3_reset(sentencia_);
    if (sqlite3_bind_parameter_count(sentencia_) != cuantos)
        throw ErrorMotor(3061, QStringLiteral("Pocos parámetros. Se esperaba %1.")
                                   .arg(sqlite3_bind_parameter_count(sentencia_)));
}

void Sentencia::enlaza(const QVariantList &parametros)
{
    preparaEnlaces(int(parametros.size()));
    for (int i = 0; i < parametros.size(); ++i)
        enlazaValor(i + 1, parametros.at(i));
}

void Sentencia::enlazaValor(int i, QStringView texto)
{
    std::string &bytes = textos_[size_t(i - 1)];
    // Room for the worst case first, then cut to the bytes written: "é" is one unit, gets 3 bytes
    // and keeps 2. The buffer retains its capacity, so later texts of similar length need no new
    // memory.
    bytes.resize(size_t(texto.size()) * 3);
    bytes.resize(size_t(aUtf8(texto, bytes.data())));
    enlazaBytes(i);
}

void Sentencia::enlazaBytes(int i)
{
    // The statement reads the bytes in place until the value is bound again; an empty
    // text is still a text, not NULL (the buffer's pointer is never null).
    const std::string &bytes = textos_[size_t(i - 1)];
    comprueba(sqlite3_bind_text(sentencia_, i, bytes.data(), int(bytes.size()), SQLITE_STATIC));
}

void Sentencia::enlazaValor(int i, qint64 valor) { comprueba(sqlite3_bind_int64(sentencia_, i, valor)); }

void Sentencia::enlazaValor(int i, std::nullptr_t) { comprueba(sqlite3_bind_null(sentencia_, i)); }

void Sentencia::comprueba(int codigo) const
{
    if (codigo != SQLITE_OK)
        throw errorDesdeSqlite(codigo, mensajeDe(base_.conexion()));
}

// Texts go into this object's own buffer; the other values go through enlazar, where a null
// variant becomes NULL.
void Sentencia::enlazaValor(int i, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QString && !valor.isNull())
        enlazaValor(i, QStringView(*static_cast<const QString *>(valor.constData())));
    else
        enlazar(base_.conexion(), sentencia_, i, valor);
}

// Runs the statement with the values already bound and always leaves it reset, so that it holds no
// lock and can be bound again. On a failure the reset comes before the throw; the error stays with
// the connection.
int Sentencia::corre()
{
    int rc;
    while ((rc = sqlite3_step(sentencia_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(sentencia_);
        base_.lanzarError(rc);
    }
    sqlite3_reset(sentencia_);
    return sqlite3_changes(base_.conexion());
}

int Sentencia::ejecutar(const QVariantList &parametros)
{
    enlaza(parametros);
    return corre();
}

// Gives true when there is a row. `fila` may be null when only that matters, and it is left
// untouched when there is none.
bool Sentencia::primeraFila(const QVariantList &parametros, QVariantList *fila)
{
    enlaza(parametros);
    const int rc = sqlite3_step(sentencia_);
    if (rc == SQLITE_ROW) {
        if (fila) {
            fila->clear();
            for (int i = 0; i < sqlite3_column_count(sentencia_); ++i)
                fila->append(leer(sentencia_, i));
        }
        // Only after the values are copied: the reset ends the current row and the read of the
        // file.
        sqlite3_reset(sentencia_);
        return true;
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(sentencia_);
        base_.lanzarError(rc);
    }
    sqlite3_reset(sentencia_);
    return false;
}

// `fila` is one list refilled for each row, so `porFila` must copy what it wants to keep. It must
// not run this same Sentencia, since binding resets the statement whose rows are being read.
void Sentencia::cadaFila(const QVariantList &parametros, const std::function<void(const QVariantList &fila)> &porFila)
{
    enlaza(parametros);
    // Left reset however the rows end, so that it holds no read of the file.
    struct Reinicio {
        sqlite3_stmt *s;
        ~Reinicio() { sqlite3_reset(s); }
    } reinicio{sentencia_};
    QVariantList fila;
    int rc;
    while ((rc = sqlite3_step(sentencia_)) == SQLITE_ROW) {
        fila.clear();
        for (int i = 0; i < sqlite3_column_count(sentencia_); ++i)
            fila.append(leer(sentencia_, i));
        porFila(fila);
    }
    if (rc != SQLITE_DONE)
        base_.lanzarError(rc);
}

// ---------------------------------------------------------------- Transaccion

Transaccion::Transaccion(BaseDatos &base, Escribe escribe) : base_(base)
{
    static std::atomic<int> contador{0};
    // SQLite does not nest BEGIN, so inside an open transaction a savepoint with a name of its own
    // is set ("p1", then "p2"). `escribe` is not looked at in that case: the outer transaction's
    // rule goes on.
    if (base_.enTransaccion()) {
        nombre_ = QStringLiteral("p%1").arg(++contador);
        base_.ejecutar(QStringLiteral("SAVEPOINT ") + nombre_);
    } else {
        // IMMEDIATE takes the write lock now, so the wait for another writer falls here and not
        // halfway through the work. DEFERRED takes no lock until a statement needs one, so writes
        // to "temp" alone do not hold up the other users.
        base_.ejecutar(escribe == Escribe::Compartidas ? QStringLiteral("BEGIN IMMEDIATE")
                                                       : QStringLiteral("BEGIN DEFERRED"));
        base_.soloPropias_ = escribe == Escribe::Propias;
    }
}

// Undoes whatever was not confirmed, for instance when an exception leaves the block. Errors are
// swallowed, because a destructor that throws would end the program.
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
    // RELEASE merely joins the changes to the outer transaction; they reach the file with its
    // COMMIT. `abierta_` is cleared afterwards, so when this throws the transaction still counts
    // as open and the destructor undoes it.
    base_.ejecutar(nombre_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + nombre_);
    abierta_ = false;
    if (nombre_.isEmpty())
        base_.soloPropias_ = false;
}

void Transaccion::deshacer()
{
    if (!abierta_)
        return;
    // Cleared first, so that the destructor does not repeat a rollback that threw.
    abierta_ = false;
    if (nombre_.isEmpty()) {
        base_.soloPropias_ = false;
        // The engine may already have rolled back after an error, and a ROLLBACK without a
        // transaction fails.
        if (base_.enTransaccion())
            base_.ejecutar(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE after it
        // takes it away.
        base_.ejecutar(QStringLiteral("ROLLBACK TO ") + nombre_);
        base_.ejecutar(QStringLiteral("RELEASE ") + nombre_);
    }
}

} // namespace plataforma
