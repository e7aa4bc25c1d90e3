// The annex listing of box 107 with 20,000 receipts of 1,000 payers, written into memory as
// the report file, beside its floor: one plain SQLite query of the same rows (the payer's
// name and the code names joined) writing the same number of positioned texts into a
// buffer line by line, as the report file is written, and one query of the count and
// total. Prints the times and their ratio (goal: within 1.5x).
#include "formulario/logica/impresion/anexos.h"
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "plataforma/basedatos.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/informe_prueba.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int kFilas = 20000;
const char *kRuc = "10123456789";

double piso(plataforma::BaseDatos &base, int *lineas)
{
    QElapsedTimer t;
    t.start();
    QByteArray salida;
    QBuffer archivo(&salida);
    archivo.open(QIODevice::WriteOnly);
    QByteArray linea;
    sqlite3 *db = base.conexion();
    // The count and the total the listing ends with.
    sqlite3_exec(db, "SELECT count(*), sum(mto_imp_cp) FROM F0863RETDET WHERE CASILLA = '107'", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT substr((SELECT FUNCION FROM PARAM WHERE NUMERO = '044' AND ARGUMENTO = d.tip_doc_ret), 32, 10), "
        "d.num_doc_ret, (SELECT trim(c.des_razon || c.des_ape_pat || ' ' || c.des_ape_mat || ' ' || c.des_nombres) FROM "
        "F0572RETCAB c WHERE c.TIP_DOC_D = 6 AND c.DOC_ID_D = d.DOC_ID_D AND c.PERIODO = d.PERIODO AND c.FORMULARIO = "
        "'0794' AND c.CASILLA = d.CASILLA AND c.tip_doc_ret = d.tip_doc_ret AND c.num_doc_ret = d.num_doc_ret), "
        "substr(d.per_tri, 5, 2) || '/' || substr(d.per_tri, 1, 4), "
        "substr((SELECT FUNCION FROM PARAM WHERE NUMERO = '233' AND ARGUMENTO = substr('0' || d.tip_cp, -2)), 1, 9), "
        "d.num_serie_cp, d.num_cp, d.fec_emision_cp, d.mto_imp_cp FROM F0863RETDET d WHERE d.TIP_DOC_D = 6 AND "
        "d.DOC_ID_D = ? AND d.PERIODO = '2008' AND d.FORMULARIO = '0794' AND d.CASILLA = '107' ORDER BY d.rowid",
        -1, &s, nullptr);
    sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    const int x[9] = {300, 1300, 2600, 5000, 5900, 7000, 7600, 8500, 9500};
    int y = 2600;
    while (sqlite3_step(s) == SQLITE_ROW) {
        y = y > 14000 ? 2830 : y + 270;
        for (int c = 0; c < 9; ++c) {
            linea = "pPos|" + QByteArray::number(x[c]) + '|' + QByteArray::number(y) + '|';
            linea.append(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            linea += "|False|8|0|\r\n";
            archivo.write(linea);
            ++*lineas;
        }
    }
    sqlite3_finalize(s);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, {}, true);
    base->ejecutar(QStringLiteral("BEGIN"));
    {
        plataforma::Sentencia cab(*base, QStringLiteral("INSERT INTO F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                                        "CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon) "
                                                        "VALUES (6, ?, '2008', '0794', '107', ?, ?, '', ?)"));
        plataforma::Sentencia det(*base, QStringLiteral("INSERT INTO F0863RETDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                                        "CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, "
                                                        "num_cp, fec_emision_cp, mto_imp_cp) VALUES (6, ?, '2008', '0794', "
                                                        "'107', ?, ?, ?, ?, '0001', ?, '10/03/2008', ?)"));
        const int tipos[] = {6, 1, 4, 7};
        const int comprobantes[] = {1, 2, 3, 7, 12};
        for (int i = 0; i < 1000; ++i)
            cab.ejecutar({QString::fromLatin1(kRuc), tipos[i % 4], QString::number(20100000000LL + i),
                          QStringLiteral("PAGADOR NUMERO %1 SAC").arg(i)});
        for (int i = 0; i < kFilas; ++i)
            det.ejecutar({QString::fromLatin1(kRuc), tipos[i % 1000 % 4], QString::number(20100000000LL + i % 1000),
                          QStringLiteral("2008%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), comprobantes[i % 5],
                          QString::number(i).rightJustified(8, u'0'), QStringLiteral("%1.50").arg(i)});
    }
    base->ejecutar(QStringLiteral("COMMIT"));
    impresion::ClaveDeclaracion clave;
    clave.ruc = QString::fromLatin1(kRuc);
    const impresion::DeclaracionImpresa d = impresion::CargarCasillas(*base, clave);

    double anexo = 1e9, suelo = 1e9;
    int lineas = 0;
    for (int vez = 0; vez < 5; ++vez) {
        QElapsedTimer t;
        t.start();
        const QByteArray bytes = prueba::informeEnMemoria(*base, d, [](impresion::Informe &informe) {
            impresion::ImprimeAnexoCasilla(informe, QStringLiteral("F0863RETDET"), QStringLiteral("RENTA BRUTA"),
                                           QStringLiteral("107"));
        });
        anexo = std::min(anexo, t.nsecsElapsed() / 1e6);
        if (bytes.count("|False|8|") < kFilas * 9)
            qFatal("the listing wrote %lld cells", qlonglong(bytes.count("|False|8|")));
        lineas = 0;
        suelo = std::min(suelo, piso(*base, &lineas));
    }
    std::printf("annex of box 107, %d receipts: %.1f ms   floor %.1f ms (%d texts)   ratio %.2fx (goal: within 1.5x)\n",
                kFilas, anexo, suelo, lineas, anexo / suelo);
    return 0;
}
