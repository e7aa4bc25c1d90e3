// The withholding assistants without windows: the generated numbers of type 80, the payer
// list's totals and deletes, the header checks and save, the receipt checks with their
// messages, and the monthly, donation and bank-tax rows.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/detalle.h"
#include "formulario/logica/asistentes/lista.h"
#include "formulario/logica/asistentes/retenciones/retenciones.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario::asistentes;
using namespace formulario::asistentes::retenciones;

namespace {

// Turns a compact "field=value;field=value" text into the record the assistants take, so a test
// row can spell a whole form on one line. A field left out of the text is simply absent from the
// record, which is how the rows below test an unfilled box.
Registro entradas(const QString &texto)
{
    Registro r;
    for (const QString &par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The cut is at the first '=', so a value may itself hold one. A part with no '=' gives
        // -1: left(-1) and mid(0) both return the whole part, which then becomes key and value
        // alike.
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        r.insert(par.left(igual), par.mid(igual + 1));
    }
    return r;
}

// Eleven digits, so it passes the length check and the "own RUC" rows fail on equality alone. Both
// validaCab and validaOtras hand it over as the declarant.
const QString kRuc = QStringLiteral("10123456781");   // the declarant's
// The fixed "today" given to the date checks, so results do not hang on the clock. The receipt row
// dated 16/03/2009 counts on being exactly one day past it; move this date and that row must move
// too.
const QDate kHoy(2009, 3, 15);

// A payer's header with no names typed.
Cabecera cabecera(const QString &casilla, const QString &tipo, const QString &numero)
{
    Cabecera c;
    c.casilla = casilla;
    c.tipo = tipo;
    c.numero = numero;
    return c;
}

} // namespace

// QtTest runs the private slots in the order declared and pairs each X with its X_data. init and
// cleanup wrap every data row, not just every function, so a row has to insert whatever it needs
// and can take nothing from the row before.
class TestRetencionesLogica : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numerosGenerados_data();
    void numerosGenerados();
    void totalesDeLaLista_data();
    void totalesDeLaLista();
    void eliminaCabeceraConSusLineas_data();
    void eliminaCabeceraConSusLineas();
    void eliminaFallidaNoDejaHuerfanas();
    void validaCab_data();
    void validaCab();
    void grabaCabecera();
    void periodoDeLasLineas();
    void validaComprobante_data();
    void validaComprobante();
    void grabaComprobante_data();
    void grabaComprobante();
    void validaOtras_data();
    void validaOtras();
    void grabaOtras_data();
    void grabaOtras();
    void donacionMovidaDeDia_data();
    void donacionMovidaDeDia();
    void movimientoBancario_data();
    void movimientoBancario();

private:
    QStringList filas(const QString &sql) const;
    // Dereferences the shared pointer of the common state, so it holds good between init and
    // cleanup and not outside them. The code under test is handed this same base as an argument.
    plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }
    // Lives as long as the test object. cleanup lets go of the base after each row, so the
    // directory is removed on destruction when no base of these tests is open in it.
    QTemporaryDir dir_;
};

// The tests compare whole tables and row counts, so they rely on opening a base whose tables hold
// no rows of an earlier test. Messages are put in test mode and emptied first, so none is carried
// over either.
void TestRetencionesLogica::init()
{
    plataforma::Mensajes::modoPrueba();
    plataforma::Mensajes::limpiar();
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
}

// Drops the base before the next init opens another. After this, base() and filas() have nothing
// to point to.
void TestRetencionesLogica::cleanup() { comun::estado().goBaseDatos.reset(); }

// One text per row, with the columns joined by '|'. A database NULL reads as "NULL" and an empty
// text as nothing between two bars; the expected rows below depend on that difference, as in
// "NULL|PEREZ||ANA".
QStringList TestRetencionesLogica::filas(const QString &sql) const
{
    return prueba::filasTexto(*comun::estado().goBaseDatos, sql);
}

// Each row is a small script of steps run in order. Looking at a number leaves the counter alone,
// while saving a new header moves it: after two "toma" the counter is 2 and the next number shown
// is C0000003.
void TestRetencionesLogica::numerosGenerados_data()
{
    QTest::addColumn<QStringList>("pasos");   // "ve", "toma", "borra" (a header deleted)
    QTest::addColumn<QStringList>("numeros");  // what "ve" showed, in order
    QTest::addColumn<QString>("contador");
    // With no counter row the number is C0000001, and looking twice shows it twice. The empty
    // contador means that looking did not even create the row.
    QTest::newRow("sin fila") << QStringList{"ve", "ve"} << QStringList{"C0000001", "C0000001"} << "";
    QTest::newRow("primera grabada") << QStringList{"toma", "ve"} << QStringList{"C0000002"} << "1";
    // The counter is not lowered when headers go, so C0000001 is not handed out again although its
    // header no longer exists.
    QTest::newRow("borrar no baja") << QStringList{"toma", "borra", "ve"} << QStringList{"C0000002"} << "1";
    QTest::newRow("dos grabadas") << QStringList{"toma", "toma", "ve"} << QStringList{"C0000003"} << "2";
}

void TestRetencionesLogica::numerosGenerados()
{
    QFETCH(QStringList, pasos);
    QFETCH(QStringList, numeros);
    QFETCH(QString, contador);
    QStringList vistos;
    for (const QString &p : pasos) {
        if (p == u"ve") {
            // Called with false, this returns the next number without reserving it. The number is
            // taken later, by GrabaCabecera on a new header.
            vistos << GeneraNumeroDeDocumento(base(), QStringLiteral("107"), false);
        } else if (p == u"toma") {
            Cabecera c = cabecera(QStringLiteral("107"), QStringLiteral("80"), GeneraNumeroDeDocumento(base(), "107", false));
            c.razon = QStringLiteral("X");
            // The line goes in under the number just generated, before its header, because
            // GrabaCabecera builds the header's total from the lines already stored.
            base().ejecutar(QStringLiteral("INSERT INTO TMP_F0863RETDET VALUES ('107',80,?,'200803',1,'0001','00000001',"
                                           "'01/03/2008','10.00','0')"),
                            {c.numero});
            // The true marks a new header, which is what moves the counter of box 107 up by one.
            GrabaCabecera(base(), c, true);
        } else {
            // Reached by "borra" and by every other word that is not "ve" or "toma". It empties
            // the header table but leaves the lines and the counter as they are.
            base().ejecutar(QStringLiteral("DELETE FROM TMP_F0572RETCAB"));
        }
    }
    QCOMPARE(vistos, numeros);
    // With no counter row the query gives an empty list, which joins to the "" expected by the
    // first case.
    QCOMPARE(filas("SELECT Num_Correl FROM TMP_F0572CORREL WHERE CASILLA = '107'").join(','), contador);
    // Counters are kept per box, so work on 107 must not create a row for another one.
    QCOMPARE(filas("SELECT count(*) FROM TMP_F0572CORREL WHERE CASILLA <> '107'").join(','), QStringLiteral("0"));
}

// total is the text the list shows, trasComando the same text without thousands separators, and
// alSalir what the declaration's box holds after the hand-over. The sql column fills the tables
// first and may be empty.
void TestRetencionesLogica::totalesDeLaLista_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("trasComando");
    QTest::addColumn<QString>("alSalir");
    QTest::addColumn<QString>("nombre");   // describe of the first row
    // An empty list gives an empty text, not "0", and that empty text must also replace whatever
    // the box held before.
    QTest::newRow("vacia") << "107" << "" << "" << "" << "" << "";
    // The total comes from the receipts and not from the header's own 9.99: 1000.10 + 234.50 =
    // 1234.60, rounded to 1,235.
    QTest::newRow("107 suma recibos") << "107"
                                      << "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','PEREZ','DIAZ','ANA','9.99','0');"
                                         "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','1000.10','0'),"
                                         "('107',1,'12345678','200804',1,'0001','00000002','01/04/2008','234.50','0')"
                                      << "1,235" << "1235" << "1,235" << "PEREZ DIAZ ANA";
    // A negative sum counts as 0 on the screen and in the declaration. The name keeps two trailing
    // spaces: they are the separators between the three empty name columns, and the text is not
    // trimmed.
    QTest::newRow("107 negativa cuenta 0") << "107"
                                           << "INSERT INTO TMP_F0572RETCAB VALUES ('107',6,'20100066603','01/01/1899','EMPRESA','','','','-5.00','0');"
                                              "INSERT INTO TMP_F0863RETDET VALUES ('107',6,'20100066603','200803',7,'0001','00000001','01/03/2008','-5.00','0')"
                                           << "0" << "0" << "0" << "EMPRESA  ";
    // Rounding comes after the sum: 500.40 + 500.40 = 1000.80 gives 1,001, whereas rounding each
    // month first would give 1,000. The line of box 106 for the same payer must stay out.
    QTest::newRow("111 suma mensual") << "111"
                                      << "INSERT INTO TMP_F0572RETCAB VALUES ('111',6,'20100066603','01/01/1899','EMPRESA','','','','0','0');"
                                         "INSERT INTO TMP_F0863DETRTA VALUES ('111',6,'20100066603','200801','500.40','0'),"
                                         "('111',6,'20100066603','200802','500.40','0'),('106',6,'20100066603','200802','7','0')"
                                      << "1,001" << "1001" << "1,001" << "EMPRESA  ";
    // Box 522 has no lines here; its amount sits in the header row itself, so 7.00 is read from
    // there.
    QTest::newRow("522 fila") << "522"
                              << "INSERT INTO TMP_F0572RETCAB VALUES ('522',6,'20100066603','01/01/1899','BANCO','','','','7.00','0')"
                              << "7" << "7" << "7" << "BANCO  ";
}

void TestRetencionesLogica::totalesDeLaLista()
{
    QFETCH(QString, casilla);
    QFETCH(QString, sql);
    QFETCH(QString, total);
    QFETCH(QString, trasComando);
    QFETCH(QString, alSalir);
    QFETCH(QString, nombre);
    if (!sql.isEmpty())
        base().ejecutarGuion(sql);
    ListaAsistente lista(base(), DescribePagadores(casilla), casilla);
    QCOMPARE(lista.textoTotal(), total);
    QCOMPARE(TextoTrasComando(lista.textoTotal()), trasComando);
    formulario::ModeloDeclaracion modelo;
    // A value is planted first so that the empty case proves the hand-over really overwrites the
    // box and does not just skip it.
    modelo.escribir(casilla.toInt(), QStringLiteral("previo"));
    QVERIFY(lista.entrega(modelo));
    QCOMPARE(modelo.texto(casilla.toInt()), alSalir);
    const QList<Registro> f = lista.filas();
    // An empty list has no first row to describe, so it is compared as an empty text; Qt treats a
    // null and an empty QString as equal.
    QCOMPARE(f.isEmpty() ? QString() : Texto(f.first(), QStringLiteral("describe")), nombre);
}

// The payer's key is box, type, number and, for donations, the date. An empty fecha still finds
// headers stored with 01/01/1899.
void TestRetencionesLogica::eliminaCabeceraConSusLineas_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("quedan");   // headers|lines left of the box
    QTest::newRow("107 con recibos") << "107" << 1 << "12345678" << "" << "1|1";
    // Type 99 is asked for with an empty number but stored with '0', in the header and in its
    // lines. Both monthly lines must go with the header, or they would be left without an owner.
    QTest::newRow("tipo 99 lineas con 0") << "129" << 99 << "" << "" << "0|0";
    // Two donations to the same entity differ in their date alone, so deleting the one of
    // 01/03/2008 must leave that of 02/03/2008. Box 519 has no lines, hence the 0.
    QTest::newRow("519 una de dos fechas") << "519" << 6 << "20100047218" << "01/03/2008" << "1|0";
    QTest::newRow("no existe") << "107" << 1 << "99999999" << "" << "2|2";
}

void TestRetencionesLogica::eliminaCabeceraConSusLineas()
{
    QFETCH(QString, casilla);
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, fecha);
    QFETCH(QString, quedan);
    base().ejecutarGuion(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C','10','0'),"
        "('107',6,'20100066603','01/01/1899','EMP','','','','5','0'),('129',99,'0','01/01/1899','','','','','3','0'),"
        "('519',6,'20100047218','01/03/2008','ENT','','','','1','0'),('519',6,'20100047218','02/03/2008','ENT','','','','2','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','10','0'),"
        "('107',6,'20100066603','200803',1,'0001','00000001','01/03/2008','5','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('129',99,'0','200801','1','0'),('129',99,'0','200802','2','0')");
    const bool hecho = EliminaPagador(base(), casilla, tipo, numero, fecha);
    // "2|2" is the untouched state of box 107, so it doubles as the mark for "nothing deleted". No
    // other case can end there: box 129 starts at 1|2 and box 519 at 2|0.
    QCOMPARE(hecho, quedan != u"2|2");
    // The receipts of 107 and the monthly lines live in different tables. Box 519 also falls to
    // the second one, where it has no rows and counts 0.
    const QString lineas = casilla == u"107" ? "TMP_F0863RETDET" : "TMP_F0863DETRTA";
    QCOMPARE(filas("SELECT (SELECT count(*) FROM TMP_F0572RETCAB WHERE CASILLA = '" + casilla + "') || '|' || "
                   "(SELECT count(*) FROM " + lineas + " WHERE CASILLA = '" + casilla + "')")
                 .join(','),
             quedan);
}

// The trigger makes every delete of a receipt line fail. In SQLite, ABORT undoes the failing
// statement but not earlier ones of the same transaction, so a header deleted beforehand would
// come back only through a rollback. The counts at the end check that both rows are still there.
void TestRetencionesLogica::eliminaFallidaNoDejaHuerfanas()
{
    // The lines cannot be deleted: the header must stay too, and the caller hears of it.
    base().ejecutarGuion(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C','10','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','10','0');"
        "CREATE TRIGGER no_borra BEFORE DELETE ON TMP_F0863RETDET BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    ListaAsistente lista(base(), DescribePagadores("107"), "107");
    // The failure reaches the caller as an exception, unlike an unsuccessful save, which reports
    // through the estado of its result.
    QVERIFY_THROWS_EXCEPTION(plataforma::ErrorMotor, lista.elimina(lista.filas().first()));
    QCOMPARE(filas("SELECT count(*) FROM TMP_F0572RETCAB").join(','), QStringLiteral("1"));
    QCOMPARE(filas("SELECT count(*) FROM TMP_F0863RETDET").join(','), QStringLiteral("1"));
}

// nombres must carry its three commas even when empty, because the test reads four parts by index.
// The number in txtNombre_N is the position of the part to fill in: 0 the paternal surname, 2 the
// given names, 3 the company name.
void TestRetencionesLogica::validaCab_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("nombres");   // apePat,apeMat,nombres,razon
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("ruc propio antes que longitud") << "06" << kRuc << ",,,X" << "El RUC es igual al del declarante" << "txtrucdes";
    QTest::newRow("ruc corto") << "06" << "2010006660" << ",,,X" << "La longitud del RUC no es válida" << "txtrucdes";
    // Right length but wrong number: it differs from the accepted 20100066603 in the last digit
    // alone.
    QTest::newRow("ruc mal") << "06" << "20100066604" << ",,,X" << "El número de RUC no es válido" << "txtrucdes";
    QTest::newRow("ruc sin razon") << "06" << "20100066603" << ",,," << "Debe ingresar la razón social" << "txtNombre_3";
    QTest::newRow("ruc bien") << "06" << "20100066603" << ",,,EMPRESA" << "" << "";
    QTest::newRow("dni largo") << "01" << "123456789" << "A,,B," << "La longitud del documento  no es válida" << "txtrucdes";
    // One surname is enough. With neither, the focus goes to the paternal one, while the case with
    // just the maternal surname passes.
    QTest::newRow("dni sin apellidos") << "01" << "12345678" << ",,B," << "Debe ingresar el apellido paterno o el apellido materno" << "txtNombre_0";
    QTest::newRow("dni sin nombres") << "01" << "12345678" << "A,,," << "Debe ingresar los nombres" << "txtNombre_2";
    QTest::newRow("dni solo materno") << "01" << "12345678" << ",M,B," << "" << "";
    // Types 80 and 99 skip the name checks that the others go through, and 99 passes without a
    // number as well.
    QTest::newRow("80 sin nombre") << "80" << "C0000001" << ",,," << "" << "";
    QTest::newRow("99 vacio") << "99" << "" << ",,," << "" << "";
}

void TestRetencionesLogica::validaCab()
{
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, nombres);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    const QStringList n = nombres.split(',');
    const Cabecera c{QStringLiteral("129"), tipo, numero, n[0], n[1], n[2], n[3]};
    const auto r = ValidaCab(c, kRuc, QStringLiteral("Titulo"));
    // An empty result means the header is accepted, so it is compared as an empty message and an
    // empty focus. When there is a result, the first notice is the one checked.
    QCOMPARE(r ? r->avisos.first().texto : QString(), mensaje);
    QCOMPARE(r ? r->foco : QString(), foco);
    if (r)
        QCOMPARE(r->avisos.first().titulo, QStringLiteral("Titulo"));
}

// The period of each line as the receipts grid shows it: yyyymm as mmyyyy, whatever the
// stored text holds.
void TestRetencionesLogica::periodoDeLasLineas()
{
    // The shown text is characters 5 and 6 followed by the first four, by plain position and with
    // no check of digits. "20083" gives "3" + "2008", and "año2008" gives "00" + "año2", losing
    // its last character. The cut counts characters, not bytes, or the ñ would be split.
    const QStringList periodos{"200803", "2008ñ1", "20083", "2008", "", "año2008"};
    for (int i = 0; i < periodos.size(); ++i)
        base().ejecutar(QStringLiteral("INSERT INTO TMP_F0863RETDET VALUES ('107',6,'20100066603',?,1,'0001',?,"
                                       "'01/03/2008','10.00','0')"),
                        {periodos.at(i), QString::number(i)});
    // The header carries its type as "06" and the rows hold 6, so the search has to match them as
    // numbers. The lines must also come back in the order they were inserted for the comparison to
    // hold.
    const FilasLista lineas = Lineas(base(), cabecera(QStringLiteral("107"), QStringLiteral("06"), QStringLiteral("20100066603")));
    QStringList vistos;
    for (qsizetype f = 0; f < lineas.size(); ++f)
        vistos << lineas.texto(f, lineas.indice(QStringLiteral("periodo")));
    QCOMPARE(vistos, (QStringList{"032008", "ñ12008", "32008", "2008", "", "00año2"}));
}

void TestRetencionesLogica::grabaCabecera()
{
    // A new header: the whole key, the sum of its lines, names of its kind, one number taken.
    Cabecera c{QStringLiteral("106"), QStringLiteral("01"), QStringLiteral("12345678"), QStringLiteral(" PEREZ "),
               QString(), QStringLiteral("ANA"), QStringLiteral("NO")};
    // Two lines belong to the payer, one of them imported, and the third to another number. Count
    // and sum must take the first two: 1000.10 + 0.40 = 1000.50.
    base().ejecutarGuion("INSERT INTO TMP_F0863DETRTA VALUES ('106',1,'12345678','200801','1000.10','0'),"
                    "('106',1,'12345678','200802','0.40','1'),('106',1,'87654321','200802','9','0')");
    QCOMPARE(CanDet(base(), c), 2L);
    // The sum comes back without trailing zeros, "1000.5", whereas the header stores the same
    // amount as 1000.50.
    QCOMPARE(SumaMontoDet(base(), c), QStringLiteral("1000.5"));
    GrabaCabecera(base(), c, true);
    // The type is stored as the number 1 and the surname is trimmed. For this kind of document the
    // company name "NO" is dropped and stored as NULL, while the maternal surname left out becomes
    // an empty text. 01/01/1899 fills the date of a header that has none.
    QCOMPARE(filas("SELECT * FROM TMP_F0572RETCAB"),
             QStringList{"106|1|12345678|01/01/1899|NULL|PEREZ||ANA|1000.50|0"});
    // The counter also moves for a new header of type 01, though its number was typed and not
    // generated.
    QCOMPARE(filas("SELECT Num_Correl FROM TMP_F0572CORREL WHERE CASILLA = '106'"), QStringList{"1"});
    // Kept on leaving (no number taken); an imported header becomes typed.
    base().ejecutarGuion("UPDATE TMP_F0572RETCAB SET ind_importa = '1'");
    c.nombres = QStringLiteral("EVA");
    GrabaCabecera(base(), c, false);
    QCOMPARE(filas("SELECT des_nombres, mto_total, ind_importa FROM TMP_F0572RETCAB"), QStringList{"EVA|1000.50|0"});
    QCOMPARE(filas("SELECT Num_Correl FROM TMP_F0572CORREL"), QStringList{"1"});
    // A header kept on leaving whose row is gone comes back with its whole key.
    base().ejecutarGuion("DELETE FROM TMP_F0572RETCAB");
    GrabaCabecera(base(), c, false);
    QCOMPARE(filas("SELECT fec_donacion FROM TMP_F0572RETCAB"), QStringList{"01/01/1899"});
    QCOMPARE(CanCab(base(), "106"), QStringLiteral("1  Registros"));
    // The line of 87654321 has no header and stays out; with it the total would be 1,010. The
    // 1000.50 that remains rounds its half upwards to 1,001.
    QCOMPARE(SumaTotal(base(), "106"), QStringLiteral("1,001"));
    // Deleting a line by its stored key.
    QCOMPARE(EliminaLinea(base(), c, Lineas(base(), c).first()), 1);
    QCOMPARE(SumaMontoDet(base(), c), QStringLiteral("0.4"));
    // The limit lies between the largest amount of twelve whole digits with its cents, which still
    // fits, and the first of thirteen.
    QVERIFY(SumaDemasiadoGrande("1000000000000"));
    QVERIFY(!SumaDemasiadoGrande("999999999999.99"));
    // A negative amount is shown in parentheses instead of with a minus sign, with separators and
    // two decimals.
    QCOMPARE(MontoLinea("-1500"), QStringLiteral("(1,500.00)"));
}

// Each case breaks one rule of a receipt that otherwise passes, or sits just on the accepted side
// of a limit. The duplicates refer to the two lines that the test inserts beforehand.
void TestRetencionesLogica::validaComprobante_data()
{
    QTest::addColumn<QString>("tipoCab");
    QTest::addColumn<QString>("comprobante");   // periodo|tipo|serie|numero|fecha|importe
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("duplicado") << "01" << "03/2008|01|0001|00000001|01/03/2008|5" << "Ya se ingresó este comprobante de pago" << "";
    // The issue date is part of what makes a receipt unique: same period, type, series and number
    // on another day is a different receipt.
    QTest::newRow("otra fecha no es duplicado") << "01" << "03/2008|01|0001|00000001|02/03/2008|5" << "" << "";
    QTest::newRow("periodo 13") << "01" << "13/2008|01|0001|1|01/03/2008|5" << "¡El Período  no es Válido! " << "MkePeriodo";
    QTest::newRow("sin tipo") << "01" << "03/2008||0001|1|01/03/2008|5" << "Elija el tipo del comprobante de pago" << "CmbRetencion";
    QTest::newRow("E01") << "01" << "03/2008|01|E01|1|01/03/2008|5" << "El número de serie del comprobante de pago no es válido" << "TxtSerOri";
    QTest::newRow("sin numero") << "01" << "03/2008|01|0001||01/03/2008|5" << "El número del comprobante de pago no es válido" << "txtNumOri";
    QTest::newRow("numero cero") << "01" << "03/2008|01|0001|00000000|01/03/2008|5" << "El número del  comprobante de pago no puede ser cero" << "txtNumOri";
    // The date is also later than the period 12/2008, yet the message is the one about today, so
    // the check against today has to come before the check against the period.
    QTest::newRow("fecha futura") << "01" << "12/2008|01|0001|1|16/03/2009|5" << "La fecha es mayor a la fecha del sistema" << "mskFecEmiOri";
    QTest::newRow("fecha 31/02") << "01" << "12/2008|01|0001|1|31/02/2008|5" << "La fecha no es válida" << "mskFecEmiOri";
    QTest::newRow("1899") << "01" << "12/2008|01|0001|1|31/12/1899|5" << "La fecha no es válida" << "mskFecEmiOri";
    QTest::newRow("fecha tras periodo") << "01" << "09/2008|01|0001|1|15/10/2008|5" << "La fecha del comprobante de pago no puede ser mayor al período tributario" << "mskFecEmiOri";
    QTest::newRow("1900 pasa") << "09/2008" << "09/2008|01|0001|1|02/01/1900|5" << "" << "";
    // Series starting with E are tied to the issue date: E001 is refused on 19/10/2008 and
    // accepted on 20/10/2008. A numeric series such as 0012 passes on the 19th as well.
    QTest::newRow("E001 antes del 20/10") << "01" << "10/2008|01|E001|1|19/10/2008|5" << "Número de serie no corresponde al período tributario" << "TxtSerOri";
    QTest::newRow("0012 antes") << "01" << "10/2008|01|0012|1|19/10/2008|5" << "" << "";
    QTest::newRow("E001 desde el 20/10") << "01" << "10/2008|01|E001|1|20/10/2008|5" << "" << "";
    QTest::newRow("0E01 desde el 20/10") << "01" << "10/2008|01|0E01|1|20/10/2008|5" << "Si la serie no es númerica el documento debe empezar con la letra E" << "TxtSerOri";
    QTest::newRow("importe vacio") << "01" << "03/2008|01|0001|2|01/03/2008|" << "Ingrese el valor total del comprobante de pago" << "txtImporte";
    QTest::newRow("importe cero") << "01" << "03/2008|01|0001|2|01/03/2008|0.00" << "El valor total del comprobante de pago debe ser mayor a cero" << "txtImporte";
    QTest::newRow("0.50 pasa") << "01" << "03/2008|01|0001|2|01/03/2008|0.50" << "" << "";
    QTest::newRow("1,234.00 pasa") << "01" << "03/2008|01|0001|2|01/03/2008|1,234.00" << "" << "";
    // The same twelve whole digits are refused for type 07 and accepted for type 01, so the size
    // limit depends on the receipt type.
    QTest::newRow("nota 12 enteros") << "01" << "03/2008|07|0001|2|01/03/2008|123456789012" << "El valor total del comprobante de pago es invalido" << "txtImporte";
    QTest::newRow("factura 12 enteros") << "01" << "03/2008|01|0001|2|01/03/2008|123456789012" << "" << "";
    // Under a payer of type 99 the period alone decides the duplicate, and the blank type, series,
    // number and date raise no complaint. 04/2008 clashes with the stored 200804, while 05/2008 is
    // free.
    QTest::newRow("99 mismo periodo") << "99" << "04/2008||||__/__/____|5" << "Ya se ingresó este comprobante de pago" << "";
    QTest::newRow("99 otro periodo") << "99" << "05/2008||||__/__/____|5" << "" << "";
}

void TestRetencionesLogica::validaComprobante()
{
    QFETCH(QString, tipoCab);
    QFETCH(QString, comprobante);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    base().ejecutarGuion("INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','5','0'),"
                    "('107',99,'0','200804',0,'0','0','01/01/1900','5','0')");
    // A tipoCab starting with 99 gives a header of type 99 and any other text gives one of type
    // 01. The number is the same for both, though lines of type 99 are stored under '0'.
    const Cabecera cab = cabecera(QStringLiteral("107"),
                                  tipoCab.left(2) == u"99" ? QStringLiteral("99") : QStringLiteral("01"),
                                  QStringLiteral("12345678"));
    const QStringList p = comprobante.split('|');
    const Comprobante cp{p[0], p[1], p[2], p[3], p[4], p[5]};
    const auto r = ValidaComprobante(base(), cab, cp, true, QStringLiteral("Casilla 107 - Detalle del Comprobante"), kHoy);
    QCOMPARE(r ? r->avisos.first().texto : QString(), mensaje);
    QCOMPARE(r ? r->foco : QString(), foco);
}

// fila is the whole row as stored: 10/2008 becomes 200810, type 01 becomes 1 and the number 5 is
// padded to 00000005, but the series is kept as typed, 12 and not 0012.
void TestRetencionesLogica::grabaComprobante_data()
{
    QTest::addColumn<QString>("tipoCab");
    QTest::addColumn<QString>("comprobante");
    QTest::addColumn<QString>("fila");
    QTest::newRow("factura") << "01" << "10/2008|01|12|5|01/10/2008|1,234.5"
                             << "107|1|12345678|200810|1|12|00000005|01/10/2008|1234.50|0";
    // A receipt of type 07 is typed as a positive amount and stored as a negative one, so it
    // lowers the payer's total.
    QTest::newRow("nota negativa") << "06" << "10/2008|07|0001|5|01/10/2008|1,500.00"
                                   << "107|6|20100066603|200810|7|0001|00000005|01/10/2008|-1500.00|0";
    // Amounts below 1 are stored without the leading zero, so text comparisons must expect ".50".
    QTest::newRow("menos de 1") << "01" << "10/2008|01|0001|5|01/10/2008|0.50"
                                << "107|1|12345678|200810|1|0001|00000005|01/10/2008|.50|0";
    // For type 99 the typed type, series, number and date are thrown away and fixed values stored
    // in their place, and the payer's number becomes 0. Just the period and the amount survive.
    QTest::newRow("sin documento") << "99" << "10/2008|01|0001|5|01/10/2008|7"
                                   << "107|99|0|200810|0|0|0|01/01/1900|7.00|0";
}

void TestRetencionesLogica::grabaComprobante()
{
    QFETCH(QString, tipoCab);
    QFETCH(QString, comprobante);
    QFETCH(QString, fila);
    const Cabecera cab = cabecera(QStringLiteral("107"), tipoCab,
                                  tipoCab == u"06" ? QStringLiteral("20100066603") : QStringLiteral("12345678"));
    const QStringList p = comprobante.split('|');
    const Comprobante cp{p[0], p[1], p[2], p[3], p[4], p[5]};
    QCOMPARE(GrabaComprobante(base(), cab, cp, true).estado, ResultadoGrabado::Grabado);
    QCOMPARE(filas("SELECT * FROM TMP_F0863RETDET"), QStringList{fila});
    // An edit rewrites the amount only, keeps the sign of a credit note and marks it typed.
    base().ejecutarGuion("UPDATE TMP_F0863RETDET SET ind_importa = '1'");
    Comprobante otro = cp;
    otro.importe = QStringLiteral("2,000.00");
    // An edit also gets the line as it was read, which identifies the row to rewrite. The flag set
    // to '1' just before must be back to 0 afterwards.
    QCOMPARE(GrabaComprobante(base(), cab, otro, false, Lineas(base(), cab).first()).estado, ResultadoGrabado::Grabado);
    QStringList esperada = fila.split('|');
    esperada[8] = cp.tipoCp == u"07" && tipoCab != u"99" ? QStringLiteral("-2000.00") : QStringLiteral("2000.00");
    QCOMPARE(filas("SELECT * FROM TMP_F0863RETDET"), QStringList{esperada.join('|')});
    // The edited row gone: error 3020, nothing written.
    const Registro original = Lineas(base(), cab).first();
    base().ejecutarGuion("DELETE FROM TMP_F0863RETDET");
    const ResultadoGrabado r = GrabaComprobante(base(), cab, otro, false, original);
    QCOMPARE(r.estado, ResultadoGrabado::ErrorBase);
    QCOMPARE(r.numero, 3020);
}

void TestRetencionesLogica::validaOtras_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<bool>("nuevo");
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<int>("filasLista");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    const QString bien519 = "num_doc_ret=20100047218;des_razon=ENT;fec_donacion=01/01/2008;importe=10";
    // The limit counts the donations already listed: with 50 a new one is refused, with 49 it goes
    // in as the fiftieth. An edit adds no row, so it passes even with 50.
    QTest::newRow("519 cincuenta") << "519" << true << bien519 << 50 << "Sólo se permite registrar hasta 50 donantes" << "num_doc_ret";
    QTest::newRow("519 cuarenta y nueve") << "519" << true << bien519 << 49 << "" << "";
    QTest::newRow("519 modifica sin limite") << "519" << false << bien519 << 50 << "" << "";
    QTest::newRow("519 sin ruc") << "519" << true << "des_razon=E;importe=1" << 0 << "Registre el RUC de la entidad beneficiaria" << "num_doc_ret";
    QTest::newRow("522 diez digitos") << "522" << true << "num_doc_ret=2010006660;des_razon=B;importe=1" << 0
                                      << "La longitud del RUC debe ser de once dígitos" << "num_doc_ret";
    QTest::newRow("522 ruc mal") << "522" << true << "num_doc_ret=20100066604;des_razon=B;importe=1" << 0 << "El número de RUC no es válido" << "num_doc_ret";
    QTest::newRow("519 ruc propio") << "519" << true << "num_doc_ret=" + kRuc + ";des_razon=B;importe=1" << 0
                                    << "El RUC de la entidad beneficiaria no debe ser igual al RUC del declarante " << "num_doc_ret";
    QTest::newRow("522 ruc propio") << "522" << true << "num_doc_ret=" + kRuc + ";des_razon=B;importe=1" << 0
                                    << "El RUC de la Entidad Bancaria / Financiera no debe ser igual al RUC del declarante " << "num_doc_ret";
    QTest::newRow("522 sin razon") << "522" << true << "num_doc_ret=20100066603;importe=1" << 0 << "Debe registrar la Razón Social" << "des_razon";
    QTest::newRow("519 fecha vacia") << "519" << true << "num_doc_ret=20100047218;des_razon=E;fec_donacion=__/__/____;importe=1" << 0
                                     << "La Fecha de donación no es válida" << "fec_donacion";
    // The day before 2008 is refused, while 01/01/2008 and 31/12/2008 both pass, although the
    // "today" given here is in 2009.
    QTest::newRow("519 fecha 2007") << "519" << true << "num_doc_ret=20100047218;des_razon=E;fec_donacion=31/12/2007;importe=1" << 0
                                    << "La Fecha de donación no es válida" << "fec_donacion";
    QTest::newRow("519 31/12/2008") << "519" << true << "num_doc_ret=20100047218;des_razon=E;fec_donacion=31/12/2008;importe=1" << 0 << "" << "";
    QTest::newRow("129 periodo 13") << "129" << true << "periodo=13/2008;importe=1" << 0 << "¡El Período tributario no es Válido! " << "periodo";
    QTest::newRow("129 periodo vacio") << "129" << true << "periodo=__/2008;importe=1" << 0 << "¡El Período tributario no es Válido! " << "periodo";
    // The period is checked for a new line but not on an edit, so the unfilled mask passes here
    // and fails in the case above.
    QTest::newRow("129 modifica sin periodo") << "129" << false << "periodo=__/2008;importe=1" << 0 << "" << "";
    QTest::newRow("129 cero") << "129" << true << "periodo=03/2008;importe=0.00" << 0 << "Debe registrar el Monto retenido" << "importe";
    QTest::newRow("129 0.50") << "129" << true << "periodo=03/2008;importe=0.50" << 0 << "" << "";
    QTest::newRow("111 once enteros") << "111" << true << "periodo=03/2008;importe=12345678901" << 0
                                      << "Registre como máximo 10 enteros y 2 decimales" << "importe";
}

void TestRetencionesLogica::validaOtras()
{
    QFETCH(QString, casilla);
    QFETCH(bool, nuevo);
    QFETCH(QString, entradas);
    QFETCH(int, filasLista);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    // The leading :: is needed because QFETCH declares a local variable called entradas that hides
    // the function.
    const auto r = ValidaOtras(casilla, ::entradas(entradas), nuevo, RotulosDe(casilla, QStringLiteral("06")), kRuc,
                               QStringLiteral("T"), filasLista, kHoy);
    QCOMPARE(r ? r->avisos.first().texto : QString(), mensaje);
    QCOMPARE(r ? r->foco : QString(), foco);
}

// Two new rows are saved one after the other. The second shows which fields form the key, and
// tabla shows that a refused row leaves the first one as it was.
void TestRetencionesLogica::grabaOtras_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("primera");
    QTest::addColumn<QString>("segunda");   // a second new row
    QTest::addColumn<int>("estado");        // of the second
    QTest::addColumn<QStringList>("tabla");
    QTest::newRow("mensual") << "129" << "tip_doc_ret=99;num_ruc=0;periodo=03/2008;importe=1,234.5"
                             << "tip_doc_ret=99;num_ruc=0;periodo=03/2008;importe=1" << int(ResultadoGrabado::Duplicado)
                             << QStringList{"129|99|0|200803|1234.50|0"};
    // The payer is part of the key of a monthly line, so two payers may share box and month.
    QTest::newRow("mismo mes otro pagador") << "129" << "tip_doc_ret=6;num_ruc=20100066603;periodo=03/2008;importe=1"
                                            << "tip_doc_ret=99;num_ruc=0;periodo=03/2008;importe=2" << int(ResultadoGrabado::Grabado)
                                            << QStringList{"129|6|20100066603|200803|1.00|0", "129|99|0|200803|2.00|0"};
    QTest::newRow("donacion dos fechas") << "519" << "num_doc_ret=20100047218;des_razon=ENT;fec_donacion=01/03/2008;importe=5"
                                         << "num_doc_ret=20100047218;des_razon=ENT;fec_donacion=02/03/2008;importe=6"
                                         << int(ResultadoGrabado::Grabado)
                                         << QStringList{"519|6|20100047218|01/03/2008|ENT|NULL|NULL|NULL|5.00|0",
                                                        "519|6|20100047218|02/03/2008|ENT|NULL|NULL|NULL|6.00|0"};
    // A different name does not make a different donation: entity and day already exist, so the
    // second is refused and ENT with its 5.00 remains.
    QTest::newRow("donacion mismo dia") << "519" << "num_doc_ret=20100047218;des_razon=ENT;fec_donacion=01/03/2008;importe=5"
                                        << "num_doc_ret=20100047218;des_razon=OTRA;fec_donacion=01/03/2008;importe=6"
                                        << int(ResultadoGrabado::Duplicado)
                                        << QStringList{"519|6|20100047218|01/03/2008|ENT|NULL|NULL|NULL|5.00|0"};
    // A bank row takes no date and is stored with 01/01/1899, so the same RUC can appear once in
    // the box.
    QTest::newRow("banco") << "522" << "num_doc_ret=20100066603;des_razon=BANCO;importe=7"
                           << "num_doc_ret=20100066603;des_razon=BANCO;importe=8" << int(ResultadoGrabado::Duplicado)
                           << QStringList{"522|6|20100066603|01/01/1899|BANCO|NULL|NULL|NULL|7.00|0"};
}

void TestRetencionesLogica::grabaOtras()
{
    QFETCH(QString, casilla);
    QFETCH(QString, primera);
    QFETCH(QString, segunda);
    QFETCH(int, estado);
    QFETCH(QStringList, tabla);
    DetalleAsistente nuevo(base(), DescribeOtras(casilla), casilla, Modo::Nuevo);
    QCOMPARE(nuevo.graba(entradas(primera)).estado, ResultadoGrabado::Grabado);
    QCOMPARE(int(nuevo.graba(entradas(segunda)).estado), estado);
    // Boxes whose entries are header rows in themselves, such as 519 and 522, are looked up in the
    // header table; the monthly ones in the table of lines.
    const QString t = EsCasillaFila(casilla) ? "TMP_F0572RETCAB" : "TMP_F0863DETRTA";
    // Ordering by rowid gives the order of insertion, which the two-row cases expect.
    QCOMPARE(filas("SELECT * FROM " + t + " ORDER BY rowid"), tabla);
}

// Changing the date of a donation changes its key. Moving to a free day must leave no row on the
// old day, and moving onto a day already taken must leave both donations with their amounts.
void TestRetencionesLogica::donacionMovidaDeDia_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QStringList>("fechas");
    QTest::newRow("mismo dia") << "01/03/2008" << int(ResultadoGrabado::Grabado) << QStringList{"01/03/2008|9.00", "05/03/2008|2.00"};
    QTest::newRow("dia libre") << "02/03/2008" << int(ResultadoGrabado::Grabado) << QStringList{"02/03/2008|9.00", "05/03/2008|2.00"};
    QTest::newRow("dia de otra") << "05/03/2008" << int(ResultadoGrabado::Duplicado) << QStringList{"01/03/2008|1.00", "05/03/2008|2.00"};
}

void TestRetencionesLogica::donacionMovidaDeDia()
{
    QFETCH(QString, fecha);
    QFETCH(int, estado);
    QFETCH(QStringList, fechas);
    base().ejecutarGuion("INSERT INTO TMP_F0572RETCAB VALUES ('519',6,'20100047218','01/03/2008','ENT','','','','1.00','1'),"
                         "('519',6,'20100047218','05/03/2008','ENT','','','','2.00','0')");
    ListaAsistente lista(base(), DescribePagadores("519"), "519");
    DetalleAsistente detalle(base(), DescribeOtras("519"), "519", Modo::Modifica);
    const Registro e = entradas("num_doc_ret=20100047218;des_razon=ENT;fec_donacion=" + fecha + ";importe=9");
    // The first listed row is the donation of 01/03/2008, the one being edited; the new entries
    // may carry another date, so the old key has to travel separately.
    QCOMPARE(int(detalle.graba(e, lista.filas().first()).estado), estado);
    // The dates are sorted as text, which works here because the rows share month and year.
    QCOMPARE(filas("SELECT fec_donacion, mto_total FROM TMP_F0572RETCAB ORDER BY fec_donacion"), fechas);
}

// The movement is the tax divided by 0.0007, rounded to the nearest cent: 7.00 gives 10,000.00,
// 0.01 gives 14.2857, so 14.29, and 0.02 gives 28.5714, so 28.57. An empty tax gives an empty
// movement.
void TestRetencionesLogica::movimientoBancario_data()
{
    QTest::addColumn<QString>("importe");
    QTest::addColumn<QString>("movimiento");
    QTest::newRow("7") << "7.00" << "10,000.00";
    QTest::newRow("vacio") << "" << "";
    QTest::newRow("con miles") << "1,400.00" << "2,000,000.00";
    QTest::newRow("centimo hacia arriba") << "0.01" << "14.29";
    QTest::newRow("centimo hacia abajo") << "0.02" << "28.57";
    // Beyond 645,000,000,000 the movement no longer fits an amount: still exact.
    QTest::newRow("645 mil millones") << "645,000,000,000.00" << "921,428,571,428,571.43";
    // The result has nineteen digits, more than a double can hold exactly. Counted in cents,
    // multiplying by 10,000 before dividing by 7 gives about 10^19, above the 9.22 x 10^18 of a
    // signed 64-bit integer.
    QTest::newRow("mayor que entra en la caja") << "9999999999999.99" << "14,285,714,285,714,271.43";
    QTest::newRow("mayor total de la lista") << "999,999,999,999.00" << "1,428,571,428,570,000.00";
}

void TestRetencionesLogica::movimientoBancario()
{
    QFETCH(QString, importe);
    QFETCH(QString, movimiento);
    QCOMPARE(MovimientoBancario(importe), movimiento);
}

// Starts a QCoreApplication without a graphical one, so code reached from these tests must not
// create widgets. The .moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp.
QTEST_GUILESS_MAIN(TestRetencionesLogica)
#include "test_retenciones_logica.moc"
