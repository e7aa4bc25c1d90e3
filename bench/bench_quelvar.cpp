// Quelvar and Plenor against their floors, for a declaration of 1,000 to 100,000 detail
// rows, alone and among other taxpayers' rows, and one whose boxes 108 and 130 disagree
// with their detail:
// - Quelvar's verification in the process, on the open connection, against the same
//   lookups, sums and comparisons made through the SQLite C API on a connection of the
//   same file (piso_soporte.h), each leaving its report when a box differs (the heading,
//   then a line per box that differs); the verdicts, and the reports byte for byte, are
//   compared on every run;
// - the quelvar and plenor programs, each a whole process, against the floor process
//   piso_soporte (plain C++ on SQLite, without Qt) that leaves the same verdict, or the
//   same numbered report (dates and times aside), SPOOL row and copies, compared on every
//   run. A Qt process starts no faster than Qt's libraries load: the start of an empty Qt
//   Core process less that of an empty process without Qt is printed beside the ratios.
// The sides take turns; each line gives the medians and the ratios run by run.
//   bench_quelvar [runs]
#include "balanceo/quelvar.h"
#include "bench/piso_soporte.h"
#include "bench/razones.h"
#include "common/estado_comun.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char *const kRuc = "10123456789";
const QString kLinea = QStringLiteral("0610123456789    07942008000");
const QString kLineaPlenor = kLinea + QStringLiteral("00000001");

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(2);
    }
}

// One detail row of box `c` for taxpayer `ruc`, with a key `n` unique in its table.
void inserta(sqlite3 *db, const piso::CajaDetalle &c, const QByteArray &ruc, long n, const QByteArray &importe)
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

// Fills the declaration (n detail rows, boxes equal to their sums, but for boxes 108 and
// 130 `descuadre` higher; the tax owed and paid in cash) and `otros` rows of other
// taxpayers, 200 rows each.
void llena(const QString &ruta, long n, long otros, int descuadre)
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
        long long centimos[std::size(piso::kCajasDetalle)] = {};
        for (long i = 0; i < filas; ++i) {
            const std::size_t k = std::size_t(i) % std::size(piso::kCajasDetalle);
            const long long c = 100 + (i * 7919) % 99900;
            centimos[k] += c;
            inserta(db, piso::kCajasDetalle[k], ruc, ++clave, QByteArray::number(c / 100) + "." + QByteArray::number(c % 100).rightJustified(2, '0'));
        }
        for (std::size_t k = 0; k < std::size(piso::kCajasDetalle); ++k) {
            const bool mal = ruc == kRuc && (qstrcmp(piso::kCajasDetalle[k].casilla, "108") == 0 || qstrcmp(piso::kCajasDetalle[k].casilla, "130") == 0);
            exec(db, ("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES (6, '"
                      + ruc + "', '2008', '0794', 0, '" + piso::kCajasDetalle[k].casilla + "', '"
                      + QByteArray::number((centimos[k] + 50) / 100 + (mal ? descuadre : 0)) + "')").constData());
        }
        for (const char *casilla : {"146", "180", "598"})
            exec(db, ("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES (6, '"
                      + ruc + "', '2008', '0794', 0, '" + casilla + "', '1234567')").constData());
    };
    // Others before and after the declaration in key order.
    for (long hecho = 0, t = 0; hecho < otros; hecho += 200, ++t)
        declaracion(QByteArray::number(qlonglong((t % 2 ? 20000000000LL : 10000000000LL) + t)), std::min(200L, otros - hecho));
    declaracion(kRuc, n);
    exec(db, ("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '" + QByteArray(kRuc)
              + "', 'PRUEBA', 'PEÑA RÍOS | ASOCIADOS SOCIEDAD ANÓNIMA')").constData());
    exec(db, "COMMIT");
    sqlite3_close(db);
}

[[noreturn]] void falla(const QByteArray &motivo)
{
    std::fprintf(stderr, "%s\n", motivo.constData());
    std::exit(2);
}

double milisegundos(const QElapsedTimer &reloj)
{
    return reloj.nsecsElapsed() / 1e6;
}

// "what: program ms  floor ms (medians of n)  ratio min median max", with `extra` after.
void imprime(const char *que, const piso::Razones &r, int decimales, const QByteArray &extra = {})
{
    const std::vector<double> razones = r.razones();
    std::printf("  %-22s %9.*f ms  floor %9.*f ms  (medians of %zu)  ratio min %.2f  median %.2f  max %.2f%s\n", que,
                decimales, piso::Razones::mediana(r.programa), decimales, piso::Razones::mediana(r.suelo),
                r.programa.size(), *std::min_element(razones.begin(), razones.end()), piso::Razones::mediana(razones),
                *std::max_element(razones.begin(), razones.end()), extra.constData());
    std::fflush(stdout);
}

// Wall time of a process from its start to its end, in ms; its exit status in *estado.
double corre(const QString &programa, const QStringList &argumentos, int *estado)
{
    QElapsedTimer reloj;
    reloj.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        falla(programa.toUtf8() + " did not end normally");
    *estado = p.exitCode();
    return milisegundos(reloj);
}

QString piso_soporte()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/piso_soporte");
}

// Median start of an empty Qt Core process (this program) less that of an empty process
// without Qt (the floor), in ms.
double arranqueQt(int veces)
{
    std::vector<double> qt, sinQt;
    int estado = 0;
    for (int vez = 0; vez < veces; ++vez) {
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado + vez) % 2)
                qt.push_back(corre(QCoreApplication::applicationFilePath(), {QStringLiteral("--vacio")}, &estado));
            else
                sinQt.push_back(corre(piso_soporte(), {}, &estado));
        }
    }
    const double a = piso::Razones::mediana(qt), b = piso::Razones::mediana(sinQt);
    std::printf("Start of an empty process: with Qt Core %.1f ms, without Qt %.1f ms: Qt's start-up %.1f ms\n\n", a, b,
                a - b);
    return a - b;
}

// The newest SPOOL row: its columns joined by "|".
QByteArray ultimaFilaSpool(sqlite3 *db)
{
    sqlite3_stmt *s = piso::preparaSql(db, "SELECT CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d "
                                           "FROM SPOOL ORDER BY rowid DESC LIMIT 1");
    QByteArray fila;
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < 7; ++i)
            fila += QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, i))) + '|';
    sqlite3_finalize(s);
    return fila;
}

// What a Plenor run left: the numbered report, the two copies and the SPOOL row, its
// dates and times masked. Checks that the report is the row's next number and the copy
// of the report, and moves *numero on.
QByteArray salidaPlenor(sqlite3 *db, const prueba::InstalacionSoporte &inst, int *numero)
{
    const QList<QByteArray> fila = ultimaFilaSpool(db).split('|');
    ++*numero;
    if (fila.size() < 8 || fila[1].toInt() != *numero || fila[2] != QByteArray::number(*numero).rightJustified(8, '0') + ".PRN"
        || !QDateTime::fromString(QString::fromLatin1(fila[3]), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid())
        falla("SPOOL row " + fila.join('|') + " is not the next one");
    const QByteArray reporte = prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("RPT/") + QString::fromLatin1(fila[2]));
    const QString salida = QStringLiteral("0794200800000000001");
    if (reporte.isEmpty() || prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("RPT/") + salida + QStringLiteral(".PRN")) != reporte)
        falla("the copy of the numbered report differs from it");
    return fila[0] + '|' + fila[4] + '|' + fila[5] + '|' + fila[6] + '\n' + prueba::enmascaraFechaHora(reporte)
           + prueba::enmascaraFechaHora(prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("TMP/") + salida
                                                         + QStringLiteral(".txt")));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--vacio") == 0)
        return 0;
    const int veces = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    plataforma::Mensajes::modoPrueba();
    const double arranque = arranqueQt(2 * veces);
    const QByteArray conArranque = QByteArray(" (Qt's start-up ") + QByteArray::number(arranque, 'f', 1) + " ms of it)";

    struct Caso {
        long detalle, otros;
        int descuadre;
    };
    const Caso casos[] = {{1000, 0, 0},       {1000, 99000, 0},  {10000, 0, 0},       {10000, 90000, 0},
                          {100000, 0, 0},     {100000, 100000, 0}, {10000, 90000, 1}};
    for (const Caso &caso : casos) {
        prueba::InstalacionSoporte inst;
        llena(inst.rutaBase(), caso.detalle, caso.otros, caso.descuadre);
        std::printf("%ld detail rows among %ld of other taxpayers%s\n", caso.detalle, caso.otros,
                    caso.descuadre ? ", boxes 108 and 130 disagreeing" : "");

        // In the process: the verification on the open connection, and the floor's on its own.
        comun::estado().goBaseDatos = plataforma::BaseDatos::abrir(inst.rutaBase());
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(inst.rutaBase()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            falla("cannot open the database");
        sqlite3_busy_timeout(db, 5000);
        quelvar::Quelvar q(&prueba::relojFijo);
        const QString informe = inst.carpetaSistema() + QStringLiteral("TMP/quelvar.ERR");
        const std::string informePiso = QFile::encodeName(inst.carpetaSistema() + QStringLiteral("TMP/piso.ERR")).toStdString();
        const QByteArray fecha = prueba::relojFijo().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
        const QByteArray hora = prueba::relojFijo().toString(QStringLiteral("HH:mm:ss")).toLatin1();
        piso::Razones verificacion;
        for (int vez = 0; vez < veces; ++vez) {
            double programa = 0, suelo = 0;
            quelvar::ResultadoVerificacion r;
            piso::VerificacionPiso v;
            for (int lado = 0; lado < 2; ++lado) {
                QElapsedTimer reloj;
                reloj.start();
                if ((lado + vez) % 2) {
                    r = q.VerificaCasillas(QStringLiteral("06"), QStringLiteral("10123456789    "),
                                           QStringLiteral("0794"), QStringLiteral("2008"), informe);
                    programa = milisegundos(reloj);
                } else {
                    v = piso::verificaCasillas(db, kRuc, 6, "2008", "0794");
                    if (v.diferencias > 0)
                        piso::escribeArchivo(informePiso, piso::reporteDiferencias(fecha, hora, v.lineas), O_TRUNC,
                                             false);
                    suelo = milisegundos(reloj);
                }
            }
            if (r.fallo || !v.declaracion || r.diferencias != v.diferencias || (caso.descuadre ? 2 : 0) != r.diferencias)
                falla("the verdicts differ: " + QByteArray::number(r.diferencias) + " and "
                      + QByteArray::number(v.diferencias) + " differences");
            if (prueba::leeBytes(informe) != prueba::leeBytes(QFile::decodeName(informePiso.c_str())))
                falla("the reports differ");
            verificacion.agrega(programa, suelo);
        }
        comun::estado().goBaseDatos.reset();
        imprime("verification", verificacion, 3);

        // Whole processes: the programs and the floor process, taking turns.
        if (caso.descuadre == 0) {
            piso::Razones quelvar, plenor;
            const QString err = inst.carpetaSistema() + QStringLiteral("TMP/061012345678907942008000");
            int numero = 0;
            for (int vez = 0; vez < veces; ++vez) {
                double programa = 0, suelo = 0;
                for (int lado = 0; lado < 2; ++lado) {
                    int estado = -1;
                    if ((lado + vez) % 2) {
                        QElapsedTimer reloj;
                        reloj.start();
                        estado = inst.correPrograma(QStringLiteral("quelvar"), {kLinea});
                        programa = milisegundos(reloj);
                    } else {
                        suelo = corre(piso_soporte(), {QStringLiteral("quelvar"), kLinea}, &estado);
                    }
                    if (estado != 0 || QFile::exists(err + QStringLiteral(".ERR")) || QFile::exists(err + QStringLiteral(".TXT")))
                        falla("a side did not find the declaration balanced");
                }
                quelvar.agrega(programa, suelo);

                QByteArray salidas[2];
                for (int lado = 0; lado < 2; ++lado) {
                    int estado = -1;
                    if ((lado + vez) % 2) {
                        QElapsedTimer reloj;
                        reloj.start();
                        QByteArray errores;
                        estado = inst.correPrograma(QStringLiteral("plenor"), {kLineaPlenor}, &errores);
                        programa = milisegundos(reloj);
                        if (estado != 0)
                            falla("plenor failed: " + errores);
                    } else {
                        suelo = corre(piso_soporte(), {QStringLiteral("plenor"), kLineaPlenor}, &estado);
                        if (estado != 0)
                            falla("the floor failed");
                    }
                    salidas[(lado + vez) % 2] = salidaPlenor(db, inst, &numero);
                }
                if (salidas[0] != salidas[1])
                    falla("the floor's report, copies or SPOOL row differ from Plenor's:\n" + salidas[0] + "\n----\n"
                          + salidas[1]);
                plenor.agrega(programa, suelo);
            }
            imprime("quelvar process", quelvar, 1, conArranque);
            imprime("plenor process", plenor, 1, conArranque);
        }
        sqlite3_close(db);
    }
    return 0;
}
