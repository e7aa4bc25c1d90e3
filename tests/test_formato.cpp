// Exact amounts and the number conversions: Format, Val, EsNumero, dates.
#include "common/numero_texto.h"
#include "formulario/logica/importacion/carga_lineas.h"
#include "plataforma/decimal.h"
#include "plataforma/formato.h"

#include <QtTest>

#include <limits>
#include <stdexcept>

using namespace plataforma;

namespace {
// Checks exact amounts and the conversions between them, text, database values and dates. Tests
// with a table take their rows from the slot of the same name ending in _data, and the slot then
// runs once per row, while the rounding, overflow and date checks are written out directly.
// Expected values are mostly compared as text or as whole units of a ten-thousandth, so no binary
// fraction can blur a result. The tests share no state, and dec() supplies amounts to those that
// build them from literals.
Decimal dec(const char *texto)
{
    Decimal d;
    // A mistyped literal ends the whole run here, because going on would test some other amount
    // and blame the wrong code.
    if (!Decimal::desdeTexto(QString::fromLatin1(texto), &d))
        qFatal("bad decimal in test: %s", texto);
    return d;
}
} // namespace

// Qt Test calls the private slots in the order declared and pairs each one with its _data slot by
// name, so renaming one of a pair means renaming the other.
class TestFormato : public QObject {
    Q_OBJECT
private slots:
    void formatoNumero_data();
    void formatoNumero();
    void formatoTexto_data();
    void formatoTexto();
    void val_data();
    void val();
    void desdeTexto_data();
    void desdeTexto();
    void lectoresDeImportes_data();
    void lectoresDeImportes();
    void valoresDeLaBase_data();
    void valoresDeLaBase();
    void aritmetica_data();
    void aritmetica();
    void redondeos();
    void enteroPar_data();
    void enteroPar();
    void desbordes();
    void enteros_data();
    void enteros();
    void fechas();
};

// Rows for Format on an amount. They fix rounding, digit grouping, literals around the digits and
// the choice of section by sign.
void TestFormato::formatoNumero_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("patron");
    QTest::addColumn<QString>("esperado");
    // The final 0 forces a digit, which is why zero shows as "0" here and as nothing with a
    // pattern made of # alone.
    const QString miles = QStringLiteral("###,###,###,##0");
    QTest::newRow("miles") << "1234567" << miles << "1,234,567";
    QTest::newRow("miles cero") << "0" << miles << "0";
    QTest::newRow("miles 12 digitos") << "123456789012" << miles << "123,456,789,012";
    // The pattern has twelve places and the number fourteen digits. The extra digits are kept and
    // go on being grouped by three.
    QTest::newRow("miles mas digitos que marcas") << "12345678901234" << miles << "12,345,678,901,234";
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, while 2.4999 stays at 2.
    QTest::newRow("miles medio arriba") << "2.5" << miles << "3";
    QTest::newRow("miles medio negativo") << "-2.5" << miles << "-3";
    QTest::newRow("miles bajo medio") << "2.4999" << miles << "2";
    QTest::newRow("miles negativo") << "-1234" << miles << "-1,234";
    // The sign is decided after rounding: -0.4 becomes 0 and shows no minus.
    QTest::newRow("negativo que redondea a cero") << "-0.4" << miles << "0";
    QTest::newRow("parentesis") << "1234" << "(###,###,###,##0)" << "(1,234)";
    QTest::newRow("parentesis cero") << "0" << "(###,###,###,##0)" << "(0)";
    // With a single section the parentheses are plain literals and do not stand for a negative, so
    // the minus goes in front of them.
    QTest::newRow("parentesis negativo") << "-1234" << "(###,###,###,##0)" << "-(1,234)";
    // A comma in the pattern only switches grouping on. Its position does not matter, and the
    // groups are still of three digits.
    QTest::newRow("parentesis irregular") << "1234567" << "(###,###,####,##0)" << "(1,234,567)";
    QTest::newRow("parentesis corto") << "98765432" << "(###,####,##0)" << "(98,765,432)";
    // Without any 0 in the pattern a zero amount formats to an empty text.
    QTest::newRow("solo almohadillas cero") << "0" << "###,###,###,###" << "";
    // Rounding comes before the test for zero: 0.5 becomes 1 and is shown, not left blank.
    QTest::newRow("solo almohadillas medio") << "0.5" << "###,###,###,###" << "1";
    QTest::newRow("solo almohadillas") << "1500" << "###,###,###,###" << "1,500";
    QTest::newRow("sin separador cero") << "0" << "##########" << "";
    QTest::newRow("guardado entero") << "1500.5" << "###########0" << "1501";
    QTest::newRow("guardado entero negativo") << "-15" << "###########0" << "-15";
    // A # standing before a 0 in the decimals acts as a required digit, so 12.5 gives 12.50 and 0
    // gives 0.00.
    QTest::newRow("guardado decimales") << "12.5" << "#########0.#0" << "12.50";
    QTest::newRow("guardado decimales cero") << "0" << "#########0.#0" << "0.00";
    QTest::newRow("guardado redondeo") << "12.345" << "#########0.#0" << "12.35";
    QTest::newRow("guardado redondeo negativo") << "-12.345" << "#########0.#0" << "-12.35";
    // No 0 stands before the point, so a whole part of zero is left out altogether, and a minus
    // then sits directly against the point.
    QTest::newRow("guardado sin cero delante") << "0.5" << "###########.#0" << ".50";
    QTest::newRow("guardado sin cero delante negativo") << "-0.5" << "###########.#0" << "-.50";
    QTest::newRow("dos decimales fijos") << "1234567.5" << "#,###,###,##0.00" << "1,234,567.50";
    // Rounding carries into a new thousands group, so the separators have to be placed on the
    // rounded digits: 999.999 becomes 1000.00 and then 1,000.00.
    QTest::newRow("dos decimales fijos redondeo cruza el grupo") << "999.999" << "#,###,###,##0.00" << "1,000.00";
    QTest::newRow("dos decimales fijos negativo que redondea a cero") << "-0.004" << "#,###,###,##0.00" << "0.00";
    QTest::newRow("dos decimales fijos mas digitos que marcas") << "98765432109876.5" << "#,###,###,##0.00"
                                                                << "98,765,432,109,876.50";
    // Zeros added as padding are grouped like real digits.
    QTest::newRow("ceros requeridos agrupados") << "5" << "000,000" << "000,005";
    // A trailing # shows a decimal only when there is one: 12.5 stays 12.5 and 12.25 uses both
    // places.
    QTest::newRow("decimal opcional final") << "12.5" << "0.0#" << "12.5";
    QTest::newRow("decimal opcional final lleno") << "12.25" << "0.0#" << "12.25";
    // The point is a literal of the pattern and stays even when no decimal follows it.
    QTest::newRow("punto sin decimales") << "12" << "0.##" << "12.";
    QTest::newRow("ceros delante 8") << "1234" << "00000000" << "00001234";
    QTest::newRow("ceros delante 6") << "7" << "000000" << "000007";
    // The zeros set a minimum width, not a maximum. Six digits in four places come out whole.
    QTest::newRow("ceros delante 4 desborda") << "123456" << "0000" << "123456";
    QTest::newRow("grupo corto") << "84000" << "###,###" << "84,000";
    QTest::newRow("grupo corto millones") << "1234567" << "###,###" << "1,234,567";
    // Digits fill the places from the right and the slashes stay where they are: 2008 takes the
    // last four, 12 the middle two and 16 the first two.
    QTest::newRow("fecha") << "16122008" << "0#/0#/####" << "16/12/2008";
    // Only seven digits are left here for eight places. The leading 0 of the pattern supplies the
    // missing one, giving 01/01/2008.
    QTest::newRow("fecha dia de un digito") << "1012008" << "0#/0#/####" << "01/01/2008";
    QTest::newRow("dos secciones positivo") << "1234" << "##,###,###,##0;(##,###,###,##0)" << "1,234";
    // A second section takes over the negatives and shows the sign itself, so no minus is added to
    // the parentheses.
    QTest::newRow("dos secciones negativo") << "-1234" << "##,###,###,##0;(##,###,###,##0)" << "(1,234)";
    // The 0 in the third decimal place makes the # marks before it required too: 1234.5 gives
    // 1234.500.
    QTest::newRow("tres decimales al entrar en la casilla") << "1234.5" << "#########0.##0" << "1234.500";
    QTest::newRow("parentesis con decimales") << "1234.5" << "(##,###,##0.#0)" << "(1,234.50)";
    QTest::newRow("miles sin marca en cada grupo") << "1234567" << "######,###,##0" << "1,234,567";
    QTest::newRow("miles con cero pegado") << "1234.5" << "###,###,###0.00" << "1,234.50";
    QTest::newRow("tipo de documento") << "6" << "0#" << "06";
    // A third section serves zero, and its quoted part is copied as it stands without the quotes.
    QTest::newRow("tercera seccion cero") << "0" << "0;(0);\"nada\"" << "nada";
}

void TestFormato::formatoNumero()
{
    QFETCH(QString, valor);
    QFETCH(QString, patron);
    QFETCH(QString, esperado);
    Decimal d;
    // The text must parse first, otherwise the row would format an amount that is not the one it
    // names.
    QVERIFY(Decimal::desdeTexto(valor, &d));
    QCOMPARE(Format(d, patron), esperado);
}

// Rows for Format on a text, each with the answer EsNumero gives for the same text. A text that is
// not a number has to come back unchanged, whatever the pattern.
void TestFormato::formatoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("patron");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("numero");
    // An empty text stays empty and does not turn into 0, so an unfilled value can still be told
    // from a zero.
    QTest::newRow("vacio") << "" << "###########0" << "" << false;
    QTest::newRow("blancos") << "   " << "###########0" << "   " << false;
    QTest::newRow("miles") << "1,500" << "###########0" << "1500" << true;
    // Parentheses around the digits mean a negative on reading, and the result is written with a
    // minus unless the pattern says otherwise.
    QTest::newRow("parentesis") << "(15)" << "###########0" << "-15" << true;
    QTest::newRow("parentesis con miles") << "(1,234)" << "###,###,###,##0" << "-1,234" << true;
    QTest::newRow("codigo") << "06" << "###########0" << "6" << true;
    QTest::newRow("nombre") << "XX" << "###########0" << "XX" << false;
    QTest::newRow("blancos alrededor") << " 12 " << "###,###,###,##0" << "12" << true;
    // A sign after the digits is accepted and moves to the front.
    QTest::newRow("signo detras") << "15-" << "###########0" << "-15" << true;
    QTest::newRow("punto inicial") << ".5" << "#########0.#0" << "0.50" << true;
    QTest::newRow("medio") << "1234.5" << "##########" << "1235" << true;
    QTest::newRow("punto final") << "12." << "#########0.#0" << "12.00" << true;
    QTest::newRow("monto almacenado") << "1234567.50" << "###,###,###,##0.00" << "1,234,567.50" << true;
    // Exponents are not read: 1E3 is not a number here and is not taken as 1000.
    QTest::newRow("exponente no") << "1E3" << "###########0" << "1E3" << false;
    QTest::newRow("solo signo") << "-" << "###########0" << "-" << false;
    QTest::newRow("dos puntos") << "1.2.3" << "###########0" << "1.2.3" << false;
    // Parentheses and a sign together are refused. Either one alone makes a negative.
    QTest::newRow("parentesis y signo") << "(-5)" << "###########0" << "(-5)" << false;
    QTest::newRow("parentesis sin cerrar") << "(5" << "###########0" << "(5" << false;
    // Well formed but beyond the largest amount, so it counts as no number and is returned as it
    // came, without an exception.
    QTest::newRow("demasiado grande") << "99999999999999999999" << "0" << "99999999999999999999" << false;
}

// Both functions are checked on the same text because they have to agree: Format may only rewrite
// what EsNumero accepts.
void TestFormato::formatoTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, patron);
    QFETCH(QString, esperado);
    QFETCH(bool, numero);
    QCOMPARE(Format(texto, patron), esperado);
    QCOMPARE(EsNumero(texto), numero);
}

// Rows for Val, which reads the number at the start of a text and stops at the first character
// that cannot belong to it. With no number there the result is 0.
void TestFormato::val_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vacio") << "" << "0";
    QTest::newRow("letras") << "abc" << "0";
    QTest::newRow("entero") << "1234" << "1234";
    // Val stops at the comma and gives 1, whereas Format reads the same kind of text as a number
    // with thousands.
    QTest::newRow("coma corta") << "1,234" << "1";
    // Blanks, tabs and line feeds between digits are skipped, so the four digits join into 1234.
    QTest::newRow("blancos entre cifras") << " 1 2\t3\n4 " << "1234";
    QTest::newRow("signo y blanco") << "- 12.5" << "-12.5";
    QTest::newRow("mas") << "+7" << "7";
    QTest::newRow("punto inicial") << ".25" << "0.25";
    QTest::newRow("punto final") << "12." << "12";
    QTest::newRow("solo punto") << "." << "0";
    QTest::newRow("ceros con punto") << "000.000" << "0";
    QTest::newRow("segundo punto corta") << "1.2.3" << "1.2";
    QTest::newRow("exponente no se lee") << "1E3" << "1";
    // The parenthesis stops the reading before any digit, so the result is 0 and not -15.
    QTest::newRow("parentesis") << "(15)" << "0";
    QTest::newRow("ceros delante") << "000123" << "123";
    QTest::newRow("sufijo") << "12abc" << "12";
    // Amounts hold four decimals. 0.00005 is half of the smallest unit and is rounded away from
    // zero to 0.0001.
    QTest::newRow("quinto decimal sube") << "0.00005" << "0.0001";
    QTest::newRow("quinto decimal sube negativo") << "-0.00005" << "-0.0001";
    QTest::newRow("doce digitos") << "999999999999" << "999999999999";
    // A carriage return ends the number, unlike the line feed in the row with blanks between
    // digits.
    QTest::newRow("retorno de carro corta") << "1\r2" << "1";
}

void TestFormato::val()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(Val(texto).texto(), esperado);
}

// Rows for the strict reader: the whole text must be an amount, with no blanks or separators. The
// last column counts ten-thousandths, so 12 is 120000 units.
void TestFormato::desdeTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qint64>("unidades");
    QTest::newRow("entero") << "12" << true << qint64(120000);
    QTest::newRow("negativo") << "-12.5" << true << qint64(-125000);
    // 0.00125 is 12.5 units, which rounds away from zero to 13.
    QTest::newRow("redondea medio") << "0.00125" << true << qint64(13);
    QTest::newRow("redondea medio negativo") << "-0.00125" << true << qint64(-13);
    // The ends of the range are the ends of the signed 64-bit integer that counts the units.
    QTest::newRow("maximo") << "922337203685477.5807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("minimo") << "-922337203685477.5808" << true << std::numeric_limits<qint64>::min();
    // One unit above the largest amount is refused, neither wrapped nor cut to the maximum.
    QTest::newRow("fuera de rango") << "922337203685477.5808" << false << qint64(0);
    QTest::newRow("coma") << "1,5" << false << qint64(0);
    QTest::newRow("blanco") << " 1" << false << qint64(0);
    QTest::newRow("vacio") << "" << false << qint64(0);
    QTest::newRow("solo punto") << "." << false << qint64(0);
}

void TestFormato::desdeTexto()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(qint64, unidades);
    // The starting value of 99 units shows whether a failed reading touches the output.
    Decimal d = Decimal::desdeUnidades(99);
    QCOMPARE(Decimal::desdeTexto(texto, &d), valido);
    // On failure the amount must keep the value it had before the call.
    QCOMPARE(d.unidades(), valido ? unidades : qint64(99));
}

void TestFormato::lectoresDeImportes_data()
{
    // Texts at the edge of a plain amount (a sign, no whole digit, no decimal after the
    // point, more than four decimals, more than eleven digits, beyond an amount), read by
    // every reader of amounts: Val; EsNumero and Format; the sums of stored amounts; the
    // import's amount columns. "desborde": Val refuses it; "no": not a number.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("val");
    QTest::addColumn<bool>("esNumero");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("monto");
    QTest::newRow("cero") << "0" << "0" << true << "0.00" << "0" << "0.00";
    // Zero has no sign: the minus of -0 is lost in every reader.
    QTest::newRow("menos cero") << "-0" << "0" << true << "0.00" << "0" << "0.00";
    QTest::newRow("entero") << "5" << "5" << true << "5.00" << "5" << "5.00";
    QTest::newRow("negativo") << "-5" << "-5" << true << "-5.00" << "-5" << "-5.00";
    QTest::newRow("mas") << "+5" << "5" << true << "5.00" << "5" << "5.00";
    QTest::newRow("punto final") << "12." << "12" << true << "12.00" << "12" << "12.00";
    QTest::newRow("punto inicial") << ".5" << "0.5" << true << "0.50" << "0.5" << "0.50";
    QTest::newRow("negativo con punto inicial") << "-.5" << "-0.5" << true << "-0.50" << "-0.5" << "-0.50";
    QTest::newRow("ceros delante") << "007.10" << "7.1" << true << "7.10" << "7.1" << "7.10";
    // The readers keep four decimals, and only the two formatted columns round to two.
    QTest::newRow("cuatro decimales") << "1.2345" << "1.2345" << true << "1.23" << "1.2345" << "1.23";
    QTest::newRow("cinco decimales") << "1.23456" << "1.2346" << true << "1.23" << "1.2346" << "1.23";
    QTest::newRow("quinto decimal") << "0.00005" << "0.0001" << true << "0.00" << "0.0001" << "0.00";
    // The amount read is -0.0001, but at two decimals it rounds to zero and loses its minus.
    QTest::newRow("quinto decimal negativo") << "-0.00005" << "-0.0001" << true << "0.00" << "-0.0001" << "0.00";
    // From here the last column differs from the formatted one by its missing thousands
    // separators.
    QTest::newRow("once cifras") << "12345678901" << "12345678901" << true << "12,345,678,901.00" << "12345678901"
                                 << "12345678901.00";
    QTest::newRow("doce cifras") << "123456789012.5" << "123456789012.5" << true << "123,456,789,012.50"
                                 << "123456789012.5" << "123456789012.50";
    QTest::newRow("doce cifras negativo") << "-123456789012" << "-123456789012" << true << "-123,456,789,012.00"
                                          << "-123456789012" << "-123456789012.00";
    QTest::newRow("maximo") << "922337203685477.5807" << "922337203685477.5807" << true
                            << "922,337,203,685,477.58" << "922337203685477.5807" << "922337203685477.58";
    // One unit too large: Val throws, while the others treat the text as no number and the
    // formatting ones hand it back as it came.
    QTest::newRow("fuera de rango") << "922337203685477.5808" << "desborde" << false << "922337203685477.5808" << "no"
                                    << "922337203685477.5808";
    QTest::newRow("veinte cifras") << "99999999999999999999" << "desborde" << false << "99999999999999999999" << "no"
                                   << "99999999999999999999";
    // Val gives 0 for a lone sign although EsNumero refuses it, so a 0 from Val does not prove
    // that a number was there.
    QTest::newRow("solo signo") << "-" << "0" << false << "-" << "no" << "-";
    QTest::newRow("solo punto") << "." << "0" << false << "." << "no" << ".";
    // Here the readers part: Val stops at the comma and gives 1, the rest take the comma as a
    // separator and read 1500.
    QTest::newRow("separador de miles") << "1,500" << "1" << true << "1,500.00" << "1500" << "1500.00";
    QTest::newRow("blanco delante") << " 5" << "5" << true << "5.00" << "5" << "5.00";
    QTest::newRow("exponente") << "1e3" << "1" << false << "1e3" << "no" << "1e3";
}

// Passes one text through the five readers in a single row, so a change in one that breaks its
// agreement with the others shows up at once.
void TestFormato::lectoresDeImportes()
{
    QFETCH(QString, texto);
    QFETCH(QString, val);
    QFETCH(bool, esNumero);
    QFETCH(QString, formato);
    QFETCH(QString, numero);
    QFETCH(QString, monto);
    QString leido;
    try {
        leido = Val(texto).texto();
    } catch (const std::overflow_error &) {
        // The exception becomes a word, so that an overflow can stand in the same column as an
        // ordinary result.
        leido = QStringLiteral("desborde");
    }
    QCOMPARE(leido, val);
    QCOMPARE(EsNumero(texto), esNumero);
    QCOMPARE(Format(texto, QStringLiteral("#,##0.00")), formato);
    Decimal d;
    // The amount is looked at only when the reading succeeded.
    QCOMPARE(comun::numeroDeTexto(texto, &d) ? d.texto() : QStringLiteral("no"), numero);
    QCOMPARE(formulario::importacion::montoFormateado(texto), monto);
}

void TestFormato::valoresDeLaBase_data()
{
    // A value as the engine gives it, and the number read ("no": not a number; "desborde":
    // a number beyond the largest amount).
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("numero");
    QTest::newRow("entero") << QVariant(qint64(1500)) << "1500";
    // The largest whole number that fits, since the maximum is 922337203685477.5807. The next
    // integer already overflows.
    QTest::newRow("entero mayor") << QVariant(qint64(922337203685477)) << "922337203685477";
    QTest::newRow("entero fuera de rango") << QVariant(qint64(922337203685478)) << "desborde";
    QTest::newRow("entero de 64 bits") << QVariant(std::numeric_limits<qint64>::min()) << "desborde";
    QTest::newRow("real") << QVariant(1234.5) << "1234.5";
    QTest::newRow("real fuera de rango") << QVariant(1.0e16) << "desborde";
    QTest::newRow("real enorme") << QVariant(-1.0e300) << "desborde";
    // Infinity and NaN are not numbers at all, so they are refused quietly, unlike a finite real
    // that is too large, which throws.
    QTest::newRow("real infinito") << QVariant(std::numeric_limits<double>::infinity()) << "no";
    QTest::newRow("real indefinido") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "no";
    // The same excess that throws for an integer or a real is only "no" when it arrives as text.
    QTest::newRow("texto fuera de rango") << QVariant(QStringLiteral("1000000000000000")) << "no";
    QTest::newRow("texto") << QVariant(QStringLiteral("(15)")) << "-15";
    // A null that still carries an integer type has to read as no number, not as 0.
    QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::LongLong)) << "no";
}

// Keeps the two kinds of failure apart: a false result means the value is no number, an exception
// means a number too large to hold.
void TestFormato::valoresDeLaBase()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, numero);
    Decimal d;
    QString leido;
    try {
        leido = comun::numeroDeValor(valor, &d) ? d.texto() : QStringLiteral("no");
    } catch (const std::overflow_error &) {
        leido = QStringLiteral("desborde");
    }
    QCOMPARE(leido, numero);
}

// Rows for the four operations. Sums and differences are exact, while products and quotients round
// to four decimals with halves away from zero.
void TestFormato::aritmetica_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<char>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("suma") << "0.1" << '+' << "0.2" << "0.3";
    QTest::newRow("resta") << "1" << '-' << "1.0001" << "-0.0001";
    QTest::newRow("producto exacto") << "1234567.89" << '*' << "100" << "123456789";
    // The exact product is 0.00025, or 2.5 units, which rounds to 3 units.
    QTest::newRow("producto medio") << "0.0005" << '*' << "0.5" << "0.0003";
    QTest::newRow("producto medio negativo") << "-0.0005" << '*' << "0.5" << "-0.0003";
    // In units this multiplies 9999999999990000 by 3000, about 3e19 and past 64 bits, though the
    // final amount fits. The intermediate product needs a wider type.
    QTest::newRow("producto grande") << "999999999999" << '*' << "0.3" << "299999999999.7";
    QTest::newRow("cociente tercio") << "1" << '/' << "3" << "0.3333";
    QTest::newRow("cociente dos tercios") << "2" << '/' << "3" << "0.6667";
    QTest::newRow("cociente medio") << "1" << '/' << "8" << "0.125";
    // Half of the smallest unit rounds up to one whole unit instead of vanishing.
    QTest::newRow("cociente medio arriba") << "0.0001" << '/' << "2" << "0.0001";
    QTest::newRow("cociente medio negativo") << "0.0001" << '/' << "-2" << "-0.0001";
    QTest::newRow("cociente negativo") << "-2" << '/' << "3" << "-0.6667";
}

void TestFormato::aritmetica()
{
    QFETCH(QString, a);
    QFETCH(char, op);
    QFETCH(QString, b);
    QFETCH(QString, esperado);
    Decimal x, y;
    QVERIFY(Decimal::desdeTexto(a, &x));
    QVERIFY(Decimal::desdeTexto(b, &y));
    // Whatever is not +, - or * divides, so a row with a new operator needs its own branch here.
    Decimal r = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y;
    QCOMPARE(r.texto(), esperado);
}

// Compares the ways of dropping decimals, chiefly on negatives, where they differ from one
// another.
void TestFormato::redondeos()
{
    QCOMPARE(dec("2.5").redondeado().texto(), QStringLiteral("3"));
    QCOMPARE(dec("-2.5").redondeado().texto(), QStringLiteral("-3"));
    // As a binary double 1.005 lies just below its written value and would round to 1.00. The
    // exact amount gives 1.01.
    QCOMPARE(dec("1.005").redondeado(2).texto(), QStringLiteral("1.01"));
    QCOMPARE(dec("-1.005").redondeado(2).texto(), QStringLiteral("-1.01"));
    // A negative count rounds to the left of the point: -2 means hundreds, and 1250 is a half that
    // goes up to 1300.
    QCOMPARE(dec("1250").redondeado(-2).texto(), QStringLiteral("1300"));
    // entero() takes halves away from zero, so -2.5 gives -3, where enteroPar() gives -2.
    QCOMPARE(dec("-2.5").entero(), std::int64_t(-3));
    // truncado() cuts toward zero and piso() goes down, so for negatives with decimals they end on
    // different sides.
    QCOMPARE(dec("-2.7").truncado().texto(), QStringLiteral("-2"));
    QCOMPARE(dec("-2.2").piso().texto(), QStringLiteral("-3"));
    QCOMPARE(dec("2.7").piso().texto(), QStringLiteral("2"));
    QCOMPARE(dec("-3").piso().texto(), QStringLiteral("-3"));
    // The smallest amount has no positive counterpart in 64 bits, so its text cannot be made by
    // simply negating it.
    QCOMPARE(Decimal::desdeUnidades(std::numeric_limits<qint64>::min()).texto(),
             QStringLiteral("-922337203685477.5808"));
}

// A value read from a text becomes a whole number with halves to the even neighbour
// (page numbers of the print range, numbers read from imported files).
void TestFormato::enteroPar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("esperado");
    // 2.5 lies between 2 and 3 and goes to the even 2, while 3.5 goes up to 4 for the same reason.
    QTest::newRow("medio a par abajo") << "2.5" << qint64(2);
    QTest::newRow("medio a par arriba") << "3.5" << qint64(4);
    QTest::newRow("medio cero") << "0.5" << qint64(0);
    QTest::newRow("medio negativo") << "-2.5" << qint64(-2);
    QTest::newRow("medio negativo impar") << "-3.5" << qint64(-4);
    // Only an exact half looks for the even neighbour. One unit above it rounds up as usual.
    QTest::newRow("sobre medio") << "2.5001" << qint64(3);
    QTest::newRow("bajo medio") << "3.4999" << qint64(3);
    QTest::newRow("texto de pagina") << "12 abc" << qint64(12);
    QTest::newRow("sin numero") << "abc" << qint64(0);
}

// Goes through Val, so text after the number is ignored and a text without a number gives 0.
void TestFormato::enteroPar()
{
    QFETCH(QString, texto);
    QFETCH(qint64, esperado);
    QCOMPARE(Val(texto).enteroPar(), esperado);
}

// Any result outside the range must throw, not wrap around, and division by zero throws a
// different type from overflow.
void TestFormato::desbordes()
{
    const Decimal maximo = Decimal::desdeUnidades(std::numeric_limits<qint64>::max());
    const Decimal minimo = Decimal::desdeUnidades(std::numeric_limits<qint64>::min());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo + Decimal::desdeUnidades(1));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, minimo - Decimal::desdeUnidades(1));
    // The negative range reaches one unit further than the positive one, so the opposite of the
    // minimum does not fit.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -minimo);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo * Decimal(2));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo / dec("0.5"));
    // Rounding can overflow too: 922337203685477.5807 would become 922337203685478, which is out
    // of range.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, maximo.redondeado(0));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Decimal(1) / Decimal());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Val(QStringLiteral("99999999999999999999")));
    // Multiplying the maximum by 1 must return it exactly, although the product of the units
    // passes 64 bits before it is scaled back.
    QCOMPARE((maximo * Decimal(1)).unidades(), maximo.unidades());
}

void TestFormato::enteros_data()
{
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    QTest::addColumn<qint64>("entero");
    QTest::addColumn<bool>("cabe");
    QTest::newRow("cero") << qint64(0) << true;
    // Integer division drops the .5807 of the maximum and leaves the last whole number that fits.
    QTest::newRow("el mayor importe entero") << maximo / Decimal::kEscala << true;
    QTest::newRow("uno más") << maximo / Decimal::kEscala + 1 << false;
    // Division truncates toward zero, so this is -922337203685477, and one less falls below the
    // minimum.
    QTest::newRow("el menor importe entero") << minimo / Decimal::kEscala << true;
    QTest::newRow("uno menos") << minimo / Decimal::kEscala - 1 << false;
    QTest::newRow("el mayor de 64 bits") << maximo << false;
    QTest::newRow("el menor de 64 bits") << minimo << false;
}

// A whole number from a database column or a count is an amount only when it fits.
void TestFormato::enteros()
{
    QFETCH(qint64, entero);
    QFETCH(bool, cabe);
    if (cabe) {
        // This product cannot overflow, because the rows marked as fitting stay within the limits
        // divided by the scale.
        QCOMPARE(Decimal(static_cast<long long>(entero)).unidades(), entero * Decimal::kEscala);
    } else {
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal(static_cast<long long>(entero)));
    }
}

// Dates are read as day/month/year and must exist in the calendar. Anything else gives a null
// date, not a nearby one.
void TestFormato::fechas()
{
    QCOMPARE(fechaDesdeTexto(QStringLiteral("29/02/2008")), QDate(2008, 2, 29));
    // Blanks around the text and one-digit days and months are accepted.
    QCOMPARE(fechaDesdeTexto(QStringLiteral(" 1/3/2008 ")), QDate(2008, 3, 1));
    QVERIFY(fechaDesdeTexto(QStringLiteral("29/02/2007")).isNull());
    // The untouched input mask counts as no date.
    QVERIFY(fechaDesdeTexto(QStringLiteral("__/__/____")).isNull());
    QVERIFY(fechaDesdeTexto(QStringLiteral("2008-02-01")).isNull());
    QVERIFY(fechaDesdeTexto(QStringLiteral("31/04/2008")).isNull());
    QCOMPARE(textoDesdeFecha(QDate(2008, 1, 5)), QStringLiteral("05/01/2008"));
    // A null date is written as an empty text, which mirrors the reading.
    QCOMPARE(textoDesdeFecha(QDate()), QString());
}

// Runs without a graphical application, as nothing here opens a window.
QTEST_GUILESS_MAIN(TestFormato)
#include "test_formato.moc"
