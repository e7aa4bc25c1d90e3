// The submission summary program, run in-process against a throw-away installation,
// and once as the real program.
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/linea_comando.h"
#include "common/archivo_reporte.h"
#include "plataforma/cp1252.h"
#include "plataforma/ini.h"
#include "plataforma/mensajes.h"
#include "reporte/plenor.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/disco_lleno.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <unistd.h>

using plataforma::Mensajes;
using prueba::InstalacionSoporte;

namespace {

// Eleven digits, the length of the number as the database stores it. The command line pads it to
// 15, so a comparison with gsRuc needs four blanks added, while one with a table column does not.
const QString kRuc = QStringLiteral("10123456789");
// Type, number padded to 15, form, period, week flag, NC number.
const QString kLinea = QStringLiteral("06") + kRuc + QStringLiteral("    ") + QStringLiteral("0794200800000001234");
// The last 19 characters of kLinea, from position 18 on. The same name serves the .PRN copy in RPT
// and the .txt in TMP.
const QString kNombreFinal = QStringLiteral("0794200800000001234");

// Seed for a complete cash declaration. Seven DET rows belong to period 2008, week 0; the last two
// are decoys for box 146, 99 under period 2009 and 98 under week 1, which would change the summary
// if the query left out either key. The bank's ARGUMENTO has blanks around 02, yet it must still
// match a bcolibrad of '02'. The row count, nine, is asserted in
// ejecucionesSimultaneasConLectorLargo.
const QString kDeclaracion = QStringLiteral(R"(
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS ASOCIADOS SOCIEDAD ANÓNIMA');
INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('004', ' 02 ', 'BANCO DE CRÉDITO DEL PERÚ           XXXX');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque) VALUES (6, '10123456789', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '005', '1'),
  (6, '10123456789', '2008', '0794', 0, '146', '12500'),
  (6, '10123456789', '2008', '0794', 0, '180', '12500'),
  (6, '10123456789', '2008', '0794', 0, '598', '12500'),
  (6, '10123456789', '2008', '0794', 0, '871', '1'),
  (6, '10123456789', '2008', '0794', 0, '721', 'X'),
  (6, '10123456789', '2008', '0794', 0, '790', 'X'),
  (6, '10123456789', '2009', '0794', 0, '146', '99'),
  (6, '10123456789', '2008', '0794', 1, '146', '98');
)");

// Called as ::golden where a test fetches a column also named golden, because that local variable
// hides the function.
QByteArray golden(const QString &nombre)
{
    return prueba::esperado(QStringLiteral("plenor/") + nombre);
}

// Sorted by name, so a whole folder can be compared with one literal list. Hidden files are left
// out; tests that must prove no temporary file remains list the folder themselves with
// QDir::Hidden.
QStringList archivos(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

// Builds a new program object for each run, so two calls in one test share only what is on disk
// and in the database. The result is Main's exit status; the boxes it showed are read afterwards
// from Mensajes::mostrados(). An InstalacionSoporte must be alive at the call.
int corre(const QString &linea)
{
    plenor::Plenor programa(&prueba::relojFijo);
    return programa.Main(comun::LineaComando(linea));
}

// The hidden files of a folder that hold something, but `salvo`.
QStringList ocultosConContenido(const QString &carpeta, const QString &salvo)
{
    // Empty hidden files are skipped, so a test that polls this list waits until a copy has bytes
    // in it and not merely until its name appears.
    QStringList nombres;
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (f.fileName().startsWith(QLatin1Char('.')) && f.size() > 0 && f.fileName() != salvo)
            nombres << f.fileName();
    return nombres;
}

// The numbered reports of a folder ("00000042.PRN").
QStringList numerados(const QString &carpeta)
{
    // Anchored at both ends: the 19 digits of the final name plus .PRN do not match, so the copy
    // under kNombreFinal is never counted as a numbered report.
    static const QRegularExpression numerado(QStringLiteral("^\\d{8}\\.PRN$"));
    return QDir(carpeta).entryList(QDir::Files, QDir::Name).filter(numerado);
}

} // namespace

// Most tests build a throw-away installation from kDeclaracion plus SQL changes, run the program
// with kLinea or a variant, then check exit status, boxes, the files in RPT and TMP and the SPOOL
// rows. In-process runs use a fixed clock and collect their boxes in Mensajes; tests that need
// real processes, because of locks, kills, displays or loaded libraries, start the built binary.
// Date and time are masked before a summary is compared with its golden file, so both kinds of run
// share the same golden files.
class TestPlenor : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well as each test, so mostrados() holds only the
    // boxes of the current row.
    void init() { Mensajes::modoPrueba(); Mensajes::limpiar(); }
    void lineaComando_data();
    void lineaComando();
    void resumenes_data();
    void resumenes();
    void numeracionSpool();
    void fallosSinArchivos_data();
    void fallosSinArchivos();
    void baseNoAbre_data();
    void baseNoAbre();
    void lineaCorta();
    void nombreFinalConSeparador_data();
    void nombreFinalConSeparador();
    void enlacesPlantadosNoSeSiguen();
    void ejecucionesSimultaneasConLectorLargo();
    void programaReal();
    void sinPantalla_data();
    void sinPantalla();
    void controlesEnCampos();
    void carpetaTemporalEnFallo_data();
    void carpetaTemporalEnFallo();
    void carpetaTemporalLlena();
    void bloqueoAlAbrir();
    void sinBibliotecasGraficas_data();
    void sinBibliotecasGraficas();
    void ejecucionMuertaNoDejaArchivos_data();
    void ejecucionMuertaNoDejaArchivos();
};

void TestPlenor::lineaComando_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("nc");
    QTest::addColumn<QString>("salida");
    // The 36 characters split as 2 for the type, 15 for the padded number and 19 for the final
    // name, whose last 8 are the NC number.
    QTest::newRow("completa") << QStringList{kLinea} << kRuc + QStringLiteral("    ") << "00001234" << kNombreFinal;
    // 28 characters end just before the NC number: it comes out empty and the final name keeps its
    // first 11 characters.
    QTest::newRow("corta") << QStringList{kLinea.left(28)} << kRuc + QStringLiteral("    ") << "" << "07942008000";
    // The arguments are joined with one blank: 13 characters, that blank and the three leading
    // ones of the second argument make 17, so the form still starts at position 18.
    QTest::newRow("varios argumentos") << QStringList{QStringLiteral("0610123456789"), QStringLiteral("   0794200800000001234")}
                                       << kRuc + QStringLiteral("    ") << "00001234" << kNombreFinal;
    QTest::newRow("vacia") << QStringList{} << "" << "" << "";
}

void TestPlenor::lineaComando()
{
    QFETCH(QStringList, argumentos);
    // Parsing needs no installation: nothing here reads the settings or opens the database.
    plenor::Plenor p;
    p.TomaLineaComando(comun::LineaComando::desdeArgumentos(argumentos));
    QFETCH(QString, ruc);
    QFETCH(QString, nc);
    QFETCH(QString, salida);
    QCOMPARE(p.gsRuc, ruc);
    QCOMPARE(p.gsNumeroNC, nc);
    QCOMPARE(p.gsNombreSalida, salida);
}

void TestPlenor::resumenes_data()
{
    // cambios is SQL run after kDeclaracion, and golden is the base name of a .PRN and .txt pair.
    // An empty cambios leaves the plain cash declaration.
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QString>("golden");
    QTest::newRow("efectivo") << "" << "efectivo";
    // Stresses the amount columns with ten digits, nine digits and a negative value, and gives a
    // cheque number with blanks around it. The bcolibrad of '02' selects the bank seeded in PARAM.
    QTest::newRow("cheque, importes largos, no rectifica")
        << "UPDATE CAB SET nrocheque = ' 00012345 ', bcolibrad = '02';"
           "UPDATE DET SET I_VALOR = '1234567890' WHERE CASILLA = '146';"
           "UPDATE DET SET I_VALOR = '123456789' WHERE CASILLA = '180';"
           "UPDATE DET SET I_VALOR = '-500' WHERE CASILLA = '598';"
           "UPDATE DET SET I_VALOR = '0' WHERE CASILLA = '871';"
        << "cheque";
    // Only the 2008, week 0 row of box 146 goes. The two decoys stay, so the box is missing only
    // for a query that uses the full key.
    QTest::newRow("sin casilla 146, rectifica con ' 0'")
        << "DELETE FROM DET WHERE CASILLA = '146' AND PERIODO = '2008' AND SEMANA = 0;"
           "UPDATE DET SET I_VALOR = ' 0' WHERE CASILLA = '871';"
        << "sin146";
    // A box number read from its text takes halves to the even neighbour.
    QTest::newRow("casilla '146.5' es la 146")
        << "UPDATE DET SET CASILLA = '146.5' WHERE CASILLA = '146' AND PERIODO = '2008' AND SEMANA = 0;"
        << "efectivo";
}

void TestPlenor::resumenes()
{
    QFETCH(QString, cambios);
    QFETCH(QString, golden);
    // Must come before corre: it creates the folders and the database that the run works on.
    InstalacionSoporte inst(kDeclaracion + cambios);
    QCOMPARE(corre(kLinea), 0);
    // Status 0 alone is not enough, since a successful run must also show no box. If one appears,
    // its text becomes the failure message.
    QVERIFY2(Mensajes::mostrados().isEmpty(), qPrintable(Mensajes::mostrados().value(0).texto));

    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    const QString tmp = inst.carpetaDatos() + QStringLiteral("TMP/");
    // One run leaves two files in RPT, the numbered report and the copy under the final name. The
    // comparison below requires them to be equal byte for byte, date and time included.
    QCOMPARE(archivos(rpt), (QStringList{QStringLiteral("00000001.PRN"), kNombreFinal + QStringLiteral(".PRN")}));
    QCOMPARE(archivos(tmp), QStringList{kNombreFinal + QStringLiteral(".txt")});
    const QByteArray prn = prueba::leeBytes(rpt + kNombreFinal + QStringLiteral(".PRN"));
    QCOMPARE(prueba::leeBytes(rpt + QStringLiteral("00000001.PRN")), prn);
    QCOMPARE(prueba::enmascaraFechaHora(prn), ::golden(golden + QStringLiteral(".PRN")));
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(tmp + kNombreFinal + QStringLiteral(".txt"))),
             ::golden(golden + QStringLiteral(".txt")));
    // The golden comparisons mask date and time, so the values of the fixed clock are checked here
    // on the raw bytes.
    QVERIFY(prn.contains("15/03/2009") && prn.contains("14:05:09"));

    const auto spool = inst.abreBase()->filas(
        QStringLiteral("SELECT CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d FROM SPOOL"));
    QCOMPARE(spool.size(), 1);
    // Doc_id_d is stored without the four padding blanks that gsRuc carries, and Secuencia is text
    // padded to six digits.
    QCOMPARE(spool[0], (QVariantList{QStringLiteral("RP0019"), QStringLiteral("000001"), QStringLiteral("00000001.PRN"),
                                     QStringLiteral("PRUEBA"), 6LL, kRuc}));
}

void TestPlenor::numeracionSpool()
{
    // The seeded row belongs to another report code. File numbers are drawn across all codes, so
    // the next one is 42, while Secuencia counts within its own code, so RP0019 starts at 000001
    // in spite of the 000007 of RP0018.
    InstalacionSoporte inst(kDeclaracion + QStringLiteral(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d) VALUES "
        "('RP0018', '000007', '00000041.PRN', 'OTRO', 6, '20000000001');"));
    // A report file left under the next number is not replaced.
    QFile ajeno(inst.carpetaDatos() + QStringLiteral("RPT/00000042.PRN"));
    QVERIFY(ajeno.open(QIODevice::WriteOnly));
    ajeno.write("ajeno\r\n");
    ajeno.close();

    // The first run finds 42 taken by a file with no SPOOL row and moves on to 43; the second
    // continues from 43 and takes 44.
    QCOMPARE(corre(kLinea), 0);
    QCOMPARE(corre(kLinea), 0);
    const auto filas = inst.abreBase()->filas(
        QStringLiteral("SELECT Secuencia, Archivo FROM SPOOL WHERE CodRep = 'RP0019' ORDER BY Archivo"));
    QCOMPARE(filas, (QList<QVariantList>{{QStringLiteral("000001"), QStringLiteral("00000043.PRN")},
                                         {QStringLiteral("000002"), QStringLiteral("00000044.PRN")}}));
    QCOMPARE(prueba::leeBytes(ajeno.fileName()), QByteArray("ajeno\r\n"));
    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    // Both runs share one final name, so the second replaces the copy left by the first and only
    // the numbered reports accumulate.
    QCOMPARE(archivos(rpt), (QStringList{"00000042.PRN", "00000043.PRN", "00000044.PRN", kNombreFinal + ".PRN"}));
    QCOMPARE(archivos(inst.carpetaDatos() + QStringLiteral("TMP")), QStringList{kNombreFinal + ".txt"});
}

void TestPlenor::fallosSinArchivos_data()
{
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QStringList>("cajas");   // text of each box shown, in order
    // Layout of the technical box: the first arg() fills the error number and the second its text.
    const QString tecnico = QStringLiteral("Error tecnico:  %1\n%2\nIntente nuevamente por favor.");
    QTest::newRow("sin cabecera") << "DELETE FROM CAB;" << kLinea
        << QStringList{"¡No existe la declaración para generar el reporte de envío!\r\n\n"};
    // Asks for period 2007, which has no CAB row: the declaration is looked up by the period given
    // on the command line and not just by taxpayer.
    QTest::newRow("otro periodo") << "" << kLinea.left(21) + "2007000000001234"
        << QStringList{"¡No existe la declaración para generar el reporte de envío!\r\n\n"};
    // The only row here with two boxes: the one about missing data comes first, and error 53 then
    // ends the run with the technical box.
    QTest::newRow("sin contribuyente") << "DELETE FROM CONT;" << kLinea
        << QStringList{"¡No existe data para generar el reporte de envío!\r\n\n",
                       tecnico.arg(53).arg("No se encontró el archivo")};
    // Boxes 721 and 790 of the seed are accepted, but 750 is not: a single such row stops the
    // whole run with error 9 and the box is not skipped.
    QTest::newRow("casilla 750") << "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) "
                                    "VALUES (6, '10123456789', '2008', '0794', 0, '750', '1');" << kLinea
        << QStringList{tecnico.arg(9).arg("Subíndice fuera del intervalo")};
    QTest::newRow("linea vacia") << "" << ""
        << QStringList{tecnico.arg(13).arg("No coinciden los tipos")};
    // The trigger refuses the insert at a point where the report already bears its number, so this
    // row also proves that the numbered file is removed when registration fails. 19 is SQLite's
    // own constraint code, shown as it is with the generic text.
    QTest::newRow("SPOOL rechaza la fila")
        << "CREATE TRIGGER SIN_FILAS BEFORE INSERT ON SPOOL BEGIN SELECT RAISE(ABORT, 'no'); END;" << kLinea
        << QStringList{tecnico.arg(19).arg("Error definido por la aplicación o error definido por el objeto")};
    // A missing table is reported as 3078, not with the engine's own code, though it shares the
    // generic text.
    QTest::newRow("tabla ausente") << "DROP TABLE DET;" << kLinea
        << QStringList{tecnico.arg(3078).arg("Error definido por la aplicación o error definido por el objeto")};
}

void TestPlenor::fallosSinArchivos()
{
    QFETCH(QString, cambios);
    QFETCH(QString, linea);
    QFETCH(QStringList, cajas);
    InstalacionSoporte inst(kDeclaracion + cambios);
    // These failures end with status 1 after their boxes; no exception leaves Main.
    QCOMPARE(corre(linea), 1);
    QStringList mostradas;
    for (const auto &m : Mensajes::mostrados()) {
        mostradas << m.texto;
        QCOMPARE(m.icono, plataforma::Icono::Critico);
    }
    // Compares number, order and text of the boxes in one step, so an extra box fails as well as a
    // wrong one.
    QCOMPARE(mostradas, cajas);
    // Nothing is left behind, temporary files included.
    for (const char *carpeta : {"RPT", "TMP"})
        QCOMPARE(QDir(inst.carpetaDatos() + QLatin1String(carpeta)).entryList(QDir::Files | QDir::Hidden), QStringList{});
    QCOMPARE(inst.abreBase()->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
}

void TestPlenor::baseNoAbre_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("systemDb");   // SystemDB left in VZ000.INI, relative to DBPath
    // With no DBPath there is no folder to build SystemDB from, so the key is expected to read
    // back empty.
    QTest::newRow("DBPath vacio") << "DBPath" << "" << "";
    // DBPath is good here and only the database name is wrong: SystemDB is written before the open
    // fails, and stays written.
    QTest::newRow("base inexistente") << "DBName" << "NOEXISTE.DB" << "VZ000.MDW";
}

void TestPlenor::baseNoAbre()
{
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, systemDb);
    InstalacionSoporte inst(kDeclaracion);
    // Alters one key of the installation's settings after the database exists, so the seed data is
    // intact and only the way to it is broken.
    inst.fijaClave(clave, valor);
    QCOMPARE(corre(kLinea), 1);
    // Only the database box, with the standard text of the error; nothing written.
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto,
             QStringLiteral("\nError definido por la aplicación o error definido por el objeto\nIntente nuevamente por favor."));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Mensaje"));
    QCOMPARE(Mensajes::mostrados()[0].icono, plataforma::Icono::Critico);
    const QString escrito = plataforma::leePerfil(QStringLiteral("VZ000.INI"), QStringLiteral("Options"),
                                                  QStringLiteral("SystemDB"));
    // The column holds just the file name because the data folder differs from run to run; the
    // full path is put together here.
    QCOMPARE(escrito, systemDb.isEmpty() ? QString() : inst.carpetaDatos() + systemDb);
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("RPT")).isEmpty());
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("TMP")).isEmpty());
}

void TestPlenor::lineaCorta()
{
    // Without positions 29-36: an 11-character final name and nothing after "NC ".
    InstalacionSoporte inst(kDeclaracion);
    // A line without an NC number is accepted: the run ends with status 0 and its files take the
    // shorter name.
    QCOMPARE(corre(kLinea.left(28)), 0);
    const QByteArray prn = prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("RPT/07942008000.PRN"));
    // The bytes are Windows-1252, where \xf3 is the accented o. The n after it is no hexadecimal
    // digit, so the escape ends where it should.
    QVERIFY(prn.contains("|          NC         Fec.Generaci\xf3n: 15/03/2009|"));
    const QByteArray txt = prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("TMP/07942008000.txt"));
    QVERIFY(txt.endsWith("\r\nNC   Fec.Generaci\xf3n: 15/03/2009\r\n"));
}

void TestPlenor::nombreFinalConSeparador_data()
{
    // Each value has exactly eight characters and fills positions 29-36, so what is tested is the
    // content and not the length. Backslash and colon are ordinary characters in a Linux file
    // name, yet they must be refused too.
    QTest::addColumn<QString>("numeroNC");
    QTest::newRow("sube carpetas") << "../../x1";
    QTest::newRow("barra invertida") << "ab\\cdefg";
    QTest::newRow("dos puntos") << "c:abcdef";
    QTest::newRow("barra") << "abc/defg";
    QTest::newRow("dos puntos seguidos") << "abc..def";
}

void TestPlenor::nombreFinalConSeparador()
{
    QFETCH(QString, numeroNC);
    InstalacionSoporte inst(kDeclaracion);
    // The NC number becomes the end of the final name: "../../x1" gives 07942008000../../x1, which
    // must not be used as a path.
    QCOMPARE(corre(kLinea.left(28) + numeroNC), 1);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto,
             QStringLiteral("Error tecnico:  64\nNombre de archivo incorrecto\nIntente nuevamente por favor."));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Mensaje"));
    // Refused once the summaries are written, before any copy: the numbered report and its
    // SPOOL row stay, the temporary text goes, nothing bears the final name.
    QCOMPARE(QDir(inst.carpetaDatos() + QStringLiteral("RPT")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("00000001.PRN")});
    QCOMPARE(QDir(inst.carpetaDatos() + QStringLiteral("TMP")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    QCOMPARE(inst.abreBase()->escalar(QStringLiteral("SELECT CodRep || ' ' || Archivo FROM SPOOL")).toString(),
             QStringLiteral("RP0019 00000001.PRN"));
    QCOMPARE(inst.abreBase()->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 1);
    // A name that climbed out of RPT or TMP could land in the data folder itself, so that folder
    // may hold only its two original files.
    QCOMPARE(QDir(inst.carpetaDatos()).entryList(QDir::Files), (QStringList{"DATOS.DB", "VZ000.MDW"}));
}

void TestPlenor::enlacesPlantadosNoSeSiguen()
{
    // Links planted at the final names and at the next number lead outside the
    // installation: nothing is written there, the run writes its own files in their place
    // and skips the number.
    InstalacionSoporte inst(kDeclaracion);
    QTemporaryDir fuera;
    const QString victima = fuera.filePath(QStringLiteral("victima"));
    QFile f(victima);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("intacto");
    f.close();
    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    const QString tmp = inst.carpetaDatos() + QStringLiteral("TMP/");
    // This link has an existing target, which a write through it would change. The two below
    // dangle: a write through them would create txt or numerado, and the listing of fuera would
    // show it.
    QVERIFY(QFile::link(victima, rpt + kNombreFinal + QStringLiteral(".PRN")));
    QVERIFY(QFile::link(fuera.filePath(QStringLiteral("txt")), tmp + kNombreFinal + QStringLiteral(".txt")));
    QVERIFY(QFile::link(fuera.filePath(QStringLiteral("numerado")), rpt + QStringLiteral("00000001.PRN")));

    QCOMPARE(corre(kLinea), 0);
    QCOMPARE(prueba::leeBytes(victima), QByteArray("intacto"));
    QCOMPARE(QDir(fuera.path()).entryList(QDir::Files), QStringList{"victima"});
    // The links at the final names must have been replaced by regular files. Reading the content
    // alone would not tell, since a read follows a link.
    for (const QString &final : {rpt + kNombreFinal + ".PRN", tmp + kNombreFinal + ".txt"}) {
        QVERIFY(!QFileInfo(final).isSymLink());
        QVERIFY(QFileInfo(final).isFile());
    }
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(rpt + kNombreFinal + ".PRN")), ::golden("efectivo.PRN"));
    // Number 1 counts as taken although its link leads nowhere. A plain existence check follows
    // the link and would call the number free.
    QCOMPARE(prueba::leeBytes(rpt + "00000002.PRN"), prueba::leeBytes(rpt + kNombreFinal + ".PRN"));
    QVERIFY(QFileInfo(rpt + "00000001.PRN").isSymLink());
    QCOMPARE(inst.abreBase()->escalar(QStringLiteral("SELECT Archivo FROM SPOOL")).toString(), QStringLiteral("00000002.PRN"));
    QCOMPARE(QDir(tmp).entryList(QDir::Files | QDir::Hidden), QStringList{kNombreFinal + ".txt"});
}

void TestPlenor::ejecucionesSimultaneasConLectorLargo()
{
    // Another user reads for two seconds while 20 runs start: they wait for the lock in
    // turn, none fails, and no two draw the same number.
    constexpr int kEjecuciones = 20;
    InstalacionSoporte inst(kDeclaracion);
    auto lector = inst.abreBase();
    // In SQLite a plain BEGIN takes no lock. The SELECT below starts the read, which then lasts
    // until COMMIT; without it the runs would have nothing to wait for.
    lector->ejecutar(QStringLiteral("BEGIN"));
    QCOMPARE(lector->escalar(QStringLiteral("SELECT count(*) FROM DET")).toInt(), 9);
    // Declared after inst, so if a check returns early the processes still running are killed
    // before the installation is destroyed.
    std::vector<std::unique_ptr<QProcess>> procesos;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("WINDIR"), inst.carpetaWindows());
    // With no display variable, the box of a run that fails goes to standard error, which the
    // check after the wait prints.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        entorno.remove(QString::fromLatin1(variable));
    // Starts them all without waiting for any, so they overlap and compete for the same SPOOL
    // numbers.
    for (int i = 0; i < kEjecuciones; ++i) {
        procesos.push_back(std::make_unique<QProcess>());
        procesos.back()->setProcessEnvironment(entorno);
        procesos.back()->start(QStringLiteral(VZ_BIN "/plenor"), {kLinea});
    }
    QTest::qWait(2000);
    lector->ejecutar(QStringLiteral("COMMIT"));
    for (auto &p : procesos) {
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError());
    }
    const auto base = inst.abreBase();
    // As many distinct values as runs means that no number was lost or repeated, in Archivo as
    // well as in Secuencia.
    QCOMPARE(base->escalar(QStringLiteral("SELECT count(DISTINCT Archivo) FROM SPOOL")).toInt(), kEjecuciones);
    QCOMPARE(base->escalar(QStringLiteral("SELECT count(DISTINCT Secuencia) FROM SPOOL")).toInt(), kEjecuciones);
    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    for (const QVariantList &fila : base->filas(QStringLiteral("SELECT Archivo FROM SPOOL")))
        QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(rpt + fila[0].toString())), ::golden("efectivo.PRN"));
    // Twenty numbered reports plus the one copy that all runs share. Hidden files are listed, so a
    // leftover temporary copy would raise the count.
    QCOMPARE(QDir(rpt).entryList(QDir::Files | QDir::Hidden).size(), kEjecuciones + 1);
    QCOMPARE(QDir(inst.carpetaDatos() + QStringLiteral("TMP")).entryList(QDir::Files | QDir::Hidden),
             QStringList{kNombreFinal + ".txt"});
}

void TestPlenor::programaReal()
{
    InstalacionSoporte inst(kDeclaracion);
    // A separate process with its own clock: date and time can't be predicted, and masking them
    // lets the golden files of the in-process runs serve here too.
    QCOMPARE(inst.correPrograma(QStringLiteral("plenor"), {kLinea}), 0);
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(inst.carpetaDatos() + "RPT/" + kNombreFinal + ".PRN")),
             ::golden(QStringLiteral("efectivo.PRN")));
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(inst.carpetaDatos() + "TMP/" + kNombreFinal + ".txt")),
             ::golden(QStringLiteral("efectivo.txt")));
}

void TestPlenor::sinPantalla_data()
{
    // Each entry is a NAME=value pair for the program's environment. The rows cover no variable at
    // all, a display no server answers, a forced platform plugin, and Wayland alone.
    QTest::addColumn<QStringList>("entorno");
    QTest::newRow("sin pantalla") << QStringList{};
    QTest::newRow("DISPLAY sin servidor") << QStringList{"DISPLAY=:987"};
    QTest::newRow("xcb sin DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb"};
    QTest::newRow("solo WAYLAND_DISPLAY") << QStringList{"WAYLAND_DISPLAY=vz-sin-servidor"};
}

void TestPlenor::sinPantalla()
{
    // Without a display that answers, the box goes to standard error and the status says
    // what happened: the program never ends on the missing display.
    QFETCH(QStringList, entorno);
    InstalacionSoporte inst(kDeclaracion);
    QByteArray errores;
    // Period 2007 has no CAB row, so the program has a box to show. Status 1 is the one it gives
    // for that failure, which tells it apart from an abort caused by the display.
    QCOMPARE(inst.correPrograma(QStringLiteral("plenor"), {kLinea.left(17) + QStringLiteral("0794200700000001234")},
                                &errores, entorno), 1);
    QVERIFY2(QString::fromLocal8Bit(errores).contains(QStringLiteral("Error: ¡No existe la declaración")), errores);
}

void TestPlenor::controlesEnCampos()
{
    // A name and a cheque number holding CR LF, TAB, ESC, BEL and DEL: each becomes a blank
    // in both summaries, so no stored text starts a line or a record of its own.
    InstalacionSoporte inst(kDeclaracion + QStringLiteral(
        "UPDATE CONT SET NOMBRE = 'AB' || char(13, 10) || 'FAKE LINE' || char(9, 27, 7, 127) || 'Z';"
        "UPDATE CAB SET nrocheque = '12' || char(13, 10) || 'FAKE' || char(0) || 'X', bcolibrad = '02';"
        "UPDATE PARAM SET FUNCION = 'BAN' || char(27) || 'CO|' || char(10) || 'PERU' WHERE NUMERO = '004';"));
    QCOMPARE(corre(kLinea), 0);
    const QByteArray txt = prueba::leeBytes(inst.carpetaDatos() + "TMP/" + kNombreFinal + ".txt");
    const QByteArray prn = prueba::leeBytes(inst.carpetaDatos() + "RPT/" + kNombreFinal + ".PRN");
    for (const QByteArray &archivo : {txt, prn}) {
        QVERIFY(archivo.endsWith("\r\n"));
        // Dropping the final LF keeps split from yielding an empty last line. Each piece must then
        // end in CR, so a bare LF coming from a stored field would show up as a line without one.
        const QList<QByteArray> lineas = archivo.chopped(1).split('\n');
        for (const QByteArray &linea : lineas) {
            QVERIFY2(linea.endsWith('\r'), linea.constData());
            // The cast matters because accented letters are bytes above 0x7F, which are negative
            // where char is signed and would fail the comparison with 0x20.
            for (char c : linea.chopped(1))
                QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, linea.constData());
            QVERIFY2(!linea.startsWith("FAKE"), linea.constData());
        }
    }
    // The text ends in LF, so split returns one empty piece more than there are lines.
    QCOMPARE(txt.split('\n').size() - 1, 14);   // a cheque summary: 14 lines
    QVERIFY2(txt.contains(plataforma::aCp1252(QStringLiteral("RAZÓN SOCIAL    : AB  FAKE LINE    Z\r\nFORMULARIO"))),
             txt.constData());
    QVERIFY2(txt.contains(plataforma::aCp1252(QStringLiteral("NÚMERO CHEQUE   : 12  FAKE"))), txt.constData());
    QVERIFY2(prn.contains("AB  FAKE LINE    Z|False|8|"), prn.constData());
    // The bar in the bank's name is blanked as well, since it separates the fields of a report
    // record. ESC gives one blank, and the bar with the LF gives the two before PERU.
    QVERIFY2(prn.contains("BAN CO  PERU"), prn.constData());
    // The record of the bank keeps its fields: read back, it is one text.
    const comun::LecturaReporte lectura = comun::leeArchivoReporte(prn);
    QVERIFY(lectura.completa);
}

void TestPlenor::carpetaTemporalEnFallo_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("caja");
    const QString tecnico = QStringLiteral("Error tecnico:  %1\n%2\nIntente nuevamente por favor.");
    // A missing folder and one that refuses writes must stay distinct: 76 for the path, 70 for the
    // permission.
    QTest::newRow("ausente") << "ausente" << tecnico.arg(76).arg("No se encontró la ruta de acceso");
    QTest::newRow("solo lectura") << "lectura" << tecnico.arg(70).arg("Permiso denegado");
}

void TestPlenor::carpetaTemporalEnFallo()
{
    // The box says what happened to the temporary folder; nothing is registered.
    QFETCH(QString, caso);
    QFETCH(QString, caja);
    InstalacionSoporte inst(kDeclaracion);
    const QString tmp = inst.carpetaDatos() + QStringLiteral("TMP");
    // Puts the folder back to normal when the test ends, also when a check or QSKIP returns early,
    // so that the installation can be deleted. It is declared after inst and therefore runs before
    // it is destroyed.
    struct Desbloquea {
        QString carpeta;
        bool inmutable = false;
        ~Desbloquea()
        {
            // The immutable flag goes first: while it is set, the permissions can't be changed
            // either.
            if (inmutable)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), carpeta});
            QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } desbloquea{tmp};
    if (caso == QLatin1String("ausente")) {
        QVERIFY(QDir(tmp).removeRecursively());
    } else {
        QVERIFY(QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Tries a real write instead of reading the permission bits, because root can write
        // whatever the mode says. The probe file is removed so that it doesn't count as something
        // left in TMP.
        auto escribible = [&tmp] {
            QFile prueba(tmp + QStringLiteral("/sonda"));
            const bool si = prueba.open(QIODevice::WriteOnly);
            prueba.remove();
            return si;
        };
        if (escribible()) {   // a user who may write anywhere: the folder is made immutable
            desbloquea.inmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), tmp}) == 0;
            // Probed again because chattr may be missing, refused or unsupported by the file
            // system. The row is then skipped, as the run would find a writable folder.
            if (escribible())
                QSKIP("no way to make a folder read-only for this user");
        }
    }
    QCOMPARE(corre(kLinea), 1);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, caja);
    // With no temporary folder to use, the run must stop before it draws a number, so SPOOL and
    // RPT both stay empty.
    QCOMPARE(inst.abreBase()->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("RPT")).isEmpty());
}

void TestPlenor::carpetaTemporalLlena()
{
    // The plain-text summary meets a file system that takes no more bytes: error 61, and
    // no part of the file stays.
    InstalacionSoporte inst(kDeclaracion);
    // Calls ReporteTexto directly, without Main, so that only the text summary meets the limit.
    // LeeConfiguracion supplies the folders, and the fields below stand for what the command line
    // and the database would have filled in.
    plenor::Plenor p(&prueba::relojFijo);
    p.LeeConfiguracion();
    p.gsRuc = kRuc;
    p.gsRazonSocial = QStringLiteral("CONTRIBUYENTE DE PRUEBA");
    p.gbEfectivo = true;
    // Stays 0 if nothing is thrown, and the comparison with kDiscoLleno then fails.
    int numero = 0;
    try {
        // Lives only inside the try block: the limit is lifted as the exception leaves it, before
        // the catch and the checks run.
        prueba::ArchivosLimitados limite(64);
        p.ReporteTexto(p.gsRuc);
    } catch (const std::exception &e) {
        numero = comun::NumeroDeError(e);
    }
    QCOMPARE(numero, int(comun::kDiscoLleno));
    QCOMPARE(plenor::textoErrorTecnico(numero),
             QStringLiteral("Error tecnico:  61\nDisco lleno\nIntente nuevamente por favor."));
    QCOMPARE(QDir(inst.carpetaDatos() + QStringLiteral("TMP")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestPlenor::bloqueoAlAbrir()
{
    // Another user keeps the database locked past the wait while the run opens it: the
    // database box, which has no number (a lock met later gives the technical box, 3260).
    InstalacionSoporte inst(kDeclaracion);
    auto otro = inst.abreBase();
    // Exclusive, so that in SQLite's rollback-journal mode even reading is blocked and the run
    // fails while opening, not at its first write.
    otro->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
    // The wait is a setting shared by the whole process. It is saved so that later tests get it
    // back, and shortened so that this one doesn't sit through the normal wait.
    const int espera = plataforma::BaseDatos::esperaBloqueo();
    plataforma::BaseDatos::fijaEsperaBloqueo(200);
    // The status is kept and checked only after the wait is restored and the lock released: a
    // failing QCOMPARE returns at once and would leave both in place.
    const int estado = corre(kLinea);
    plataforma::BaseDatos::fijaEsperaBloqueo(espera);
    otro->ejecutar(QStringLiteral("ROLLBACK"));
    QCOMPARE(estado, 1);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto,
             QStringLiteral("\nError definido por la aplicación o error definido por el objeto\n"
                            "Intente nuevamente por favor."));
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("RPT")).isEmpty());
}

void TestPlenor::sinBibliotecasGraficas_data()
{
    QTest::addColumn<QString>("programa");
    QTest::newRow("plenor") << "plenor";
    QTest::newRow("quelvar") << "quelvar";
}

void TestPlenor::sinBibliotecasGraficas()
{
    // The support programs load Qt Core and the engine only; the GUI libraries are the
    // box helper's, loaded only when a box is drawn.
    QFETCH(QString, programa);
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // With this variable set, the Linux dynamic loader prints the libraries the program is linked
    // to and exits without running it, so no arguments or installation are needed. Libraries
    // opened later at run time would not be listed.
    entorno.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(VZ_BIN "/") + programa, {});
    QVERIFY(p.waitForFinished(30000));
    const QByteArray bibliotecas = p.readAllStandardOutput();
    // Checked first, since empty output would let the checks for absent libraries pass without
    // proving anything.
    QVERIFY2(bibliotecas.contains("libQt6Core") && bibliotecas.contains("libsqlite3"), bibliotecas.constData());
    for (const char *grafica : {"libQt6Gui", "libQt6Widgets", "libQt6DBus", "libxcb", "libGL", "libX11"})
        QVERIFY2(!bibliotecas.contains(grafica), bibliotecas.constData());
    // The helper that draws the boxes is a separate program. As it isn't linked in, its absence
    // would not show in the list above.
    QVERIFY(QFileInfo(QStringLiteral(VZ_BIN "/cajamensaje")).isExecutable());
}

void TestPlenor::ejecucionMuertaNoDejaArchivos_data()
{
    QTest::addColumn<QString>("paso");
    // Its report copy written, waiting for another user's write to end.
    QTest::newRow("esperando el bloqueo") << "bloqueo";
    // Its report named with the next number, waiting for another user's read to end before
    // its SPOOL row is written.
    QTest::newRow("registrando el reporte") << "registro";
}

// Plenor killed during its run; then two runs at once, both waiting for another user's write:
// the first removes what the killed run left, the second leaves the first's files alone, and
// both end well. The main program's files in the same folder stay: a registered report, and
// the copy and the numbered name of a report it was registering when it was killed.
void TestPlenor::ejecucionMuertaNoDejaArchivos()
{
    QFETCH(QString, paso);
    // Report 1 is registered under the main program's code, so it has both a file and a SPOOL row.
    // Report 2, made below, has a file only.
    InstalacionSoporte inst(kDeclaracion + QStringLiteral(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d) "
        "VALUES ('RP0018', '000001', '00000001.PRN', 'PRUEBA', 6, '10123456789');"));
    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    const QString tmp = inst.carpetaDatos() + QStringLiteral("TMP/");
    const QString copiaAjena = QStringLiteral(".k3v9q2a7.tmp");
    for (const QString &nombre : {QStringLiteral("00000001.PRN"), copiaAjena}) {
        QFile f(rpt + nombre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pNuevaHoja\r\n");
    }
    // A hard link: the hidden copy and 00000002.PRN are two names of one file, just as they are
    // while a report is being registered. The clean-up must tell this pair from the one left by
    // the killed plenor.
    QCOMPARE(::link(QFile::encodeName(rpt + copiaAjena).constData(), QFile::encodeName(rpt + "00000002.PRN").constData()), 0);
    const QStringList ajenos{"00000001.PRN", "00000002.PRN"};

    // The run killed.
    auto otro = inst.abreBase();
    if (paso == QLatin1String("bloqueo")) {
        // Takes SQLite's write lock but still lets others read, so the run can gather its data and
        // write its copy before it has to wait.
        otro->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        otro->ejecutar(QStringLiteral("BEGIN"));
        // The read is what holds the run back: it can number its report, but can't finish writing
        // the row while this transaction is open.
        QCOMPARE(otro->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 1);
    }
    auto muerta = inst.arrancaPrograma(QStringLiteral("plenor"), {kLinea});
    // Waits for visible evidence on disk that the run has reached the wanted step; a fixed delay
    // could kill it too early or too late.
    if (paso == QLatin1String("bloqueo"))
        QTRY_VERIFY_WITH_TIMEOUT(!ocultosConContenido(rpt, copiaAjena).isEmpty(), 20000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(numerados(rpt).size() > ajenos.size(), 20000);
    // kill() gives the process no chance to clean up, so what it had written stays for the next
    // run to find.
    muerta->kill();
    QVERIFY(muerta->waitForFinished());
    otro->ejecutar(QStringLiteral("ROLLBACK"));
    // Remembered so that the first new run's copy can be told from the dead one. The checks here
    // confirm that the kill did leave files; without them the rest would prove nothing.
    const QStringList copiasMuertas = ocultosConContenido(rpt, copiaAjena);
    QVERIFY(!copiasMuertas.isEmpty());
    QVERIFY(!QDir(tmp).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Killed while waiting for the lock, the run had no number yet and only the two foreign ones
    // exist. Killed while registering, it leaves a third.
    QCOMPARE(numerados(rpt).size(), ajenos.size() + (paso == QLatin1String("registro") ? 1 : 0));

    // Two runs at once while another user writes.
    otro->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    auto primera = inst.arrancaPrograma(QStringLiteral("plenor"), {kLinea});
    // True only when the dead copy is gone and one new copy has content. The size is tested first
    // because first() needs a list that isn't empty.
    QTRY_VERIFY_WITH_TIMEOUT(ocultosConContenido(rpt, copiaAjena).size() == 1
                                 && ocultosConContenido(rpt, copiaAjena).first() != copiasMuertas.first(),
                             20000);
    // A numbered name left by the killed run has gone too, while 00000002.PRN stays even though it
    // has no SPOOL row either.
    QCOMPARE(numerados(rpt), ajenos);
    auto segunda = inst.arrancaPrograma(QStringLiteral("plenor"), {kLinea});
    // Two copies at once show that the second run, cleaning up as it starts, spared the one of the
    // first, which is alive and waiting.
    QTRY_COMPARE_WITH_TIMEOUT(ocultosConContenido(rpt, copiaAjena).size(), 2, 20000);
    // Releases the write lock both runs are waiting for, so they can register one after the other.
    otro->ejecutar(QStringLiteral("ROLLBACK"));
    for (QProcess *p : {primera.get(), segunda.get()}) {
        QVERIFY(p->waitForFinished(60000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError());
    }

    QStringList registrados;
    for (const QVariantList &fila : inst.abreBase()->filas(QStringLiteral("SELECT Archivo FROM SPOOL ORDER BY Archivo")))
        registrados << fila[0].toString();
    // The seeded row and one for each new run; the killed run must not have registered anything.
    QCOMPARE(registrados.size(), 3);
    // mid(1) skips 00000001.PRN, the main program's report, which sorts first and doesn't hold a
    // plenor summary.
    for (const QString &nombre : registrados.mid(1))
        QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(rpt + nombre)), ::golden("efectivo.PRN"));
    QStringList quedan = registrados + QStringList{"00000002.PRN"};
    // 00000002.PRN is appended last but belongs among the lower numbers, and numerados returns its
    // list by name.
    quedan.sort();
    QCOMPARE(numerados(rpt), quedan);
    QCOMPARE(prueba::leeBytes(rpt + "00000001.PRN"), QByteArray("pNuevaHoja\r\n"));
    QCOMPARE(prueba::leeBytes(rpt + "00000002.PRN"), QByteArray("pNuevaHoja\r\n"));
    // The full listing, hidden files included: the foreign copy sorts first because of its dot,
    // and the final name last because it begins with 07. Any copy left by the three runs would
    // break the match.
    QCOMPARE(QDir(rpt).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({copiaAjena, "00000001.PRN", "00000002.PRN"}) + registrados.mid(1)
                 + QStringList{kNombreFinal + ".PRN"});
    QCOMPARE(QDir(tmp).entryList(QDir::Files | QDir::Hidden), QStringList{kNombreFinal + ".txt"});
}

// Runs the tests under a QCoreApplication: the timed waits and child processes get their event
// loop, and no display is needed.
QTEST_GUILESS_MAIN(TestPlenor)
#include "test_plenor.moc"
