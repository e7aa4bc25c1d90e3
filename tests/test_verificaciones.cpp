// Input checks and the boxes of database and technical errors.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "common/verificaciones.h"
#include "plataforma/error_motor.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>
#include <stdexcept>

using namespace plataforma;

// Most tests here call one function with a row of data and compare both its result and its side
// effects: arguments changed in place, message boxes recorded by Mensajes, or flags of the global
// state. The expected boxes count as much as the return value, since some checks must fail
// silently.
class TestVerificaciones : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sinComas_data();
    void sinComas();
    void validaDigitos_data();
    void validaDigitos();
    void fechaMenorIgualHoy_data();
    void fechaMenorIgualHoy();
    void validaCorreo_data();
    void validaCorreo();
    void validaNumeroDocumento_data();
    void validaNumeroDocumento();
    void mensajeErrorDAO_data();
    void mensajeErrorDAO();
    void errorTecnicoDeExcepciones();
    void avanzaPosNoGuardaDesbordamiento();
};

void TestVerificaciones::init()
{
    Mensajes::modoPrueba();
    // The recorded boxes are shared by all the tests, and several of them compare the number of
    // boxes, so the list has to start empty for each data row.
    Mensajes::limpiar();
}

// `queda` is what remains in the argument, which the function edits. Commas are removed from it,
// so "," becomes empty, but the 0.00 returned for zero, a point or nothing is not written back: "
// 0 " keeps its blanks while the result is "0.00".
void TestVerificaciones::sinComas_data()
{
    QTest::addColumn<QString>("monto");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QString>("queda");
    QTest::newRow("two separators") << "1,234,567.89" << "1234567.89" << "1234567.89";
    QTest::newRow("lone comma") << "," << "0.00" << "";
    QTest::newRow("zero with blanks") << " 0 " << "0.00" << " 0 ";
    QTest::newRow("point") << "." << "0.00" << ".";
    QTest::newRow("empty") << "" << "0.00" << "";
    QTest::newRow("zero with decimals stays") << "0.00" << "0.00" << "0.00";
}

void TestVerificaciones::sinComas()
{
    QFETCH(QString, monto);
    QFETCH(QString, resultado);
    QFETCH(QString, queda);
    // The call comes before the check of `monto`, because it changes that variable in place.
    QCOMPARE(comun::SinComas(monto), resultado);
    QCOMPARE(monto, queda);
}

// With a limit of 10 integer digits and 2 decimals, 12345678901 has one digit too many and
// 1234567890.123 one decimal too many. An empty amount is accepted and becomes 0.00, unlike in
// SinComas(), where the argument stays empty. In the context NOTAS a zero amount is refused.
void TestVerificaciones::validaDigitos_data()
{
    QTest::addColumn<QString>("monto");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("contexto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("queda");
    QTest::newRow("11 integer digits") << "12345678901" << 2 << "" << false << "12345678901";
    QTest::newRow("11 integer digits with point") << "12345678901.5" << 2 << "" << false << "12345678901.5";
    QTest::newRow("10 digits 3 decimals") << "1234567890.123" << 2 << "" << false << "1234567890.123";
    QTest::newRow("10 digits 2 decimals") << "1234567890.12" << 2 << "" << true << "1234567890.12";
    QTest::newRow("empty becomes 0.00") << "" << 2 << "" << true << "0.00";
    QTest::newRow("0 decimals means 2") << "5.12" << 0 << "" << true << "5.12";
    QTest::newRow("zero in notes") << "0.00" << 2 << "NOTAS" << false << "0.00";
    QTest::newRow("amount in notes") << "10" << 2 << "NOTAS" << true << "10";
}

void TestVerificaciones::validaDigitos()
{
    QFETCH(QString, monto);
    QFETCH(int, decimales);
    QFETCH(QString, contexto);
    QFETCH(bool, valido);
    QFETCH(QString, queda);
    QCOMPARE(comun::ValidaDigitos(monto, 10, decimales, contexto), valido);
    QCOMPARE(monto, queda);
    // The number of decimals is also changed in place: the row that passes 0 must come back with
    // 2, and that is why 5.12 is valid there.
    QCOMPARE(decimales, 2);
    // A box appears only for a failure without context. The zero amount in NOTAS is refused
    // without one, so the caller has nothing but the return value to go by.
    const bool conMensaje = !valido && contexto.isEmpty();
    QCOMPARE(Mensajes::mostrados().size(), conMensaje ? 1 : 0);
    if (conMensaje) {
        QCOMPARE(Mensajes::mostrados().first().texto, QStringLiteral("Registre como máximo 10 enteros y 2 decimales"));
        QCOMPARE(Mensajes::mostrados().first().titulo, QStringLiteral("Validación"));
        QCOMPARE(Mensajes::mostrados().first().icono, Icono::Critico);
    }
}

// The dates are compared with 15/06/2009. Two rows would go wrong if the texts were compared from
// the left: 01/07/2009 sorts before the reference but is later, and 31/05/2009 sorts after it but
// is earlier. A mask that has not been filled in passes.
void TestVerificaciones::fechaMenorIgualHoy_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("noPosterior");
    QTest::newRow("today") << "15/06/2009" << true;
    QTest::newRow("tomorrow") << "16/06/2009" << false;
    QTest::newRow("same day previous year") << "15/06/2008" << true;
    QTest::newRow("next month, earlier day") << "01/07/2009" << false;
    QTest::newRow("earlier month, later day") << "31/05/2009" << true;
    QTest::newRow("next year") << "01/01/2010" << false;
    QTest::newRow("unfilled") << "__/__/____" << true;
}

void TestVerificaciones::fechaMenorIgualHoy()
{
    QFETCH(QString, fecha);
    QFETCH(bool, noPosterior);
    // The current day is handed in as an argument, so the results do not depend on the day the
    // test runs.
    QCOMPARE(comun::FechaMenorIgualHoy(fecha, QDate(2009, 6, 15)), noPosterior);
}

// Letters, digits, points, hyphens and underscores are accepted before the @, but a point or
// hyphen may not stand right before it, nor two points together. After the @ the rows refuse
// digits, hyphens, underscores and one-letter parts, and the last part passes with two or three
// letters (pe, com) but not with one or four.
void TestVerificaciones::validaCorreo_data()
{
    QTest::addColumn<QString>("correo");
    QTest::addColumn<bool>("aceptado");
    QTest::newRow("plain") << "juan.perez@correo.com" << true;
    QTest::newRow("capitals and blanks") << "  JUAN_P-1@CORREO.COM.PE " << true;
    QTest::newRow("two dots in a row") << "juan..perez@correo.com" << false;
    QTest::newRow("dot before @") << "juan.@correo.com" << false;
    QTest::newRow("hyphen before @") << "juan-@correo.com" << false;
    QTest::newRow("dot after @") << "juan@.correo.com" << false;
    QTest::newRow("one-letter label") << "juan@c.com" << false;
    QTest::newRow("one-letter inner label") << "juan@correo.c.pe" << false;
    QTest::newRow("last part of four") << "juan@correo.info" << false;
    QTest::newRow("last part of one") << "juan@correo.c" << false;
    QTest::newRow("digit after @") << "juan@correo1.com" << false;
    QTest::newRow("underscore after @") << "juan@cor_reo.com" << false;
    QTest::newRow("hyphen after @") << "juan@cor-reo.com" << false;
    QTest::newRow("no dot after @") << "juan.perez@correo" << false;
    QTest::newRow("two @") << "juan@perez@correo.com" << false;
    QTest::newRow("accented letter") << "josé@correo.com" << false;
    QTest::newRow("blank inside") << "jo se@correo.com" << false;
    // Ordinary blanks at the ends are ignored, but this one is not ordinary. QString::trimmed()
    // would remove it and let the address pass.
    QTest::newRow("no-break space at the end") << "juan@correo.com\u00A0" << false;
    QTest::newRow("letter that lowers to ASCII") << "juan@correo.\u212Aom" << false;
    QTest::newRow("empty") << "   " << false;
}

void TestVerificaciones::validaCorreo()
{
    QFETCH(QString, correo);
    QFETCH(bool, aceptado);
    QCOMPARE(comun::ValidaCorreo(correo), aceptado);
}

void TestVerificaciones::validaNumeroDocumento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    // Type 1: length 8, at most, digits only. Type 6: length 11, exactly, digits only.
    // Type 7: length 12, at most, letters and digits.
    QTest::newRow("7 characters, rule at most") << "01" << "1234567" << true;
    QTest::newRow("8 characters") << "1" << "12345678" << true;
    QTest::newRow("9 characters") << "1" << "123456789" << false;
    QTest::newRow("letters where digits") << "1" << "1234A678" << false;
    QTest::newRow("11 exact") << "06" << "20100066603" << true;
    QTest::newRow("10 of exact 11") << "6" << "2010006660" << false;
    QTest::newRow("trimmed number") << " 6 " << " 20100066603 " << true;
    QTest::newRow("alphanumeric") << "7" << "AB12345" << true;
    QTest::newRow("symbol in alphanumeric") << "7" << "AB-12345" << false;
    // PARAM gets no entry for type 4, and a type without an entry makes the number invalid,
    // whatever its content.
    QTest::newRow("type without entry") << "4" << "1234" << false;
    QTest::newRow("blank number") << "1" << "   " << false;
    QTest::newRow("blank type") << " " << "1234" << false;
}

void TestVerificaciones::validaNumeroDocumento()
{
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QTemporaryDir dir;
    comun::estado().goBaseDatos = prueba::abrirBase(dir);
    // Builds a PARAM record of 130 characters with its values at fixed positions counted from 0:
    // the length in 45 and 46, the character class in 127 and the length rule in 129.
    // registro("11", '5', '1') thus puts 11 at 45, 5 at 127 and 1 at 129. In these entries rule 1
    // asks for the exact length and 0 for a maximum, and classes 1 and 5 admit digits only while a
    // blank also admits letters.
    const auto registro = [](const char *longitud, char clase, char regla) {
        QString r(130, QLatin1Char(' '));
        // The length must be given as two characters. Replacing two by two keeps the record at
        // 130, so the positions below do not shift.
        r.replace(45, 2, QLatin1String(longitud));
        r[127] = QLatin1Char(clase);
        r[129] = QLatin1Char(regla);
        return r;
    };
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO PARAM VALUES ('044','1',?), ('044','6',?), ('044','7',?)"),
                          {registro("08", '1', '0'), registro("11", '5', '1'), registro("12", ' ', '0')});
    QCOMPARE(comun::ValidaNumeroDocumento(tipo, numero), valido);
    QVERIFY(Mensajes::mostrados().isEmpty());
    // The connection is global but its directory is local to this function, so it is released
    // before the directory goes away.
    comun::estado().goBaseDatos.reset();
}

// Six numbers have a text of their own, which hides the engine's description. Any other positive
// number, here 3058, shows the number and the description, and 0 shows nothing.
void TestVerificaciones::mensajeErrorDAO_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texto");
    QTest::newRow("3020") << 3020 << "Registro ha sido eliminado por otro usuario";
    QTest::newRow("3022") << 3022 << "Registro ya existe lo ingresaron en ese momento";
    QTest::newRow("3167") << 3167 << "Registro ha sido modificado o eliminado por otro usuario";
    QTest::newRow("3186") << 3186 << "No puede grabarlo. Actualmente bloqueado";
    QTest::newRow("3197") << 3197 << "La data ha cambiado";
    QTest::newRow("3260") << 3260 << "Registro bloqueado. Intente luego";
    QTest::newRow("other") << 3058 << "Error tecnico:  3058\nClave nula\nIntente nuevamente por favor.";
    QTest::newRow("no error") << 0 << "";
}

void TestVerificaciones::mensajeErrorDAO()
{
    QFETCH(int, numero);
    QFETCH(QString, texto);
    formulario::estado().gbGrabando = true;
    formulario::MensajeErrorDAO(ErrorMotor(numero, QStringLiteral("Clave nula")), true);
    // With `true` as last argument an error also ends the saving state: for 3020 the flag goes
    // from true to false. For 0 there is no error and the flag stays true.
    QCOMPARE(formulario::estado().gbGrabando, numero <= 0);
    QCOMPARE(Mensajes::mostrados().size(), numero > 0 ? 1 : 0);
    if (numero > 0) {
        QCOMPARE(Mensajes::mostrados().first().texto, texto);
        QCOMPARE(Mensajes::mostrados().first().titulo, QStringLiteral("Mensaje"));
        QCOMPARE(Mensajes::mostrados().first().icono, Icono::Informacion);
    }
    Mensajes::limpiar();
    formulario::estado().gbGrabando = true;
    // The form that takes number and text separately. With `false` the flag must stay set even for
    // a real error, so the caller remains in charge of clearing it.
    formulario::MensajeErrorDAO(numero, QStringLiteral("Clave nula"), false);
    QVERIFY(formulario::estado().gbGrabando);
    // The program state outlives the test, so the flag is not left set for the next one.
    formulario::estado().gbGrabando = false;
}

// Covers three kinds of input. An engine error shows its own number and text, a
// std::overflow_error is turned into number 6 with a fixed description and its own text "x" is
// dropped, and an engine error with a known number, 3260, gets the same text as in
// MensajeErrorDAO(). Without a title argument the box is called "Mensaje".
void TestVerificaciones::errorTecnicoDeExcepciones()
{
    comun::ReportaErrorTecnico(ErrorMotor(3024, QStringLiteral("No se encuentra el archivo")));
    comun::ReportaErrorTecnico(std::overflow_error("x"), QStringLiteral("Error"), Icono::Critico);
    comun::ReportaErrorTecnico(ErrorMotor(3260, QStringLiteral("bloqueado")));
    const auto &m = Mensajes::mostrados();
    QCOMPARE(m.size(), 3);
    QCOMPARE(m[0].texto, QStringLiteral("Error tecnico:  3024\nNo se encuentra el archivo\nIntente nuevamente por favor."));
    QCOMPARE(m[0].titulo, QStringLiteral("Mensaje"));
    QCOMPARE(m[1].texto, QStringLiteral("Error tecnico:  6\nDesbordamiento\nIntente nuevamente por favor."));
    QCOMPARE(m[1].titulo, QStringLiteral("Error"));
    QCOMPARE(m[2].texto, QStringLiteral("Registro bloqueado. Intente luego"));
}

// AvanzaPos() adds to a 16-bit position, stores the sum and returns it as text. 32000 + 767 gives
// 32767, the largest value that fits.
void TestVerificaciones::avanzaPosNoGuardaDesbordamiento()
{
    qint16 pos = 32000;
    QCOMPARE(comun::AvanzaPos(pos, 767), QStringLiteral("32767"));
    QCOMPARE(pos, qint16(32767));
    // 32768 does not fit, so the call throws, and it must do so before storing anything: the
    // position still reads 32767 and has not wrapped round to a negative number.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, comun::AvanzaPos(pos, 1));
    QCOMPARE(pos, qint16(32767));
    pos = -32700;
    // The same at the lower end: -32700 - 100 is -32800, below the minimum of -32768, so the
    // position is kept. The last call, with -68, lands exactly on the minimum and is accepted.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, comun::AvanzaPos(pos, -100));
    QCOMPARE(pos, qint16(-32700));
    QCOMPARE(comun::AvanzaPos(pos, -68), QStringLiteral("-32768"));
}

// No window is opened here, as the boxes are just recorded, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestVerificaciones)
#include "test_verificaciones.moc"
