#pragma once
// The database engine layer: one SQLite connection, statements with bound values only,
// forward-only result sets, transactions, and engine errors under fixed numbers
// (plataforma/error_motor.h).
#include "plataforma/error_motor.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace plataforma {

class BaseDatos;

// A value of the engine (a column of a row, an argument of an SQL function) as the
// programs hold it: qlonglong for INTEGER, double for REAL, QString for TEXT, QByteArray
// for BLOB, a null QVariant for NULL.
QVariant valorDelMotor(sqlite3_value *valor);

// A result set read forward, row by row. Values come back as QVariant:
// qlonglong for INTEGER, double for REAL, QString for TEXT, null QVariant for NULL.
class Consulta {
public:
    Consulta(Consulta &&otra) noexcept;
    Consulta &operator=(Consulta &&otra) noexcept;
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;
    ~Consulta();

    // Moves to the next row; false at the end. Throws ErrorMotor on an engine error.
    bool siguiente();
    int columnas() const;
    QString nombreColumna(int i) const;
    QVariant valor(int i) const;
    // Column by name, without regard to case; throws ErrorMotor when absent.
    QVariant valor(const QString &columna) const;
    // Text of a column, "" for NULL.
    QString texto(int i) const;
    QString texto(const QString &columna) const;
    // The bytes (UTF-8) of a column that holds a text, good until the next row; nothing for
    // a value of any other kind (NULL included).
    std::optional<QByteArrayView> textoUtf8(int i) const;
    // Every value of the current row, in column order.
    QVariantList fila() const;

private:
    friend class BaseDatos;
    Consulta(BaseDatos *base, sqlite3_stmt *sentencia);
    int indice(const QString &columna) const;

    BaseDatos *base_ = nullptr;
    sqlite3_stmt *sentencia_ = nullptr;
};

class BaseDatos {
public:
    // Opens an existing database file, shared and read-write; never creates one.
    // Throws ErrorMotor: 3024 file not found, 3051 locked (also when another program keeps
    // it locked for longer than the lock wait) or denied, other engine numbers.
    static std::unique_ptr<BaseDatos> abrir(const QString &ruta);

    // How long a statement waits for another program's lock before it reports it (3260),
    // for the connections opened from then on. 30 seconds unless changed.
    static void fijaEsperaBloqueo(int milisegundos);
    static int esperaBloqueo();
    ~BaseDatos();
    BaseDatos(const BaseDatos &) = delete;
    BaseDatos &operator=(const BaseDatos &) = delete;

    // Runs one statement; every value is a bound parameter ("?" placeholders, in order).
    // Returns the number of rows changed. A text holding more than one statement is
    // refused (3142) before anything runs; an empty one too (3129).
    int ejecutar(const QString &sql, const QVariantList &parametros = {});
    // The same, but an INSERT or UPDATE skips each row that would break a key or a
    // column rule and writes the others (the statement fails only as a whole: a wrong
    // statement, a missing table, a lock).
    int ejecutarOmitiendoFilas(const QString &sql, const QVariantList &parametros = {});
    // Runs a script of several statements without parameters (schema loading, tests).
    void ejecutarGuion(const QString &guion);
    Consulta consulta(const QString &sql, const QVariantList &parametros = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant escalar(const QString &sql, const QVariantList &parametros = {});
    // Every row at once (small result sets).
    QList<QVariantList> filas(const QString &sql, const QVariantList &parametros = {});
    // Column names of a table, in their order ("" names if the table is absent: empty list).
    QStringList columnasDeTabla(const QString &tabla);
    // The same for several tables, read by one statement: one list per table, in order.
    QList<QStringList> columnasDeTablas(const QStringList &tablas);
    bool existeTabla(const QString &tabla);
    // Where the rows of two queries part, each run with its own values and both read row by
    // row in step. The first column of each query is the rowid of its row and is not
    // compared; two values are the same when they have the same type and the same content.
    // Nothing when both give the same rows; otherwise the rowid of the first row that
    // differs in each (a null QVariant for a query that had no row left), and how many rows
    // each gave alike before.
    struct Desvio {
        QVariant primera, segunda;
        qsizetype iguales = 0;
    };
    std::optional<Desvio> primeraDiferencia(const QString &primera, const QVariantList &parametrosPrimera,
                                            const QString &segunda, const QVariantList &parametrosSegunda);

    bool enTransaccion() const;
    QString ruta() const { return ruta_; }
    sqlite3 *conexion() const { return db_; }

    // Turns the connection's last error into an ErrorMotor (used by the layer itself).
    [[noreturn]] void lanzarError(int codigo) const;

private:
    friend class Sentencia;
    friend class Transaccion;
    BaseDatos(sqlite3 *db, const QString &ruta);
    sqlite3_stmt *preparar(const QString &sql, const QVariantList &parametros);
    // Compiles the one statement of `sql`; *escribeCompartidas tells whether running it
    // writes a table of the file (any but the connection's own).
    sqlite3_stmt *compilar(const QString &sql, bool *escribeCompartidas = nullptr);
    // Inside a transaction of Escribe::Propias a statement that writes a table of the file
    // is a programming error: it throws std::logic_error before the statement runs, whether
    // or not another user holds the file's write lock at that moment.
    void exigeSoloPropias(bool escribeCompartidas, const char *sql) const;
    bool soloPropias() const;
    [[noreturn]] void rechazaEscrituraCompartida(const QString &sql) const;
    static int autoriza(void *base, int accion, const char *tabla, const char *columna, const char *esquema,
                        const char *);

    sqlite3 *db_ = nullptr;
    QString ruta_;
    bool soloPropias_ = false;           // an outer transaction of Escribe::Propias is open
    bool escribeCompartidas_ = false;    // the statement being compiled writes a shared table
    QString tablaCompartida_;            // the first such table it writes
};

// A statement prepared once and run many times with new values, for loops that write
// many rows. Every value is still a bound parameter.
class Sentencia {
public:
    Sentencia(BaseDatos &base, const QString &sql);
    ~Sentencia();
    Sentencia(const Sentencia &) = delete;
    Sentencia &operator=(const Sentencia &) = delete;

    // Runs the statement with these values; returns the number of rows changed.
    int ejecutar(const QVariantList &parametros = {});
    // The same with the values given one by one, each bound by its own type and without a
    // list of variants, for loops that write a row per line read: a text (QString,
    // QStringView) as UTF-8 text, a whole number (int, qint64) as an integer, nullptr as
    // NULL, a QVariant as ejecutar() binds it.
    template <typename... Valores>
    int ejecutarCon(const Valores &...valores)
    {
        preparaEnlaces(int(sizeof...(Valores)));
        int i = 0;
        (enlazaValor(++i, valores), ...);
        return corre();
    }
    // Runs a query with these values: true, and the first row in *fila, when there is one.
    bool primeraFila(const QVariantList &parametros, QVariantList *fila);
    // Runs a query with these values and hands each of its rows to `porFila`, in order.
    void cadaFila(const QVariantList &parametros, const std::function<void(const QVariantList &fila)> &porFila);

private:
    void enlaza(const QVariantList &parametros);
    // Resets the statement for new values, refusing a count that does not match.
    void preparaEnlaces(int cuantos);
    void enlazaValor(int i, QStringView texto);
    void enlazaValor(int i, const QString &texto) { enlazaValor(i, QStringView(texto)); }
    void enlazaValor(int i, qint64 valor);
    void enlazaValor(int i, int valor) { enlazaValor(i, qint64(valor)); }
    void enlazaValor(int i, std::nullptr_t);
    void enlazaValor(int i, const QVariant &valor);
    // Binds the bytes kept for value i as its text.
    void enlazaBytes(int i);
    // Turns a binding's failure into an ErrorMotor.
    void comprueba(int codigo) const;
    // Steps the statement with the values bound; the rows changed.
    int corre();

    BaseDatos &base_;
    bool escribeCompartidas_ = false;   // set as the statement is compiled, before sentencia_
    sqlite3_stmt *sentencia_ = nullptr;
    // The UTF-8 bytes of each bound text, which the statement reads in place until the
    // value is bound again: no copy per value.
    std::vector<std::string> textos_;
};

// What a transaction writes.
// - Compartidas: tables of the file that other users and programs share (stored and sent
//   declarations, SPOOL). The file's write lock is taken as the transaction begins
//   (BEGIN IMMEDIATE), waiting for another writer as any statement waits: a transaction
//   that had read first and asked for the lock only at its first write could not wait
//   for it and would fail at once while another user writes.
// - Propias: only the connection's own working tables. The file is only read, so the
//   work goes on while another user holds the write lock (BEGIN DEFERRED); a statement
//   that would write a shared table in it is refused before it runs (std::logic_error).
//   A read of many rows (a grid, a listing) runs in one such
//   transaction too, so the file is locked once and every statement sees the same moment.
enum class Escribe { Compartidas, Propias };

// All or nothing: begins on construction (BEGIN, or a savepoint when a transaction is
// already open: the outer transaction then decides the lock, so a transaction that
// writes shared tables never runs inside one of Escribe::Propias), confirmar() commits,
// the destructor rolls back whatever was not confirmed.
class Transaccion {
public:
    explicit Transaccion(BaseDatos &base, Escribe escribe = Escribe::Compartidas);
    ~Transaccion();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;
    void confirmar();
    void deshacer();

private:
    BaseDatos &base_;
    QString nombre_;   // savepoint name, empty for an outer transaction
    bool abierta_ = true;
};

// Maps an SQLite result code to its number of plataforma/error_motor.h and its text.
ErrorMotor errorDesdeSqlite(int codigoExtendido, const QString &mensaje);

} // namespace plataforma
