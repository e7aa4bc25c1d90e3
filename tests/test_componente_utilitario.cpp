// The utility component: RUC and check character, fills, date and period ranges,
// content checks, key filters and its message box.
#include "plataforma/componente_utilitario.h"
#include "plataforma/mensajes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace plataforma;

// Exercises one stateless-looking helper object, u_, mostly through tables: each _data slot lists
// inputs with expected results and the slot of the same name runs once per row. Where several
// operations share a table, a text column picks the method to call. The message test goes through
// the global recorder in Mensajes instead of a real box, and the file test works on a temporary
// directory.
class TestComponenteUtilitario : public QObject {
    Q_OBJECT
private slots:
    void ruc_data();
    void ruc();
    void caracterControl();
    void rellenos_data();
    void rellenos();
    void fecha_data();
    void fecha();
    void periodo_data();
    void periodo();
    void contenido_data();
    void contenido();
    void filtros_data();
    void filtros();
    void mayuscula_data();
    void mayuscula();
    void mensaje();
    void existeArchivo();

private:
    ComponenteUtilitario u_;
};

void TestComponenteUtilitario::ruc_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<bool>("valido");
    // Weights 5,4,3,2,7,6,5,4,3,2 over the first ten digits give 143 here; 143 mod 11 is 0, and 11
    // - 0 = 11 is written as 1, the last digit.
    QTest::newRow("persona natural") << "10123456781" << true;
    QTest::newRow("empresa") << "20100070970" << true;
    QTest::newRow("prefijo 15") << "15000000008" << true;
    QTest::newRow("prefijo 16") << "16000000012" << true;
    QTest::newRow("prefijo 17") << "17000000027" << true;
    // The 10 in the name is 11 minus the remainder, not the remainder itself: 1*5 + 9*2 = 23, 23
    // mod 11 = 1, 11 - 1 = 10, written as 0.
    QTest::newRow("resto 10 da 0") << "10000000090" << true;
    // Here 1*5 + 3*2 = 11 leaves remainder 0, so the result is 11 and the check digit becomes 1.
    QTest::newRow("resto 11 da 1") << "10000000031" << true;
    // Same number as the first row with the last digit raised by one, so the check digit alone
    // decides.
    QTest::newRow("digito errado") << "10123456782" << false;
    QTest::newRow("prefijo invalido") << "30000000001" << false;
    QTest::newRow("prefijo 11") << "11000000001" << false;
    QTest::newRow("corto") << "1012345678" << false;
    QTest::newRow("largo") << "101234567810" << false;
    QTest::newRow("letra") << "1012345678A" << false;
    // The blank is not trimmed away: a valid number with a leading space is refused.
    QTest::newRow("blanco") << " 10123456781" << false;
    QTest::newRow("vacio") << "" << false;
}

void TestComponenteUtilitario::ruc()
{
    QFETCH(QString, ruc);
    QFETCH(bool, valido);
    QCOMPARE(u_.EsRucValido(ruc), valido);
}

// The first case traced: the weighted sum is 437, 437 mod 11 = 8, and 11 - 8 = 3. The weights
// start again at 2 after reaching 7, as the input has fourteen digits.
void TestComponenteUtilitario::caracterControl()
{
    // Weights 2..7 from the right: the personalised-file name takes the last character.
    QCOMPARE(u_.CaracterControl(QStringLiteral("79479899992998")), QStringLiteral("3"));
    // A sum of 0 gives 11 - 0 = 11, which has to fold to a single character, 1.
    QCOMPARE(u_.CaracterControl(QStringLiteral("0")), QStringLiteral("1"));
    // A character that is not a digit adds nothing to the sum but keeps its place, so X counts
    // like 0 and the other weights do not shift.
    QCOMPARE(u_.CaracterControl(QStringLiteral("7947989999299X")), u_.CaracterControl("79479899992990"));
    // Changing any one digit changes the character.
    QVERIFY(u_.CaracterControl(QStringLiteral("79479899992997")) != QStringLiteral("3"));
}

// The three operations differ in side and in overflow. RellenaNumero trims and pads on the left,
// RellenaTexto pads on the right and cuts, AjustaTexto pads on the right and does not cut.
void TestComponenteUtilitario::rellenos_data()
{
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("relleno");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("numero") << "RellenaNumero" << "7" << 2 << "0" << "07";
    QTest::newRow("numero ocho") << "RellenaNumero" << "1234" << 8 << "0" << "00001234";
    QTest::newRow("numero exacto") << "RellenaNumero" << "2008" << 4 << "0" << "2008";
    // A number wider than the field comes back whole; cutting it would change its value.
    QTest::newRow("numero largo entero") << "RellenaNumero" << "12345" << 4 << "0" << "12345";
    // Blanks are removed before the width is measured: " 7 " becomes "7" and then "0007".
    QTest::newRow("numero con blancos") << "RellenaNumero" << " 7 " << 4 << "0" << "0007";
    QTest::newRow("numero vacio") << "RellenaNumero" << "" << 2 << "0" << "00";
    QTest::newRow("texto") << "RellenaTexto" << "ABC" << 6 << " " << "ABC   ";
    QTest::newRow("texto otro relleno") << "RellenaTexto" << "AB" << 4 << "*" << "AB**";
    // Fixed-width text must not overrun its field, so seven letters in a width of four keep the
    // first four.
    QTest::newRow("texto largo se corta") << "RellenaTexto" << "ABCDEFG" << 4 << " " << "ABCD";
    QTest::newRow("ajusta") << "AjustaTexto" << "06" << 4 << " " << "06  ";
    QTest::newRow("ajusta largo entero") << "AjustaTexto" << "0123" << 2 << " " << "0123";
}

void TestComponenteUtilitario::rellenos()
{
    QFETCH(QString, operacion);
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, relleno);
    QFETCH(QString, esperado);
    // Any operation name other than the first two falls through to AjustaTexto, which takes no
    // fill character, so the relleno column has no effect on those rows.
    const QString r = operacion == u"RellenaNumero" ? u_.RellenaNumero(texto, ancho, relleno)
                      : operacion == u"RellenaTexto" ? u_.RellenaTexto(texto, ancho, relleno)
                                                     : u_.AjustaTexto(texto, ancho);
    QCOMPARE(r, esperado);
}

void TestComponenteUtilitario::fecha_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("inferior");
    QTest::addColumn<QString>("superior");
    QTest::addColumn<bool>("valida");
    QTest::newRow("dentro") << "15/06/2008" << "01/01/2008" << "31/12/2008" << true;
    // Both limits belong to the range; the two rows after the next one step a single day outside
    // it on either side.
    QTest::newRow("limite inferior") << "01/01/2008" << "01/01/2008" << "31/12/2008" << true;
    QTest::newRow("limite superior") << "31/12/2008" << "01/01/2008" << "31/12/2008" << true;
    QTest::newRow("antes") << "31/12/2007" << "01/01/2008" << "31/12/2008" << false;
    QTest::newRow("despues") << "01/01/2009" << "01/01/2008" << "31/12/2008" << false;
    QTest::newRow("bisiesto") << "29/02/2008" << "01/01/1900" << "31/12/2008" << true;
    // The date lies inside the range, so the refusal comes from the calendar: 2007 has no 29
    // February.
    QTest::newRow("no bisiesto") << "29/02/2007" << "01/01/1900" << "31/12/2008" << false;
    QTest::newRow("mes 13") << "01/13/2008" << "01/01/1900" << "31/12/2008" << false;
    // An untouched input mask still holds its underscores and must count as no date, however wide
    // the range.
    QTest::newRow("mascara vacia") << "__/__/____" << "01/01/1850" << "01/01/2500" << false;
    // Day and month need two digits each; 1/02/2008 is not read as 01/02/2008.
    QTest::newRow("incompleta") << "1/02/2008" << "01/01/1850" << "01/01/2500" << false;
    QTest::newRow("limite no fecha") << "15/06/2008" << "" << "31/12/2008" << false;
}

void TestComponenteUtilitario::fecha()
{
    QFETCH(QString, fecha);
    QFETCH(QString, inferior);
    QFETCH(QString, superior);
    QFETCH(bool, valida);
    QCOMPARE(u_.EsFechaValida(fecha, inferior, superior), valida);
}

void TestComponenteUtilitario::periodo_data()
{
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<bool>("valido");
    QTest::newRow("enero") << "01/2008" << true;
    QTest::newRow("diciembre") << "12/2008" << true;
    QTest::newRow("mes 13") << "13/2008" << false;
    QTest::newRow("mes 00") << "00/2008" << false;
    QTest::newRow("mes en blanco") << "__/2008" << false;
    QTest::newRow("año anterior") << "12/2007" << false;
    QTest::newRow("año siguiente") << "01/2009" << false;
    QTest::newRow("un digito") << "1/2008" << false;
}

void TestComponenteUtilitario::periodo()
{
    QFETCH(QString, periodo);
    QFETCH(bool, valido);
    // The lower limit is a period text and the upper one a date. Both end months are accepted, so
    // with these limits 01/2008 to 12/2008 pass and 12/2007 and 01/2009 fail.
    QCOMPARE(u_.EsPeriodoValido(periodo, QStringLiteral("01/2008"), QDate(2008, 12, 31)), valido);
}

// The bandera column changes meaning with the operation: for EsNumerico it allows a decimal point,
// for EsTextoValido it allows blanks, and for EsAlfanumerico it is not passed at all.
void TestComponenteUtilitario::contenido_data()
{
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("bandera");
    QTest::addColumn<bool>("acepta");
    QTest::newRow("numerico") << "EsNumerico" << "00123" << false << true;
    QTest::newRow("numerico punto sin bandera") << "EsNumerico" << "12.5" << false << false;
    QTest::newRow("numerico punto con bandera") << "EsNumerico" << "12.5" << true << true;
    QTest::newRow("numerico punto inicial") << "EsNumerico" << ".5" << true << true;
    // With the flag set, one point is allowed, at the start too, but not a second one, and a point
    // without digits is not a number.
    QTest::newRow("numerico dos puntos") << "EsNumerico" << "1.2.3" << true << false;
    QTest::newRow("numerico solo punto") << "EsNumerico" << "." << true << false;
    QTest::newRow("numerico signo") << "EsNumerico" << "-5" << true << false;
    QTest::newRow("numerico coma") << "EsNumerico" << "1,234" << true << false;
    QTest::newRow("numerico blanco") << "EsNumerico" << "12 " << false << false;
    QTest::newRow("numerico vacio") << "EsNumerico" << "" << true << false;
    QTest::newRow("alfanumerico") << "EsAlfanumerico" << "AB12345c" << false << true;
    QTest::newRow("alfanumerico blanco") << "EsAlfanumerico" << "AB 12" << false << false;
    QTest::newRow("alfanumerico guion") << "EsAlfanumerico" << "AB-12" << false << false;
    // Alphanumeric means unaccented letters and digits, so Ñ is refused here although
    // EsTextoValido accepts it.
    QTest::newRow("alfanumerico eñe") << "EsAlfanumerico" << "AÑ12" << false << false;
    QTest::newRow("alfanumerico vacio") << "EsAlfanumerico" << "" << false << false;
    QTest::newRow("nombre") << "EsTextoValido" << "PEÑA GÓMEZ & CÍA. S.A.C." << true << true;
    QTest::newRow("nombre comillas") << "EsTextoValido" << "CORP. \"EL SOL\" (LIMA) N° 2" << true << true;
    // The vertical bar, underscore and tab are refused even with the flag set, so the flag widens
    // the set by the blank and not by other separators.
    QTest::newRow("nombre barra vertical") << "EsTextoValido" << "ACME|SA" << true << false;
    QTest::newRow("nombre subrayado") << "EsTextoValido" << "ACME_SA" << true << false;
    QTest::newRow("nombre tabulador") << "EsTextoValido" << "ACME\tSA" << true << false;
    QTest::newRow("nombre blanco sin bandera") << "EsTextoValido" << "ACME SA" << false << false;
    QTest::newRow("nombre vacio") << "EsTextoValido" << "" << true << false;
}

void TestComponenteUtilitario::contenido()
{
    QFETCH(QString, operacion);
    QFETCH(QString, texto);
    QFETCH(bool, bandera);
    QFETCH(bool, acepta);
    // The trailing zeros are the same in every call, so this table says nothing about other values
    // for those arguments.
    const bool r = operacion == u"EsNumerico"       ? u_.EsNumerico(texto, bandera, 0, 0)
                   : operacion == u"EsAlfanumerico" ? u_.EsAlfanumerico(texto, 0, 0)
                                                    : u_.EsTextoValido(texto, bandera);
    QCOMPARE(r, acepta);
}

void TestComponenteUtilitario::filtros_data()
{
    // Each row: a key and whether each filter keeps it
    // (numeric, numeric with point, alphanumeric, norm number, text with blank, text without).
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("pasa");
    QTest::newRow("digito") << int('7') << "111111";
    QTest::newRow("retroceso") << 8 << "111111";
    QTest::newRow("enter") << 13 << "000000";
    // Read by position: for '.', filters 0 and 2 must return 0, and filters 1, 3, 4 and 5 must
    // return 46, the key itself.
    QTest::newRow("punto") << int('.') << "010111";
    QTest::newRow("letra") << int('a') << "001111";
    QTest::newRow("mayuscula") << int('Z') << "001111";
    // Keys above 127 are single-byte code page values, 0xD1 for Ñ and 0xE1 for á, not UTF-8 bytes.
    QTest::newRow("eñe") << int(0xD1) << "000011";
    QTest::newRow("vocal acentuada") << int(0xE1) << "000011";
    QTest::newRow("blanco") << int(' ') << "000010";
    QTest::newRow("guion") << int('-') << "000111";
    QTest::newRow("barra") << int('/') << "000111";
    QTest::newRow("arroba") << int('@') << "000011";
    QTest::newRow("subrayado") << int('_') << "000000";
    QTest::newRow("barra vertical") << int('|') << "000000";
    QTest::newRow("signo mas") << int('+') << "000011";
    QTest::newRow("tabulador") << 9 << "000000";
}

void TestComponenteUtilitario::filtros()
{
    QFETCH(int, tecla);
    QFETCH(QString, pasa);
    // The order must match the digits of pasa, position by position; swapping two calls would
    // check each against the other's expectation.
    const int resultados[6] = {
        u_.FiltraTeclaNumerica(tecla, false, 0, 0), u_.FiltraTeclaNumerica(tecla, true, 0, 0),
        u_.FiltraTeclaAlfanumerica(tecla, false, false), u_.FiltraTeclaAlfanumerica(tecla, true, false),
        u_.FiltraTeclaTexto(tecla, true), u_.FiltraTeclaTexto(tecla, false),
    };
    for (int i = 0; i < 6; ++i) {
        // A key that passes comes back unchanged.
        const int esperado = pasa[i] == u'1' ? tecla : 0;
        // The failure text names the filter index, which a plain comparison inside the loop would
        // not show.
        if (resultados[i] != esperado)
            QFAIL(qPrintable(QStringLiteral("filter %1 gave %2, expected %3").arg(i).arg(resultados[i]).arg(esperado)));
    }
}

void TestComponenteUtilitario::mayuscula_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("esperado");
    QTest::newRow("a") << int('a') << int('A');
    QTest::newRow("A") << int('A') << int('A');
    // Accented letters move down by 0x20 within the page, just as ASCII letters do: 0xF1 - 0x20 =
    // 0xD1.
    QTest::newRow("eñe") << 0xF1 << 0xD1;
    QTest::newRow("a acentuada") << 0xE1 << 0xC1;
    QTest::newRow("u dieresis") << 0xFC << 0xDC;
    QTest::newRow("digito") << int('5') << int('5');
    QTest::newRow("retroceso") << 8 << 8;
    QTest::newRow("enter") << 13 << 13;
    // The capital of the micro sign lies outside the one-byte page, so the key has to come back as
    // it was instead of as a code that does not fit.
    QTest::newRow("mu sin mayuscula en la pagina") << 0xB5 << 0xB5;
}

void TestComponenteUtilitario::mayuscula()
{
    QFETCH(int, tecla);
    QFETCH(int, esperado);
    QCOMPARE(u_.TeclaMayuscula(tecla), esperado);
}

void TestComponenteUtilitario::mensaje()
{
    // Test mode comes before the first message: this program runs without a GUI application, so a
    // real box could not be shown. Clearing the record makes the count of two below exact.
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    // The third argument picks the icon: 1 is recorded as critical and 4, in the next call, as
    // information.
    QCOMPARE(u_.MuestraMensaje(QStringLiteral("La fecha no es válida"), QStringLiteral("Pagos"), 1, 1, 1), 1);
    u_.MuestraMensaje(QStringLiteral("La información fue grabada satisfactoriamente. "), QStringLiteral("Pagos"), 4);
    QCOMPARE(Mensajes::mostrados().size(), 2);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("La fecha no es válida"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Pagos"));
    QCOMPARE(Mensajes::mostrados()[0].icono, Icono::Critico);
    QCOMPARE(Mensajes::mostrados()[0].botones, Botones::Aceptar);
    QCOMPARE(Mensajes::mostrados()[1].icono, Icono::Informacion);
}

void TestComponenteUtilitario::existeArchivo()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("00000001.PRN")));
    // Opening for writing creates the file and nothing is written to it, so an empty file must
    // count as existing.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(u_.ExisteArchivo(f.fileName()));
    QVERIFY(!u_.ExisteArchivo(dir.filePath(QStringLiteral("00000002.PRN"))));
    // A directory exists on disk but is not a file, so a bare existence check would fail here.
    QVERIFY(!u_.ExisteArchivo(dir.path()));
    QVERIFY(!u_.ExisteArchivo(QString()));
}

QTEST_GUILESS_MAIN(TestComponenteUtilitario)
#include "test_componente_utilitario.moc"
