// The Preliminar of the print window for a declaration holding 20,000 receipts of 1,000
// payers, with the fourth and fifth category annex chosen, in its two forms: "Declaración
// y anexo" (the declaration pages and the annex) and "Anexo" (the annex alone). Each is
// timed from the click on "Preliminar" until the page-range dialog stands open over the
// registered report file, beside its floor (piso_comprobantes.h): plain SQLite reading
// what the pages show (the box rows and the header for the declaration pages, the
// telephone and the name of the page header for the annex alone), the receipts, the
// payers' names and the two code lists once each, and writing the same report file byte
// for byte, synced to disk, with its SPOOL row. The floor copies the pages whose texts do
// not grow with the rows (the declaration pages, the empty listings of boxes 108 and 111)
// from the lines the program wrote for them. Fifteen runs of each side (or as many as the
// argument asks), taking turns; every run's report is compared byte for byte; prints the
// ratios (goal: within 1.5x).
#include "bench/piso_comprobantes.h"

#include <QApplication>
#include <QRadioButton>
#include <cstdlib>

namespace {

// What the pages before the listing read: the box rows and the header of the declaration
// pages, or (the annex alone) what its page header shows besides the RUC: the telephone
// (box 028) and the name.
void leePaginas(sqlite3 *db, bool declaracion)
{
    const char *consultas[2][2] = {
        {"SELECT I_VALOR FROM DET WHERE DOC_ID_D = ?1 AND TIP_DOC_D = 6 AND PERIODO = '2008' AND FORMULARIO = '0794' "
         "AND SEMANA = 0 AND CASILLA = '028'",
         "SELECT NOMBRE FROM CONT WHERE DOC_ID_D = ?1 AND TIP_DOC_D = 6"},
        {"SELECT CASILLA, I_VALOR FROM DET WHERE DOC_ID_D = ?1 AND PERIODO = '2008' AND FORMULARIO = '0794' "
         "AND SEMANA = 0",
         "SELECT bcolibrad, nrocheque, rectifica FROM CAB WHERE DOC_ID_D = ?1 AND TIP_DOC_D = 6 AND PERIODO = '2008' "
         "AND FORMULARIO = '0794' AND SEMANA = 0"}};
    for (const char *sql : consultas[declaracion]) {
        sqlite3_stmt *s = piso::prepara(db, sql);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    }
}

// The floor; the report it wrote.
Q_NEVER_INLINE std::string correPiso(sqlite3 *db, const piso::Plantilla &p, const QString &carpeta, int vez,
                                     bool declaracion)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    leePaginas(db, declaracion);
    std::string salida;
    salida.reserve(p.antes.size() + p.despues.size() + 420 * std::size_t(piso::kFilas));
    salida += p.antes;
    piso::escribeComprobantes(db, p, salida);
    salida += p.despues;
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    piso::registraReporte(db, salida, carpeta, vez);
    return salida;
}

void mide(QRadioButton *frmImprimir::*opcion, bool declaracion, int veces, const char *que)
{
    QTemporaryDir dir;
    piso::Ventana ventana(dir, opcion);
    QByteArray reporte;
    ventana.preliminar(&reporte);
    const piso::Plantilla molde = piso::plantilla(reporte);
    if (!declaracion && !molde.antes.empty())
        qFatal("the annex alone wrote pages before the receipts listing");
    const QString carpetaPiso = dir.filePath(QStringLiteral("PISO"));
    QDir().mkpath(carpetaPiso);
    const piso::Razones razones = piso::mideContraPiso(
        ventana, molde, carpetaPiso, veces, reporte,
        [declaracion](sqlite3 *db, const piso::Plantilla &p, const QString &carpeta, int vez) {
            return correPiso(db, p, carpeta, vez, declaracion);
        });
    const QByteArray titulo = QByteArray("Preliminar of ") + que + ", " + QByteArray::number(piso::kFilas) +
                              " receipts (" + QByteArray::number(reporte.size()) + " bytes)";
    razones.imprime(titulo.constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Optional argument (for profiling): the runs of each side.
    const int veces = argc >= 2 ? std::atoi(argv[1]) : 15;
    mide(&frmImprimir::OptImp_3, true, veces, "the declaration and the fourth/fifth category annex");
    mide(&frmImprimir::OptImp_4, false, veces, "the fourth/fifth category annex alone");
    return 0;
}
