// The verification program: the 19 detailed boxes against their detail rows, the modes
// of box 005, the floor of box 107, failures that must not pass for a balanced
// declaration, the single running instance, and the real program.
#include "balanceo/quelvar.h"
#include "common/linea_comando.h"
#include "plataforma/instancia_unica.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/disco_lleno.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QDir>
#include <QProcess>
#include <csignal>
#include <QtTest>

using plataforma::Mensajes;
using prueba::InstalacionSoporte;

namespace {

// Field by field this reads 06, 10123456789, four spaces, 0794, 2008 and 000. The number and its
// padding fill 15 places, so dropping a space would shift all that follows.
const QString kLinea = QStringLiteral("0610123456789    07942008000");
// kLinea with its four padding spaces removed; the report and the flag in TMP are this name plus
// .ERR or .TXT.
const QString kBase = QStringLiteral("061012345678907942008000");

// Pairs a box number with the table that holds its detail rows. The position in kCajas matters
// twice: it sets the value declaracionCuadrada gives the box, and it is the order in which
// differences are expected in the report.
struct Caja {
    const char *casilla;
    const char *tabla;
};
// In checking order.
constexpr Caja kCajas[] = {
    {"107", "F0572RETCAB"}, {"106", "F0572RETCAB"}, {"108", "F0572RETCAB"}, {"129", "F0572RETCAB"},
    {"130", "F0572RETCAB"}, {"131", "F0572RETCAB"}, {"111", "F0572RETCAB"}, {"522", "F0572RETCAB"},
    {"519", "F0572RETCAB"}, {"117", "F0572RETCAB"}, {"122", "F0863FEXT"},   {"124", "F0863NORMAS"},
    {"132", "F0863NORMAS"}, {"539", "F0863NORMAS"}, {"540", "F0863NORMAS"}, {"133", "F0863PAGOS"},
    {"529", "F0863PAGOS"},  {"128", "F0863PAGOS"},  {"127", "F0863PAGCTA"},
};

// One detail row of `casilla` with `importe` in its table; `n` keeps keys apart.
QString detalle(const QString &casilla, const QString &tabla, const QString &importe, int n)
{
    // These five values match the first five columns of each INSERT below, so the order here and
    // there must stay the same. The text holds no percent sign, which lets the later arg calls
    // fill %2 and %3 without touching it.
    const QString clave = QStringLiteral("6, '10123456789', '2008', '0794', '%1'").arg(casilla);
    if (tabla == QLatin1String("F0572RETCAB"))
        return QStringLiteral("INSERT INTO F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, "
                              "num_doc_ret, fec_donacion, mto_total) VALUES (%1, 6, '2%2', '01/01/2008', '%3');")
            .arg(clave).arg(n).arg(importe);
    if (tabla == QLatin1String("F0863FEXT"))
        return QStringLiteral("INSERT INTO F0863FEXT (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, cod_pais, "
                              "mto_retenido) VALUES (%1, 'P%2', '%3');").arg(clave).arg(n).arg(importe);
    if (tabla == QLatin1String("F0863NORMAS"))
        return QStringLiteral("INSERT INTO F0863NORMAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_nor, "
                              "Num_Nor, mto_retenido) VALUES (%1, 1, 'N%2', '%3');").arg(clave).arg(n).arg(importe);
    if (tabla == QLatin1String("F0863PAGOS"))
        return QStringLiteral("INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, "
                              "num_for, num_ord, mto_trib) VALUES (%1, '200801', '0621', 'O%2', '%3');")
            .arg(clave).arg(n).arg(importe);
    // Reached for any table name not matched above, so a new table in kCajas needs its own branch
    // or its rows would land in F0863PAGCTA.
    return QStringLiteral("INSERT INTO F0863PAGCTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, "
                          "num_for, num_ord, mto_trib) VALUES (%1, '200801', '0621', 'O%2', '%3');")
        .arg(clave).arg(n).arg(importe);
}

// The value goes in as quoted text, which lets tests store things such as 'ABC', '01' or '106.5'
// exactly as written.
QString casilla(const QString &numero, const QString &valor)
{
    return QStringLiteral("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) "
                          "VALUES (6, '10123456789', '2008', '0794', 0, '%1', '%2');").arg(numero, valor);
}

// Every box holds 100 + its position and has two detail rows that add up to it.
QString declaracionCuadrada()
{
    // The header row comes first because a declaration without one cannot be verified. Box 005
    // starts at 0, the mode in which box 107 has its floor.
    QString sql = QStringLiteral("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA) "
                                 "VALUES (6, '10123456789', '2008', '0794', 0);")
                  + casilla(QStringLiteral("005"), QStringLiteral("0"));
    int n = 0;
    for (const Caja &c : kCajas) {
        // Taken before n moves on. The first box, 107, gets 100, then 106 gets 101, 108 gets 102,
        // and so on up to 118 for 127. Other tests rely on these numbers, so reordering kCajas
        // changes them.
        const int valor = 100 + n;
        sql += casilla(QLatin1String(c.casilla), QString::number(valor));
        // n is incremented here and the next statement uses the new value, so the two rows get
        // different keys. For the first box the amounts are 40.25 and 59.75, which add up to 100,
        // with keys 2 and 3; the second box uses 4 and 5.
        sql += detalle(QLatin1String(c.casilla), QLatin1String(c.tabla), QStringLiteral("%1.25").arg(valor - 60), ++n * 2);
        sql += detalle(QLatin1String(c.casilla), QLatin1String(c.tabla), QStringLiteral("59.75"), n * 2 + 1);
    }
    return sql;
}

// Deletes before inserting, so the box ends with a single row whether or not it had one. Appended
// after declaracionCuadrada, it overrides the value set there.
QString fijaCasilla(const QString &numero, const QString &valor)
{
    return QStringLiteral("DELETE FROM DET WHERE CASILLA = '%1';").arg(numero) + casilla(numero, valor);
}

// The counter is padded to three digits: 1 and 108 give "001) El valor de la casilla 108 no
// coincide con el detalle del asistente."
QString lineaDiferencia(int n, const QString &numero)
{
    return QStringLiteral("%1) El valor de la casilla %2 no coincide con el detalle del asistente.")
        .arg(n, 3, 10, QLatin1Char('0')).arg(numero);
}

// Lines of a result file (CR LF checked), "" when it does not exist.
QStringList lineas(const QString &ruta)
{
    // An empty file and an absent one both come back as an empty list, so tests that must tell
    // them apart also call QFile::exists.
    const QByteArray bytes = prueba::leeBytes(ruta);
    if (bytes.isEmpty())
        return {};
    // The two counts differ as soon as one LF stands without its CR. The marker returned then
    // matches no expected line, so the comparison in the calling test fails.
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n"))
        return {QStringLiteral("<sin CR LF>")};
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // The text ends in CR LF, so the split leaves an empty last element that is not a line.
    l.removeLast();
    return l;
}

// The command line of this test program that makes it a run of Quelvar killed as its first
// box shows: "--muere-en-la-caja <linea>".
const char *const kMuereEnLaCaja = "--muere-en-la-caja";

// Runs in the child process started by ejecucionMuertaNoDejaInforme. If no box were shown it would
// return 0, and the parent, which expects a crash exit, would fail.
int muereEnLaCaja(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    // SIGKILL cannot be caught, so no destructor or exit handler runs and the folder stays exactly
    // as it was when the box appeared. The observer has to be set before Main.
    Mensajes::observa([](const plataforma::MensajeMostrado &) { ::raise(SIGKILL); });
    quelvar::Quelvar programa(&prueba::relojFijo);
    programa.Main(comun::LineaComando(QString::fromLocal8Bit(argv[2])));
    return 0;
}

} // namespace

// QtTest runs each private slot as a test and takes its rows from the slot of the same name ending
// in _data. Each test builds its own InstalacionSoporte, so no database or TMP folder is shared
// between rows.
class TestQuelvar : public QObject {
    Q_OBJECT
private slots:
    // Called before every row, so the counts of boxes shown start from zero and cover that row
    // alone.
    void init() { Mensajes::modoPrueba(); Mensajes::limpiar(); }
    void verificacion_data();
    void verificacion();
    void informeExacto();
    void fallos_data();
    void fallos();
    void marcaAnteriorSeConserva();
    void discoLleno_data();
    void discoLleno();
    void nombreBaseRechazado();
    void enlacesPlantadosNoSeSiguen_data();
    void enlacesPlantadosNoSeSiguen();
    void baseNoAbre_data();
    void baseNoAbre();
    void segundaInstancia();
    void programaReal();
    void ejecucionMuertaNoDejaInforme_data();
    void ejecucionMuertaNoDejaInforme();
};

void TestQuelvar::verificacion_data()
{
    // SQL run after the balanced declaration has been inserted. An empty list in the next column
    // means the run must end balanced.
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QStringList>("difieren");   // boxes of the report, in order

    QStringList todas;
    QString todasDifieren;
    for (const Caja &c : kCajas) {
        todas << QLatin1String(c.casilla);
        // Adds 1 to the box and leaves its detail alone, so 107 becomes 101 against a sum of 100.
        todasDifieren += QStringLiteral("UPDATE DET SET I_VALOR = I_VALOR + 1 WHERE CASILLA = '%1';").arg(c.casilla);
    }
    QTest::newRow("cuadra") << "" << QStringList{};
    QTest::newRow("las 19 difieren") << todasDifieren << todas;
    // The detail of 106 adds up to 101, which agrees with -101 once the sign of the box is
    // dropped.
    QTest::newRow("signo de la casilla ignorado") << fijaCasilla("106", "-101") << QStringList{};
    // The details become -41.25 and -59.75. Their sum of -101 keeps its sign and differs from the
    // 101 in the box.
    QTest::newRow("suma negativa no se ignora")
        << "UPDATE F0572RETCAB SET mto_total = '-' || mto_total WHERE CASILLA = '106';" << QStringList{"106"};
    // Twice 617.25 is 1234.50, which rounds to the 1235 in the box.
    QTest::newRow("media unidad redondea hacia arriba")
        << fijaCasilla("122", "1235") + "UPDATE F0863FEXT SET mto_retenido = '617.25';" << QStringList{};
    // The detail of 111 still adds up to 106; the box is not cut down to a whole number to make it
    // agree.
    QTest::newRow("valor con decimales siempre difiere") << fijaCasilla("111", "106.5") << QStringList{"111"};
    // With no row for the box there is nothing to compare, even though its details now add up to
    // 19998. A row holding NULL is another case: fallos expects it to stop the verification.
    QTest::newRow("sin fila de casilla se omite") << "DELETE FROM DET WHERE CASILLA = '131';"
                                                          "UPDATE F0572RETCAB SET mto_total = '9999' WHERE CASILLA = '131';"
                                                  << QStringList{};
    // No detail rows count as a sum of 0, not as a failure.
    QTest::newRow("casilla en cero sin detalle") << "DELETE FROM F0863PAGCTA;" + fijaCasilla("127", "0")
                                                 << QStringList{};
    // The rows of 539 move to 2007, so the sum for 2008 is 0 against 113 in the box.
    QTest::newRow("detalle de otra declaracion no cuenta")
        << "UPDATE F0863NORMAS SET PERIODO = '2007' WHERE CASILLA = '539';" << QStringList{"539"};
    // The first update picks one row by its 59.75 and the second takes the other, so their order
    // matters. The sum of 0.1 and 0.2 rounds to 0.
    QTest::newRow("importes con decimales de coma flotante")
        << "UPDATE F0863PAGOS SET mto_trib = '0.1' WHERE CASILLA = '133' AND mto_trib = '59.75';"
           "UPDATE F0863PAGOS SET mto_trib = '0.2' WHERE CASILLA = '133' AND mto_trib <> '0.1';"
        + fijaCasilla("133", "0") << QStringList{};

    // Box 107 with a negative sum: floored to 0 unless the declaration amends another.
    const QString negativo107 = fijaCasilla("107", "0") + "UPDATE F0572RETCAB SET mto_total = '-60' WHERE CASILLA = '107';";
    // Two rows of -60 add up to -120; the floor raises that to 0, which agrees with the box.
    QTest::newRow("107 piso, modo 0") << negativo107 << QStringList{};
    // In mode 1 the floor does not apply, so -120 is compared with 0 and differs.
    QTest::newRow("107 sin piso, modo 1") << negativo107 + fijaCasilla("005", "1") << QStringList{"107"};
    QTest::newRow("107 piso, sin casilla 005") << negativo107 + "DELETE FROM DET WHERE CASILLA = '005';" << QStringList{};
    // Box 005 is read as a number, not compared as text: '01' and '1.0' both mean mode 1, while a
    // value that is not a number falls back to mode 0.
    QTest::newRow("005 '01' es modo 1") << negativo107 + fijaCasilla("005", "01") << QStringList{"107"};
    QTest::newRow("005 '1.0' es modo 1") << negativo107 + fijaCasilla("005", "1.0") << QStringList{"107"};
    // Taking mid(1) of a one-element list gives an empty list, so no difference is expected here.
    QTest::newRow("005 texto es modo 0") << negativo107 + fijaCasilla("005", "X") << QStringList{"107"}.mid(1);
    // All 19 boxes are off by one, so a balanced result shows that mode 2 skips the comparison
    // itself.
    QTest::newRow("005 '2' no compara nada") << todasDifieren + fijaCasilla("005", "2") << QStringList{};
}

void TestQuelvar::verificacion()
{
    QFETCH(QString, cambios);
    QFETCH(QStringList, difieren);
    InstalacionSoporte inst(declaracionCuadrada() + cambios);
    quelvar::Quelvar q(&prueba::relojFijo);
    const int salida = q.Verifica(comun::LineaComando(kLinea));
    const QString err = inst.carpetaSistema() + "TMP/" + kBase + ".ERR";
    const QString txt = inst.carpetaSistema() + "TMP/" + kBase + ".TXT";
    // A balanced run leaves no trace: neither box, report nor flag.
    if (difieren.isEmpty()) {
        QCOMPARE(salida, int(quelvar::kCuadra));
        QVERIFY(Mensajes::mostrados().isEmpty());
        QVERIFY(!QFile::exists(err));
        QVERIFY(!QFile::exists(txt));
        return;
    }
    QCOMPARE(salida, int(quelvar::kConDiferencias));
    QStringList esperadas;
    for (int i = 0; i < difieren.size(); ++i)
        esperadas << lineaDiferencia(i + 1, difieren[i]);
    // The report opens with four heading lines; the numbered differences follow in checking order,
    // counting from 1.
    QCOMPARE(lineas(err).mid(4), esperadas);
    QCOMPARE(lineas(txt), QStringList{"0794 ERROR"});
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto,
             "Existen datos inconsistentes en la información a enviar. Revisar el archivo " + err);
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Error en la información a enviar"));
}

void TestQuelvar::informeExacto()
{
    // Another form on the command line: the report and the flag still name 0794.
    InstalacionSoporte inst(declaracionCuadrada() + fijaCasilla("108", "5") + fijaCasilla("127", "5")
                            + "UPDATE DET SET FORMULARIO = '0795';"
                              "UPDATE F0572RETCAB SET FORMULARIO = '0795'; UPDATE F0863PAGCTA SET FORMULARIO = '0795';"
                              "UPDATE CAB SET FORMULARIO = '0795';"
                              "UPDATE F0863FEXT SET FORMULARIO = '0795'; UPDATE F0863NORMAS SET FORMULARIO = '0795';"
                              "UPDATE F0863PAGOS SET FORMULARIO = '0795';");
    quelvar::Quelvar q(&prueba::relojFijo);
    // The result 1 is kConDiferencias. The rows were moved to form 0795 so that this line finds
    // them; the file names take the form from it, while the contents do not.
    QCOMPARE(q.Verifica(comun::LineaComando(QStringLiteral("0610123456789    07952008000"))), 1);
    const QString base = inst.carpetaSistema() + "TMP/061012345678907952008000";
    const QByteArray informe = prueba::leeBytes(base + ".ERR");
    // Ten characters of date, 70 spaces and eight of time make a first line of 88 characters. The
    // fixed clock makes the date and time predictable.
    QVERIFY(informe.startsWith("15/03/2009" + QByteArray(70, ' ') + "14:05:09\r\n"));
    // The date and time are masked so that programaReal, which runs the built program, can be held
    // to the same expected file.
    QCOMPARE(prueba::enmascaraFechaHora(informe),
             prueba::esperado(QStringLiteral("quelvar/diferencias.ERR")));
    QCOMPARE(prueba::leeBytes(base + ".TXT"),
             prueba::esperado(QStringLiteral("quelvar/diferencias.TXT")));
}

void TestQuelvar::fallos_data()
{
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<bool>("sinTmp");
    QTest::addColumn<int>("lineasInforme");   // -1: no report
    // How many boxes the run shows: one for the failure, and a second when differences had been
    // found before it.
    QTest::addColumn<int>("cajas");
    // 107 and 106 are the first two boxes checked, with sums of 100 and 101, so both differences
    // are already in the report when a later table fails.
    const QString dosDiferencias = fijaCasilla("107", "1") + fijaCasilla("106", "1");
    // The boxes checked before 133 agree, so the report holds just its four heading lines.
    QTest::newRow("tabla ausente") << "DROP TABLE F0863PAGOS;" << false << 4 << 1;
    // F0863NORMAS is first needed at box 124, after both differences: four heading lines plus two
    // make six.
    QTest::newRow("tabla ausente tras dos diferencias") << dosDiferencias + "DROP TABLE F0863NORMAS;" << false << 6 << 2;
    QTest::newRow("importe que no es numero") << "UPDATE F0863FEXT SET mto_retenido = '12A';" << false << 4 << 1;
    // An empty amount is a failure and is not read as zero.
    QTest::newRow("importe vacio") << "UPDATE F0863FEXT SET mto_retenido = '';" << false << 4 << 1;
    // Rows written from outside the program: an amount beyond the largest one, two whose
    // sum is, a box beyond it.
    QTest::newRow("importe mayor que el mayor importe")
        << "UPDATE F0863FEXT SET mto_retenido = '1000000000000000';" << false << 4 << 1;
    // Each amount is within the limit, but the two rows of box 122 add up to 1200000000000000, so
    // the sum needs its own check.
    QTest::newRow("suma mayor que el mayor importe")
        << "UPDATE F0863FEXT SET mto_retenido = '600000000000000';" << false << 4 << 1;
    QTest::newRow("casilla mayor que el mayor importe") << fijaCasilla("130", "1000000000000000") << false << 4 << 1;
    QTest::newRow("casilla que no es numero") << fijaCasilla("130", "ABC") << false << 4 << 1;
    QTest::newRow("casilla nula") << "UPDATE DET SET I_VALOR = NULL WHERE CASILLA = '131';" << false << 4 << 1;
    // Without the folder neither file can be created, yet the user must still get the failure box.
    QTest::newRow("sin carpeta TMP") << "" << true << -1 << 1;
    // A declaration never saved (no header row) cannot be verified: it is no balanced one.
    QTest::newRow("declaracion inexistente") << "DELETE FROM CAB;" << false << 4 << 1;
    // The header is looked up by the period as well, so one for 2007 does not stand in for 2008.
    QTest::newRow("cabecera de otro periodo") << "UPDATE CAB SET PERIODO = '2007';" << false << 4 << 1;
}

void TestQuelvar::fallos()
{
    QFETCH(QString, cambios);
    QFETCH(bool, sinTmp);
    QFETCH(int, lineasInforme);
    QFETCH(int, cajas);
    InstalacionSoporte inst(declaracionCuadrada() + cambios);
    // The folder is removed after the installation is built and before the run that needs it.
    if (sinTmp)
        QVERIFY(QDir(inst.carpetaSistema() + "TMP").removeRecursively());
    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Verifica(comun::LineaComando(kLinea)), int(quelvar::kSinVerificar));
    QCOMPARE(Mensajes::mostrados().size(), cajas);
    // The failure box comes first even when a second one follows.
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("Error en la validación de las casillas"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Validación"));
    const QString err = inst.carpetaSistema() + "TMP/" + kBase + ".ERR";
    const QString txt = inst.carpetaSistema() + "TMP/" + kBase + ".TXT";
    if (lineasInforme < 0) {
        QVERIFY(!QFile::exists(err));
        QVERIFY(!QFile::exists(txt));
        return;
    }
    // The incomplete report stays and the flag says the declaration is not ready.
    QCOMPARE(lineas(err).size(), lineasInforme);
    QCOMPARE(lineas(txt), QStringList{"0794 ERROR"});
}

// A balanced run deletes the report of an earlier run, here an empty one, but leaves the flag.
// ArchivoExiste is checked along the way: it is true for a file, and false for a folder or for a
// path in a folder that does not exist.
void TestQuelvar::marcaAnteriorSeConserva()
{
    InstalacionSoporte inst(declaracionCuadrada());
    const QString txt = inst.carpetaSistema() + "TMP/" + kBase + ".TXT";
    const QString err = inst.carpetaSistema() + "TMP/" + kBase + ".ERR";
    QFile anterior(txt);
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("0794 ERROR\r\n");
    anterior.close();
    QFile informe(err);
    QVERIFY(informe.open(QIODevice::WriteOnly));
    informe.close();
    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Verifica(comun::LineaComando(kLinea)), 0);
    QVERIFY(QFile::exists(txt));
    QVERIFY(!QFile::exists(err));
    QVERIFY(!quelvar::Quelvar::ArchivoExiste(inst.carpetaSistema() + "NOHAY/x.TXT"));
    QVERIFY(!quelvar::Quelvar::ArchivoExiste(inst.carpetaSistema() + "TMP"));
    QVERIFY(quelvar::Quelvar::ArchivoExiste(txt));
    QVERIFY(Mensajes::mostrados().isEmpty());
}

void TestQuelvar::discoLleno_data()
{
    QTest::addColumn<QString>("cambio");   // made after the earlier run
    QTest::addColumn<bool>("programa");    // the built program, or the run in this process
    QTest::addColumn<int>("salida");
    QTest::addColumn<bool>("cuadra");
    // Box 127 should hold 118, so this adds a second difference to the one in 108.
    const QString otraDiferencia = fijaCasilla("127", "5");
    // 102 is what the details of 108 add up to, so every box agrees again.
    const QString corregida = fijaCasilla("108", "102");
    QTest::newRow("dos diferencias") << otraDiferencia << false << int(quelvar::kSinVerificar) << false;
    QTest::newRow("dos diferencias, programa") << otraDiferencia << true << int(quelvar::kSinVerificar) << false;
    QTest::newRow("todo cuadra") << corregida << false << int(quelvar::kCuadra) << true;
    QTest::newRow("todo cuadra, programa") << corregida << true << int(quelvar::kCuadra) << true;
}

void TestQuelvar::discoLleno()
{
    // An earlier run left its report of one difference and its flag; the disk is then full.
    // A run that finds differences keeps both files as they were and tells the user that
    // the verification failed, not sent to read a report it did not write. A run that finds
    // every box agreeing needs no room: it ends as any balanced run, without a box, the
    // earlier report removed and the flag left.
    QFETCH(QString, cambio);
    QFETCH(bool, programa);
    QFETCH(int, salida);
    QFETCH(bool, cuadra);
    InstalacionSoporte inst(declaracionCuadrada() + fijaCasilla("108", "5"));
    const QString err = inst.carpetaSistema() + "TMP/" + kBase + ".ERR";
    const QString txt = inst.carpetaSistema() + "TMP/" + kBase + ".TXT";
    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Verifica(comun::LineaComando(kLinea)), int(quelvar::kConDiferencias));
    const QByteArray informe = prueba::leeBytes(err);
    QCOMPARE(lineas(err).mid(4), QStringList{lineaDiferencia(1, "108")});
    inst.abreBase()->ejecutarGuion(cambio);
    // Drops the box of the first run, so that those gathered below belong to the second.
    Mensajes::limpiar();
    int obtenida = -1;
    QByteArray errores;
    {
        // The inner block ends the limit as soon as the run is over, before the files are read and
        // checked.
        prueba::ArchivosLimitados lleno(0);
        // The built program's boxes arrive in errores, and those of a run in this process in
        // Mensajes. One of the two stays empty, so joining them gives the boxes of the run under
        // test.
        obtenida = programa ? inst.correPrograma(QStringLiteral("quelvar"), {kLinea}, &errores)
                            : q.Verifica(comun::LineaComando(kLinea));
    }
    QCOMPARE(obtenida, salida);
    // Every box shown, "title: text"; the program's went to its standard error, where every
    // box of Quelvar but the second instance's names an error.
    QString cajas = QString::fromLocal8Bit(errores);
    for (const plataforma::MensajeMostrado &m : Mensajes::mostrados())
        cajas += m.titulo + QStringLiteral(": ") + m.texto + QLatin1Char('\n');
    if (cuadra) {
        QVERIFY2(!cajas.contains(QStringLiteral("Error")), qPrintable(cajas));
        QVERIFY(!QFile::exists(err));
    } else {
        // The words are cut before their accented letter so that the encoding does not matter. A
        // single "Error" rules out the differences box, whose title also contains that word.
        QVERIFY2(cajas.startsWith(QStringLiteral("Validaci")) && cajas.contains(QStringLiteral("Error en la validaci"))
                     && cajas.count(QStringLiteral("Error")) == 1,
                 qPrintable(cajas));
        QCOMPARE(prueba::leeBytes(err), informe);
    }
    QCOMPARE(lineas(txt), QStringList{"0794 ERROR"});
    // Hidden files are counted too, so a leftover working file would show: just the flag after a
    // balanced run, the flag and the old report otherwise.
    QCOMPARE(QDir(inst.carpetaSistema() + "TMP").entryList(QDir::Files | QDir::Hidden).size(), cuadra ? 1 : 2);
}

void TestQuelvar::nombreBaseRechazado()
{
    InstalacionSoporte inst(declaracionCuadrada());
    quelvar::Quelvar q(&prueba::relojFijo);
    // The number contains a slash, so a name built from it would be a path and not a plain file
    // name in TMP. The run ends with 2 and leaves both folders as they were.
    QCOMPARE(q.Verifica(comun::LineaComando(QStringLiteral("06../1234567    07942008000"))), 2);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("Error en la validación de las casillas"));
    QVERIFY(QDir(inst.carpetaSistema() + "TMP").isEmpty());
    QVERIFY(QDir(inst.carpetaSistema()).entryList(QDir::Files) == QStringList{"VZ000.MDW"});
}

void TestQuelvar::enlacesPlantadosNoSeSiguen_data()
{
    QTest::addColumn<bool>("difiere");
    QTest::addColumn<bool>("destinoExiste");   // the links lead to files that exist, or nowhere
    QTest::newRow("con diferencias, destinos existentes") << true << true;
    QTest::newRow("con diferencias, enlaces colgantes") << true << false;
    QTest::newRow("cuadra, destinos existentes") << false << true;
}

void TestQuelvar::enlacesPlantadosNoSeSiguen()
{
    // Links planted at the report and the flag lead outside the installation: their
    // targets are neither emptied nor created; the run's own files take their names.
    QFETCH(bool, difiere);
    QFETCH(bool, destinoExiste);
    InstalacionSoporte inst(declaracionCuadrada() + (difiere ? fijaCasilla("108", "5") : QString()));
    QTemporaryDir fuera;
    const QString tmp = inst.carpetaSistema() + "TMP/";
    for (const char *ext : {"ERR", "TXT"}) {
        const QString destino = fuera.filePath(QLatin1String(ext));
        if (destinoExiste) {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ajeno");
        }
        // The link is made even when its target does not exist, which gives the dangling case.
        QVERIFY(QFile::link(destino, tmp + kBase + "." + QLatin1String(ext)));
    }
    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Verifica(comun::LineaComando(kLinea)), difiere ? 1 : 0);
    const QStringList quedan = destinoExiste ? QStringList{"ERR", "TXT"} : QStringList{};
    // With dangling links the outside folder must stay empty: writing through a link would have
    // created its target there.
    QCOMPARE(QDir(fuera.path()).entryList(QDir::Files), quedan);
    for (const QString &ext : quedan)
        QCOMPARE(prueba::leeBytes(fuera.filePath(ext)), QByteArray("ajeno"));
    if (difiere) {
        QVERIFY(!QFileInfo(tmp + kBase + ".ERR").isSymLink());
        QCOMPARE(lineas(tmp + kBase + ".ERR").mid(4), QStringList{lineaDiferencia(1, "108")});
        QVERIFY(!QFileInfo(tmp + kBase + ".TXT").isSymLink());
        QCOMPARE(lineas(tmp + kBase + ".TXT"), QStringList{"0794 ERROR"});
    } else {
        // exists() follows links and is false for a dangling one, so isSymLink() is needed as well
        // to show that the name itself is gone.
        QVERIFY(!QFileInfo(tmp + kBase + ".ERR").exists() && !QFileInfo(tmp + kBase + ".ERR").isSymLink());
    }
    QCOMPARE(QDir(tmp).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")), QStringList{});
}

void TestQuelvar::baseNoAbre_data()
{
    QTest::addColumn<QString>("nombreBase");
    QTest::addColumn<QString>("caja");
    // The box gives the standard text of the number, never the engine's own text.
    QTest::newRow("base inexistente") << "NOEXISTE.DB"
                                      << "Error definido por la aplicación o error definido por el objeto\n 3024";
    // TMP is a folder, so it is present but cannot be opened as a database; this gives the other
    // message.
    QTest::newRow("base bloqueada") << "TMP" << " 3051- Base esta bloqueda";
}

void TestQuelvar::baseNoAbre()
{
    // A database that cannot be opened: only the connection box, no file.
    QFETCH(QString, nombreBase);
    QFETCH(QString, caja);
    // Box 108 should hold 102, so any comparison would have produced a report. An empty TMP shows
    // that the run stopped before it.
    InstalacionSoporte inst(declaracionCuadrada() + fijaCasilla("108", "1"));
    inst.fijaClave(QStringLiteral("DBName"), nombreBase);
    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Verifica(comun::LineaComando(kLinea)), int(quelvar::kSinVerificar));
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, caja);
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Error de Conección"));
    QCOMPARE(Mensajes::mostrados()[0].icono, plataforma::Icono::Ninguno);
    QVERIFY(QDir(inst.carpetaSistema() + "TMP").isEmpty());
}

// Goes through Main, which checks for another instance; the tests that call Verifica directly skip
// that step. While primera holds the name the run ends with 2 and writes nothing. Once it is
// released, the same object finds the difference in 108 and returns 1.
void TestQuelvar::segundaInstancia()
{
    InstalacionSoporte inst(declaracionCuadrada() + fijaCasilla("108", "1"));
    plataforma::InstanciaUnica primera(QStringLiteral("quelvar"));
    QCOMPARE(primera.adquirir(), plataforma::InstanciaUnica::Resultado::Adquirida);
    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Main(comun::LineaComando(kLinea)), 2);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("La aplicación ya se encuentra en Ejecución"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Presentación Telemática"));
    QCOMPARE(Mensajes::mostrados()[0].icono, plataforma::Icono::Informacion);
    QVERIFY(QDir(inst.carpetaSistema() + "TMP").isEmpty());
    primera.liberar();
    Mensajes::limpiar();
    QCOMPARE(q.Main(comun::LineaComando(kLinea)), 1);
}

void TestQuelvar::programaReal()
{
    InstalacionSoporte inst(declaracionCuadrada() + fijaCasilla("108", "5") + fijaCasilla("127", "5"));
    QByteArray errores;
    QCOMPARE(inst.correPrograma(QStringLiteral("quelvar"), {kLinea}, &errores), 1);
    const QString base = inst.carpetaSistema() + "TMP/" + kBase;
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(base + ".ERR")),
             prueba::esperado(QStringLiteral("quelvar/diferencias.ERR")));
    QCOMPARE(prueba::leeBytes(base + ".TXT"),
             prueba::esperado(QStringLiteral("quelvar/diferencias.TXT")));
    QVERIFY(errores.contains("Error en la informaci"));

    // 102 and 118 are the sums of the details of 108 and 127, so the second run balances and must
    // remove the first one's report.
    inst.ejecuta(QStringLiteral("UPDATE DET SET I_VALOR = '102' WHERE CASILLA = '108'"));
    inst.ejecuta(QStringLiteral("UPDATE DET SET I_VALOR = '118' WHERE CASILLA = '127'"));
    // The line arrives split in two arguments. Joined with one space, the three leading spaces of
    // the second become the four of kLinea.
    QCOMPARE(inst.correPrograma(QStringLiteral("quelvar"),
                                {QStringLiteral("0610123456789"), QStringLiteral("   07942008000")}), 0);
    QVERIFY(!QFile::exists(base + ".ERR"));
}

void TestQuelvar::ejecucionMuertaNoDejaInforme_data()
{
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QStringList>("quedan");   // what the killed run leaves in sight
    QTest::newRow("caja de fallo") << "UPDATE DET SET I_VALOR = NULL WHERE CASILLA = '131';" << QStringList{};
    // The report is already in place when the differences box shows, but the flag is not, so a run
    // killed there leaves the .ERR alone.
    QTest::newRow("caja de diferencias") << fijaCasilla("108", "1") << QStringList{kBase + ".ERR"};
}

// Quelvar killed while its box is on the screen, then a run for a declaration never saved:
// the killed run leaves no empty or cut-short report, a report it had finished stays, and
// once the next run ends nothing hidden of either is left in the folder.
void TestQuelvar::ejecucionMuertaNoDejaInforme()
{
    QFETCH(QString, cambios);
    QFETCH(QStringList, quedan);
    InstalacionSoporte inst(declaracionCuadrada() + cambios);
    const QString tmp = inst.carpetaSistema() + "TMP/";
    QProcess muerta;
    // Starts this same test executable; main recognises the option and passes the line to
    // muereEnLaCaja.
    muerta.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMuereEnLaCaja), kLinea});
    QVERIFY(muerta.waitForFinished(60000));
    QCOMPARE(muerta.exitStatus(), QProcess::CrashExit);
    // Hidden files are left out on purpose here: the killed run may leave some, and the listing
    // after the next run includes them.
    QCOMPARE(QDir(tmp).entryList(QDir::Files, QDir::Name), quedan);
    if (!quedan.isEmpty())
        QCOMPARE(lineas(tmp + quedan.first()).mid(4), QStringList{lineaDiferencia(1, "108")});

    quelvar::Quelvar q(&prueba::relojFijo);
    QCOMPARE(q.Verifica(comun::LineaComando(QStringLiteral("0610999999999    07942008000"))),
             int(quelvar::kSinVerificar));
    // The new run adds its own report and flag, since it fails too. The names sort after those of
    // quedan because 06109 follows 06101.
    QCOMPARE(QDir(tmp).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             quedan + QStringList({"061099999999907942008000.ERR", "061099999999907942008000.TXT"}));
}

int main(int argc, char **argv)
{
    // Checked before any application object exists, because muereEnLaCaja creates its own and Qt
    // allows one per process. The argument count guarantees that argv[2] is there.
    if (argc == 3 && qstrcmp(argv[1], kMuereEnLaCaja) == 0)
        return muereEnLaCaja(argc, argv);
    QCoreApplication aplicacion(argc, argv);
    TestQuelvar prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "test_quelvar.moc"
