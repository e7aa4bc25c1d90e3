// The payer list of box 107 with 20,000 payers and the payer editor with 20,000 receipts,
// each opened as the user opens it, beside its floor: one plain SQLite query of the same
// rows (the type's name joined from its list) filling a bare grid with the same visible
// cells. Prints the times and their ratios (goal: within 1.5x). Arguments: the rows
// (20,000) and the runs (11), lower for a profiler.
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "plataforma/basedatos.h"
#include "tests/apoyo/asistentes_prueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace ventanas::asistentes;

namespace {

// Rows and runs; the command line may lower them (a profiler's run).
int kFilas = 20000;
int kVeces = 11;

// A bare grid of `columnas` columns filled from one query, its columns sized as a shown
// grid sizes them, and the count and total the window shows beside it (`suma`).
double piso(const char *sql, int columnas, const char *suma)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = comun::estado().goBaseDatos->conexion();
    sqlite3_exec(db, suma, nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    QTableWidget grid(0, columnas);
    grid.verticalHeader()->setVisible(false);
    int f = 0;
    grid.setRowCount(kFilas);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < columnas; ++c)
            grid.setItem(f, c, new QTableWidgetItem(QString::fromUtf8(
                                   reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c))));
        ++f;
    }
    sqlite3_finalize(s);
    grid.resizeColumnsToContents();
    if (f != kFilas)
        qFatal("floor read %d rows", f);
    return t.nsecsElapsed() / 1e6;
}

void informa(const char *camino, double ms, double pisoMs)
{
    std::printf("%-34s %9.1f ms   floor %9.1f ms   ratio %.2fx (goal: within 1.5x)\n", camino, ms, pisoMs, ms / pisoMs);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        kFilas = std::max(1, std::atoi(argv[1]));
    if (argc > 2)
        kVeces = std::max(1, std::atoi(argv[2]));
    QTemporaryDir dir;
    prueba::preparaAsistentes(dir, QStringLiteral("10123456781"));
    plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
    formulario::ModeloDeclaracion modelo;

    // Payers of five document types; one of them holds every receipt, of six types.
    base.ejecutar(QStringLiteral("BEGIN"));
    {
        plataforma::Sentencia cab(base, QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ('107', ?, ?, '01/01/1899', ?, "
                                                       "'PEREZ', 'ROJAS', 'ANA', ?, '0')"));
        const int tipos[] = {6, 1, 4, 7, 0};
        for (int i = 0; i < kFilas; ++i)
            cab.ejecutar({tipos[i % 5], QString::number(20100000000LL + i), QStringLiteral("EMPRESA %1 SAC").arg(i),
                          QStringLiteral("%1.50").arg(i * 13)});
        plataforma::Sentencia det(base, QStringLiteral("INSERT INTO TMP_F0863RETDET VALUES ('107', 6, '20100000000', ?, ?, "
                                                       "'0001', ?, '01/03/2008', ?, '0')"));
        const int comprobantes[] = {1, 2, 3, 7, 12, 99};
        for (int i = 0; i < kFilas; ++i)
            det.ejecutar({QStringLiteral("2008%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), comprobantes[i % 6],
                          QString::number(i).rightJustified(8, u'0'), QStringLiteral("%1.00").arg(i * 7 + 1)});
    }
    base.ejecutar(QStringLiteral("COMMIT"));

    // Each path and its floor several times in turn; the best time of each counts.
    const char *sqlLista =
        "SELECT r.num_doc_ret, r.des_razon || r.des_ape_pat || ' ' || r.des_ape_mat || ' ' || r.des_nombres, "
        "r.mto_total, substr((SELECT FUNCION FROM PARAM WHERE NUMERO = '044' AND ARGUMENTO = r.tip_doc_ret), 1, 20) "
        "FROM TMP_F0572RETCAB r WHERE r.CASILLA = '107'";
    const char *sumaLista = "SELECT count(*), (SELECT sum(mto_imp_cp) FROM TMP_F0863RETDET WHERE CASILLA = '107') "
                            "FROM TMP_F0572RETCAB WHERE CASILLA = '107'";
    const char *sqlEditor =
        "SELECT trim(substr((SELECT FUNCION FROM PARAM WHERE NUMERO = '233' AND ARGUMENTO = "
        "substr('0' || d.tip_cp, -2)), 1, 40)), d.num_serie_cp, d.num_cp, d.fec_emision_cp, d.mto_imp_cp, "
        "substr(d.per_tri, 5, 2) || substr(d.per_tri, 1, 4) FROM TMP_F0863RETDET d WHERE d.CASILLA = '107' AND "
        "d.tip_doc_ret = 6 AND d.num_doc_ret = '20100000000'";
    const char *sumaEditor = "SELECT count(*) FROM TMP_F0863RETDET WHERE CASILLA = '107' AND tip_doc_ret = 6 AND "
                             "num_doc_ret = '20100000000'";
    double lista = 1e9, listaPiso = 1e9, editor = 1e9, editorPiso = 1e9;
    for (int vez = 0; vez < kVeces; ++vez) {
        QElapsedTimer t;
        t.start();
        auto v = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo, nullptr);
        lista = std::min(lista, t.nsecsElapsed() / 1e6);
        if (v->Grid_ITF()->rowCount() != kFilas)
            qFatal("the list shows %d rows", v->Grid_ITF()->rowCount());
        listaPiso = std::min(listaPiso, piso(sqlLista, 4, sumaLista));

        const formulario::asistentes::Registro fila = v->filas().first();
        t.restart();
        {
            FrmRetCab cab(v.get(), false, fila);
            editor = std::min(editor, t.nsecsElapsed() / 1e6);
            if (cab.gridRet->rowCount() != kFilas)
                qFatal("the editor shows %d lines", cab.gridRet->rowCount());
        }
        editorPiso = std::min(editorPiso, piso(sqlEditor, 6, sumaEditor));
    }
    const QString filas = QLocale(QLocale::English).toString(kFilas);
    informa(qPrintable(QStringLiteral("payer list, %1 payers").arg(filas)), lista, listaPiso);
    informa(qPrintable(QStringLiteral("payer editor, %1 receipts").arg(filas)), editor, editorPiso);
    prueba::terminaAsistentes();
    return 0;
}
