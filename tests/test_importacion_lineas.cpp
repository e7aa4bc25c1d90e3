// The personalised file's names and lines: the expected zip name, the member names, the
// bar check of a member, the split of a line and the acceptance of a line by its group.
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/validacion_linea.h"
#include "plataforma/componente_utilitario.h"

#include <QtTest>

using namespace formulario::importacion;

namespace {

// The RUC of the person who declares. The rows named "propio ruc" put this same number in the
// payer's field and expect a refusal, so the rows that test something else must use another
// number.
const QString kDeclarante = QStringLiteral("10123456781");
// A fixed today handed to the validator, so the date limit does not move with the clock: 20090315
// is accepted and 20090316 refused.
const QDate kHoy(2009, 3, 15);

// Searches the program's own member table for the entry with this box number. The reference points
// into that table, so the tests use the real group and bar count and not a copy of them kept here.
const Miembro &miembroDeCasilla(const QString &casilla)
{
    for (const Miembro &m : kMiembrosArchivo)
        if (casilla == QLatin1String(m.casilla))
            return m;
    // A box the table lacks is a mistake in the test rows, so the whole run ends here. qFatal does
    // not return, which is why this path needs no value.
    qFatal("sin miembro");
}

} // namespace

// Qt Test runs each private slot as a test; where a slot has a companion ending in _data, that one
// first fills a table and the test runs once per row. No state is kept between tests, so their
// order is free.
class TestImportacionLineas : public QObject {
    Q_OBJECT
private slots:
    void nombreArchivo_data();
    void nombreArchivo();
    void rutasYMiembros();
    void barras_data();
    void barras();
    void campos();
    void validacion_data();
    void validacion();
    void decimales_data();
    void decimales();
};

// The expected names follow from the RUC: 794 in front, then each digit taken from 9. The digits
// of 20100066603 give 79899933396, which makes 79479899933396.
void TestImportacionLineas::nombreArchivo_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("sinControl");   // expected name less its first character
    QTest::newRow("ruc") << "20100066603" << "79479899933396";
    // The final letter is treated as a zero and gives 9, where the 3 in the row above gives 6.
    QTest::newRow("letra cuenta cero") << "2010006660A" << "79479899933399";
    // Lengths of 10, 12 and 0 characters give no name. The empty second column marks that case for
    // the test.
    QTest::newRow("diez caracteres") << "2010006660" << "";
    QTest::newRow("doce caracteres") << "201000666031" << "";
    QTest::newRow("vacio") << "" << "";
}

void TestImportacionLineas::nombreArchivo()
{
    QFETCH(QString, ruc);
    QFETCH(QString, sinControl);
    const QString nombre = KeyNombreArchivo(ruc);
    // The return matters: the checks below take a full name for granted and would fail on an empty
    // one.
    if (sinControl.isEmpty()) {
        QCOMPARE(nombre, QString());
        return;
    }
    // One control character plus the 14 of the row, which are 3 fixed ones and 11 from the RUC.
    QCOMPARE(nombre.size(), 15);
    QCOMPARE(nombre.mid(1), sinControl);
    // The first character depends on the other 14, so it is worked out with the platform's control
    // routine and not written in the table. Only the last character of the routine's answer is
    // compared.
    QCOMPARE(nombre.left(1), plataforma::ComponenteUtilitario().CaracterControl(sinControl).right(1));
}

void TestImportacionLineas::rutasYMiembros()
{
    // The separator is added only where the folder does not already end in one; the root folder is
    // the case where a second slash would be easiest to let in.
    QCOMPARE(rutaArchivo("/datos/", "A.zip"), QStringLiteral("/datos/A.zip"));
    QCOMPARE(rutaArchivo("/datos", "A.zip"), QStringLiteral("/datos/A.zip"));
    QCOMPARE(rutaArchivo("/", "A.zip"), QStringLiteral("/A.zip"));
    QCOMPARE(baseMiembros("579479899933396.ZIP"), QStringLiteral("579479899933396"));
    // The member number is padded to three digits, so 1 gives 001 and 11 gives 011.
    QCOMPARE(nombreMiembro("B", 1), QStringLiteral("B.001"));
    QCOMPARE(nombreMiembro("B", 11), QStringLiteral("B.011"));
    // Bars per line for each member, in table order. The list must have as many entries as
    // kMiembros, because the loop below reads one for each member.
    const QList<int> barras{7, 5, 9, 5, 5, 5, 6, 9, 5, 5, 5};
    for (int i = 0; i < kMiembros; ++i) {
        // Numbers start at 1 and follow the table order without gaps, so the entry at index 10 is
        // member 11.
        QCOMPARE(kMiembrosArchivo[i].numero, i + 1);
        QCOMPARE(kMiembrosArchivo[i].barras, barras[i]);
    }
}

void TestImportacionLineas::barras_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("barras");
    QTest::addColumn<bool>("correcto");
    QTest::addColumn<int>("lineas");
    // A correct line for these rows: five fields, each closed by its own bar, which makes five
    // bars.
    const QByteArray bien = "a|b|c|d|e|\r\n";
    // A member with no lines at all passes the bar check, as there is no line that could break it.
    QTest::newRow("vacio") << QByteArray() << 5 << true << 0;
    // Reading stops at the first blank line, even when it is the very first, so the text after it
    // is neither kept nor checked.
    QTest::newRow("primera en blanco") << QByteArray("   \r\nbasura\r\n") << 5 << true << 0;
    QTest::newRow("buenas") << bien + bien << 5 << true << 2;
    QTest::newRow("sin fin de linea") << QByteArray("a|b|c|d|e|") << 5 << true << 1;
    QTest::newRow("blancos tras la barra") << QByteArray(" a | b |c|d|e|   \r\n") << 5 << true << 1;
    QTest::newRow("cuenta mala al final") << bien.repeated(10) + "a|b|c|d|e|f|\r\n" << 5 << false << 11;
    // The short line stands before the blank one and is kept, so the member fails with two lines;
    // the good line after the blank is not counted.
    QTest::newRow("cuenta mala antes del blanco") << bien + "a|b|\r\n\r\n" + bien << 5 << false << 2;
    // This line has the right five bars but text after the last one, so counting bars alone would
    // let it through.
    QTest::newRow("no acaba en barra") << QByteArray("a|b|c|d|e|x\r\n") + bien << 5 << false << 2;
    QTest::newRow("despues del blanco no cuenta") << bien + "\r\n" + "x|y\r\nz" << 5 << true << 1;
    QTest::newRow("solo LF") << QByteArray("a|b|c|d|e|\nv|w|x|y|z|\n") << 5 << true << 2;
}

void TestImportacionLineas::barras()
{
    QFETCH(QByteArray, contenido);
    QFETCH(int, barras);
    QFETCH(bool, correcto);
    QFETCH(int, lineas);
    // The cut at the blank line and the bar check are two separate steps. Comparing the number of
    // lines first shows which of them went wrong.
    const QStringList l = lineasDeMiembro(contenido);
    QCOMPARE(l.size(), lineas);
    QCOMPARE(CuentaPye(l, barras), correcto);
}

void TestImportacionLineas::campos()
{
    // Each field is trimmed and put in capitals, accented letters included. What follows the last
    // bar is dropped, so five bars give five fields and the trailing blanks do not make a sixth.
    QCOMPARE(separaCampos(QStringLiteral("  06 | 20100066603 |  empresa ñandú s.a. |200801|  15.5 |   ")),
             (QStringList{"06", "20100066603", "EMPRESA ÑANDÚ S.A.", "200801", "15.5"}));
    // Empty fields between bars keep their place: three bars give three fields, the first and last
    // of them empty.
    QCOMPARE(separaCampos(QStringLiteral("|a||")), (QStringList{"", "A", ""}));
    // A list reused for the next line: its texts take the new fields, and a text kept
    // elsewhere from the earlier line stays as it was.
    QStringList reusada{"VIEJO LARGO", "X", "Y", "Z"};
    // Copies of a QString share one buffer until one of them is written. If the split wrote over
    // the old buffer without separating it first, this copy would change too.
    const QString guardado = reusada[0];
    // The list holds four texts and the line only two fields, so the two left over must be removed
    // as well.
    separaCampos(QStringLiteral(" ab |c|"), reusada);
    QCOMPARE(reusada, (QStringList{"AB", "C"}));
    QCOMPARE(guardado, QStringLiteral("VIEJO LARGO"));
    // Windows-1252 bytes of the member come through as their letters.
    QCOMPARE(lineasDeMiembro(QByteArray("Pe\xf1" "a|\r\n")), QStringList{QString::fromUtf8("Peña|")});
}

void TestImportacionLineas::validacion_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("aceptada");
    // The k counts fields from 1. An empty text here means that the row makes no claim about the
    // fields.
    QTest::addColumn<QString>("cambios");   // "k=valor;..." fields as validation leaves them

    // A payment line of seven fields for box 133; the rows vary the fifth and sixth, the tax and
    // the interest, and leave the rest valid.
    const QString p01 = QStringLiteral("200801|1683|123|20080215|%1|%2|1000|");
    QTest::newRow("pago enero") << "133" << p01.arg("120", "5") << true << "";
    QTest::newRow("pago diciembre") << "133" << "200812|1062|1|20081231|120|||" << true << "";
    QTest::newRow("periodo 2007") << "133" << "200712|1062|1|20080115|120|||" << false << "";
    QTest::newRow("mes 13") << "133" << "200813|1062|1|20080115|120|||" << false << "";
    QTest::newRow("periodo de 5") << "133" << "20081|1062|1|20080115|120|||" << false << "";
    // The forms accepted depend on the box: 1683 passes in 133 but not in 529, 1648 passes in 529,
    // and 0116 is refused in 133.
    QTest::newRow("1683 en 529") << "529" << "200801|1683|1|20080115|120||" << false << "";
    QTest::newRow("0116 en 133") << "133" << "200801|0116|1|20080115|120|||" << false << "";
    QTest::newRow("1648 en 529") << "529" << "200801|1648|1|20080115|120||" << true << "";
    // An order number needs digits only, at most ten of them, and a value other than zero. So 0000
    // fails on its value and 00000000001 on its length, while 0000000001 passes.
    QTest::newRow("orden cero") << "133" << "200801|1062|0|20080115|120|||" << false << "";
    QTest::newRow("orden de ceros") << "133" << "200801|1062|0000|20080115|120|||" << false << "";
    QTest::newRow("orden de 11") << "133" << "200801|1062|00000000001|20080115|120|||" << false << "";
    QTest::newRow("orden de 10") << "133" << "200801|1062|0000000001|20080115|120|||" << true << "";
    QTest::newRow("orden no numerico") << "133" << "200801|1062|12A|20080115|120|||" << false << "";
    QTest::newRow("fecha manana") << "133" << "200801|1062|1|20090316|120|||" << false << "";
    QTest::newRow("fecha hoy") << "133" << "200801|1062|1|20090315|120|||" << true << "";
    // The earliest date accepted is 1 January 1900; the day before it is refused.
    QTest::newRow("fecha 1900") << "133" << "200801|1062|1|19000101|120|||" << true << "";
    QTest::newRow("fecha 1899") << "133" << "200801|1062|1|18991231|120|||" << false << "";
    QTest::newRow("fecha 30 feb") << "133" << "200801|1062|1|20080230|120|||" << false << "";
    // Only the first eight characters of a date are read, so 200802159 counts as 20080215. A
    // period gets no such leave: seven characters are refused below.
    QTest::newRow("fecha de 9 lee 8") << "133" << "200801|1062|1|200802159|120|||" << true << "";
    QTest::newRow("fecha de 7") << "133" << "200801|1062|1|2008021|120|||" << false << "";
    QTest::newRow("fecha con letra") << "133" << "200801|1062|1|2008O215|120|||" << false << "";
    QTest::newRow("periodo con letra") << "133" << "2008O1|1062|1|20080115|120|||" << false << "";
    QTest::newRow("periodo de 7") << "133" << "2008011|1062|1|20080115|120|||" << false << "";
    // The limit is ten digits before the point and two after it; this amount uses both in full.
    QTest::newRow("tributo 10.2") << "133" << p01.arg("1234567890.12", "") << true << "";
    QTest::newRow("tributo 11 enteros") << "133" << p01.arg("12345678901", "") << false << "";
    QTest::newRow("tributo 3 decimales") << "133" << p01.arg("12.345", "") << false << "";
    // The tax must be more than zero however the zero is written, while the interest further down
    // may be zero or empty.
    QTest::newRow("tributo cero") << "133" << p01.arg("0", "") << false << "";
    QTest::newRow("tributo cero con decimales") << "133" << p01.arg("000.00", "") << false << "";
    QTest::newRow("tributo con punto final") << "133" << p01.arg("12.", "") << true << "";
    QTest::newRow("tributo vacio") << "133" << p01.arg("", "") << false << "";
    QTest::newRow("tributo con signo") << "133" << p01.arg("-5", "") << false << "";
    // Commas are taken out of the fields themselves, so the caller gets 1200.00 and 1500 back. The
    // digit limit applies after that, which is why the next row fails with its 11 digits.
    QTest::newRow("tributo con comas") << "133" << p01.arg("1,200.00", "1,500") << true << "5=1200.00;6=1500";
    QTest::newRow("tributo con comas 11 enteros") << "133" << p01.arg("12,345,678,901", "") << false << "";
    QTest::newRow("interes cero") << "133" << p01.arg("120", "0") << true << "";
    QTest::newRow("interes 11 enteros") << "133" << p01.arg("120", "12345678901") << false << "";

    // A line of five fields: document type, number, name, period and amount. The rows fill in the
    // first three.
    const QString d = QStringLiteral("%1|%2|%3|200805|1500.00|");
    QTest::newRow("quinta") << "111" << d.arg("06", "20100066603", "EMPRESA SA") << true << "";
    QTest::newRow("quinta tipo 6") << "111" << d.arg("6", "20100066603", "EMPRESA SA") << true << "";
    QTest::newRow("quinta propio ruc") << "111" << d.arg("06", kDeclarante, "YO") << false << "";
    QTest::newRow("quinta tipo 1") << "111" << d.arg("1", "20100066603", "EMPRESA SA") << false << "";
    // The last digit of this RUC is wrong. Box 106 refuses the line for it, whereas 108 accepts
    // the line and changes the document type to 80.
    QTest::newRow("106 ruc invalido") << "106" << d.arg("06", "20100066604", "EMPRESA SA") << false << "";
    QTest::newRow("108 ruc invalido a 80") << "108" << d.arg("6", "20100066604", "X") << true << "1=80";
    QTest::newRow("108 ruc valido") << "108" << d.arg("06", "20100066603", "X") << true << "1=06";
    QTest::newRow("108 tipo 06 de 10") << "108" << d.arg("06", "2010006660", "X") << false << "";
    // With type 0, eight digits turn the type into 80, eight characters with letters leave it at
    // 0, and seven characters are refused.
    QTest::newRow("108 tipo 0 de 8 a 80") << "108" << d.arg("0", "12345678", "JUAN") << true << "1=80";
    QTest::newRow("108 tipo 0 letras") << "108" << d.arg("0", "AB345678", "JUAN") << true << "1=0";
    QTest::newRow("108 tipo 00 de 7") << "108" << d.arg("00", "1234567", "JUAN") << false << "";
    QTest::newRow("108 tipo 00 de 8") << "108" << d.arg("00", "12345678", "JUAN") << true << "1=80";
    QTest::newRow("108 propio ruc") << "108" << d.arg("06", kDeclarante, "YO") << false << "";
    QTest::newRow("nombre 40") << "130" << d.arg("06", "20100066603", QString(40, u'A')) << true << "";
    QTest::newRow("nombre 41") << "130" << d.arg("06", "20100066603", QString(41, u'A')) << false << "";
    QTest::newRow("nombre vacio") << "130" << d.arg("06", "20100066603", "") << false << "";
    QTest::newRow("nombre con barra invertida") << "130" << d.arg("06", "20100066603", "A\\B") << false << "";
    // Box 522 does not check the fourth field as a period, so XYZ passes here; the same line is
    // refused in 106.
    QTest::newRow("522 sin periodo") << "522" << "06|20100066603|BANCO|XYZ|35.10|" << true << "";
    QTest::newRow("106 periodo malo") << "106" << "06|20100066603|BANCO|XYZ|35.10|" << false << "";
    QTest::newRow("monto con comas") << "129" << "06|20100066603|AGENTE|200805|2,000.50|" << true << "5=2000.50";
    QTest::newRow("monto cero") << "129" << "06|20100066603|AGENTE|200805|0|" << false << "";
    // Without its commas this amount is empty. The line is refused, yet the field has already been
    // changed, so a caller cannot count on a refused line being left untouched.
    QTest::newRow("monto solo comas") << "129" << "06|20100066603|AGENTE|200805|,,|" << false << "5=";

    // A receipt line of nine fields; the rows vary the document, period, receipt type, series and
    // issue date.
    const QString r = QStringLiteral("%1|%2|CLIENTE SAC|%3|%4|%5|345|%6|500|");
    QTest::newRow("recibo") << "107" << r.arg("06", "20100066603", "200811", "02", "0001", "20081115") << true << "1=06";
    QTest::newRow("recibo tipo 1") << "107" << r.arg("06", "20100066603", "200811", "1", "0001", "20081115") << false << "";
    QTest::newRow("nota tipo 07") << "107" << r.arg("06", "20100066603", "200811", "07", "0001", "20081115") << true << "";
    // A receipt type that is not a number is let through, while the number 1 is refused.
    QTest::newRow("tipo no numerico pasa") << "107" << r.arg("06", "20100066603", "200811", "X", "0001", "20081115") << true << "";
    // A receipt may not be issued after the month of its period: 1 December fails for 200811 and
    // passes for 200812 in the next row.
    QTest::newRow("emitido despues del periodo") << "107" << r.arg("06", "20100066603", "200811", "02", "0001", "20081201") << false << "";
    QTest::newRow("emitido en el periodo") << "107" << r.arg("06", "20100066603", "200812", "02", "0001", "20081201") << true << "";
    QTest::newRow("periodo de 5") << "107" << r.arg("06", "20100066603", "20081", "02", "0001", "20081115") << false << "";
    // A series that starts with E is accepted from 20 October 2008 and refused on the 19th. Four
    // digits pass on both days, and an E in second place does not count.
    QTest::newRow("serie E 20 oct") << "107" << r.arg("06", "20100066603", "200810", "02", "E001", "20081020") << true << "";
    QTest::newRow("serie digitos 20 oct") << "107" << r.arg("06", "20100066603", "200810", "02", "0001", "20081020") << true << "";
    QTest::newRow("serie 1E01 20 oct") << "107" << r.arg("06", "20100066603", "200810", "02", "1E01", "20081020") << false << "";
    QTest::newRow("serie E 19 oct") << "107" << r.arg("06", "20100066603", "200810", "02", "E001", "20081019") << false << "";
    QTest::newRow("serie digitos 19 oct") << "107" << r.arg("06", "20100066603", "200810", "02", "0001", "20081019") << true << "";
    QTest::newRow("serie A001 19 oct") << "107" << r.arg("06", "20100066603", "200810", "02", "A001", "20081019") << false << "";
    QTest::newRow("serie de 3") << "107" << r.arg("06", "20100066603", "200811", "02", "001", "20081115") << false << "";
    QTest::newRow("107 ruc invalido a 80") << "107" << r.arg("06", "20100066604", "200811", "02", "0001", "20081115") << true << "1=80";
    QTest::newRow("107 dni a 80") << "107" << r.arg("0", "12345678", "200811", "02", "0001", "20081115") << true << "1=80";
    QTest::newRow("107 tipo 0 de 7") << "107" << r.arg("0", "1234567", "200811", "02", "0001", "20081115") << false << "";
    QTest::newRow("107 tipo 6 de 10") << "107" << r.arg("6", "2010006660", "200811", "02", "0001", "20081115") << false << "";
    QTest::newRow("107 propio ruc") << "107" << r.arg("06", kDeclarante, "200811", "02", "0001", "20081115") << false << "";
    QTest::newRow("numero de 9") << "107" << "06|20100066603|C|200811|02|0001|123456789|20081115|500|" << false << "";

    // With form 0116 an empty eighth field is accepted and filled with 0.
    QTest::newRow("cuenta 0116 vacia") << "127" << "200803|0116|55|20080320||||||" << true << "8=0";
    QTest::newRow("cuenta 0616") << "127" << "200803|0616|55|20080320|10|20|0|30||" << true << "5=10;8=30";
    QTest::newRow("cuenta 1062 cero") << "127" << "200803|1062|55|20080320|10|20|30|0||" << false << "";
    // Form 1062 keeps only the eighth and ninth fields: 10, 20 and 30 are emptied, 500 and 7 stay.
    // The row above shows that the eighth may not be zero for this form.
    QTest::newRow("cuenta 1062 vacia campos") << "127" << "200803|1062|55|20080320|10|20|30|500|7|" << true
                                              << "5=;6=;7=;8=500;9=7";
    QTest::newRow("cuenta 1683") << "127" << "200803|1683|55|20080320||||500||" << false << "";
}

void TestImportacionLineas::validacion()
{
    QFETCH(QString, casilla);
    QFETCH(QString, linea);
    QFETCH(bool, aceptada);
    QFETCH(QString, cambios);
    const Miembro &m = miembroDeCasilla(casilla);
    // Guards the test row itself: a line typed with a bar too many or too few stops here and is
    // not mistaken for a validation result.
    QCOMPARE(linea.count(u'|'), m.barras);
    QStringList campos = separaCampos(linea);
    // Validation may rewrite the fields it is given, so the list is a variable and is looked at
    // again below.
    QCOMPARE(ValidadorLinea(kDeclarante, kHoy).ValImporta(m.grupo, casilla, campos), aceptada);
    // Takes all the text after the equals sign, so "5=" checks that field 5 is now empty. An empty
    // column gives no parts and the loop does not run.
    for (const QString &cambio : cambios.split(u';', Qt::SkipEmptyParts)) {
        const int k = cambio.section(u'=', 0, 0).toInt();
        QCOMPARE(campos.at(k - 1), cambio.section(u'=', 1));
    }
}

void TestImportacionLineas::decimales_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("enteros");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<bool>("correcto");
    // An empty text counts as a valid decimal here; that the tax may not be empty is a separate
    // rule, tested above.
    QTest::newRow("vacio") << "" << 10 << 2 << true;
    QTest::newRow("diez enteros") << "1234567890" << 10 << 2 << true;
    QTest::newRow("once enteros") << "12345678901" << 10 << 2 << false;
    QTest::newRow("dos decimales") << "1234567890.12" << 10 << 2 << true;
    QTest::newRow("tres decimales") << "1.123" << 10 << 2 << false;
    // A limit of zero decimals works as a limit of two.
    QTest::newRow("cero decimales cuenta dos") << "1.12" << 10 << 0 << true;
    // The sign takes one of the ten places: with nine digits it just fits, and with ten digits the
    // next row fails.
    QTest::newRow("signo cuenta") << "-234567890.1" << 10 << 2 << true;
    QTest::newRow("signo cuenta sin punto") << "-1234567890" << 10 << 2 << false;
}

void TestImportacionLineas::decimales()
{
    QFETCH(QString, valor);
    QFETCH(int, enteros);
    QFETCH(int, decimales);
    QFETCH(bool, correcto);
    QCOMPARE(ValidadorLinea::Valida_Decimal_S(valor, enteros, decimales), correcto);
}

// These tests need no windows, so a plain core application is enough. The moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestImportacionLineas)
#include "test_importacion_lineas.moc"
