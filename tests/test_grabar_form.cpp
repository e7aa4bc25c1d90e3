// The save of the declaration window without the window: what is checked before anything
// is written, the messages, and the state the window is left in.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/logica/persistencia/grabar_form.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario;
using namespace formulario::persistencia;

namespace {
// Valid between init and cleanup, which open and release the base around each test.
plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }
// The single value of a query as text; a NULL comes out as an empty string, which vistaEnviada
// uses to see that no order number was written.
QString escalar(const QString &sql) { return base().escalar(sql).toString(); }
} // namespace

// Calls GrabarForm directly with a PedidoGrabar in place of the window and checks three things:
// the ResultadoGrabar, the rows in the base and the global state. init and cleanup run around
// every test and every data row, so none depends on another, although they share dir_.
class TestGrabarForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { comun::estado().goBaseDatos.reset(); }
    void vistaEnviada_data();
    void vistaEnviada();
    void declaracionNuevaYSegundaGrabacion();
    void identificacionIncompletaNoEscribeNada();

private:
    QTemporaryDir dir_;
};

void TestGrabarForm::init()
{
    // A declaration already sent, with no NORDEN yet. Its CORREL '4' and CONTROL '87654321' are
    // what vistaEnviada has to match.
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CONTROL) "
        "VALUES ('10012345678', 6, '2008', '0794', 0, '4', '87654321');"));
    estado() = EstadoPrograma{};
}

void TestGrabarForm::vistaEnviada_data()
{
    QTest::addColumn<QString>("orden");
    QTest::addColumn<bool>("codigoBueno");
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<QString>("norden");
    // The one row where everything agrees; each of the others spoils a single condition and
    // expects its own message.
    QTest::newRow("registered") << "12345678" << true << "4" << kOrdenGrabado << true << "12345678";
    QTest::newRow("seven characters") << "1234567" << true << "4" << kOrdenNoValido << false << "";
    QTest::newRow("wrong check code") << "12345678" << false << "4" << kVerificadorIncorrecto << false << "";
    // Order and check code are good, but correlative 5 does not exist in the base, where the row
    // has 4.
    QTest::newRow("sending not found") << "12345678" << true << "5" << kOrdenNoGrabado << false << "";
}

void TestGrabarForm::vistaEnviada()
{
    QFETCH(QString, orden);
    QFETCH(bool, codigoBueno);
    QFETCH(QString, correl);
    QFETCH(QString, aviso);
    QFETCH(bool, completo);
    QFETCH(QString, norden);
    // With a declaration already sent the save just records its order number, so the request
    // carries neither a model nor fields.
    estado().gbEnviada = true;
    estado().gsRuc = QStringLiteral("10012345678");
    estado().gsCorrel = correl;
    estado().gsControl = QStringLiteral("87654321");
    estado().giOperacion = 2;
    PedidoGrabar p;
    p.txtOrden = orden;
    // The code depends on both the control number and the order, so it is computed from this row's
    // order; "x" stands for a wrong one.
    p.txtVerifica = codigoBueno ? CodigoVerificador(estado().gsControl, orden) : QStringLiteral("x");
    p.bSalirAlGrabar = true;
    const ResultadoGrabar r = GrabarForm(base(), estado(), p);
    QCOMPARE(r.avisos.size(), 1);
    QCOMPARE(r.avisos.first().texto, aviso);
    QCOMPARE(r.completo, completo);
    // bSalirAlGrabar asks to close, but a refused save keeps the window open for the user to
    // correct.
    QCOMPARE(r.cerrar, completo);
    QCOMPARE(escalar(QStringLiteral("SELECT NORDEN FROM HCAB")), norden);
    // A completed save that closes empties the state; a refused one leaves the period in place.
    QCOMPARE(estado().gsPeriodo, completo ? QString() : QStringLiteral("2008"));
}

void TestGrabarForm::declaracionNuevaYSegundaGrabacion()
{
    ModeloDeclaracion m;
    m.escribir(203, QStringLiteral("1,500"));
    CamposEnMemoria campos;
    estado().giOperacion = 1;
    PedidoGrabar p;
    p.modelo = &m;
    p.campos = &campos;
    // The taxpayer comes as the text of the combo, number and name together; the number before the
    // dash is what must reach gsRuc and CAB.
    p.identificacion = {true, QStringLiteral("10012345678 - PEREZ"), {}, 1, 0, 0, {}};
    // Inconsistencies do not prevent saving: they change the message and store estado 9 instead of
    // 0.
    p.valida = [] { return false; };
    ResultadoGrabar r = GrabarForm(base(), estado(), p);
    QVERIFY(r.completo && !r.cerrar);
    QCOMPARE(r.avisos.first().texto, kGrabadaConInconsistencias);
    // From new to editing, which is what makes the second save update the row.
    QCOMPARE(estado().giOperacion, 2);
    QCOMPARE(estado().gsRuc, QStringLiteral("10012345678"));
    // The number followed by estado: 10012345678 and 9.
    QCOMPARE(escalar(QStringLiteral("SELECT DOC_ID_D || estado FROM CAB")), QStringLiteral("100123456789"));

    // The same window saves again: the header row is edited, not doubled.
    p.identificacion = {false, {}, QStringLiteral("10012345678"), 1, 0, 0, {}};
    p.TxtNumRuc = QStringLiteral("10012345678");
    p.valida = [] { return true; };
    p.bSalirAlGrabar = true;
    r = GrabarForm(base(), estado(), p);
    QCOMPARE(r.avisos.first().texto, kGrabadaSinInconsistencias);
    QVERIFY(r.cerrar);
    // One row and estado 0, joined as "10"; a doubled header would begin with 2.
    QCOMPARE(escalar(QStringLiteral("SELECT count(*) || max(estado) FROM CAB")), QStringLiteral("10"));
    QCOMPARE(escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '203'")), QStringLiteral("1500"));
    QCOMPARE(estado().gsPeriodo, QString());
}

void TestGrabarForm::identificacionIncompletaNoEscribeNada()
{
    ModeloDeclaracion m;
    CamposEnMemoria campos;
    estado().giOperacion = 1;
    PedidoGrabar p;
    p.modelo = &m;
    p.campos = &campos;
    // The fourth value, 1 in the test above, is left unanswered; the rest is complete, so this
    // alone causes the refusal.
    p.identificacion = {true, QStringLiteral("10012345678 - PEREZ"), {}, std::nullopt, 0, 0, {}};
    const ResultadoGrabar r = GrabarForm(base(), estado(), p);
    QVERIFY(!r.completo);
    QCOMPARE(r.avisos.first().texto, QStringLiteral("Indique si la declaración es personal o sociedad conyugal "));
    QCOMPARE(escalar(QStringLiteral("SELECT count(*) FROM CAB")), QStringLiteral("0"));
    // Still a new declaration, so the next attempt inserts its header.
    QCOMPARE(estado().giOperacion, 1);
}

// Needs no graphical application, since no widget is created.
QTEST_GUILESS_MAIN(TestGrabarForm)
#include "test_grabar_form.moc"
