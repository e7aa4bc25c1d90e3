// Statement execution with its error box, user type, error texts, report-file numbering
// and the control number of stored rows.
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>
#include <thread>

using namespace plataforma;

namespace {
// NOCASE makes user and report codes match in any letter case. Sequence and file name are text to
// keep their leading zeros, so their largest value cannot be found by plain text order once the
// lengths differ.
const QString kTablas = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS SPOOL (CodRep TEXT COLLATE NOCASE, Secuencia TEXT, Archivo TEXT, Fecha TEXT,"
    " Usuario TEXT, tip_doc_d INTEGER, Doc_id_d TEXT);"
    "CREATE TABLE IF NOT EXISTS CLAVES (Usuario TEXT COLLATE NOCASE, Tipo TEXT);"
    "CREATE TABLE IF NOT EXISTS ERROR (CodError TEXT, DescError TEXT);");
}

// Checks the database services through the shared state they read: the connection, the report
// folder and the user name, all set again by init. EjecutaSQL reports a failure with a box and a
// false result, while RegistraSpool throws. RegistraSpool must also keep a SPOOL row and its file
// together, so its tests look at the table and at the folder. The last tests compare the control
// number computed by the program with the one computed inside the engine.
class TestServiciosBd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ejecutaSqlMuestraErrorYDevuelveFalso();
    void ejecutaSqlOmiteFilasPeroNoSentencias_data();
    void ejecutaSqlOmiteFilasPeroNoSentencias();
    void tipoUsuario_data();
    void tipoUsuario();
    void descripcionErrorConCuatroDigitos();
    void numeracionSpool_data();
    void numeracionSpool();
    void archivoExistenteNuncaSeReemplaza();
    void filaFallidaNoDejaArchivo();
    void sinCarpetaDeReportesNoRegistraNada();
    void dosConexionesObtienenNumerosDistintos();
    void controlEsFuncionFijaDeLosValores();
    void controlDelMotorIgualAlCalculado_data();
    void controlDelMotorIgualAlCalculado();

private:
    QTemporaryDir dir_;
    QString rpt_;
};

void TestServiciosBd::init()
{
    Mensajes::modoPrueba();
    // Several tests count the boxes shown, so those of the test before must be gone.
    Mensajes::limpiar();
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, kTablas);
    rpt_ = dir_.filePath(QStringLiteral("RPT"));
    // The temporary directory lives as long as the class, and some tests compare the whole folder
    // listing, so reports of an earlier test are removed.
    QDir(rpt_).removeRecursively();
    QDir().mkpath(rpt_);
    comun::estado().gsRutaRpt = rpt_;
    comun::estado().gsUsuario = QStringLiteral("ANA");
}

void TestServiciosBd::cleanup() { comun::estado().goBaseDatos.reset(); }

void TestServiciosBd::ejecutaSqlMuestraErrorYDevuelveFalso()
{
    // The table does not exist, so the statement fails in the engine; the caller gets false and no
    // exception.
    QVERIFY(!comun::EjecutaSQL(QStringLiteral("DELETE FROM NO_EXISTE WHERE A = ?"), {1}));
    QCOMPARE(Mensajes::mostrados().size(), 1);
    const MensajeMostrado m = Mensajes::mostrados().first();
    QCOMPARE(m.titulo, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    QCOMPARE(m.icono, Icono::Critico);
    QVERIFY2(m.texto.startsWith(QStringLiteral("Error Número : 3078\n")), qPrintable(m.texto));
    QVERIFY(m.texto.contains(QStringLiteral("NO_EXISTE")));

    Mensajes::limpiar();
    // A quote and a second statement inside a bound parameter stay plain text, which is why the
    // value reads back unchanged from the table it names.
    const QString valor = QStringLiteral("x'); DROP TABLE CLAVES; --");
    QVERIFY(comun::EjecutaSQL(QStringLiteral("INSERT INTO CLAVES VALUES (?, ?)"), {valor, QStringLiteral("0")}));
    QVERIFY(Mensajes::mostrados().isEmpty());
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT Usuario FROM CLAVES")).toString(), valor);
}

// All rows start from K holding A1 and B2 and S holding C3, A9 and D4. Rows that break a
// constraint are passed over in silence and the call still succeeds; a statement that cannot run
// as a whole gives an error number.
void TestServiciosBd::ejecutaSqlOmiteFilasPeroNoSentencias_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("parametros");
    QTest::addColumn<int>("error");       // number in the box; 0: no box
    QTest::addColumn<QString>("filas");   // K afterwards
    // A9 meets the existing key A and is skipped, while C3 and D4 go in.
    QTest::newRow("copia salta la clave repetida") << "INSERT INTO K SELECT C, V FROM S" << QVariantList{} << 0
                                                   << "A1 B2 C3 D4";
    // A would become B, which is still taken, so it stays A1; B then becomes Y. The small letters
    // of update must not hide the kind of statement.
    QTest::newRow("cambio salta la fila que chocaria")
        << "update K set C = CASE C WHEN 'A' THEN 'B' ELSE 'Y' END" << QVariantList{} << 0 << "A1 Y2";
    // A null key breaks NOT NULL, and that row is skipped just like a repeated key.
    QTest::newRow("clave vacia se salta") << "INSERT INTO K VALUES (?, ?)" << QVariantList{QVariant(), "5"} << 0
                                          << "A1 B2";
    QTest::newRow("comentario antes") << "/* a */ -- b\n INSERT INTO K VALUES ('E', '5')" << QVariantList{} << 0
                                      << "A1 B2 E5";
    // A conflict rule written in the statement wins over skipping, so A1 is replaced by A7.
    QTest::newRow("reemplazo pedido se respeta") << "INSERT OR REPLACE INTO K VALUES ('A', '7')" << QVariantList{}
                                                 << 0 << "A7 B2";
    // The small a finds A because the key column ignores case.
    QTest::newRow("borrado") << "DELETE FROM K WHERE C = ?" << QVariantList{"a"} << 0 << "B2";
    // The text is refused before its first statement runs, so A1 is still there.
    QTest::newRow("dos sentencias no corre ninguna") << "DELETE FROM K WHERE C = ?; DELETE FROM K"
                                                     << QVariantList{"A"} << 3142 << "A1 B2";
    QTest::newRow("columna ausente") << "UPDATE K SET X = 1" << QVariantList{} << 1 << "A1 B2";
}

void TestServiciosBd::ejecutaSqlOmiteFilasPeroNoSentencias()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, parametros);
    QFETCH(int, error);
    QFETCH(QString, filas);
    // Both tables are dropped and rebuilt, so each data row finds the same contents.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "DROP TABLE IF EXISTS K; DROP TABLE IF EXISTS S;"
        "CREATE TABLE K (C TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, V TEXT);"
        "CREATE TABLE S (C TEXT, V TEXT);"
        "INSERT INTO K VALUES ('A', '1'), ('B', '2');"
        "INSERT INTO S VALUES ('C', '3'), ('A', '9'), ('D', '4');"));
    // Skipped rows do not count as a failure: the result is false only for the rows that expect an
    // error number.
    QCOMPARE(comun::EjecutaSQL(sql, parametros), error == 0);
    if (error == 0) {
        QVERIFY(Mensajes::mostrados().isEmpty());
    } else {
        QCOMPARE(Mensajes::mostrados().size(), 1);
        QVERIFY2(Mensajes::mostrados()[0].texto.startsWith(QStringLiteral("Error Número : %1\n").arg(error)),
                 qPrintable(Mensajes::mostrados()[0].texto));
    }
    // Puts the whole table into one string in key order, such as A1 B2, so a missing, extra or
    // changed row shows at once.
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT group_concat(C || V, ' ') FROM (SELECT * FROM K ORDER BY C)"))
                 .toString(), filas);
}

void TestServiciosBd::tipoUsuario_data()
{
    QTest::addColumn<QString>("filas");
    QTest::addColumn<QString>("tipo");
    // A user with no row of their own gets type 1.
    QTest::newRow("sin fila") << "INSERT INTO CLAVES VALUES ('OTRO','0')" << "1";
    // Stored in small letters and still found for the user ANA, through the NOCASE column.
    QTest::newRow("tipo 0") << "INSERT INTO CLAVES VALUES ('ana','0')" << "0";
    // The number 2 goes into a text column, so it is stored and returned as the text 2.
    QTest::newRow("tipo numerico") << "INSERT INTO CLAVES VALUES ('ANA', 2)" << "2";
}

void TestServiciosBd::tipoUsuario()
{
    QFETCH(QString, filas);
    QFETCH(QString, tipo);
    comun::estado().goBaseDatos->ejecutarGuion(filas);
    QCOMPARE(comun::TipoUsuario(), tipo);
}

// The number is padded to four digits before the search: 10 finds the row 0010 and not the row 10.
// An unknown number gives empty text.
void TestServiciosBd::descripcionErrorConCuatroDigitos()
{
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral("INSERT INTO ERROR VALUES ('0010','Diez'); INSERT INTO ERROR VALUES ('10','Mal');"));
    QCOMPARE(comun::DescripcionError(10), QStringLiteral("Diez"));
    QCOMPARE(comun::DescripcionError(11), QString());
}

void TestServiciosBd::numeracionSpool_data()
{
    QTest::addColumn<QString>("filas");
    QTest::addColumn<QString>("secuencia");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("vacia") << "" << "000001" << "00000001.PRN";
    // RP0018 has sequences 1 to 5 with files 3 to 7, and RP0019 holds file 12. The next sequence
    // is 6, counted within the report, and the next file is 13, counted over all reports.
    QString filas;
    for (int i = 1; i <= 5; ++i)
        filas += QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RP0018','%1','%2.PRN');")
                     .arg(i, 6, 10, QLatin1Char('0'))
                     .arg(i + 2, 8, 10, QLatin1Char('0'));
    filas += QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RP0019','000001','00000012.PRN');");
    QTest::newRow("numero de archivo de otro reporte") << filas << "000006" << "00000013.PRN";
    QTest::newRow("valores nulos cuentan cero")
        << "INSERT INTO SPOOL (CodRep) VALUES ('RP0018');" << "000001" << "00000001.PRN";
    // As text 999999 sorts after 1000000, so the largest must be taken as a number: the next is
    // 1000001, which outgrows the six digits without being cut. The highest file, 11, gives 12
    // whichever row holds it.
    QTest::newRow("secuencia de siete cifras")
        << "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RP0018','999999','00000009.PRN'),"
           "('RP0018','1000000','00000010.PRN'), ('RP0018','999998','00000011.PRN');"
        << "1000001" << "00000012.PRN";
}

// The returned name leads to both halves of the result, the SPOOL row and the file, and each is
// checked against the arguments given.
void TestServiciosBd::numeracionSpool()
{
    QFETCH(QString, filas);
    QFETCH(QString, secuencia);
    QFETCH(QString, archivo);
    if (!filas.isEmpty())
        comun::estado().goBaseDatos->ejecutarGuion(filas);
    QCOMPARE(comun::RegistraSpool(QStringLiteral("RP0018"), 6, QStringLiteral("20100066603"), "informe\r\n"), archivo);
    const auto fila = comun::estado().goBaseDatos->filas(
        QStringLiteral("SELECT Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d, Fecha FROM SPOOL WHERE Archivo = ?"),
        {archivo});
    QCOMPARE(fila.size(), 1);
    QCOMPARE(fila[0][0].toString(), secuencia);
    QCOMPARE(fila[0][2].toString(), QStringLiteral("ANA"));
    QCOMPARE(fila[0][3].toInt(), 6);
    QCOMPARE(fila[0][4].toString(), QStringLiteral("20100066603"));
    QVERIFY(!fila[0][5].toString().isEmpty());
    QCOMPARE(prueba::leeBytes(rpt_ + QLatin1Char('/') + archivo), QByteArray("informe\r\n"));
    // Hidden and system files are listed too, so a leftover temporary file would also fail the
    // comparison.
    QCOMPARE(QDir(rpt_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{archivo});
}

void TestServiciosBd::archivoExistenteNuncaSeReemplaza()
{
    // SPOOL ends at file 2, but files 3 and 4 are already in the folder, 5 is a link to a
    // file outside it and 6 a link that leads nowhere.
    comun::estado().goBaseDatos->ejecutarGuion(
        QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RP0018','000002','00000002.PRN');"));
    for (const char *n : {"00000003.PRN", "00000004.PRN"}) {
        QFile f(rpt_ + QLatin1Char('/') + QLatin1String(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previo");
    }
    const QString fuera = dir_.filePath(QStringLiteral("fuera.txt"));
    const QString ninguna = dir_.filePath(QStringLiteral("ninguna.txt"));
    // These two lie outside the report folder, so init does not remove them.
    QFile::remove(fuera);
    QFile::remove(ninguna);
    QFile f(fuera);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ajeno");
    f.close();
    QVERIFY(QFile::link(fuera, rpt_ + QStringLiteral("/00000005.PRN")));
    // A test for existence follows the link and answers no here, so a number may look free
    // although the name is taken.
    QVERIFY(QFile::link(ninguna, rpt_ + QStringLiteral("/00000006.PRN")));

    // Numbers 3 to 6 are all passed over, whatever stands behind the name, and the first truly
    // free one is 7.
    QCOMPARE(comun::RegistraSpool(QStringLiteral("RP0018"), 6, QStringLiteral("1"), "nuevo"),
             QStringLiteral("00000007.PRN"));
    for (const char *n : {"00000003.PRN", "00000004.PRN"})
        QCOMPARE(prueba::leeBytes(rpt_ + QLatin1Char('/') + QLatin1String(n)), QByteArray("previo"));
    // Writing through the link would have changed this file, which is outside the folder.
    QCOMPARE(prueba::leeBytes(fuera), QByteArray("ajeno"));
    QVERIFY(!QFile::exists(ninguna));
    QCOMPARE(prueba::leeBytes(rpt_ + QStringLiteral("/00000007.PRN")), QByteArray("nuevo"));
    // Only the file number jumps; the sequence goes from 2 to 3, because skipped files are not
    // reports of RP0018.
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT Secuencia FROM SPOOL WHERE Archivo='00000007.PRN'")).toString(),
             QStringLiteral("000003"));
    QCOMPARE(comun::RegistraSpool(QStringLiteral("RP0019"), 6, QStringLiteral("1"), "otro"),
             QStringLiteral("00000008.PRN"));
}

// If the row is refused, its file must not remain and the transaction must be closed, or the
// connection would be unusable for the next report.
void TestServiciosBd::filaFallidaNoDejaArchivo()
{
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "CREATE TRIGGER SIN_FILAS BEFORE INSERT ON SPOOL BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    QVERIFY_THROWS_EXCEPTION(ErrorMotor, comun::RegistraSpool(QStringLiteral("RP0018"), 6, "1", "informe"));
    QCOMPARE(QDir(rpt_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
    QVERIFY(!comun::estado().goBaseDatos->enTransaccion());
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral("DROP TRIGGER SIN_FILAS;"));
}

// The opposite failure: the file cannot be created, error 76 reaches the caller, and neither a row
// nor an open transaction is left.
void TestServiciosBd::sinCarpetaDeReportesNoRegistraNada()
{
    comun::estado().gsRutaRpt = dir_.filePath(QStringLiteral("NO_HAY"));
    try {
        comun::RegistraSpool(QStringLiteral("RP0018"), 6, QStringLiteral("1"), "informe");
        QFAIL("sin error");
    } catch (const comun::ErrorEjecucion &e) {
        QCOMPARE(e.numero(), 76);
    }
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
    QVERIFY(!comun::estado().goBaseDatos->enTransaccion());
}

// Two connections to the same database number reports at the same time. Reading the highest number
// and storing the next must act as one step, or both would take the same name.
void TestServiciosBd::dosConexionesObtienenNumerosDistintos()
{
    const QString ruta = comun::estado().goBaseDatos->ruta();
    constexpr int kPorPrograma = 25;
    // Each thread writes only its own element, and the test reads them after the joins, so no lock
    // is needed.
    QStringList nombres[2];
    QString fallos[2];
    auto registra = [&](int cual) {
        // An exception leaving a thread function ends the whole program, so it is kept as text and
        // checked in the main thread.
        try {
            auto base = BaseDatos::abrir(ruta);
            for (int i = 0; i < kPorPrograma; ++i)
                nombres[cual] << comun::RegistraSpool(*base, rpt_, QStringLiteral("U%1").arg(cual),
                                                       cual ? QStringLiteral("RP0019") : QStringLiteral("RP0018"), 6,
                                                       QStringLiteral("1"), QByteArray::number(cual));
        } catch (const std::exception &e) {
            fallos[cual] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(registra, 0), b(registra, 1);
    a.join();
    b.join();
    QVERIFY2(fallos[0].isEmpty() && fallos[1].isEmpty(), qPrintable(fallos[0] + fallos[1]));
    // Every file holds the number of the thread that wrote it, so a file overwritten by the other
    // thread would show the wrong digit.
    for (int cual = 0; cual < 2; ++cual)
        for (const QString &n : nombres[cual])
            QCOMPARE(prueba::leeBytes(rpt_ + QLatin1Char('/') + n), QByteArray::number(cual));
    const QSet<QString> todos(nombres[0].begin(), nombres[0].end());
    QSet<QString> unidos = todos;
    unidos.unite(QSet<QString>(nombres[1].begin(), nombres[1].end()));
    // 25 names from each thread make 50 only if none repeats, within a thread or between the two.
    QCOMPARE(unidos.size(), 2 * kPorPrograma);
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(DISTINCT Archivo) FROM SPOOL")).toInt(), 2 * kPorPrograma);
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(DISTINCT Secuencia) FROM SPOOL WHERE CodRep='RP0019'")).toInt(),
             kPorPrograma);
    // The highest sequence is 000025 after 25 reports, so the numbering did not run ahead. Text
    // order serves here because all the values have six digits.
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT max(Secuencia) FROM SPOOL WHERE CodRep='RP0018'")).toString(),
             QStringLiteral("%1").arg(kPorPrograma, 6, 10, QLatin1Char('0')));
}

// The number must depend on nothing but the values and the second argument, since stored rows are
// recognised by computing it again.
void TestServiciosBd::controlEsFuncionFijaDeLosValores()
{
    const QVariantList fila{6, QStringLiteral("20100066603"), QStringLiteral("2008"), QStringLiteral("0794"),
                            QStringLiteral("106"), QStringLiteral("1250.50"), QVariant()};
    const QString c = comun::CalculaControl(fila, 3);
    // Known values: a change of derivation would make every stored row unrecognisable.
    QCOMPARE(c, QStringLiteral("506866"));
    // An empty row is valid input and has a fixed number as well.
    QCOMPARE(comun::CalculaControl({}, 0), QStringLiteral("673785"));
    QCOMPARE(comun::CalculaControl(fila, 3), c);
    // The same values read back from the database as other types give the same number.
    QVariantList leida = fila;
    leida[0] = QVariant(qlonglong(6));
    QCOMPARE(comun::CalculaControl(leida, 3), c);
    QVariantList otra = fila;
    // One cent of difference must change the number, and so must another second argument with the
    // same values.
    otra[5] = QStringLiteral("1250.51");
    QVERIFY(comun::CalculaControl(otra, 3) != c);
    QVERIFY(comun::CalculaControl(fila, 4) != c);
    otra = fila;
    otra[6] = QString();
    QVERIFY(comun::CalculaControl(otra, 3) != c);   // NULL and empty text differ
}

// One value of each kind the engine stores, chosen where its text form could differ between the
// engine and the program.
void TestServiciosBd::controlDelMotorIgualAlCalculado_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("texto") << QVariant(QStringLiteral("20100066603"));
    // An empty literal is not a null string, so this row differs from the null one at the end.
    QTest::newRow("texto vacio") << QVariant(QStringLiteral(""));
    QTest::newRow("texto con acentos") << QVariant(QStringLiteral("PEÑA ÁVILA Ü"));
    QTest::newRow("fuera de Windows-1252") << QVariant(QStringLiteral("Ω €"));
    // The text must be taken to its full length of three characters, not cut at the null one.
    QTest::newRow("texto con byte nulo") << QVariant(QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    QTest::newRow("entero") << QVariant(qlonglong(1250));
    // The lowest 64-bit integer, written as a subtraction because its positive digits do not fit a
    // signed literal.
    QTest::newRow("entero negativo") << QVariant(qlonglong(-9223372036854775807LL - 1));
    // A real without decimals must still be treated alike on both sides, although it could be
    // written as 1500 or as 1500.0.
    QTest::newRow("real entero") << QVariant(1500.0);
    QTest::newRow("real") << QVariant(12.125);
    QTest::newRow("nulo") << QVariant();
}

// Rows written inside the engine carry the number the program computes for them.
void TestServiciosBd::controlDelMotorIgualAlCalculado()
{
    QFETCH(QVariant, valor);
    plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
    // The SQL function takes the number first and the row's values after it, while CalculaControl
    // takes the list of values first and the number 12 last.
    const QString motor = base.escalar(QStringLiteral("SELECT control_fila(12, 6, ?, ?)"),
                                       {valor, QStringLiteral("0794")}).toString();
    QCOMPARE(motor, comun::CalculaControl({6, valor, QStringLiteral("0794")}, 12));
}

// No widgets are created here, so the program runs without a graphical application object.
QTEST_GUILESS_MAIN(TestServiciosBd)
#include "test_servicios_bd.moc"
