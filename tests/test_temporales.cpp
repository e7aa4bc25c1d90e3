// Copies of a declaration's detail rows into working tables, counts and exact sums, and
// names outside the program's list of tables refused.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "common/numero_texto.h"
#include "common/temporales.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace plataforma;

namespace {
// Taxpayer whose rows the tests expect to be copied. init() stores three rows for it in 2008 and,
// beside them, one row for 2007 and one for another number, so a copy that ignores part of the key
// returns too many rows.
const QString kRuc = QStringLiteral("10012345678");

// Each row comes back as one string with its columns joined by "|". A database null reads as
// "NULL" while blank text reads as nothing, so expected lists can tell the two apart.
QStringList filasDe(const QString &sql)
{
    return prueba::filasTexto(*comun::estado().goBaseDatos, sql);
}
} // namespace

// Checks the copy, count and sum functions against a real database. Qt Test calls init() before
// each test function and each of its data rows, and cleanup() after, so every case starts from the
// same key and the same eight detail rows. The tests then steer the copy through the global
// program state: ClaveEnCurso() builds the key from it, gbEnviada chooses between the stored table
// and the history table, and gsCorrel picks one sending within the history. Results are read back
// with plain SQL from the working table.
class TestTemporales : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiaPorPosicion_data();
    void copiaPorPosicion();
    void copiaEnElOrdenGuardado_data();
    void copiaEnElOrdenGuardado();
    void descripcionesYNombresUnidos();
    void copiaFallidaNoDejaFilas();
    void cuentaYSumaPorCasilla_data();
    void cuentaYSumaPorCasilla();
    void sumaLeeComoLosProgramas_data();
    void sumaLeeComoLosProgramas();
    void nombresFueraDeLaListaRechazados();

private:
    // Holds the database opened by init(). It lasts as long as the test object, so it outlives
    // every connection that cleanup() drops.
    QTemporaryDir dir_;
};

// Sets every state field that the copies depend on, because a test may leave its own taxpayer,
// sending or sent flag behind. The database must hold no rows from the previous case, since later
// checks expect exact counts.
void TestTemporales::init()
{
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    comun::estado().goBaseDatos = prueba::abrirBase(dir_);
    formulario::estado().gsRuc = kRuc;
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    formulario::estado().gbEnviada = false;
    formulario::estado().gsCorrel.clear();
    // Stored rows have four key columns before the data. History rows have a fifth, the sending,
    // which shifts the data one place to the right. The last column of both is a row number that
    // the working table does not receive. Sending 1 has one row and sending 2 has two, so a copy
    // that mixes sendings is noticed.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO F0863FEXT VALUES (6,'10012345678','2008','0794','122','0001','150.50','000001');"
        "INSERT INTO F0863FEXT VALUES (6,'10012345678','2008','0794','122','0002',NULL,'000002');"
        "INSERT INTO F0863FEXT VALUES (6,'10012345678','2008','0794','122','0003','20','000003');"
        "INSERT INTO F0863FEXT VALUES (6,'10012345678','2007','0794','122','0004','1','000004');"
        "INSERT INTO F0863FEXT VALUES (6,'20100066603','2008','0794','122','0005','1','000005');"
        "INSERT INTO HF0863FEXT VALUES (6,'10012345678','2008','0794','1','122','0006','7','000006');"
        "INSERT INTO HF0863FEXT VALUES (6,'10012345678','2008','0794','2','122','0007','8','000007');"
        "INSERT INTO HF0863FEXT VALUES (6,'10012345678','2008','0794','2','122','0008','9','000008');"));
}

void TestTemporales::cleanup()
{
    comun::estado().goBaseDatos.reset();
    formulario::estado().gbEnviada = false;
}

// The empty cases matter as much as the full ones: a key without rows must leave the working table
// empty and raise no error. For sending 2 the expected rows are 0007 and 0008, and 0006 stays out
// because it belongs to sending 1.
void TestTemporales::copiaPorPosicion_data()
{
    QTest::addColumn<bool>("enviada");
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QStringList>("filas");
    QTest::newRow("stored") << false << "" << kRuc
                            << QStringList{"122|0001|150.50", "122|0002|NULL", "122|0003|20"};
    QTest::newRow("sent, one sending") << true << "2" << kRuc << QStringList{"122|0007|8", "122|0008|9"};
    QTest::newRow("stored, no rows") << false << "" << "10999999999" << QStringList{};
    QTest::newRow("sent, no such sending") << true << "3" << kRuc << QStringList{};
}

void TestTemporales::copiaPorPosicion()
{
    QFETCH(bool, enviada);
    QFETCH(QString, correl);
    QFETCH(QString, ruc);
    QFETCH(QStringList, filas);
    formulario::estado().gbEnviada = enviada;
    formulario::estado().gsCorrel = correl;
    formulario::estado().gsRuc = ruc;
    // The last two arguments are the first and last column to copy, counted from 0 and both
    // included. In a stored row, 4 to 6 takes '122', '0001' and '150.50' and leaves the row number
    // at 7. The history table needs 5 to 7 for the same three values.
    comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0863FEXT"), QStringLiteral("HF0863FEXT"), QStringLiteral("TMP_F0863FEXT"),
                          enviada ? 5 : 4, enviada ? 7 : 6);
    // Sorted here so that this test depends on content alone; the order of the copied rows has its
    // own test.
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM TMP_F0863FEXT ORDER BY cod_pais")), filas);
}

void TestTemporales::copiaEnElOrdenGuardado_data()
{
    QTest::addColumn<bool>("enviada");
    QTest::newRow("stored") << false;
    QTest::newRow("sent") << true;
}

// The working rows keep the order in which they were stored, not the order of the key.
void TestTemporales::copiaEnElOrdenGuardado()
{
    QFETCH(bool, enviada);
    // Country codes are deliberately out of sequence: 0009, 0002, 0005 for the stored rows, where
    // key order would give 0002, 0005, 0009. A row of another taxpayer and one of sending 5 sit
    // between the wanted rows, so filtering must not disturb the order either.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO F0863FEXT VALUES (6,'10087654321','2008','0794','122','0009','1','000001');"
        "INSERT INTO F0863FEXT VALUES (6,'20100066603','2008','0794','122','0008','1','000001');"
        "INSERT INTO F0863FEXT VALUES (6,'10087654321','2008','0794','122','0002','2','000002');"
        "INSERT INTO F0863FEXT VALUES (6,'10087654321','2008','0794','122','0005','3','000003');"
        "INSERT INTO HF0863FEXT VALUES (6,'10087654321','2008','0794','4','122','0007','1','000001');"
        "INSERT INTO HF0863FEXT VALUES (6,'10087654321','2008','0794','4','122','0001','2','000002');"
        "INSERT INTO HF0863FEXT VALUES (6,'10087654321','2008','0794','5','122','0003','9','000003');"
        "INSERT INTO HF0863FEXT VALUES (6,'10087654321','2008','0794','4','122','0004','3','000004');"));
    formulario::estado().gbEnviada = enviada;
    // Set in both cases: with gbEnviada false the stored rows must be found all the same, whatever
    // sending is named.
    formulario::estado().gsCorrel = QStringLiteral("4");
    formulario::estado().gsRuc = QStringLiteral("10087654321");
    comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0863FEXT"), QStringLiteral("HF0863FEXT"),
                          QStringLiteral("TMP_F0863FEXT"), enviada ? 5 : 4, enviada ? 7 : 6);
    // Ordering by rowid shows the order in which the copy appended the rows, which a sort by
    // country would hide.
    QCOMPARE(filasDe(QStringLiteral("SELECT cod_pais, mto_retenido FROM TMP_F0863FEXT ORDER BY rowid")),
             enviada ? (QStringList{"0007|1", "0001|2", "0004|3"}) : (QStringList{"0009|1", "0002|2", "0005|3"}));
}

void TestTemporales::descripcionesYNombresUnidos()
{
    // PARAM rows hold a list number, a code and a description. Code 9589 in list 976 gives PERU,
    // while 0000 has no entry: that row must still be copied, with a blank description instead of
    // being dropped by the lookup.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO PARAM VALUES ('976','9589','PERU'),('913','01','DIRECTOR'),('919','02','COMPRA');"
        "INSERT INTO PARAM VALUES ('044','6','REG. UNICO DE CONTRIBUYENTES   RUC'),('927','01','BANCO');"
        "INSERT INTO PARAM VALUES ('926','02','INMUEBLES');"
        "INSERT INTO F0915EXTRANJ VALUES (6,'10012345678','2008','0794','ACME','9589','01','02','500','x');"
        "INSERT INTO F0915EXTRANJ VALUES (6,'10012345678','2008','0794','ZETA','0000','01','02','600','x');"));
    comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0915EXTRANJ"), QStringLiteral("HF0915EXTRANJ"),
                          QStringLiteral("TMP_F0915EXTRA"), 4, 8);
    QCOMPARE(filasDe(QStringLiteral("SELECT des_emp_ext, ind_pais, mto_saldo, trim(Des_pais), trim(Des_cargo), "
                                    "trim(Des_operacion) FROM TMP_F0915EXTRA ORDER BY 1")),
             (QStringList{"ACME|9589|500|PERU|DIRECTOR|COMPRA", "ZETA|0000|600||DIRECTOR|COMPRA"}));

    // Older trust rows, sent only: a person gets the joined name, a company keeps its name.
    const QStringList columnas = comun::estado().goBaseDatos->columnasDeTabla(QStringLiteral("HF0915FIDEICOM"));
    // Builds a full history row by column name, so the test need not follow the table's column
    // order. Any column not named in the map is bound as null, which is why des_razon_ben is
    // expected as NULL. The lookup is case-sensitive: a key spelled in another case than the
    // table's column would silently store null.
    auto fila = [&](const QString &apepat, const QString &razon, const QString &num) {
        QVariantList v(columnas.size());
        QHash<QString, QVariant> valores{{"TIP_DOC_D", 6}, {"DOC_ID_D", kRuc}, {"PERIODO", "2008"},
                                         {"FORMULARIO", "0794"}, {"CORREL", "1"}, {"tip_doc_fde", 6},
                                         {"num_doc_fde", num}, {"des_apepat_fde", apepat}, {"des_apemat_fde", " "},
                                         {"des_nombre_fde", " ANA "}, {"des_razon_fde", razon},
                                         {"tip_empre_fdu", "01"}, {"des_empre_fdu", "FIDU"}, {"tip_doc_ben", 6},
                                         {"num_doc_ben", "1"}, {"tip_patri_fdei", "02"}, {"mto_saldo", "10"}};
        for (int i = 0; i < columnas.size(); ++i)
            v[i] = valores.value(columnas[i]);
        comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO HF0915FIDEICOM VALUES (%1)")
                                  .arg(QStringList(columnas.size(), QStringLiteral("?")).join(',')),
                              v);
    };
    // The two rows differ in the first surname. When it has text, the three name parts are trimmed
    // and joined with single spaces, replacing "viejo"; the blank second surname therefore leaves
    // two spaces in the result. When it is blank, the company name stays, even though the given
    // name is filled in.
    fila(QStringLiteral(" PEREZ"), QStringLiteral("viejo"), QStringLiteral("1"));
    fila(QStringLiteral("  "), QStringLiteral("EMPRESA SA"), QStringLiteral("2"));
    formulario::estado().gbEnviada = true;
    formulario::estado().gsCorrel = QStringLiteral("1");
    comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0915FIDEICOM"), QStringLiteral("HF0915FIDEICOM"),
                          QStringLiteral("TMP_F0915FIDEI"), 5, 20);
    QCOMPARE(filasDe(QStringLiteral("SELECT num_doc_fde, des_razon_fde, des_razon_ben, trim(des_empre_fdu2), "
                                    "trim(des_doc_fde), trim(des_patri_fdei), mto_saldo FROM TMP_F0915FIDEI ORDER BY 1")),
             (QStringList{"1|PEREZ  ANA|NULL|BANCO|REG. UNICO DE CONTRIBUYENTES|INMUEBLES|10",
                          "2|EMPRESA SA|NULL|BANCO|REG. UNICO DE CONTRIBUYENTES|INMUEBLES|10"}));
}

// Rows 0001 and 0002 could be copied before 0003 clashes, so this shows that the whole copy is
// undone and not just the failing row. The amounts differ, 1 against 20, so the clash comes from
// the key columns.
void TestTemporales::copiaFallidaNoDejaFilas()
{
    // The working table still holds a row equal to the third stored one: the copy stops
    // there and appends nothing at all.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122','0003','1');"));
    try {
        comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0863FEXT"), QStringLiteral("HF0863FEXT"), QStringLiteral("TMP_F0863FEXT"),
                              4, 6);
        // QFAIL returns from the function and throws nothing, so the catch below cannot swallow
        // it.
        QFAIL("sin error");
    } catch (const ErrorMotor &e) {
        QCOMPARE(e.numero(), 3022);
    }
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM TMP_F0863FEXT")), QStringList{"122|0003|1"});
    // A transaction left open after the error would make later work on this connection part of it.
    QVERIFY(!comun::estado().goBaseDatos->enTransaccion());
}

// The total over all boxes is 1200.35 + 100.60 - 50.10 = 1250.85, so a negative amount does lower
// a larger sum. Box 108 alone adds up to -50.10, and a total below zero is returned as "0".
void TestTemporales::cuentaYSumaPorCasilla_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("suma");
    QTest::newRow("all boxes") << "" << "1250.85";
    QTest::newRow("blank box means all") << "  " << "1250.85";
    QTest::newRow("one box") << "106" << "1200.35";
    QTest::newRow("box without rows") << "999" << "0";
    QTest::newRow("negative sum") << "108" << "0";
}

void TestTemporales::cuentaYSumaPorCasilla()
{
    QFETCH(QString, casilla);
    QFETCH(QString, suma);
    // Null and empty amounts add nothing to the sum but still count as rows, hence six records.
    // The leading space in ' 200.25' must not stop it from being read.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0863DETRTA VALUES ('106','6','20100066603','01/2008','1000.10','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('106','6','20100066603','02/2008',' 200.25','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('106','6','20100066603','03/2008',NULL,'0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('106','6','20100066603','04/2008','','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('111','6','20100066603','01/2008','100.60','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('108','6','20100066603','01/2008','-50.10','0');"));
    QCOMPARE(comun::SumaCampoTabla(QStringLiteral("TMP_F0863DETRTA"), QStringLiteral("MTO_RETENIDO"), casilla), suma);
    // The lower-case name shows that the list of tables is matched without regard to case.
    QCOMPARE(comun::ContarRegistros(QStringLiteral("tmp_f0863detrta")), 6L);
    QCOMPARE(comun::ContarRegistros(QStringLiteral("TMP_F0863PAGOS")), 0L);
    QCOMPARE(comun::SumaCampoTabla(QStringLiteral("TMP_F0863PAGOS"), QStringLiteral("mto_tot_pag"), casilla),
             QStringLiteral("0"));
    QVERIFY(Mensajes::mostrados().isEmpty());
}

// A stored amount reads the same in a sum as everywhere else an amount is read.
void TestTemporales::sumaLeeComoLosProgramas_data()
{
    QTest::addColumn<QString>("monto");
    QTest::addColumn<QString>("suma");
    QTest::newRow("miles") << "1,500.50" << "1600.5";
    QTest::newRow("parentesis") << "(15)" << "85";
    QTest::newRow("signo detras") << "15-" << "85";
    QTest::newRow("blancos") << "  7  " << "107";
}

// The fixed row of 100 keeps each total positive; on its own, "(15)" would sum to -15 and come
// back as "0", hiding whether the sign was read. With it, 100 - 15 gives 85.
void TestTemporales::sumaLeeComoLosProgramas()
{
    QFETCH(QString, monto);
    QFETCH(QString, suma);
    comun::estado().goBaseDatos->ejecutar(
        QStringLiteral("INSERT INTO TMP_F0863DETRTA VALUES ('107','6','20100066603','01/2008','100','0')"));
    comun::estado().goBaseDatos->ejecutar(
        QStringLiteral("INSERT INTO TMP_F0863DETRTA VALUES ('107','6','20100066603','02/2008',?,'0')"), {monto});
    plataforma::Decimal leido;
    // The parser and the sum are both held to the same expected text, so a change to one reading
    // that is not made in the other fails here.
    QVERIFY(comun::numeroDeTexto(monto, &leido));
    QCOMPARE((leido + plataforma::Decimal(100)).texto(), suma);
    QCOMPARE(comun::SumaCampoTabla(QStringLiteral("TMP_F0863DETRTA"), QStringLiteral("MTO_RETENIDO"), QStringLiteral("107")),
             suma);
}

void TestTemporales::nombresFueraDeLaListaRechazados()
{
    // Turns a call into its error number, or 0 when nothing is thrown, so a name accepted by
    // mistake fails the comparison.
    const auto numeroDe = [](auto &&llamada) {
        try {
            llamada();
        } catch (const ErrorMotor &e) {
            return e.numero();
        }
        return 0;
    };
    // ContarRegistros differs from the other two functions: it reports the error in a message and
    // returns 0, so callers cannot tell a refusal from an empty table by the result alone. This
    // runs first, while the message list is still empty.
    QCOMPARE(comun::ContarRegistros(QStringLiteral("CLAVES; DROP TABLE PARAM")), 0L);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QVERIFY(Mensajes::mostrados().first().texto.startsWith(QStringLiteral("Error : 3078 Descripción : ")));
    QCOMPARE(Mensajes::mostrados().first().titulo, QStringLiteral("Error"));
    QCOMPARE(Mensajes::mostrados().first().icono, Icono::Informacion);

    QCOMPARE(numeroDe([] { comun::SumaCampoTabla(QStringLiteral("CLAVES"), QStringLiteral("Tipo"), {}); }), 3078);
    // Here the table is accepted and the column name is refused, which gives 3265 instead of 3078.
    QCOMPARE(numeroDe([] {
                 comun::SumaCampoTabla(QStringLiteral("TMP_F0863FEXT"), QStringLiteral("mto_retenido) FROM PARAM --"), {});
             }),
             3265);
    QCOMPARE(numeroDe([] {
                 comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("PARAM"), QStringLiteral("HF0863FEXT"),
                                       QStringLiteral("TMP_F0863FEXT"), 0, 2);
             }),
             3078);
    // A stored table of another family, or a working table in place of the stored one.
    QCOMPARE(numeroDe([] {
                 comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0863PAGOS"), QStringLiteral("HF0863FEXT"),
                                       QStringLiteral("TMP_F0863FEXT"), 4, 6);
             }),
             3078);
    QCOMPARE(numeroDe([] {
                 comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("TMP_F0863FEXT"), QStringLiteral("HF0863FEXT"),
                                       QStringLiteral("TMP_F0863FEXT"), 4, 6);
             }),
             3078);
    // The tables are valid but the range is not: a stored row has eight columns, 0 to 7, so a last
    // position of 9 lies outside it.
    QCOMPARE(numeroDe([] {
                 comun::CopiaATemporal(formulario::ClaveEnCurso(), QStringLiteral("F0863FEXT"), QStringLiteral("HF0863FEXT"),
                                       QStringLiteral("TMP_F0863FEXT"), 4, 9);
             }),
             3265);
    // After all the refusals the working table must still be empty, and PARAM must still exist,
    // which shows that the text after the semicolon was never run.
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(*) FROM TMP_F0863FEXT")).toInt(), 0);
    QVERIFY(comun::estado().goBaseDatos->existeTabla(QStringLiteral("PARAM")));
}

QTEST_GUILESS_MAIN(TestTemporales)
#include "test_temporales.moc"
