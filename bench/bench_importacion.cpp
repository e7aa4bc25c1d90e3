// Import of a personalised file of 1,000 and of 50,000 lines, beside the raw floor: the
// same lines split at their bars and inserted into the same working tables with one
// prepared statement per table in one transaction (no unpacking, checks, validation or
// headers). Each side runs several times (alternating) on a fresh database; prints the best times and
// their ratio (goal: within 1.5x).
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/importacion_personalizada.h"
#include "plataforma/basedatos.h"
#include "tests/apoyo/base_prueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sqlite3.h>
#include <vector>
#include <zip.h>

using namespace formulario::importacion;

namespace {

const QString kRuc = QStringLiteral("10123456781");

// A valid RUC "20" + 8 digits of n + its check digit.
QString ruc(int n)
{
    const QString diez = QStringLiteral("20") + QString::number(n).rightJustified(8, u'0');
    static constexpr int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (diez[i].unicode() - '0') * pesos[i];
    const int d = 11 - suma % 11;
    return diez + QString::number(d == 10 ? 0 : d == 11 ? 1 : d);
}

// The eleven members of `lineas` lines (a multiple of 1,000): per 1,000 lines, 120 for
// each of the six monthly payer files, 160 receipts, 40 payments in each of files 01, 07
// and 08.
std::array<QByteArray, kMiembros> miembros(int lineas)
{
    const int k = lineas / 1000;
    std::array<QByteArray, kMiembros> m;
    for (int n : {2, 4, 5, 9, 10, 11})
        for (int i = 0; i < 120 * k; ++i)
            m[n - 1] += QStringLiteral("06|%1|AGENTE %2|2008%3|%4.50|\r\n")
                            .arg(ruc(i / 12 + 1)).arg(i / 12).arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(100 + i).toLatin1();
    for (int i = 0; i < 160 * k; ++i)
        m[2] += QStringLiteral("06|%1|CLIENTE %2|200811|02|0001|%3|20081115|%4|\r\n")
                    .arg(ruc(i / 20 + 1)).arg(i / 20).arg(i + 1).arg(500 + i).toLatin1();
    for (int i = 0; i < 40 * k; ++i) {
        m[0] += QStringLiteral("2008%1|1062|%2|20081215|%3||0|\r\n").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(120 + i).toLatin1();
        m[6] += QStringLiteral("2008%1|1062|%2|20081215|%3|1|\r\n").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(80 + i).toLatin1();
        m[7] += QStringLiteral("2008%1|0116|%2|20081215|1|2|3|%3||\r\n").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(40 + i).toLatin1();
    }
    return m;
}

std::unique_ptr<plataforma::BaseDatos> baseNueva(const QTemporaryDir &dir, const QString &nombre)
{
    return plataforma::BaseDatos::abrir(prueba::crearBase(dir, {}, false, nombre));
}

// The raw floor: split and insert, nothing else.
Q_NEVER_INLINE void crudo(plataforma::BaseDatos &base, const std::array<QByteArray, kMiembros> &m)
{
    sqlite3 *db = base.conexion();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const char *sql[kMiembros] = {
        "INSERT INTO TMP_F0863PAGOS VALUES ('133',?,?,?,?,?,?,?,?,'1')",
        "INSERT INTO TMP_F0863DETRTA VALUES ('106',?,?,?,?,'1')",
        "INSERT INTO TMP_F0863RETDET VALUES ('107',?,?,?,?,?,?,?,?,'1')",
        "INSERT INTO TMP_F0863DETRTA VALUES ('108',?,?,?,?,'1')",
        "INSERT INTO TMP_F0863DETRTA VALUES ('111',?,?,?,?,'1')",
        nullptr,
        "INSERT INTO TMP_F0863PAGOS VALUES ('529',?,?,?,?,?,?,?,?,'1')",
        "INSERT INTO TMP_F0863PAGCTA VALUES ('127',?,?,?,?,?,?,?,?,?,?,?,'1')",
        "INSERT INTO TMP_F0863DETRTA VALUES ('129',?,?,?,?,'1')",
        "INSERT INTO TMP_F0863DETRTA VALUES ('130',?,?,?,?,'1')",
        "INSERT INTO TMP_F0863DETRTA VALUES ('131',?,?,?,?,'1')",
    };
    // Which field goes to each value of the statement.
    const QList<int> campos[kMiembros] = {{0, 1, 2, 3, 4, 5, 4, 6}, {0, 1, 3, 4}, {0, 1, 3, 4, 5, 6, 7, 8},
                                          {0, 1, 3, 4}, {0, 1, 3, 4}, {}, {0, 1, 2, 3, 4, 5, 4, 5},
                                          {0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 7}, {0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}};
    for (int n = 0; n < kMiembros; ++n) {
        if (!sql[n])
            continue;
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql[n], -1, &s, nullptr);
        const int columnas = sqlite3_bind_parameter_count(s);
        for (const QByteArray &linea : m[n].split('\n')) {
            const QList<QByteArray> partes = linea.trimmed().split('|');
            if (partes.size() < 2)
                continue;
            sqlite3_reset(s);
            for (int c = 0; c < columnas; ++c) {
                const QByteArray v = partes.value(campos[n].value(c)).trimmed();
                sqlite3_bind_text(s, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(s) != SQLITE_DONE)
                qFatal("raw insert failed: %s", sqlite3_errmsg(db));
        }
        sqlite3_finalize(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Best of `veces` runs of the import and of the floor on `lineas` lines: {import, raw} in ns.
std::pair<qint64, qint64> mide(int lineas, int veces)
{
    const std::array<QByteArray, kMiembros> m = miembros(lineas);
    QTemporaryDir dir;
    const QString base = KeyNombreArchivo(kRuc);
    const QString zip = dir.filePath(base + QStringLiteral(".zip"));
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int n = 1; n <= kMiembros; ++n) {
        zip_source_t *f = zip_source_buffer(z, m[n - 1].constData(), m[n - 1].size(), 0);
        zip_file_add(z, nombreMiembro(base, n).toUtf8().constData(), f, 0);
    }
    zip_close(z);

    qint64 tImporta = std::numeric_limits<qint64>::max();
    qint64 tCrudo = tImporta;
    QElapsedTimer reloj;
    for (int vez = 0; vez < veces; ++vez) {
        const QString sufijo = QString::number(vez) + QStringLiteral(".DB");
        auto db = baseNueva(dir, QStringLiteral("IMPORTA") + sufijo);
        reloj.start();
        ImportacionPersonalizada imp(*db, kRuc, QStringLiteral("2008"), dir.filePath(QStringLiteral("TMP")),
                                     QDate(2009, 3, 15));
        const ResultadoImportacion r = imp.ejecutar(zip);
        tImporta = std::min(tImporta, reloj.nsecsElapsed());
        if (!r.exito || r.lineasCargadas != lineas)
            qFatal("import loaded %d of %d lines", r.lineasCargadas, lineas);

        auto dbCruda = baseNueva(dir, QStringLiteral("CRUDA") + sufijo);
        reloj.restart();
        crudo(*dbCruda, m);
        tCrudo = std::min(tCrudo, reloj.nsecsElapsed());
    }
    return {tImporta, tCrudo};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Optional arguments (for profiling): one size of lines and the runs of each side.
    std::vector<std::pair<int, int>> medidas{{1000, 40}, {50000, 7}};
    if (argc >= 3)
        medidas = {{std::atoi(argv[1]), std::atoi(argv[2])}};
    std::printf("%8s %12s %12s %8s\n", "lines", "import ms", "raw ms", "ratio");
    for (const auto &[lineas, veces] : medidas) {
        const auto [tImporta, tCrudo] = mide(lineas, veces);
        std::printf("%8d %12.1f %12.1f %7.2fx\n", lineas, tImporta / 1e6, tCrudo / 1e6,
                    double(tImporta) / double(tCrudo));
    }
    std::printf("goal: within 1.5x\n");
    return 0;
}
