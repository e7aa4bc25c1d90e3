// Saving and opening a declaration whose detail tables hold N rows, beside the raw floor:
// one plain SQLite transaction that writes exactly the rows the save leaves stored (the
// header row, the box rows, every detail row with its control number, each table's old
// rows of the declaration deleted first) with one prepared statement per table. The
// connection is prepared as the main program prepares it (its own working tables). Each
// side runs several times in the same run; prints the best times and their ratios (goal:
// the save within 1.5x of the floor). Arguments, when given, are the values of N.
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "common/tablas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/apertura.h"
#include "formulario/logica/persistencia/grabacion.h"
#include "tests/apoyo/base_prueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sqlite3.h>

using namespace formulario::persistencia;

namespace {

const char *kRuc = "10012345678";
const char *kClave = " WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2008' AND FORMULARIO = '0794'";

void exige(sqlite3 *db, int rc, int esperado = SQLITE_OK)
{
    if (rc != esperado)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
}

// Half of the rows go to the receipts, half to the direct payments, into the connection's
// working tables.
void llenaTrabajo(sqlite3 *db, int n)
{
    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *r = nullptr, *p = nullptr;
    exige(db, sqlite3_prepare_v2(db, "INSERT INTO TMP_F0863RETDET VALUES ('107', 6, ?1, '200801', 1, '0001', ?1, "
                                     "'01/01/2008', '150.00', '0')", -1, &r, nullptr));
    exige(db, sqlite3_prepare_v2(db, "INSERT INTO TMP_F0863PAGOS VALUES ('133', '200801', '1662', ?1, '15/02/2008', "
                                     "'100', '0', '100', '1000', '0')", -1, &p, nullptr));
    for (int i = 0; i < n; ++i) {
        sqlite3_stmt *s = i % 2 ? p : r;
        const QByteArray clave = QByteArray::number(i).rightJustified(8, '0');
        sqlite3_bind_text(s, 1, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        exige(db, sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
    }
    sqlite3_finalize(r);
    sqlite3_finalize(p);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

// One stored row, its values as the engine holds them.
struct Valor {
    int tipo = SQLITE_NULL;
    sqlite3_int64 entero = 0;
    QByteArray texto;
    bool operator==(const Valor &) const = default;
};
using Fila = QList<Valor>;

// The rows of the declaration in one stored table, in their order.
struct Tabla {
    QByteArray nombre;
    QList<QByteArray> columnas;
    QList<Fila> filas;
    bool operator==(const Tabla &) const = default;
};

// The tables the save writes: the header, the box rows, and every stored detail table
// but the older trust table (which the save leaves alone).
QList<Tabla> tablasGuardadas()
{
    QList<Tabla> t{{"CAB", {}, {}}, {"DET", {}, {}}};
    for (const comun::FamiliaTabla &f : comun::kFamilias)
        if (f.guardada && (f.primeraGuardada >= 0 || !f.enviada))
            t.append({f.guardada, {}, {}});
    return t;
}

sqlite3_stmt *prepara(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    exige(db, sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr));
    return s;
}

// What is stored for the declaration.
QList<Tabla> leeGuardado(sqlite3 *db)
{
    QList<Tabla> tablas = tablasGuardadas();
    for (Tabla &t : tablas) {
        sqlite3_stmt *s = prepara(db, "SELECT * FROM " + t.nombre + kClave + " ORDER BY rowid");
        sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            t.columnas.append(sqlite3_column_name(s, c));
        while (sqlite3_step(s) == SQLITE_ROW) {
            Fila fila;
            for (int c = 0; c < t.columnas.size(); ++c) {
                Valor v;
                v.tipo = sqlite3_column_type(s, c);
                if (v.tipo == SQLITE_INTEGER)
                    v.entero = sqlite3_column_int64(s, c);
                else if (v.tipo != SQLITE_NULL)
                    v.texto = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                         sqlite3_column_bytes(s, c));
                fila.append(v);
            }
            t.filas.append(fila);
        }
        sqlite3_finalize(s);
    }
    return tablas;
}

// The floor: the rows the save leaves stored, written straight into the stored tables.
// The header row is updated in place; every other table loses the declaration's rows and
// gets them again.
Q_NEVER_INLINE void piso(sqlite3 *db, const QList<Tabla> &tablas)
{
    exige(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    for (const Tabla &t : tablas) {
        QByteArray sql;
        const bool cabecera = t.nombre == "CAB";
        if (cabecera) {
            sql = "UPDATE CAB SET ";
            for (int c = 0; c < t.columnas.size(); ++c)
                sql += (c ? ", \"" : "\"") + t.columnas[c] + "\" = ?" + QByteArray::number(c + 2);
            sql += kClave;
        } else {
            sqlite3_stmt *borra = prepara(db, "DELETE FROM " + t.nombre + kClave);
            sqlite3_bind_text(borra, 1, kRuc, -1, SQLITE_STATIC);
            exige(db, sqlite3_step(borra), SQLITE_DONE);
            sqlite3_finalize(borra);
            sql = "INSERT INTO " + t.nombre + " VALUES (";
            for (int c = 0; c < t.columnas.size(); ++c)
                sql += (c ? ", ?" : "?") + QByteArray::number(c + 2);
            sql += ")";
        }
        if (t.filas.isEmpty())
            continue;
        sqlite3_stmt *s = prepara(db, sql);
        for (const Fila &fila : t.filas) {
            if (cabecera)
                sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
            for (int c = 0; c < fila.size(); ++c) {
                const Valor &v = fila[c];
                if (v.tipo == SQLITE_NULL)
                    sqlite3_bind_null(s, c + 2);
                else if (v.tipo == SQLITE_INTEGER)
                    sqlite3_bind_int64(s, c + 2, v.entero);
                else
                    sqlite3_bind_text(s, c + 2, v.texto.constData(), int(v.texto.size()), SQLITE_STATIC);
            }
            exige(db, sqlite3_step(s), SQLITE_DONE);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

struct Tiempos {
    double piso = std::numeric_limits<double>::max();
    double guarda = piso;
    double abre = piso;
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

Tiempos mide(int n, int veces)
{
    QTemporaryDir dir;
    const QString ruta = prueba::crearBase(dir, {}, true);
    comun::estado().goBaseDatos = plataforma::BaseDatos::abrir(ruta);
    plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
    comun::PreparaConexionPrincipal(base);
    llenaTrabajo(base.conexion(), n);
    sqlite3 *db = nullptr;
    exige(db, sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_busy_timeout(db, 30000);

    formulario::ModeloDeclaracion modelo;
    CamposEnMemoria campos;
    ClaveDeclaracion clave;
    clave.ruc = QString::fromLatin1(kRuc);
    const auto valida = [] { return true; };

    // The first save creates the header; what every later save leaves stored is the floor's.
    GrabaDeclaracion(base, clave, modelo, campos, valida);
    const QList<Tabla> guardado = leeGuardado(db);
    Tiempos r;
    QElapsedTimer t;
    // The two sides take turns, each going first every other time, so that a slow moment
    // of the disk falls on both alike.
    auto midePiso = [&] {
        t.start();
        piso(db, guardado);
        r.piso = std::min(r.piso, ms(t));
    };
    auto mideGuarda = [&] {
        t.start();
        GrabaDeclaracion(base, clave, modelo, campos, valida);
        r.guarda = std::min(r.guarda, ms(t));
    };
    for (int vez = 0; vez < veces; ++vez) {
        if (vez % 2) {
            mideGuarda();
            midePiso();
        } else {
            midePiso();
            mideGuarda();
        }
        if (vez < 2 && leeGuardado(db) != guardado)
            qFatal("the floor and the save store other rows");

        t.start();
        AbreDeclaracion(base, clave, false);
        r.abre = std::min(r.abre, ms(t));
    }
    sqlite3_close(db);
    comun::estado().goBaseDatos.reset();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i)
        tamanos.append(QByteArray(argv[i]).toInt());
    if (tamanos.isEmpty())
        tamanos = {1000, 10000, 50000, 100000};
    std::printf("%8s %12s %12s %12s %10s %10s %14s\n", "N", "floor ms", "save ms", "open ms", "save/floor",
                "open/floor", "save us/row");
    for (int n : tamanos) {
        const Tiempos r = mide(n, n <= 1000 ? 21 : n <= 10000 ? 9 : n <= 50000 ? 5 : 3);
        std::printf("%8d %12.1f %12.1f %12.1f %10.2f %10.2f %14.2f\n", n, r.piso, r.guarda, r.abre,
                    r.guarda / r.piso, r.abre / r.piso, r.guarda * 1000.0 / n);
        std::fflush(stdout);
    }
    return 0;
}
