// The receipts annex alone: the Preliminar of the print window with "Anexo" and the fourth
// and fifth category annex chosen, for a declaration holding 20,000 receipts of 1,000
// payers, from the click on "Preliminar" until the page-range dialog stands open over the
// registered report file, beside its floor (piso_comprobantes.h): plain SQLite reading
// what the page header shows, the receipts, the payers' names and the two code lists once
// each, and writing the same report file byte for byte, synced to disk, with its SPOOL
// row. Fifteen runs of each (or as many as the argument asks), taking turns; every run's
// report is compared byte for byte; prints the ratios (goal: within 1.5x).
#include "bench/piso_comprobantes.h"

#include <QApplication>
#include <QRadioButton>
#include <cstdlib>

namespace {

// The floor; the report it wrote.
Q_NEVER_INLINE std::string correPiso(sqlite3 *db, const piso::Plantilla &p, const QString &carpeta, int vez)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // What the page header shows besides the RUC: the telephone (box 028) and the name.
    sqlite3_stmt *s = piso::prepara(db, "SELECT I_VALOR FROM DET WHERE DOC_ID_D = ?1 AND TIP_DOC_D = 6 AND PERIODO = "
                                        "'2008' AND FORMULARIO = '0794' AND SEMANA = 0 AND CASILLA = '028'");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    s = piso::prepara(db, "SELECT NOMBRE FROM CONT WHERE DOC_ID_D = ?1 AND TIP_DOC_D = 6");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);

    std::string salida;
    salida.reserve(p.antes.size() + p.despues.size() + 420 * std::size_t(piso::kFilas));
    salida += p.antes;
    piso::escribeComprobantes(db, p, salida);
    salida += p.despues;
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    piso::registraReporte(db, salida, carpeta, vez);
    return salida;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    piso::Ventana ventana(dir, &frmImprimir::OptImp_4);
    QByteArray reporte;
    ventana.preliminar(&reporte);
    const piso::Plantilla molde = piso::plantilla(reporte);
    if (!molde.antes.empty())
        qFatal("the annex alone wrote pages before the receipts listing");
    const QString carpetaPiso = dir.filePath(QStringLiteral("PISO"));
    QDir().mkpath(carpetaPiso);

    // Optional argument (for profiling): the runs of each side.
    const int veces = argc >= 2 ? std::atoi(argv[1]) : 15;
    const piso::Razones razones = piso::mideContraPiso(ventana, molde, carpetaPiso, veces, reporte, correPiso);
    const QByteArray que = "Preliminar of the fourth/fifth category annex alone, " + QByteArray::number(piso::kFilas) +
                           " receipts (" + QByteArray::number(reporte.size()) + " bytes)";
    razones.imprime(que.constData());
    return 0;
}
