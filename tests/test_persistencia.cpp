// Opening, saving and deleting a declaration: every box and pseudo box survives a save
// and an opening, the rows written are exactly those expected, and a failure half way
// leaves the database as it was.
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/apertura.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/logica/persistencia/grabacion.h"
#include "formulario/logica/persistencia/tablas_declaracion.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario;
using namespace formulario::persistencia;
using plataforma::ErrorMotor;

namespace {
// Dereferences the shared handle that init sets and cleanup clears, so the helpers built on it may
// only run inside a test, between the two.
plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }
const QString kRuc = QStringLiteral("10012345678");

// Judging by the rows expected below, each row becomes one string with its columns joined by "|",
// and an SQL NULL is spelled NULL. An empty text and a NULL therefore compare as different.
QStringList filasDe(const QString &sql, const QVariantList &p = {})
{
    return prueba::filasTexto(base(), sql, p);
}

// Every row of every table, to tell whether anything changed.
QStringList volcado()
{
    // Each table gets a heading line even when it has no rows, so a row that moves from one table
    // to another changes the dump.
    QStringList r;
    // Only entries of type 'table' in the main schema are listed: creating or dropping a trigger
    // does not alter the dump, and temporary tables stay out of it.
    for (const QVariantList &t : base().filas(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString tabla = t.value(0).toString();
        r << QStringLiteral("## ") + tabla;
        // Ordering by rowid makes a changed storage order count as a change. The rowid itself is
        // not selected, so rows renumbered in the same order look equal here.
        r << filasDe(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla));
    }
    return r;
}

QString valorDet(const QString &casilla, const QString &ruc = kRuc)
{
    const QStringList f = filasDe(QStringLiteral("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?"),
                                  {ruc, casilla});
    return f.isEmpty() ? QStringLiteral("<none>") : f.first();
}

// Only the RUC is set. The other parts keep the defaults of the structure, and the rows that tests
// insert by hand must match them to be found: document type 6, period 2008, form 0794, week 0.
ClaveDeclaracion clave(const QString &ruc = kRuc)
{
    ClaveDeclaracion c;
    c.ruc = ruc;
    return c;
}

// A declaration typed in every box and every field.
void llena(ModeloDeclaracion &m, CamposEnMemoria &campos)
{
    // A model that is to be compared with this one needs the same UIT before its boxes are filled,
    // as idaYVueltaDeCadaCasilla does.
    m.fijarUIT(QStringLiteral("3500"));
    // Position in the catalogue, used to vary the values: the final digit of a RUC and the
    // document type.
    int i = 0;
    for (const Casilla &c : Catalogo()) {
        ++i;
        switch (c.clase) {
        // Nothing is typed into these. They are still compared after a round trip, so whatever the
        // model shows in them must come out the same from the reopened boxes.
        case ClaseCasilla::Derivada:
        case ClaseCasilla::SinValor:
            break;
        case ClaseCasilla::Codigo:
            m.escribir(c.numero, QStringLiteral("2"));
            break;
        case ClaseCasilla::Ruc:
            // Ten constant digits plus the last digit of the position make the eleven characters
            // of a RUC.
            m.escribir(c.numero, QStringLiteral("2010006660%1").arg(i % 10));
            break;
        case ClaseCasilla::Documento:
            // The leading zeros would be lost if a document number were handled as a number on its
            // way to the table or back.
            m.escribir(c.numero, QStringLiteral("000%1").arg(c.numero));
            break;
        case ClaseCasilla::TipoDoc:
            // Gives 01 to 07: position 6 yields 6 % 7 + 1 = 7, and position 7 starts again at 01.
            m.escribir(c.numero, QStringLiteral("0%1").arg(i % 7 + 1));
            break;
        case ClaseCasilla::Nombre:
            // A stored row takes 15 characters of a name, so a box that accepts more gets a text
            // needing two rows. With a three-digit box number the text has 24 characters, and the
            // second part begins with a blank that must survive the joining.
            m.escribir(c.numero, c.longitud > 15 ? QStringLiteral("NOMBRE LARGO DE LA %1 X").arg(c.numero)
                                                 : QStringLiteral("NOMBRE %1").arg(c.numero));
            break;
        default:
            // A different amount for each box number, so two boxes swapped by the save or the
            // opening are noticed: box 203 gets 1000 + 203 * 7 = 2421. Every amount has at least
            // four digits, enough for a thousands separator.
            m.escribir(c.numero, QString::number(1000 + c.numero * 7));
            m.Forma(c.numero);
            break;
        }
    }
    // The payment form is "C" because the bank is only read back for a cheque. Bank, cheque
    // number, telephone and profession begin with a zero that has to survive, and the mail text is
    // 39 characters long, more than two rows of 15 can hold.
    const QList<QPair<Campo, QString>> valores{
        {Campo::Ruc, kRuc},           {Campo::Rectifica, "1"},        {Campo::Inmueble, "1"},
        {Campo::Por, "2"},            {Campo::Som, "1"},              {Campo::Elabora, "2"},
        {Campo::Condomino, "1"},      {Campo::Exonera, "0"},          {Campo::Inafecta, "1"},
        {Campo::Importe, "1234"},     {Campo::FormaPago, "C"},        {Campo::Banco, "04"},
        {Campo::NumCheque, "000123"}, {Campo::Correo, "0juan.perez.del.campo@correo.ejemplo.pe"},
        {Campo::Telefono, "0145678"}, {Campo::Profesion, "05"},       {Campo::FechaNacimiento, "05/03/1970"},
    };
    for (const auto &[campo, valor] : valores)
        campos.escribe(campo, valor);
}

// Stands in for the validation that a save calls. A true result is stored as state 0 in CAB and a
// false one as state 9, as grabacionFallidaNoCambiaNada checks.
bool siempreValida() { return true; }
} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with the slot of the
// same name ending in _data. It runs init and cleanup around each data row as well as around each
// plain test, so no row sees what another has stored. The tests drive the saving, opening and
// deleting functions on a real database and then read the tables with SQL, rather than trusting
// what those functions return.
class TestPersistencia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codigoVerificador();
    void codigoVerificadorDeControlNoHabitual_data();
    void codigoVerificadorDeControlNoHabitual();
    void idaYVueltaDeCadaCasilla();
    void filasDetDeLoTecleado_data();
    void filasDetDeLoTecleado();
    void condominosNuncaPasanDe499();
    void cabeceraSegunFormaDePago_data();
    void cabeceraSegunFormaDePago();
    void comparacionYTablasDeDetalle();
    void grabacionFallidaNoCambiaNada();
    void aperturaFallidaNoMezclaDeclaraciones();
    void aperturaDeEnviadaSoloSuEnvio();
    void filaQueNadieUbicaSeSalta();
    void borradoExactoYAtomico();
    void registroDelNumeroDeOrden_data();
    void registroDelNumeroDeOrden();
    void grabacionesConOtraSentenciaEnCurso();
    void tablasAntiguasEnAperturaYGrabacion();
    void listaSeReescribeEntreSusDiferencias_data();
    void listaSeReescribeEntreSusDiferencias();

private:
    // Holds the database files of the whole run. It belongs to the test object, so it outlives
    // each connection that init opens, and the directory is removed when that object is destroyed.
    QTemporaryDir dir_;
};

void TestPersistencia::init()
{
    // The script is empty: each test inserts the stored or working rows it needs on top of what
    // the helper provides.
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
}

// Releases the handle so that the next init starts from its own connection and not from one left
// in whatever state a failed test gave it.
void TestPersistencia::cleanup() { comun::estado().goBaseDatos.reset(); }

void TestPersistencia::codigoVerificador()
{
    // Weights 2..7 from the right, modulus 11: 1*3+2*2+3*7+4*6+5*5+6*4+7*3+8*2 = 138, 11 - 6 = 5.
    QCOMPARE(DigitoVerificador(QStringLiteral("12345678")), QStringLiteral("123456785"));
    // A value that is empty or only blanks gets no check digit at all, not a "0".
    QCOMPARE(DigitoVerificador(QString()), QString());
    QCOMPARE(DigitoVerificador(QStringLiteral("   ")), QString());
    // Only the first 17 characters count. Of these 21 digits 17 are kept and the check digit is
    // added as the eighteenth, which is why the next line expects a size of 18.
    QCOMPARE(DigitoVerificador(QStringLiteral("123456789012345678999")).left(17), QStringLiteral("12345678901234567"));
    QCOMPARE(DigitoVerificador(QStringLiteral("123456789012345678999")).size(), 18);

    // With these values the code is "54". The first character is the 5 worked out above. The
    // second is the check digit of 12345678, 00012345 and 5 put together, whose weighted sum is
    // 249: 249 % 11 = 7 and 11 - 7 = 4.
    const QString control = QStringLiteral("12345678"), orden = QStringLiteral("00012345");
    const QString codigo = CodigoVerificador(control, orden);
    QCOMPARE(codigo.size(), 2);
    QCOMPARE(codigo.at(0), DigitoVerificador(control).at(8));
    // Eight digits, eight digits and the first character make 17, just what the function takes
    // into account, so every digit of control and order influences the second character.
    QCOMPARE(codigo.at(1), DigitoVerificador(control + orden + codigo.at(0)).back());
    QVERIFY(ValidaVerificador(control, orden, codigo));
    // The code is compared as it stands: a trailing blank is not trimmed away and makes it wrong.
    QVERIFY(!ValidaVerificador(control, orden, codigo + QLatin1Char(' ')));
    QVERIFY(!ValidaVerificador(control, QStringLiteral("00012346"), codigo));
    // Keeps the right first character and tries every other digit as the second, so a comparison
    // that looked only at the first character would fail here.
    for (char c = '0'; c <= '9'; ++c)
        if (QLatin1Char(c) != codigo.at(1))
            QVERIFY(!ValidaVerificador(control, orden, codigo.left(1) + QLatin1Char(c)));
    // Only digits can be typed into an order number: nothing else has a check code, not even
    // with the code its characters would give.
    for (const QString &otro : {QStringLiteral("0001234\u00E9"), QStringLiteral("0001234\u0665")})
        QVERIFY2(!ValidaVerificador(control, otro, CodigoVerificador(control, otro)), qPrintable(otro));
}

void TestPersistencia::codigoVerificadorDeControlNoHabitual_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("codigo");   // for the order number 12345678
    // The first character is the ninth of the control value followed by its check digit:
    // none for a short value, the value's own ninth character for a long one.
    QTest::newRow("empty") << "" << "5";
    // 12345 and its check digit are six characters, so there is no ninth and the code has a single
    // digit. That digit comes from 1234512345678: its weighted sum is 212, 212 % 11 = 3 and 11 - 3
    // = 8.
    QTest::newRow("short") << "12345" << "8";
    // The ninth character is the value's own 9. Value, order and that 9 make 18 digits, cut to 17,
    // so the last 9 drops out: the sum is 348, 348 % 11 = 7 and 11 - 7 = 4.
    QTest::newRow("nine") << "123456789" << "94";
    // The ninth character is again 9, and the cut to 17 now also drops the final 8 of the order:
    // the sum of 12345678901234567 is 316, 316 % 11 = 8 and 11 - 8 = 3.
    QTest::newRow("long") << "1234567890" << "93";
    QTest::newRow("blanks around") << " 12345678 " << "56";
}

void TestPersistencia::codigoVerificadorDeControlNoHabitual()
{
    QFETCH(QString, control);
    QFETCH(QString, codigo);
    const QString orden = QStringLiteral("12345678");
    QCOMPARE(CodigoVerificador(control, orden), codigo);
    QVERIFY(ValidaVerificador(control, orden, codigo));
    // No other code passes.
    for (int i = 0; i < 100; ++i) {
        // Padded to two digits, from 00 to 99. For the one-digit codes this also proves that "05"
        // does not pass for "5".
        const QString otro = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (otro != codigo)
            QVERIFY2(!ValidaVerificador(control, orden, otro), qPrintable(otro));
    }
}

// Saves a declaration with content in every typed box and field, opens it into a fresh model and
// compares the two. The detail lists travel through their tables too: the save copies the TMP_
// working tables to the stored ones, and the opening fills the working tables from those.
void TestPersistencia::idaYVueltaDeCadaCasilla()
{
    ModeloDeclaracion antes;
    CamposEnMemoria camposAntes;
    llena(antes, camposAntes);
    // One row for each of three working tables. The model knows nothing of them; the save takes
    // them directly from the database.
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0863CONDOMI VALUES (6, '20100066603');"
        "INSERT INTO TMP_F0863FEXT VALUES ('122', '0001', '150.50');"
        "INSERT INTO tmp_f0863importa VALUES (6, '10012345678', '2008', '0794');"));
    QVERIFY(GrabaDeclaracion(base(), clave(), antes, camposAntes, siempreValida));

    ModeloDeclaracion despues;
    // Set before the rows are applied, with the value llena used. With another UIT, boxes that
    // depend on it could differ without any fault in the storage.
    despues.fijarUIT(QStringLiteral("3500"));
    CamposEnMemoria campos;
    // The final false says that the declaration exists and must be read; true starts a new one and
    // only empties the working tables.
    const DeclaracionLeida leida = AbreDeclaracion(base(), clave(), false);
    // The returned list names the stored boxes that found no place in the model or the fields.
    // Empty means that the save wrote nothing the opening cannot read.
    QCOMPARE(AplicaDeclaracion(despues, campos, leida), QList<QString>{});

    // Compares the displayed texts of the whole catalogue, boxes that were not typed included. The
    // message names the box, since a bare failure in a loop would not tell which one it was.
    for (const Casilla &c : Catalogo())
        QVERIFY2(despues.texto(c.numero) == antes.texto(c.numero),
                 qPrintable(QStringLiteral("box %1: '%2' != '%3'")
                                .arg(c.numero)
                                .arg(despues.texto(c.numero), antes.texto(c.numero))));
    // Walks the fields that were filled before the save, so a field that only the opening sets
    // would not be noticed here.
    for (auto it = camposAntes.valores().cbegin(); it != camposAntes.valores().cend(); ++it)
        QVERIFY2(campos.lee(it.key()) == it.value(), qPrintable(QStringLiteral("field %1: '%2' != '%3'")
                                                                     .arg(int(it.key()))
                                                                     .arg(campos.lee(it.key()), it.value())));
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM TMP_F0863CONDOMI")), QStringList{"6|20100066603"});
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM TMP_F0863FEXT")), QStringList{"122|0001|150.50"});
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM tmp_f0863importa")), QStringList{"6|10012345678|2008|0794"});
    // Every stored row carries its six-digit control number.
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM DET WHERE length(cNumero) <> 6 OR cNumero IS NULL")),
             QStringList{"0"});
    // State 0 is the true result of siempreValida. The header row carries a six-character control
    // number just like the detail rows.
    QCOMPARE(filasDe(QStringLiteral("SELECT estado, length(cNumero) FROM CAB")), QStringList{"0|6"});
    QCOMPARE(filasDe(QStringLiteral("SELECT length(cNumero) FROM F0863FEXT")), QStringList{"6"});
}

void TestPersistencia::filasDetDeLoTecleado_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("fila");   // CASILLA=I_VALOR|idcasilla, "" none
    // Amounts are stored bare: the thousands separator goes away, and the parentheses of the next
    // row become a minus sign.
    QTest::newRow("thousands") << 100 << "1,500" << "100=1500|01";
    QTest::newRow("deduction in parentheses") << 502 << "(15)" << "502=-15|01";
    QTest::newRow("amount to pay") << 180 << "2,000" << "180=2000|05";
    // An odd or even whole part matters here: rounding halves to the even neighbour would turn
    // 12.5 into 12, while 13 is expected.
    QTest::newRow("half rounds away from zero") << 203 << "12.5" << "203=13|01";
    QTest::newRow("document number keeps zeros") << 208 << "00123456" << "208=00123456|01";
    // The type is stored as a number, unlike the document number above. The opening puts the zero
    // back, as filaQueNadieUbicaSeSalta shows.
    QTest::newRow("document type as a number") << 204 << "06" << "204=6|01";
    QTest::newRow("empty box") << 114 << "" << "";
    // Blanks alone count as empty and leave no row, rather than a row holding blanks or 0.
    QTest::newRow("blank box") << 116 << "   " << "";
    QTest::newRow("name") << 801 << "PEREZ" << "801=PEREZ|01";
    QTest::newRow("refund choice") << 140 << "2" << "140=2|01";
    // The 20 letters typed into box 818 are split after the fifteenth: A to O go to row 818, and
    // the remaining PQRST to row 891, tested next.
    QTest::newRow("long name, first half") << 818 << "ABCDEFGHIJKLMNOPQRST" << "818=ABCDEFGHIJKLMNO|01";
    QTest::newRow("long name, second half") << 891 << "ABCDEFGHIJKLMNOPQRST" << "891=PQRST|01";
    // Box 892 takes the overflow of box 820. Five letters fit in the first row, so no second one
    // may appear, not even an empty one.
    QTest::newRow("short long name has no second half") << 892 << "ABCDE" << "";
}

void TestPersistencia::filasDetDeLoTecleado()
{
    QFETCH(int, casilla);
    QFETCH(QString, tecleado);
    QFETCH(QString, fila);
    ModeloDeclaracion m;
    {
        // The guard acts for as long as it lives, hence the inner block: it must have ended before
        // the save.
        ModeloDeclaracion::Carga soloLoTecleado(m);   // nothing computed
        // 891 and 892 exist only as rows for the second half of a name, so the text is typed into
        // the box that feeds them, 818 or 820.
        m.escribir(casilla == 891 ? 818 : casilla == 892 ? 820 : casilla, tecleado);
    }
    CamposEnMemoria campos;
    campos.escribe(Campo::FormaPago, QStringLiteral("XX"));
    GrabaDeclaracion(base(), clave(), m, campos, siempreValida);
    const QStringList filas = filasDe(
        QStringLiteral("SELECT CASILLA || '=' || I_VALOR || '|' || idcasilla FROM DET WHERE CASILLA = ?"),
        {TextoCasilla(casilla)});
    // Compares the complete list of rows, so a box written twice fails as well as one with a wrong
    // value.
    QCOMPARE(filas, fila.isEmpty() ? QStringList{} : QStringList{fila});
}

// A co-owner takes two boxes, type and number: the one at position k, counted from 0, goes to 400
// + 2k and 401 + 2k. Position 49 fills 498 and 499, so 50 fit. The 55 inserted here would run into
// box 500 and beyond, where other values live.
void TestPersistencia::condominosNuncaPasanDe499()
{
    ModeloDeclaracion m;
    {
        ModeloDeclaracion::Carga soloLoTecleado(m);
        // Box 501 is where the number of the fifty-first co-owner would land. Its 777 must still
        // be there after the save.
        m.escribir(501, QStringLiteral("777"));
    }
    CamposEnMemoria campos;
    campos.escribe(Campo::Telefono, QStringLiteral("0145678"));
    // Sixteen characters, one more than a row holds: the F alone moves to box 581 and box 582 gets
    // no row.
    campos.escribe(Campo::Correo, QStringLiteral("0123456789ABCDEF"));
    campos.escribe(Campo::Profesion, QStringLiteral("05"));
    campos.escribe(Campo::FechaNacimiento, QStringLiteral("__/__/____"));
    // The number repeats the position, padded to eight digits, so a stored value tells directly
    // which co-owner it came from.
    for (int k = 0; k < 55; ++k)
        base().ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (1, ?)"),
                              {QStringLiteral("%1").arg(k, 8, 10, QLatin1Char('0'))});
    GrabaDeclaracion(base(), clave(), m, campos, siempreValida);
    // Position 0 fills 400 with its type and 401 with its number, and position 49 ends the range
    // at 499. Positions 50 to 54 are dropped.
    QCOMPARE(valorDet(QStringLiteral("400")), QStringLiteral("1"));
    QCOMPARE(valorDet(QStringLiteral("401")), QStringLiteral("00000000"));
    QCOMPARE(valorDet(QStringLiteral("499")), QStringLiteral("00000049"));
    QCOMPARE(valorDet(QStringLiteral("500")), QStringLiteral("<none>"));
    QCOMPARE(valorDet(QStringLiteral("501")), QStringLiteral("777"));
    // Fifty co-owners at two rows each give 100, so the range has neither gaps nor duplicates.
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM DET WHERE CAST(CASILLA AS INTEGER) BETWEEN 400 AND 499")),
             QStringList{"100"});
    // Texts typed with a leading zero keep it; an empty date mask writes nothing.
    QCOMPARE(valorDet(QStringLiteral("028")), QStringLiteral("0145678"));
    QCOMPARE(valorDet(QStringLiteral("580")), QStringLiteral("0123456789ABCDE"));
    QCOMPARE(valorDet(QStringLiteral("581")), QStringLiteral("F"));
    QCOMPARE(valorDet(QStringLiteral("582")), QStringLiteral("<none>"));
    QCOMPARE(valorDet(QStringLiteral("025")), QStringLiteral("05"));
    QCOMPARE(valorDet(QStringLiteral("234")), QStringLiteral("<none>"));
    QCOMPARE(valorDet(QStringLiteral("722")), QStringLiteral("10/01/2009"));   // version date of the record
    QCOMPARE(valorDet(QStringLiteral("721")), QStringLiteral("1.0"));
    QCOMPARE(valorDet(QStringLiteral("005")), QStringLiteral("0"));   // "Si" not chosen
}

void TestPersistencia::cabeceraSegunFormaDePago_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("importe");
    QTest::addColumn<QString>("cabecera");   // bcolibrad|nrocheque|cheque|efectivo|rectifica
    QTest::addColumn<QString>("formaLeida");
    // The amount goes to either cheque or efectivo according to the payment form, and bank and
    // cheque number are kept only for a cheque. Columns that do not apply hold a blank or an empty
    // text, and the two are told apart here.
    QTest::newRow("cash") << "E" << "1,234" << " | | |1234|0" << "E";
    QTest::newRow("cheque") << "C" << "1,234" << "04|000123|1234||0" << "C";
    QTest::newRow("no payment form") << "XX" << "1,234" << " | | | |0" << "XX";
}

void TestPersistencia::cabeceraSegunFormaDePago()
{
    QFETCH(QString, forma);
    QFETCH(QString, importe);
    QFETCH(QString, cabecera);
    QFETCH(QString, formaLeida);
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    campos.escribe(Campo::FormaPago, forma);
    campos.escribe(Campo::Importe, importe);
    // Bank and cheque number are filled in for every payment form, so the rows for cash and for no
    // form prove that the save leaves them out, not that they were empty.
    campos.escribe(Campo::Banco, QStringLiteral("04"));
    campos.escribe(Campo::NumCheque, QStringLiteral("000123"));
    campos.escribe(Campo::Rectifica, QStringLiteral("0"));
    GrabaDeclaracion(base(), clave(), m, campos, siempreValida, QDate(2009, 3, 31));
    // In SQL a NULL operand makes the whole concatenation NULL, so this comparison also proves
    // that none of the five columns is NULL.
    QCOMPARE(filasDe(QStringLiteral("SELECT bcolibrad || '|' || nrocheque || '|' || cheque || '|' || efectivo || '|' || "
                                    "rectifica FROM CAB")),
             QStringList{cabecera});
    // The date passed to the save is stored as text, day first.
    QCOMPARE(filasDe(QStringLiteral("SELECT fec_pro FROM CAB")), QStringList{"31/03/2009"});
    QCOMPARE(valorDet(QStringLiteral("015")), forma == "C" ? QStringLiteral("04") : QStringLiteral("<none>"));

    CamposEnMemoria leidos;
    ModeloDeclaracion otro;
    AplicaDeclaracion(otro, leidos, AbreDeclaracion(base(), clave(), false));
    QCOMPARE(leidos.lee(Campo::FormaPago), formaLeida);
    // The amount comes back whatever the payment form. With "XX" neither cheque nor efectivo holds
    // it, so the opening cannot depend on those two header columns alone.
    QCOMPARE(leidos.lee(Campo::Importe), QStringLiteral("1234"));
    QCOMPARE(leidos.lee(Campo::Banco), forma == "C" ? QStringLiteral("04") : QString());
}

// The working comparison rows bring an imported amount and no declared one. The save completes
// them from the boxes while storing them, so the expected rows show a computed result and not a
// plain copy.
void TestPersistencia::comparacionYTablasDeDetalle()
{
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572DIFCAS VALUES ('107', '1500', NULL, NULL);"
        "INSERT INTO TMP_F0572DIFCAS VALUES ('100', '200', NULL, NULL);"
        "INSERT INTO TMP_F0572DIFCAS VALUES ('127', '300', NULL, NULL);"
        "INSERT INTO TMP_F0572DIFCAS VALUES ('180', '9', NULL, NULL);"
        "INSERT INTO TMP_F0915EXTRA VALUES ('EMPRESA', '001', '01', '02', '100', 'PAIS', 'CARGO', 'OPERACION');"
        "INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord) "
        "  VALUES (6, '10012345678', '2008', '0794', '133', '200801', '1662', '1');"
        "INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord) "
        "  VALUES (6, '10012345678', '2007', '0794', '133', '200701', '1662', '1');"));
    ModeloDeclaracion m;
    {
        // Only these two boxes are to have a value. If the model recomputed its totals, box 100
        // could receive one and the comparison of an empty box would be lost.
        ModeloDeclaracion::Carga soloLoTecleado(m);
        m.escribir(107, QStringLiteral("1,500"));
        m.escribir(127, QStringLiteral("(250)"));
    }
    CamposEnMemoria campos;
    GrabaDeclaracion(base(), clave(), m, campos, siempreValida);
    // Box 107 matches once the separator is gone, so its flag is 0. Box 127 is compared by its
    // size, 250 against 300, flag 1. Box 100 is empty and counts as different. Box 180 takes no
    // part and keeps its NULLs.
    QCOMPARE(filasDe(QStringLiteral("SELECT CASILLA, Mto_importa, Mto_declar, Ind_diferen FROM F0572DIFCAS ORDER BY CASILLA")),
             (QStringList{"100|200||1", "107|1500|1500|0", "127|300|250|1", "180|9|NULL|NULL"}));
    // The descriptions of the working table are not stored; a working table emptied since
    // removes the stored rows of this declaration only.
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM F0915EXTRANJ")).size(), 1);
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM pragma_table_info('F0915EXTRANJ')")), QStringList{"10"});
    // The row of 2007 differs from the deleted one only in its period, so the removal must go by
    // the full key and not by taxpayer alone.
    QCOMPARE(filasDe(QStringLiteral("SELECT PERIODO FROM F0863PAGOS")), QStringList{"2007"});
}

// Fails a save late, when earlier tables have already been rewritten, and requires the whole
// database to look as before. The second half covers the moment at which the validation runs and
// what its result does.
void TestPersistencia::grabacionFallidaNoCambiaNada()
{
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    llena(m, campos);
    base().ejecutarGuion(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (6, '20100066603');"
                                              "INSERT INTO TMP_F0863FEXT VALUES ('122', '0001', '150.50');"));
    // A complete save comes first, so that the failing one has stored rows to replace: losing them
    // would be as visible as leaving new ones behind.
    GrabaDeclaracion(base(), clave(), m, campos, siempreValida);

    // Everything changes, and the last detail table refuses its rows.
    m.escribir(203, QStringLiteral("99"));
    campos.escribe(Campo::FormaPago, QStringLiteral("E"));
    // RAISE(ABORT) undoes only the statement that fired it and leaves the transaction open.
    // Undoing the header, the boxes and the other lists is therefore up to the save itself.
    base().ejecutarGuion(QStringLiteral(
        "DELETE FROM TMP_F0863FEXT;"
        "INSERT INTO TMP_F0572DIFCAS VALUES ('107', '1500', NULL, NULL);"
        "INSERT INTO tmp_f0863importa VALUES (6, '10012345678', '2008', '0794');"
        "CREATE TRIGGER falla BEFORE INSERT ON F0572DIFCAS BEGIN SELECT RAISE(ABORT, 'disk I/O'); END;"));
    // Taken after the working tables were changed, so those changes belong to the expected state
    // and only the effects of the save are compared.
    const QStringList antes = volcado();
    bool fallo = false;
    try {
        GrabaDeclaracion(base(), clave(), m, campos, siempreValida);
    } catch (const ErrorMotor &) {
        fallo = true;
    }
    QVERIFY(fallo);
    QCOMPARE(volcado(), antes);
    // A transaction left open would swallow the following saves, or make the next attempt to begin
    // one fail.
    QVERIFY(!base().enTransaccion());

    // The validation (its notices wait for the user) runs first, before anything is written
    // and with no transaction open; its result is the state written last.
    base().ejecutarGuion(QStringLiteral("DROP TRIGGER falla;"));
    // The callback itself looks at the database. The imported row is still waiting in its working
    // table, and the failed save must have left no copy of it, so a count of 0 shows that this
    // save has not written yet.
    QVERIFY(GrabaDeclaracion(base(), clave(), m, campos, [] {
        return !base().enTransaccion()
            && base().escalar(QStringLiteral("SELECT count(*) FROM F0863IMPORTA")).toInt() == 0;
    }));
    QCOMPARE(filasDe(QStringLiteral("SELECT estado FROM CAB")), QStringList{"0"});
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM F0863IMPORTA")), QStringList{"1"});
    // A false validation does not prevent the save: the declaration is written, with state 9
    // instead of 0, and the call returns that result.
    QVERIFY(!GrabaDeclaracion(base(), clave(), m, campos, [] { return false; }));
    QCOMPARE(filasDe(QStringLiteral("SELECT estado FROM CAB")), QStringList{"9"});
}

void TestPersistencia::aperturaFallidaNoMezclaDeclaraciones()
{
    // The second taxpayer has a row in F0572CORREL and the first has none, so the trigger set
    // below can stop only the opening of the second.
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO F0863FEXT VALUES (6, '10012345678', '2008', '0794', '122', '0001', '1', '000001');"
        "INSERT INTO F0863FEXT VALUES (6, '20100066603', '2008', '0794', '122', '0002', '2', '000002');"
        "INSERT INTO F0572CORREL VALUES (6, '20100066603', '2008', '0794', '107', 3, '000003');"));
    // Opening the first declaration leaves its row, country 0001, in the working table. That is
    // the content the failed opening has to preserve.
    AbreDeclaracion(base(), clave(), false);
    const QStringList antes = volcado();
    base().ejecutarGuion(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON TMP_F0572CORREL BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    QVERIFY_THROWS_EXCEPTION(ErrorMotor, AbreDeclaracion(base(), clave(QStringLiteral("20100066603")), false));
    base().ejecutarGuion(QStringLiteral("DROP TRIGGER falla;"));
    QCOMPARE(volcado(), antes);
    // Country 0002 here would mean that the working tables of one declaration were mixed with the
    // boxes of another, which the next save would store.
    QCOMPARE(filasDe(QStringLiteral("SELECT cod_pais FROM TMP_F0863FEXT")), QStringList{"0001"});

    // A new declaration empties every working table.
    AbreDeclaracion(base(), clave(QString()), true);
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM TMP_F0863FEXT")), QStringList{"0"});
}

void TestPersistencia::aperturaDeEnviadaSoloSuEnvio()
{
    // Two sendings share taxpayer, period and form and differ only in CORREL. The first has no
    // order number and no cheque; the second has both, with blanks around bank and cheque number.
    // A current row in F0863IMPORTA is there to be ignored.
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, cheque, bcolibrad, nrocheque, NORDEN) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '1', NULL, ' ', ' ', NULL);"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, cheque, bcolibrad, nrocheque, NORDEN) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '2', '500', ' 02 ', ' 77 ', '12345678');"
        "INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '1', '203', '111');"
        "INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '2', '203', '222');"
        "INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '2', '598', '500');"
        "INSERT INTO HF0863FEXT VALUES (6, '10012345678', '2008', '0794', '1', '122', '0001', '1', NULL);"
        "INSERT INTO HF0863FEXT VALUES (6, '10012345678', '2008', '0794', '2', '122', '0002', '2', NULL);"
        "INSERT INTO F0863IMPORTA VALUES (6, '10012345678', '2008', '0794');"));
    ClaveDeclaracion c = clave();
    c.enviada = true;
    // For a sent declaration this is the part of the key that tells one sending from another, in
    // the header, the boxes and the lists alike.
    c.correl = QStringLiteral("2");
    const DeclaracionLeida leida = AbreDeclaracion(base(), c, false);
    QCOMPARE(leida.filas, (QList<FilaCasilla>{{"203", "222"}, {"598", "500"}}));
    QCOMPARE(leida.cabecera.orden, QStringLiteral("12345678"));
    // The payment form is not stored as such: a cheque amount in the header makes it "C", and its
    // absence makes it "XX" in the first sending below. Blanks around bank and cheque number are
    // trimmed.
    QCOMPARE(leida.cabecera.formaPago, QStringLiteral("C"));
    QCOMPARE(leida.cabecera.banco, QStringLiteral("02"));
    QCOMPARE(leida.cabecera.numCheque, QStringLiteral("77"));
    QCOMPARE(leida.cabecera.importe, QStringLiteral("500"));
    QCOMPARE(filasDe(QStringLiteral("SELECT cod_pais FROM TMP_F0863FEXT")), QStringList{"0002"});
    // The imported data belong to the current declaration. Loading them for a sent one would show
    // information that is not part of the sending.
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM tmp_f0863importa")), QStringList{"0"});

    c.correl = QStringLiteral("1");
    const DeclaracionLeida primera = AbreDeclaracion(base(), c, false);
    // An order number still NULL reads as "0", while an amount found nowhere reads as an empty
    // text.
    QCOMPARE(primera.cabecera.orden, QStringLiteral("0"));
    QCOMPARE(primera.cabecera.formaPago, QStringLiteral("XX"));
    QCOMPARE(primera.cabecera.importe, QString());
}

void TestPersistencia::filaQueNadieUbicaSeSalta()
{
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    // Rows as they might stand in DET, some of them impossible to place. Mail and long name come
    // in two parts, which must be joined in order: "0ab" and "cd", then the 15 letters of box 820
    // and the 7 of box 892.
    const QList<QString> saltadas = AplicaFilas(
        m, campos,
        {{"025", "5"}, {"100", "abc"}, {"203", "1500"}, {"204", "6"}, {"234", "31/02/1970"}, {"400", "6"},
         {"502", "-1200"}, {"552", "0"}, {"580", "0ab"}, {"581", "cd"}, {"820", "ABCDEFGHIJKLMNO"},
         {"874", "0"}, {"892", "PQRSTUV"}, {"999", "1"}});
    // Skipped are a text in an amount box, the 31st of February, the 0 of box 552 and a box number
    // that does not exist. The co-owner box 400 is not reported, and one bad row does not stop
    // those after it.
    QCOMPARE(saltadas, (QList<QString>{"100", "234", "552", "999"}));
    // The stored number 5 gets back the leading zero that the field uses, just as document type 6
    // becomes 06 below.
    QCOMPARE(campos.lee(Campo::Profesion), QStringLiteral("05"));
    QCOMPARE(m.texto(203), QStringLiteral("1,500"));
    QCOMPARE(m.texto(204), QStringLiteral("06"));
    // The stored minus sign returns as parentheses, the reverse of what the save does with "(15)".
    QCOMPARE(m.texto(502), QStringLiteral("(1,200)"));
    QCOMPARE(campos.lee(Campo::Correo), QStringLiteral("0abcd"));
    QCOMPARE(m.texto(820), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
    QCOMPARE(campos.lee(Campo::Extranjero), QStringLiteral("0"));
    QCOMPARE(campos.lee(Campo::Por), QString());
    // Loading must be over once the rows are applied. A model still marked as loading would
    // compute nothing when the user types.
    QVERIFY(!m.cargando());
}

void TestPersistencia::borradoExactoYAtomico()
{
    // A RUC with quotes and a condition inside. Pasted into the SQL text it would match every row;
    // as a bound value it equals no stored RUC, so 0 rows go and the dump does not change.
    const QString ajeno = QStringLiteral("1001' OR '1'='1");
    // Both periods get the same rows: one in each of four current tables, and two sendings with a
    // header and a list row each. Whatever vanishes from 2007 shows a deletion that went by too
    // little of the key.
    for (const QString &periodo : {QStringLiteral("2008"), QStringLiteral("2007")})
        base().ejecutarGuion(QStringLiteral(
            "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA) VALUES ('10012345678', 6, '%1', '0794', 0);"
            "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) "
            "  VALUES ('10012345678', 6, '%1', '0794', 0, '203', '1');"
            "INSERT INTO F0863FEXT VALUES (6, '10012345678', '%1', '0794', '122', '0001', '1', NULL);"
            "INSERT INTO F0863IMPORTA VALUES (6, '10012345678', '%1', '0794');"
            "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL) VALUES ('10012345678', 6, '%1', '0794', 0, '1');"
            "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL) VALUES ('10012345678', 6, '%1', '0794', 0, '2');"
            "INSERT INTO HF0863FEXT VALUES (6, '10012345678', '%1', '0794', '1', '122', '0001', '1', NULL);"
            "INSERT INTO HF0863FEXT VALUES (6, '10012345678', '%1', '0794', '2', '122', '0001', '1', NULL);")
                                       .arg(periodo));
    const QStringList antes = volcado();
    QCOMPARE(BorraDeclaracion(base(), clave(ajeno)), 0);
    QCOMPARE(volcado(), antes);

    // A BEFORE DELETE trigger fires once per row to be deleted, so the table needs a row of this
    // declaration for the failure to happen.
    base().ejecutarGuion(QStringLiteral(
        "CREATE TRIGGER falla BEFORE DELETE ON F0572DIFCAS BEGIN SELECT RAISE(ABORT, 'locked'); END;"
        "INSERT INTO F0572DIFCAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA) VALUES (6, '10012345678', '2008', '0794', '107');"));
    const QStringList conDifcas = volcado();
    QVERIFY_THROWS_EXCEPTION(ErrorMotor, BorraDeclaracion(base(), clave()));
    QCOMPARE(volcado(), conDifcas);
    base().ejecutarGuion(QStringLiteral("DROP TRIGGER falla;"));

    // The five are one row of 2008 in each of CAB, DET, F0863FEXT, F0863IMPORTA and F0572DIFCAS.
    QCOMPARE(BorraDeclaracion(base(), clave()), 5);
    QCOMPARE(filasDe(QStringLiteral("SELECT PERIODO FROM CAB UNION ALL SELECT PERIODO FROM DET UNION ALL "
                                    "SELECT PERIODO FROM F0863FEXT UNION ALL SELECT PERIODO FROM F0863IMPORTA")),
             (QStringList{"2007", "2007", "2007", "2007"}));
    // Deleting the current declaration leaves all sendings in place: two periods with two each.
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM HCAB")), QStringList{"4"});

    ClaveDeclaracion enviada = clave();
    enviada.enviada = true;
    enviada.correl = QStringLiteral("2");
    // The header and the one list row of sending 2 of 2008. Sending 1 of the same period and both
    // of 2007 stay.
    QCOMPARE(BorraDeclaracion(base(), enviada), 2);
    QCOMPARE(filasDe(QStringLiteral("SELECT PERIODO || CORREL FROM HCAB ORDER BY 1")),
             (QStringList{"20071", "20072", "20081"}));
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM F0863FEXT")), QStringList{"1"});
}

void TestPersistencia::registroDelNumeroDeOrden_data()
{
    QTest::addColumn<QString>("orden");
    QTest::addColumn<bool>("codigoBueno");
    QTest::addColumn<QString>("correl");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("norden");
    QTest::newRow("stored") << "12345678" << true << "1" << int(ResultadoOrden::Grabado) << "12345678";
    // The check code given is the right one for these seven digits, so the refusal can only come
    // from the length of the order number.
    QTest::newRow("seven characters") << "1234567" << true << "1" << int(ResultadoOrden::OrdenInvalido) << "NULL";
    QTest::newRow("wrong code") << "12345678" << false << "1" << int(ResultadoOrden::VerificadorIncorrecto) << "NULL";
    // Number and code are both right here, but no sending 9 exists, which must be told apart from
    // a successful registration.
    QTest::newRow("sending not found") << "12345678" << true << "9" << int(ResultadoOrden::NoEncontrado) << "NULL";
}

void TestPersistencia::registroDelNumeroDeOrden()
{
    QFETCH(QString, orden);
    QFETCH(bool, codigoBueno);
    QFETCH(QString, correl);
    QFETCH(int, resultado);
    QFETCH(QString, norden);
    // The header carries the same control value that is passed to the registration, and NORDEN is
    // left NULL so that a refusal can be recognised by it.
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CONTROL) "
        "VALUES ('10012345678', 6, '2008', '0794', 0, '1', '87654321');"));
    ClaveDeclaracion c = clave();
    c.enviada = true;
    c.correl = correl;
    QString codigo = CodigoVerificador(QStringLiteral("87654321"), orden);
    // Swaps the second digit for a different one, 1 when it is 0 and 0 otherwise, so the result is
    // certainly wrong while its first character and length stay right.
    if (!codigoBueno)
        codigo[1] = codigo[1] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(int(RegistraOrden(base(), c, QStringLiteral("87654321"), orden, codigo)), resultado);
    QCOMPARE(filasDe(QStringLiteral("SELECT NORDEN FROM HCAB")), QStringList{norden});
    // Storing the order number changes the row, so its control number has to be calculated again
    // along with it.
    if (resultado == int(ResultadoOrden::Grabado))
        QCOMPARE(filasDe(QStringLiteral("SELECT length(cNumero) FROM HCAB")), QStringList{"6"});
}

// A save and an order number's registration go through while another statement of the
// connection is still reading rows (the control-number function is the connection's from
// its opening; it is never given again while a statement runs).
void TestPersistencia::grabacionesConOtraSentenciaEnCurso()
{
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CONTROL) "
        "VALUES ('10012345678', 6, '2008', '0794', 0, '1', '87654321');"));
    // One step leaves the statement active in the middle of its result. The table needs at least
    // two rows, since the reading is continued after both writes. SQLite refuses to define a
    // function again while a statement is running, which is what this situation would bring out.
    plataforma::Consulta lectura = base().consulta(QStringLiteral("SELECT NUMERO FROM PARAM"));
    QVERIFY(lectura.siguiente());
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    llena(m, campos);
    QVERIFY(GrabaDeclaracion(base(), clave(), m, campos, siempreValida));
    ClaveDeclaracion enviada = clave();
    enviada.enviada = true;
    enviada.correl = QStringLiteral("1");
    const QString orden = QStringLiteral("12345678");
    QCOMPARE(RegistraOrden(base(), enviada, QStringLiteral("87654321"), orden,
                           CodigoVerificador(QStringLiteral("87654321"), orden)),
             ResultadoOrden::Grabado);
    // The interrupted reading goes on to its next row, so neither commit has ended it.
    QVERIFY(lectura.siguiente());
    QCOMPARE(filasDe(QStringLiteral("SELECT length(cNumero) FROM CAB UNION ALL SELECT length(cNumero) FROM HCAB")),
             (QStringList{"6", "6"}));
}

// The older trust table is never loaded from a stored declaration nor written by a save;
// the older bank-tax list goes back to its stored table unchanged but for its control number,
// and another declaration's rows stay as they were.
void TestPersistencia::tablasAntiguasEnAperturaYGrabacion()
{
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    QVERIFY(GrabaDeclaracion(base(), clave(), m, campos, siempreValida));
    // The texts "viejo" and "ajeno" take the place of control numbers, so that a recalculated one
    // can be recognised. "resto" is left over in the working table, as if from a declaration
    // opened earlier.
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO F0915FIDEICOM (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_doc_fde, num_doc_fde, "
        "  des_razon_fde, des_empre_fdu, mto_saldo, cNumero) "
        "  VALUES (6, '10012345678', '2008', '0794', 6, '20100070970', 'EMPRESA', 'FIDUCIARIA', '500', 'X');"
        "INSERT INTO F0941ITF VALUES (6, '10012345678', '2008', '0794', '20500000008', 'BANCO', '12.50', 'viejo');"
        "INSERT INTO F0941ITF VALUES (6, '10012345678', '2008', '0794', '20600000005', 'CAJA', '3.00', 'viejo');"
        "INSERT INTO F0941ITF VALUES (6, '10099999999', '2008', '0794', '20600000005', 'OTRO', '9.00', 'ajeno');"
        "INSERT INTO TMP_F0915FIDEI (tip_doc_fde, num_doc_fde) VALUES (6, 'resto');"));
    const QStringList fideicomisos = filasDe(QStringLiteral("SELECT * FROM F0915FIDEICOM"));

    ModeloDeclaracion abierto;
    CamposEnMemoria leidos;
    AplicaDeclaracion(abierto, leidos, AbreDeclaracion(base(), clave(), false));
    // The leftover is gone and the stored trust row has not taken its place: the opening empties
    // this working table without loading it.
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM TMP_F0915FIDEI")), QStringList{"0"});
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM TMP_F0941ITF ORDER BY num_ruc")),
             (QStringList{"20500000008|BANCO|12.50", "20600000005|CAJA|3.00"}));

    QVERIFY(GrabaDeclaracion(base(), clave(), abierto, leidos, siempreValida));
    // An emptied working table normally removes the stored rows of its declaration. This table is
    // exempt, and even the "X" in its control number must remain.
    QCOMPARE(filasDe(QStringLiteral("SELECT * FROM F0915FIDEICOM")), fideicomisos);
    // The last column is 0 where the save has put a new control number and 1 where the text
    // inserted above is still there. A NULL control number would give NULL and fail as well.
    QCOMPARE(filasDe(QStringLiteral("SELECT DOC_ID_D, num_ruc, des_razon, mto_retenido, cNumero IN ('viejo', 'ajeno') "
                                    "FROM F0941ITF ORDER BY DOC_ID_D, num_ruc")),
             (QStringList{"10012345678|20500000008|BANCO|12.50|0", "10012345678|20600000005|CAJA|3.00|0",
                          "10099999999|20600000005|OTRO|9.00|1"}));
}

void TestPersistencia::listaSeReescribeEntreSusDiferencias_data()
{
    QTest::addColumn<QString>("cambio");          // what changes between the two saves
    QTest::addColumn<QStringList>("ordenes");     // num_ord of the stored rows afterwards, in order
    QTest::addColumn<QStringList>("escritas");    // num_ord of the rows the save writes again, in order
    const QStringList cinco{"1", "2", "3", "4", "5"};
    // %1 appears twice and both places take the payment number; %2 is the amount. For payment 6
    // this gives 200806, number 6 and amount 60, following the same pattern as the stored rows.
    const QString pago = QStringLiteral("INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib) "
                                        "VALUES ('133', '20080%1', '1662', '%1', '15/02/2008', '%2');");
    // The working rows from the second on, taken out and added again in the order given.
    const auto desdeLaSegunda = [&](const QList<int> &orden) {
        QString guion = QStringLiteral("DELETE FROM TMP_F0863PAGOS WHERE num_ord <> '1';");
        for (int i : orden)
            guion += pago.arg(i).arg(i * 10);
        return guion;
    };
    const QStringList ninguna;
    QTest::newRow("nada") << QString() << cinco << ninguna;
    QTest::newRow("importe de la tercera")
        << "UPDATE TMP_F0863PAGOS SET mto_trib = '7' WHERE num_ord = '3'" << cinco << QStringList{"3"};
    // The second payment is written too although it has not changed, because it lies between the
    // first difference and the last.
    QTest::newRow("importe de la primera, fecha de la tercera")
        << "UPDATE TMP_F0863PAGOS SET mto_trib = '7' WHERE num_ord = '1';"
           "UPDATE TMP_F0863PAGOS SET fec_pago = '16/02/2008' WHERE num_ord = '3';"
        << cinco << QStringList{"1", "2", "3"};
    // The other taxpayer's row between the third and the fourth keeps its place: the rows
    // are written from the first difference on.
    QTest::newRow("importe de la segunda y de la cuarta, otra declaración entre ellas")
        << "UPDATE TMP_F0863PAGOS SET mto_trib = '7' WHERE num_ord IN ('2', '4')" << cinco
        << QStringList{"2", "3", "4", "5"};
    QTest::newRow("una más al final")
        << "INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib) "
           "VALUES ('133', '200806', '1662', '6', '15/07/2008', '60')"
        << QStringList{"1", "2", "3", "4", "5", "6"} << QStringList{"6"};
    // Dropping a payment needs deletions only. This row and the next two prove that at the end, at
    // the start and in the middle the remaining payments stay unwritten.
    QTest::newRow("sin la última") << "DELETE FROM TMP_F0863PAGOS WHERE num_ord = '5'"
                                   << QStringList{"1", "2", "3", "4"} << ninguna;
    QTest::newRow("sin la primera") << "DELETE FROM TMP_F0863PAGOS WHERE num_ord = '1'"
                                    << QStringList{"2", "3", "4", "5"} << ninguna;
    QTest::newRow("sin la segunda") << "DELETE FROM TMP_F0863PAGOS WHERE num_ord = '2'"
                                    << QStringList{"1", "3", "4", "5"} << ninguna;
    QTest::newRow("segunda cambiada, sin la tercera")
        << "UPDATE TMP_F0863PAGOS SET mto_trib = '7' WHERE num_ord = '2';"
           "DELETE FROM TMP_F0863PAGOS WHERE num_ord = '3';"
        << QStringList{"1", "2", "4", "5"} << QStringList{"2"};
    QTest::newRow("ninguna") << "DELETE FROM TMP_F0863PAGOS" << QStringList{} << ninguna;
    // Here the stored table is altered, not the working one. The contents of payment 4 still
    // agree, so the control number has to take part in the comparison for the row to be written
    // again.
    QTest::newRow("número de control alterado en el archivo")
        << "UPDATE F0863PAGOS SET cNumero = '000000' WHERE num_ord = '4' AND DOC_ID_D = '10012345678'" << cinco
        << QStringList{"4"};
    // Each row keeps its key: the two rows that trade places do not meet on a key.
    QTest::newRow("segunda y tercera intercambiadas")
        << desdeLaSegunda({3, 2, 4, 5}) << QStringList{"1", "3", "2", "4", "5"} << QStringList{"3", "2"};
    // No room between the second and the third for one more: from the third on all is written.
    QTest::newRow("una nueva entre la segunda y la tercera")
        << desdeLaSegunda({2, 6, 3, 4, 5}) << QStringList{"1", "2", "6", "3", "4", "5"}
        << QStringList{"6", "3", "4", "5"};
    QTest::newRow("una nueva y la tercera cambiada")
        << desdeLaSegunda({2, 6, 3, 4, 5}) + "UPDATE TMP_F0863PAGOS SET mto_trib = '7' WHERE num_ord = '3';"
        << QStringList{"1", "2", "6", "3", "4", "5"} << QStringList{"6", "3", "4", "5"};
    // From the second place on every position holds a different payment, so the four are written,
    // in the new order.
    QTest::newRow("segunda llevada al final")
        << desdeLaSegunda({3, 4, 5, 2}) << QStringList{"1", "3", "4", "5", "2"} << QStringList{"3", "4", "5", "2"};
}

// Stores five payments, opens the declaration, applies the change of the data row and saves. A
// trigger records what the save inserts, and the rowids before and after show which rows stayed
// where they were.
void TestPersistencia::listaSeReescribeEntreSusDiferencias()
{
    QFETCH(QString, cambio);
    QFETCH(QStringList, ordenes);
    QFETCH(QStringList, escritas);
    const QString columnas = QStringLiteral("CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, "
                                            "mto_tot_pag, mto_gravado, ind_importa");
    // The same calculation that the save uses, through an SQL function registered on the
    // connection. The order of the columns is part of it: a different result would make every
    // stored row look altered, and the row "nada" would fail.
    const QString control = QStringLiteral("control_fila(%1, 6, DOC_ID_D, PERIODO, FORMULARIO, %2)")
                                .arg(ParametroControl(QStringLiteral("F0863PAGOS")))
                                .arg(columnas);
    // Five direct payments of the declaration stored as the save stores them, a payment of
    // another taxpayer stored between the third and the fourth.
    for (int i = 1; i <= 5; ++i) {
        base().ejecutar(QStringLiteral("INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, "
                                       "num_for, num_ord, fec_pago, mto_trib) VALUES (6, ?, '2008', '0794', '133', ?, "
                                       "'1662', ?, '15/02/2008', ?)"),
                        {kRuc, QStringLiteral("20080%1").arg(i), QString::number(i), QString::number(i * 10)});
        if (i == 3)
            base().ejecutar(QStringLiteral("INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, "
                                           "per_tri, num_for, num_ord) VALUES (6, '10099999999', '2008', '0794', '133', "
                                           "'200801', '1662', '9')"));
    }
    base().ejecutar(QStringLiteral("UPDATE F0863PAGOS SET cNumero = %1 WHERE DOC_ID_D = ?").arg(control), {kRuc});
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    // Opening fills the working table in the stored order, so without a change the save finds both
    // tables alike.
    AplicaDeclaracion(m, campos, AbreDeclaracion(base(), clave(), false));
    const QString deLaDeclaracion =
        QStringLiteral("SELECT rowid, num_ord FROM F0863PAGOS WHERE DOC_ID_D = ? ORDER BY rowid");
    const QStringList antes = filasDe(deLaDeclaracion, {kRuc});
    // The rowid is included, so moving the other taxpayer's row would be noticed even with its
    // contents intact.
    const QStringList ajena = filasDe(QStringLiteral("SELECT rowid, * FROM F0863PAGOS WHERE DOC_ID_D <> ?"), {kRuc});

    // Every row the save writes is noted.
    base().ejecutarGuion(QStringLiteral("CREATE TEMP TABLE escritas (num_ord TEXT);"
                                        "CREATE TEMP TRIGGER anota AFTER INSERT ON main.F0863PAGOS "
                                        "BEGIN INSERT INTO escritas VALUES (NEW.num_ord); END;"));
    // Applied between opening and saving, as the edits of a user would be.
    if (!cambio.isEmpty())
        base().ejecutarGuion(cambio);
    QVERIFY(GrabaDeclaracion(base(), clave(), m, campos, siempreValida));
    // The rowid of the record gives the order of writing, which the expected lists also fix.
    const QStringList anotadas = filasDe(QStringLiteral("SELECT num_ord FROM escritas ORDER BY rowid"));
    base().ejecutarGuion(QStringLiteral("DROP TRIGGER anota; DROP TABLE escritas;"));

    // Stored as the working table holds it, in its order, every control number the row's ...
    QCOMPARE(filasDe(QStringLiteral("SELECT %1 FROM F0863PAGOS WHERE DOC_ID_D = ? ORDER BY rowid").arg(columnas), {kRuc}),
             filasDe(QStringLiteral("SELECT %1 FROM TMP_F0863PAGOS ORDER BY rowid").arg(columnas)));
    QCOMPARE(filasDe(QStringLiteral("SELECT num_ord FROM F0863PAGOS WHERE DOC_ID_D = ? ORDER BY rowid"), {kRuc}), ordenes);
    // IS NOT treats NULL as an ordinary value, so a row without a control number is counted as
    // wrong too. With <> it would slip through.
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM F0863PAGOS WHERE DOC_ID_D = ? AND (TIP_DOC_D IS NOT 6 OR "
                                    "cNumero IS NOT %1)")
                         .arg(control),
                     {kRuc}),
             QStringList{"0"});
    // ... only the rows from the first difference to the last written again, or where they
    // do not fit between the rows that stay, from the first difference on; every other row
    // left where it was, the other taxpayer's row untouched.
    QCOMPARE(anotadas, escritas);
    // The earlier rows that are still in the list and were not due to be written. Each entry is
    // "rowid|num_ord", so the part after the bar is the payment number.
    QStringList quedan;
    for (const QString &fila : antes)
        if (ordenes.contains(fila.section(u'|', 1)) && !escritas.contains(fila.section(u'|', 1)))
            quedan << fila;
    QStringList sinEscribir;
    for (const QString &fila : filasDe(deLaDeclaracion, {kRuc}))
        if (!escritas.contains(fila.section(u'|', 1)))
            sinEscribir << fila;
    // Rowid and payment number must both agree: a row deleted and inserted elsewhere with the same
    // content would differ in its rowid.
    QCOMPARE(sinEscribir, quedan);
    QCOMPARE(filasDe(QStringLiteral("SELECT rowid, * FROM F0863PAGOS WHERE DOC_ID_D <> ?"), {kRuc}), ajena);
}

// Runs on a core application without a graphical one, so this test needs no display.
QTEST_GUILESS_MAIN(TestPersistencia)
#include "test_persistencia.moc"
