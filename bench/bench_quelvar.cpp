// Quelvar against the floor: the same 19 sums and 20 box values (and the header lookup)
// through the sqlite3 shell, on the same database file, with 1,000 to 100,000 detail rows
// of the declaration, alone and among other taxpayers' rows. Prints the time of one
// verification and of the same queries in the shell, and their ratio (goal: within 2x).
// The last columns run the real programs, Quelvar and Plenor, each as a whole process
// (start, configuration, queries, files), against the shell process running the same
// queries on the same file (goal: within 1.5x from 1,000 rows up).
//   bench_quelvar [repetitions]
#include "balanceo/quelvar.h"
#include "common/estado_comun.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char *const kRuc = "10123456789";

struct Caja {
    const char *casilla;
    const char *tabla;
    const char *columna;
};
constexpr Caja kCajas[] = {
    {"107", "F0572RETCAB", "Mto_total"},  {"106", "F0572RETCAB", "Mto_total"},  {"108", "F0572RETCAB", "Mto_total"},
    {"129", "F0572RETCAB", "Mto_total"},  {"130", "F0572RETCAB", "Mto_total"},  {"131", "F0572RETCAB", "Mto_total"},
    {"111", "F0572RETCAB", "Mto_total"},  {"522", "F0572RETCAB", "Mto_total"},  {"519", "F0572RETCAB", "Mto_total"},
    {"117", "F0572RETCAB", "Mto_total"},  {"122", "F0863FEXT", "Mto_Retenido"}, {"124", "F0863NORMAS", "Mto_Retenido"},
    {"132", "F0863NORMAS", "Mto_Retenido"}, {"539", "F0863NORMAS", "Mto_Retenido"},
    {"540", "F0863NORMAS", "Mto_Retenido"}, {"133", "F0863PAGOS", "Mto_Trib"}, {"529", "F0863PAGOS", "Mto_Trib"},
    {"128", "F0863PAGOS", "Mto_Trib"},    {"127", "F0863PAGCTA", "Mto_Trib"},
};

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(2);
    }
}

// One detail row of box `c` for taxpayer `ruc`, with a key `n` unique in its table.
void inserta(sqlite3 *db, const Caja &c, const QByteArray &ruc, long n, const QByteArray &importe)
{
    const QByteArray tabla(c.tabla);
    QByteArray sql;
    const QByteArray clave = "6, '" + ruc + "', '2008', '0794', '" + QByteArray(c.casilla) + "'";
    const QByteArray num = QByteArray::number(qlonglong(n));
    if (tabla == "F0572RETCAB")
        sql = "INSERT INTO F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_doc_ret, "
              "fec_donacion, mto_total) VALUES (" + clave + ", 6, '" + num + "', '01/01/2008', '" + importe + "')";
    else if (tabla == "F0863FEXT")
        sql = "INSERT INTO F0863FEXT (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, cod_pais, mto_retenido) "
              "VALUES (" + clave + ", '" + num + "', '" + importe + "')";
    else if (tabla == "F0863NORMAS")
        sql = "INSERT INTO F0863NORMAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_nor, Num_Nor, "
              "mto_retenido) VALUES (" + clave + ", 1, '" + num + "', '" + importe + "')";
    else
        sql = "INSERT INTO " + tabla + " (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord, "
              "mto_trib) VALUES (" + clave + ", '200801', '0621', '" + num + "', '" + importe + "')";
    exec(db, sql.constData());
}

// Fills the declaration (n detail rows, boxes equal to their sums) and `otros` rows of
// other taxpayers, 200 rows each.
void llena(const QString &ruta, long n, long otros)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(ruta).constData(), &db);
    exec(db, "BEGIN");
    long clave = 0;
    auto declaracion = [&](const QByteArray &ruc, long filas) {
        exec(db, ("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA) VALUES (6, '" + ruc
                  + "', '2008', '0794', 0)").constData());
        exec(db, ("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES (6, '"
                  + ruc + "', '2008', '0794', 0, '005', '0')").constData());
        long long centimos[std::size(kCajas)] = {};
        for (long i = 0; i < filas; ++i) {
            const std::size_t k = std::size_t(i) % std::size(kCajas);
            const long long c = 100 + (i * 7919) % 99900;
            centimos[k] += c;
            inserta(db, kCajas[k], ruc, ++clave, QByteArray::number(c / 100) + "." + QByteArray::number(c % 100).rightJustified(2, '0'));
        }
        for (std::size_t k = 0; k < std::size(kCajas); ++k)
            exec(db, ("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES (6, '"
                      + ruc + "', '2008', '0794', 0, '" + kCajas[k].casilla + "', '"
                      + QByteArray::number((centimos[k] + 50) / 100) + "')").constData());
    };
    // Others before and after the declaration in key order.
    for (long hecho = 0, t = 0; hecho < otros; hecho += 200, ++t)
        declaracion(QByteArray::number(qlonglong((t % 2 ? 20000000000LL : 10000000000LL) + t)), std::min(200L, otros - hecho));
    declaracion(kRuc, n);
    exec(db, ("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '" + QByteArray(kRuc)
              + "', 'PRUEBA', 'CONTRIBUYENTE DE PRUEBA')").constData());
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The floor: the header lookup, box 005, and per box its sum and its value, through the
// shell, `veces` times over.
QByteArray guion(int veces)
{
    QByteArray sql;
    const QByteArray clave = "TIP_DOC_D = 6 AND DOC_ID_D = '" + QByteArray(kRuc) + "' AND PERIODO = '2008' AND FORMULARIO = '0794'";
    for (int v = 0; v < veces; ++v) {
        sql += "SELECT 1 FROM CAB WHERE " + clave + " LIMIT 1;\n";
        sql += "SELECT I_VALOR FROM DET WHERE " + clave + " AND CASILLA = '005';\n";
        for (const Caja &c : kCajas) {
            sql += "SELECT sum(" + QByteArray(c.columna) + " * 1) FROM " + c.tabla + " WHERE " + clave + " AND CASILLA = '"
                   + c.casilla + "';\n";
            sql += "SELECT I_VALOR FROM DET WHERE " + clave + " AND CASILLA = '" + c.casilla + "';\n";
        }
    }
    return sql;
}

// Plenor's queries through the shell: the header, the boxes of the declaration, the
// taxpayer (twice), the two greatest numbers of SPOOL and the new row.
QByteArray guionPlenor()
{
    const QByteArray clave = "rtrim(DOC_ID_D) = '" + QByteArray(kRuc) + "' AND PERIODO = '2008' AND FORMULARIO = '0794'";
    return "SELECT * FROM CAB WHERE " + clave + " AND SEMANA = 0;\n"
           "SELECT CASILLA, I_VALOR FROM DET WHERE " + clave + " AND SEMANA = 0;\n"
           "SELECT NOMBRE FROM CONT WHERE TIP_DOC_D = 6 AND rtrim(DOC_ID_D) = '" + QByteArray(kRuc) + "';\n"
           "SELECT NOMBRE FROM CONT WHERE TIP_DOC_D = 6 AND rtrim(DOC_ID_D) = '" + QByteArray(kRuc) + "';\n"
           "BEGIN IMMEDIATE;\n"
           "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = 'RP0019';\n"
           "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL;\n"
           "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, TIP_DOC_D, DOC_ID_D) VALUES "
           "('RP0019', '000001', '00000001.PRN', datetime('now'), 'PRUEBA', 6, '" + QByteArray(kRuc) + "');\n"
           "COMMIT;\n";
}

// Wall time of the shell running `sql` on the file, best of `intentos`, in ms.
double tiempoShell(const QString &base, const QByteArray &sql, int intentos)
{
    double mejor = 1e300;
    for (int i = 0; i < intentos; ++i) {
        QProcess p;
        QElapsedTimer reloj;
        reloj.start();
        p.start(QStringLiteral("sqlite3"), {base});
        p.write(sql);
        p.closeWriteChannel();
        p.waitForFinished(-1);
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
        if (p.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
            std::exit(2);
        }
    }
    return mejor;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int veces = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::fprintf(stderr, "sqlite3 is missing (scripts/paquetes installs it)\n");
        return 2;
    }
    plataforma::Mensajes::modoPrueba();
    const long casos[][2] = {{1000, 0}, {1000, 99000}, {10000, 0}, {10000, 90000}, {100000, 0}, {100000, 100000}};
    std::printf("%-8s %-8s | %12s %12s %7s | %12s %12s %7s | %12s %12s %7s\n", "detail", "others", "Quelvar ms",
                "sqlite3 ms", "ratio", "quelvar ms", "shell ms", "ratio", "plenor ms", "shell ms", "ratio");
    for (const auto &caso : casos) {
        prueba::InstalacionSoporte inst;
        llena(inst.rutaBase(), caso[0], caso[1]);

        // One verification in-process, on the open connection: best of `veces`.
        comun::estado().goBaseDatos = plataforma::BaseDatos::abrir(inst.rutaBase());
        quelvar::Quelvar q;
        const QString informe = inst.carpetaSistema() + QStringLiteral("TMP/bench.ERR");
        double quelvar = 1e300;
        for (int v = 0; v < veces; ++v) {
            QElapsedTimer reloj;
            reloj.start();
            const quelvar::ResultadoVerificacion r = q.VerificaCasillas(
                QStringLiteral("06"), QStringLiteral("10123456789    "), QStringLiteral("0794"), QStringLiteral("2008"),
                informe);
            quelvar = std::min(quelvar, reloj.nsecsElapsed() / 1e6);
            if (!r.cuadra()) {
                std::fprintf(stderr, "the declaration does not balance (%d differences)\n", r.diferencias);
                return 2;
            }
        }
        comun::estado().goBaseDatos.reset();

        // The shell: the queries `veces` times over, less the shell's own start, per round.
        const int rondas = 3;
        const double vacio = tiempoShell(inst.rutaBase(), "SELECT 1;\n", rondas);
        const double consultas = (tiempoShell(inst.rutaBase(), guion(veces), rondas) - vacio) / veces;

        // The real programs and the shell, each as a process: best of `procesos` starts,
        // taken in turn so that a busy moment of the machine weighs on both alike.
        const int procesos = 9;
        const QString linea = QStringLiteral("0610123456789    07942008000");
        const QString lineaPlenor = linea + QStringLiteral("00000001");
        double programa = 1e300, shell = 1e300, plenor = 1e300, shellPlenor = 1e300;
        for (int i = 0; i < procesos; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            if (inst.correPrograma(QStringLiteral("quelvar"), {linea}) != 0) {
                std::fprintf(stderr, "quelvar did not balance\n");
                return 2;
            }
            programa = std::min(programa, reloj.nsecsElapsed() / 1e6);
            shell = std::min(shell, tiempoShell(inst.rutaBase(), guion(1), 1));
            QByteArray errores;
            reloj.restart();
            if (inst.correPrograma(QStringLiteral("plenor"), {lineaPlenor}, &errores) != 0) {
                std::fprintf(stderr, "plenor failed: %s\n", errores.constData());
                return 2;
            }
            plenor = std::min(plenor, reloj.nsecsElapsed() / 1e6);
            shellPlenor = std::min(shellPlenor, tiempoShell(inst.rutaBase(), guionPlenor(), 1));
        }
        std::printf("%-8ld %-8ld | %12.3f %12.3f %7.2f | %12.1f %12.1f %7.2f | %12.1f %12.1f %7.2f\n", caso[0], caso[1],
                    quelvar, consultas, quelvar / consultas, programa, shell, programa / shell, plenor, shellPlenor,
                    plenor / shellPlenor);
        std::fflush(stdout);
    }
    return 0;
}
