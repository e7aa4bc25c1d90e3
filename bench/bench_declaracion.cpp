// Saving and opening a declaration whose detail tables hold N rows, beside the raw floor:
// one plain SQLite transaction inserting the same rows into the stored tables with one
// prepared statement. Prints the times and their ratios; the goal is a ratio within 2 and
// times that grow linearly with N.
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/apertura.h"
#include "formulario/logica/persistencia/grabacion.h"
#include "tests/apoyo/base_prueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

using namespace formulario::persistencia;

namespace {

const char *kRuc = "10012345678";

// Half of the rows go to the receipts, half to the direct payments.
void llenaTrabajo(sqlite3 *db, int n)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *r = nullptr, *p = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TMP_F0863RETDET VALUES ('130', 6, ?1, '200801', 1, '0001', ?1, '01/01/2008', "
                           "'150.00', '0')", -1, &r, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO TMP_F0863PAGOS VALUES ('133', '200801', '1662', ?1, '15/02/2008', '100', '0', "
                           "'100', '1000', '0')", -1, &p, nullptr);
    for (int i = 0; i < n; ++i) {
        sqlite3_stmt *s = i % 2 ? p : r;
        const QByteArray clave = QByteArray::number(i).rightJustified(8, '0');
        sqlite3_bind_text(s, 1, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(r);
    sqlite3_finalize(p);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The floor: the same rows written straight into the stored tables.
double piso(sqlite3 *db, int n)
{
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *r = nullptr, *p = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO F0863RETDET VALUES (6, ?2, '2007', '0794', '130', 6, ?1, '200801', 1, '0001', "
                           "?1, '01/01/2008', '150.00', '0', '123456')", -1, &r, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO F0863PAGOS VALUES (6, ?2, '2007', '0794', '133', '200801', '1662', ?1, "
                           "'15/02/2008', '100', '0', '100', '1000', '0', '123456')", -1, &p, nullptr);
    for (int i = 0; i < n; ++i) {
        sqlite3_stmt *s = i % 2 ? p : r;
        const QByteArray clave = QByteArray::number(i).rightJustified(8, '0');
        sqlite3_bind_text(s, 1, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, kRuc, -1, SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(r);
    sqlite3_finalize(p);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%8s %12s %12s %12s %10s %10s %14s\n", "N", "floor ms", "save ms", "open ms", "save/floor",
                "open/floor", "save us/row");
    for (int n : {1000, 10000, 50000, 100000}) {
        QTemporaryDir dir;
        const QString ruta = prueba::crearBase(dir);
        sqlite3 *db = nullptr;
        sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        llenaTrabajo(db, n);
        const double floorMs = piso(db, n);
        sqlite3_close(db);

        comun::estado().goBaseDatos = plataforma::BaseDatos::abrir(ruta);
        plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
        comun::RegistraControlSql(base);
        formulario::ModeloDeclaracion modelo;
        CamposEnMemoria campos;
        ClaveDeclaracion clave;
        clave.ruc = QString::fromLatin1(kRuc);

        QElapsedTimer t;
        t.start();
        GrabaDeclaracion(base, clave, modelo, campos, [] { return true; });
        const double guardaMs = t.nsecsElapsed() / 1e6;
        t.restart();
        AbreDeclaracion(base, clave, false);
        const double abreMs = t.nsecsElapsed() / 1e6;
        comun::estado().goBaseDatos.reset();

        std::printf("%8d %12.1f %12.1f %12.1f %10.2f %10.2f %14.2f\n", n, floorMs, guardaMs, abreMs, guardaMs / floorMs,
                    abreMs / floorMs, guardaMs * 1000.0 / n);
    }
    return 0;
}
