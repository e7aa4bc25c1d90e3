// The sent-declaration list in its two modes and the recovery window: captions and
// buttons per mode, the rows a user sees, what each button leaves in the program state
// and where the list stands afterwards, the recovery question and its answers, and a
// recovery that fails.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/ventanas/enviadas/frmabrirenv.h"
#include "formulario/ventanas/enviadas/frmrecuperar.h"
#include "formulario/ventanas/mdifrm.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using formulario::estado;
using plataforma::Icono;
using plataforma::Mensajes;
using plataforma::Respuesta;

namespace {

// The rows are chosen so that each outcome can be told apart. ana (type 1) and jefe (type 0) are
// in CLAVES, while luis owns a taxpayer but has no row there. Of the three sendings, the first has
// an order number, the second an empty one and the third a NULL one. Just the taxpayer 10012345678
// has a stored declaration in CAB and DET, with the value 9 where its second sending holds 2500,
// so an overwrite cannot be mistaken for the old data.
const char *const kFixture = R"(
INSERT INTO CLAVES VALUES ('ana', '1');
INSERT INTO CLAVES VALUES ('jefe', '0');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10012345678', 'ana', 'PEREZ ANA');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '20100066603', 'luis', 'LUIS SAC');
INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, FEC_ENV, CONTROL) VALUES
  ('10012345678', 6, '2008', '0794', 0, '1', '0', 1, '12345678', '01/04/2009', '12345670'),
  ('10012345678', 6, '2008', '0794', 0, '2', '1', 0, '', '2009-04-02', '87654321'),
  ('20100066603', 6, '2008', '0794', 0, '1', '0', 3, NULL, '03/04/2009', '22222222');
INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES
  ('10012345678', 6, '2008', '0794', 0, '2', '100', '2500'),
  ('20100066603', 6, '2008', '0794', 0, '1', '100', '300');
INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado) VALUES
  ('10012345678', 6, '2008', '0794', 0, '0', 0);
INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  ('10012345678', 6, '2008', '0794', 0, '100', '9');
)";

// Valid once init() has opened the database and until cleanupTestCase() drops it. The reference
// must not be kept across tests, because init() replaces the connection.
plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

// Flattens a query to one string per row with the cells joined by a bar, so CORREL 1 with order
// 12345678 gives "1|12345678". NULL and the empty string both come out as nothing between the
// bars, and the result follows the order of the query, which is why the callers sort.
QStringList filas(const QString &sql)
{
    QStringList r;
    for (const QVariantList &f : base().filas(sql)) {
        QStringList c;
        for (const QVariant &v : f)
            c << v.toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// Runs `accion`; whenever a modal window opens on top of `debajo` meanwhile, `enModal` sees
// it and closes it. Returns the titles of the windows that opened.
QStringList conModales(QWidget *debajo, const std::function<void()> &accion, const std::function<void(QWidget *)> &enModal)
{
    QStringList titulos;
    QTimer vigia;
    // `accion` does not return while the modal window it opened is running its own event loop. The
    // timer is served by that loop, which is how the window can be inspected and closed from here;
    // without it the test would hang.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The list under test is passed as `debajo` so that it is never taken for the window it
        // opened. The visibility check skips a modal window that is not on screen.
        if (modal && modal != debajo && modal->isVisible()) {
            // The title is taken first, since `enModal` may press buttons that change or close the
            // window. A window that refused to close would be met again at the next tick and add
            // its title once more, so a result of size 1 also shows that it closed at the first
            // attempt.
            titulos << modal->windowTitle();
            enModal(modal);
            modal->close();
        }
    });
    vigia.start(10);
    accion();
    vigia.stop();
    return titulos;
}

// Gives the recorded message boxes as "title|text" in the order they appeared, so a whole dialogue
// can be compared in one step.
QStringList textos()
{
    QStringList r;
    for (const plataforma::MensajeMostrado &m : Mensajes::mostrados())
        r << m.titulo + QLatin1Char('|') + m.texto;
    return r;
}

} // namespace

// One main window serves all the tests, while init() gives each test and each data row a new
// database and a new program state. The tests drive the real windows: conModales() presses a
// button of the list and handles the window that opens, Mensajes::responder() queues the answers
// to message boxes, and Mensajes::mostrados() tells afterwards which boxes appeared.
class TestVentanasEnviadas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // The connection lives in the global state and would outlast dir_, which is deleted with the
    // test object. It is released here, while the directory of its file still exists.
    void cleanupTestCase() { comun::estado().goBaseDatos.reset(); }
    void modos_data();
    void modos();
    void listaVaciaNoHaceNada();
    void errorAlLeerLaLista();
    void registrarVuelveALaMismaFila();
    void registrarElNumeroDeOrden_data();
    void registrarElNumeroDeOrden();
    void codigoDeUnControlDeNueveCifras_data();
    void codigoDeUnControlDeNueveCifras();
    void visualizarYRecuperar_data();
    void visualizarYRecuperar();
    void recuperacion_data();
    void recuperacion();

private:
    // Shared by all the databases of the run, one after another; see init() for the order this
    // needs.
    QTemporaryDir dir_;
    std::unique_ptr<MDIFrm> principal_;
};

void TestVentanasEnviadas::initTestCase()
{
    // Test mode is switched on before the main window is built, so that it already applies to
    // whatever the constructor does.
    Mensajes::modoPrueba();
    principal_ = std::make_unique<MDIFrm>();
}

void TestVentanasEnviadas::init()
{
    // The old connection is closed before the next database is made in the same directory. With
    // the assignment alone, abrirBase() would run while the former connection was still open,
    // since the right-hand side is evaluated first.
    comun::estado().goBaseDatos.reset();
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QString::fromUtf8(kFixture), true);
    // jefe is of type 0 and sees all three sendings, so row 0 is the first sending of 10012345678,
    // row 1 its second and row 2 that of 20100066603. The tests that select rows by number rely on
    // this.
    comun::estado().gsUsuario = QStringLiteral("jefe");
    // The whole state is replaced, so that flags left by the previous test, such as a gbEnviada
    // cleared by Salir, do not carry over. The flags below have to be set after this.
    estado() = formulario::EstadoPrograma{};
    estado().gbEnviada = true;
    estado().giOperacion = 2;
    Mensajes::limpiar();
    // Drops answers that the previous test queued but no box consumed; otherwise they would answer
    // the boxes of the next one.
    Mensajes::responder({});
}

// The type in CLAVES decides the rows. Type 0 gets the sendings of all taxpayers, 1 and 2 of the
// first and 1 of the second. Type 1 gets those of the taxpayers whose CONT row carries the user's
// name, so ana gets 1 and 2. luis, without a row in CLAVES, is limited in the same way and gets
// his single sending.
void TestVentanasEnviadas::modos_data()
{
    QTest::addColumn<bool>("recuperar");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("primero");
    QTest::addColumn<QStringList>("correlativos");
    QTest::newRow("registrar, tipo 0") << false << "jefe" << "&Registrar" << QStringList{"1", "2", "1"};
    QTest::newRow("recuperar, tipo 0") << true << "jefe" << "&Recuperar" << QStringList{"1", "2", "1"};
    QTest::newRow("registrar, tipo 1") << false << "ana" << "&Registrar" << QStringList{"1", "2"};
    QTest::newRow("sin fila en CLAVES") << true << "luis" << "&Recuperar" << QStringList{"1"};
}

void TestVentanasEnviadas::modos()
{
    QFETCH(bool, recuperar);
    QFETCH(QString, usuario);
    QFETCH(QString, primero);
    QFETCH(QStringList, correlativos);
    comun::estado().gsUsuario = usuario;
    estado().gbRecuperar = recuperar;
    frmAbrirEnv lista(principal_.get());
    lista.show();
    // The caption is the same in both modes; what changes is the text of the first button and the
    // presence of the third.
    QCOMPARE(lista.windowTitle(), QStringLiteral("Registrar número de orden"));
    QCOMPARE(lista.CmdOpciones[0]->text(), primero);
    QCOMPARE(lista.CmdOpciones[1]->text(), QStringLiteral("&Salir"));
    // isVisible() of a child is true only while its window is shown as well, so this check needs
    // the show() above.
    QCOMPARE(lista.CmdOpciones[2]->isVisible(), recuperar);
    QStringList vistos;
    // Column 7 of the grid holds the correlative, which tells the two sendings of the same
    // taxpayer apart.
    for (int i = 0; i < lista.grdContrib->rowCount(); ++i)
        vistos << lista.grdContrib->item(i, 7)->text();
    QCOMPARE(vistos, correlativos);
    // The status bar follows the current row.
    lista.grdContrib->setCurrentCell(lista.grdContrib->rowCount() - 1, 0);
    QCOMPARE(principal_->BarradeEstadoKRM1->numdoc(), lista.filas().last().ruc);
    QCOMPARE(principal_->BarradeEstadoKRM1->formulario(), QStringLiteral("0794"));
    // Escape does not close it; Salir does, and leaves the sent mode.
    QTest::keyClick(&lista, Qt::Key_Escape);
    QVERIFY(lista.isVisible());
    lista.CmdOpciones[1]->click();
    QVERIFY(!lista.isVisible());
    // Salir clears the flag that init() had set, so what runs after the list no longer works on
    // sent declarations.
    QVERIFY(!estado().gbEnviada);
}

// The user "nadie" appears neither in CLAVES nor in CONT, so the list has no rows. With no current
// row the buttons must do nothing: no window, no message, and the list stays open in both modes.
void TestVentanasEnviadas::listaVaciaNoHaceNada()
{
    comun::estado().gsUsuario = QStringLiteral("nadie");
    for (bool recuperar : {false, true}) {
        estado().gbRecuperar = recuperar;
        frmAbrirEnv lista(principal_.get());
        lista.show();
        QVERIFY(!lista.grdContrib->isEnabled());
        // The third button is hidden when registering, but click() works on a hidden button as
        // long as it is enabled. The handler behind it is therefore exercised in both modes.
        const QStringList abiertas = conModales(&lista, [&] {
            lista.CmdOpciones[0]->click();
            lista.CmdOpciones[2]->click();
        }, [](QWidget *) {});
        QCOMPARE(abiertas, QStringList{});
        QVERIFY(lista.isVisible());
    }
    QVERIFY(Mensajes::mostrados().isEmpty());
}

// With HCAB gone the query of the list fails. The box is counted before show(), which proves that
// the rows are read, and the error reported, while the window is being constructed.
void TestVentanasEnviadas::errorAlLeerLaLista()
{
    base().ejecutarGuion(QStringLiteral("DROP TABLE HCAB;"));
    frmAbrirEnv lista(principal_.get());
    QCOMPARE(Mensajes::mostrados().size(), 1);
    const plataforma::MensajeMostrado m = Mensajes::mostrados().first();
    QCOMPARE(m.titulo, QStringLiteral("Error"));
    QCOMPARE(m.icono, Icono::Ninguno);
    QCOMPARE(m.botones, plataforma::Botones::Aceptar);
    // The text has to end in a new line, a blank and the error number. The words before it are not
    // fixed here and are printed if the check fails.
    QVERIFY2(m.texto.endsWith(QStringLiteral("\n 3078")), qPrintable(m.texto));
    // Nothing to act on; Salir still closes.
    const QStringList abiertas = conModales(&lista, [&] { lista.CmdOpciones[0]->click(); }, [](QWidget *) {});
    QCOMPARE(abiertas, QStringList{});
    // Shown just now, so that being hidden after Salir is the work of the button and not the
    // initial condition.
    lista.show();
    lista.CmdOpciones[1]->click();
    QVERIFY(!lista.isVisible());
}

void TestVentanasEnviadas::registrarVuelveALaMismaFila()
{
    frmAbrirEnv lista(principal_.get());
    lista.show();
    lista.grdContrib->setCurrentCell(1, 0);
    // A copy of the program state taken while the declaration window is open. Reading the state
    // after conModales() would show what is left after closing, not what the window was given.
    formulario::EstadoPrograma visto;
    const QStringList abiertas = conModales(&lista, [&] { lista.CmdOpciones[0]->click(); },
                                            [&](QWidget *) { visto = estado(); });
    QCOMPARE(abiertas.size(), 1);
    QCOMPARE(visto.gsRuc, QStringLiteral("10012345678"));
    QCOMPARE(visto.gsCorrel, QStringLiteral("2"));
    QCOMPARE(visto.gsControl, QStringLiteral("87654321"));
    // The second sending has an empty NORDEN, so the window must start without an order number and
    // not with the one of the row above, 12345678.
    QCOMPARE(visto.gsNroOrden, QString());
    QCOMPARE(visto.gsPeriodo, QStringLiteral("2008"));
    QCOMPARE(visto.gsRazonSocial, QStringLiteral("PEREZ ANA"));
    QVERIFY(visto.gbEnviada);
    QVERIFY(!visto.gbRecuperar);
    QCOMPARE(lista.grdContrib->currentRow(), 1);
    // The list was read again: an order number registered meanwhile shows.
    base().ejecutar(QStringLiteral("UPDATE HCAB SET NORDEN = '99999999' WHERE CORREL = '2'"));
    // Opening and closing the window again makes the list reload. The new number can come from
    // nowhere but the table, as it was written there behind the list's back.
    conModales(&lista, [&] { lista.CmdOpciones[0]->click(); }, [](QWidget *) {});
    QCOMPARE(lista.grdContrib->item(1, 4)->text(), QStringLiteral("99999999"));
    QCOMPARE(lista.grdContrib->currentRow(), 1);
}

// The blanks at the start of the two rejections are part of the compared text. A rejected attempt
// leaves the order number empty in the list, and "orden corto" has seven digits where the accepted
// one has eight.
void TestVentanasEnviadas::registrarElNumeroDeOrden_data()
{
    QTest::addColumn<QString>("orden");
    QTest::addColumn<bool>("codigoCorrecto");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("norden");        // in the list once back
    QTest::newRow("correcto") << "55501234" << true
                              << "El número de orden y el dígito verificador fueron grabados satisfactoriamente."
                              << "55501234";
    QTest::newRow("orden corto") << "5550123" << true << "     El número de orden no es válido" << "";
    QTest::newRow("codigo errado") << "55501234" << false << "     El dígito Verificador es incorrecto" << "";
}

void TestVentanasEnviadas::registrarElNumeroDeOrden()
{
    QFETCH(QString, orden);
    QFETCH(bool, codigoCorrecto);
    QFETCH(QString, mensaje);
    QFETCH(QString, norden);
    frmAbrirEnv lista(principal_.get());
    lista.show();
    lista.grdContrib->setCurrentCell(1, 0);   // the sending without an order number
    // The box of the save, then No to saving again on the way out.
    Mensajes::responder({Respuesta::Aceptar, Respuesta::No});
    QStringList vistos;
    const QStringList abiertas = conModales(&lista, [&] { lista.CmdOpciones[0]->click(); }, [&](QWidget *w) {
        // The fields are looked up by object name, because this test knows the declaration window
        // just as a QWidget. Renaming txtOrden, txtVerifica or Cmdgeneral_1 makes findChild()
        // return null and breaks these tests at run time, not at compile time.
        auto *txtOrden = w->findChild<QLineEdit *>(QStringLiteral("txtOrden"));
        auto *txtVerifica = w->findChild<QLineEdit *>(QStringLiteral("txtVerifica"));
        auto *grabar = w->findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1"));
        // Recorded before typing: a sending without an order number must open with both fields
        // empty.
        vistos << txtOrden->text() << txtVerifica->text();
        QTest::keyClicks(txtOrden, orden);
        // The right code depends on both the control value of the sending, 87654321 in row 1, and
        // the order number just typed. It is computed here and not written out, so the short order
        // number also arrives with its matching code and fails for its length alone.
        QString codigo = formulario::persistencia::CodigoVerificador(QStringLiteral("87654321"), orden);
        // Changes the second character to 0, or to 1 if it was 0. The code keeps its length and
        // stays numeric but is certain to differ from the right one.
        if (!codigoCorrecto)
            codigo[1] = QLatin1Char(codigo[1] == QLatin1Char('0') ? '1' : '0');
        txtVerifica->setText(codigo);
        grabar->click();
    });
    QCOMPARE(abiertas.size(), 1);
    QCOMPARE(vistos, (QStringList{"", ""}));
    QVERIFY(!Mensajes::mostrados().isEmpty());
    QCOMPARE(Mensajes::mostrados().first().texto, mensaje);
    QCOMPARE(lista.grdContrib->currentRow(), 1);
    QCOMPARE(lista.grdContrib->item(1, 4)->text(), norden);
    // Reads the table itself, not the grid. The other sending of the same taxpayer must keep
    // 12345678, which shows that the update was confined to the selected correlative.
    QCOMPARE(filas(QStringLiteral("SELECT CORREL, NORDEN FROM HCAB WHERE DOC_ID_D = '10012345678' ORDER BY CORREL")),
             (QStringList{"1|12345678", "2|" + norden}));
}

// For the control value 123456789 and the order number 20090012 the accepted code is 99. The other
// row types 29 for the same sending and must be refused, so the two rows differ in the typed code
// alone.
void TestVentanasEnviadas::codigoDeUnControlDeNueveCifras_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("el del valor de control") << "99"
                                             << "El número de orden y el dígito verificador fueron grabados satisfactoriamente.";
    QTest::newRow("el de su digito") << "29" << "     El dígito Verificador es incorrecto";
}

void TestVentanasEnviadas::codigoDeUnControlDeNueveCifras()
{
    QFETCH(QString, codigo);
    QFETCH(QString, mensaje);
    // This sending already has its order number, so the window opens with the check code filled in
    // and the test can compare what is shown with what is accepted.
    base().ejecutar(QStringLiteral(
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, FEC_ENV, "
        "CONTROL) VALUES ('10012345678', 6, '2008', '0794', 0, '3', '0', 1, '20090012', '05/04/2009', '123456789')"));
    frmAbrirEnv lista(principal_.get());
    lista.show();
    // The new row is found by its correlative, so the test does not depend on where the list
    // places it. The comparison after the loop fails if it was not found.
    for (int i = 0; i < lista.grdContrib->rowCount(); ++i)
        if (lista.grdContrib->item(i, 7)->text() == u"3")
            lista.grdContrib->setCurrentCell(i, 0);
    QCOMPARE(lista.grdContrib->item(lista.grdContrib->currentRow(), 7)->text(), QStringLiteral("3"));
    Mensajes::responder({Respuesta::Aceptar, Respuesta::No});
    QString mostrado;
    conModales(&lista, [&] { lista.CmdOpciones[0]->click(); }, [&](QWidget *w) {
        auto *txtVerifica = w->findChild<QLineEdit *>(QStringLiteral("txtVerifica"));
        mostrado = txtVerifica->text();
        // The field already holds a code. Selecting all of it makes the typed digits replace that
        // code instead of being added to it.
        txtVerifica->setFocus();
        txtVerifica->selectAll();
        QTest::keyClicks(txtVerifica, codigo);
        w->findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1"))->click();
    });
    // The window shows the one code it accepts.
    QCOMPARE(mostrado, QStringLiteral("99"));
    QVERIFY(!Mensajes::mostrados().isEmpty());
    QCOMPARE(Mensajes::mostrados().first().texto, mensaje);
}

// The last item of `datos` joins gbEnviada, gbRecuperar and gsCorrel as seen while the window is
// open: "111" means both flags set and correlative 1. The item before it in the first row, "0",
// says that the order number field is disabled. In the second row the empty third item is the NULL
// order number of that sending.
void TestVentanasEnviadas::visualizarYRecuperar_data()
{
    QTest::addColumn<int>("boton");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QStringList>("datos");
    // The declaration window shows the registered order number and its check code, read-only.
    QTest::newRow("visualizar") << 2 << 0 << "Formulario 0794"
                                << QStringList{"12345678",
                                               formulario::persistencia::CodigoVerificador(QStringLiteral("12345670"),
                                                                                           QStringLiteral("12345678")),
                                               "0", "111"};
    QTest::newRow("recuperar") << 0 << 2 << "Recuperar Declaración"
                               << QStringList{"20100066603", "LUIS SAC", "", "03/04/2009", "111"};
}

void TestVentanasEnviadas::visualizarYRecuperar()
{
    QFETCH(int, boton);
    QFETCH(int, fila);
    QFETCH(QString, ventana);
    QFETCH(QStringList, datos);
    estado().gbRecuperar = true;
    frmAbrirEnv lista(principal_.get());
    lista.show();
    lista.grdContrib->setCurrentCell(fila, 0);
    QStringList vistos;
    // The two buttons open different windows. The cast recognises the recovery window and reads
    // its fields directly; the other branch finds the declaration window's fields by name.
    const QStringList abiertas = conModales(&lista, [&] { lista.CmdOpciones[boton]->click(); }, [&](QWidget *w) {
        if (auto *r = qobject_cast<FrmRecuperar *>(w)) {
            vistos = QStringList{r->TxtRuc->text(), r->TxtRazon->text(), r->TxtNOrden->text(), r->TxtFechaE->text()};
        } else {
            auto *txtOrden = w->findChild<QLineEdit *>(QStringLiteral("txtOrden"));
            vistos = QStringList{txtOrden->text(), w->findChild<QLineEdit *>(QStringLiteral("txtVerifica"))->text(),
                                 QString::number(txtOrden->isEnabled())};
        }
        vistos << QString::number(estado().gbEnviada) + QString::number(estado().gbRecuperar) + estado().gsCorrel;
    });
    QCOMPARE(abiertas.size(), 1);
    // Only the beginning of the caption is compared, so it may go on after the expected text.
    QVERIFY2(abiertas.first().startsWith(ventana), qPrintable(abiertas.first()));
    QCOMPARE(vistos, datos);
    // Back on the list: read again, on its first row, taking input.
    QCOMPARE(lista.grdContrib->currentRow(), 0);
    QVERIFY(lista.isEnabled());
    // Moving the selection must still reach the status bar after the reload, so the grid has to
    // remain connected to it.
    lista.grdContrib->setCurrentCell(1, 0);
    QCOMPARE(principal_->BarradeEstadoKRM1->numdoc(), QStringLiteral("10012345678"));
}

// `cab` lists taxpayer, rectifica and estado of CAB afterwards. Recovering correlative 2 turns
// "10012345678|0|0" into "10012345678|1|9": rectifica comes from the sending, while estado is 9
// although the sending has 0. The taxpayer 20100066603 has no stored declaration, so no question
// appears and a row is added. In the last case the user accepts, but the sending no longer exists
// and the stored declaration must survive.
void TestVentanasEnviadas::recuperacion_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<QStringList>("cab");
    const QString pregunta = QStringLiteral("Recuperar|Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?");
    const QString hecho = QStringLiteral("Recuperar Declaración|Se termino de recuperar la información satisfactoriamente.");
    const QString nada = QStringLiteral("Recuperar Declaración|No se recupero la información.");
    const QString antes = QStringLiteral("10012345678|0|0");
    QTest::newRow("sin declaracion guardada") << "20100066603" << "1" << "" << Respuesta::No
                                              << QStringList{hecho} << QStringList{antes, "20100066603|0|9"};
    QTest::newRow("sobreescribir: Si") << "10012345678" << "2" << "" << Respuesta::Si << QStringList{pregunta, hecho}
                                       << QStringList{"10012345678|1|9"};
    QTest::newRow("sobreescribir: No") << "10012345678" << "2" << "" << Respuesta::No << QStringList{pregunta, nada}
                                       << QStringList{antes};
    QTest::newRow("envio borrado entretanto") << "10012345678" << "2" << "DELETE FROM HCAB WHERE CORREL = '2';"
                                              << Respuesta::Si << QStringList{pregunta, nada} << QStringList{antes};
}

void TestVentanasEnviadas::recuperacion()
{
    QFETCH(QString, ruc);
    QFETCH(QString, correl);
    QFETCH(QString, extra);
    QFETCH(Respuesta, respuesta);
    QFETCH(QStringList, mensajes);
    QFETCH(QStringList, cab);
    // Stays as constructed if no sending matches, so the data rows have to name a taxpayer and
    // correlative of the fixture.
    formulario::enviadas::FilaEnvio fila;
    for (const auto &f : formulario::enviadas::LeeEnvios(base(), {}, true))
        if (f.ruc == ruc && f.correl == correl)
            fila = f;
    // Runs after `fila` was read and before the window uses it, which imitates a sending deleted
    // while its row was still on the list.
    if (!extra.isEmpty())
        base().ejecutarGuion(extra);
    FrmRecuperar ventana(fila, principal_.get());
    ventana.show();
    Mensajes::responder({respuesta});
    ventana.CmdGrabar->click();
    QCOMPARE(textos(), mensajes);
    QCOMPARE(Mensajes::mostrados().last().icono, Icono::Exclamacion);
    // Two boxes mean that the overwrite question came first, and its preselected answer has to be
    // Si.
    if (mensajes.size() == 2)
        QCOMPARE(Mensajes::mostrados().first().porDefecto, Respuesta::Si);
    QCOMPARE(filas(QStringLiteral("SELECT DOC_ID_D, rectifica, estado FROM CAB ORDER BY rowid")), cab);
    QVERIFY(ventana.isVisible());   // the window stays open for another run
    if (!extra.isEmpty())
        return;

    // A failure half way: the error is shown, no success, the stored declaration as it was.
    const QStringList antes = filas(QStringLiteral("SELECT * FROM DET ORDER BY rowid"))
                              + filas(QStringLiteral("SELECT * FROM CAB ORDER BY rowid"));
    // The trigger lets deletions through and stops the first insertion into DET. RAISE(ABORT)
    // undoes the failing statement alone, so anything the recovery changed before it returns to
    // its old value only if the whole run is rolled back. That is what the comparison with `antes`
    // checks, over all the columns of both tables.
    base().ejecutarGuion(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON DET BEGIN SELECT RAISE(ABORT, 'disk I/O'); END;"));
    Mensajes::limpiar();
    // Si takes the run past the overwrite question, where it is asked, and on to the insertion
    // that fails.
    Mensajes::responder({Respuesta::Si});
    ventana.CmdGrabar->click();
    QVERIFY(!textos().contains(QStringLiteral("Recuperar Declaración|Se termino de recuperar la información satisfactoriamente.")));
    QCOMPARE(Mensajes::mostrados().last().titulo, QStringLiteral("Recuperar Declaración"));
    QCOMPARE(Mensajes::mostrados().last().icono, Icono::Critico);
    QCOMPARE(filas(QStringLiteral("SELECT * FROM DET ORDER BY rowid")) + filas(QStringLiteral("SELECT * FROM CAB ORDER BY rowid")),
             antes);
    ventana.CmdCancelar->click();
    QVERIFY(!ventana.isVisible());
}

// The tests open widgets, so they need the QApplication that this macro creates.
QTEST_MAIN(TestVentanasEnviadas)
#include "test_ventanas_enviadas.moc"
