// The declaration window: every box in its place, found by its accessible name, and the
// window showing what the declaration computes.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/gui/forma_de_pago.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace formulario;
using plataforma::Mensajes;
using plataforma::Respuesta;

namespace {

// Drives the declaration window as a user would and checks that its controls and the declaration's
// data stay in step. Boxes are located by accessible name through casilla(), other controls by
// object name. Tests type, click or write to the model, then compare what the window shows, which
// controls are enabled and which messages were recorded. The tests share the program's global
// state and the message record, so init() resets them before each run, and a test that changes
// anything further must set or restore it itself.
QWidget *casilla(const QWidget &ventana, int n)
{
    QWidget *encontrado = nullptr;
    for (QWidget *w : ventana.findChildren<QWidget *>())
        if (w->accessibleName() == NombreAccesible(n)) {
            // A repeated name gives null just like a missing one, so callers see a duplicate as a
            // failure.
            if (encontrado)
                return nullptr;   // two controls for one box
            encontrado = w;
        }
    return encontrado;
}

// Only for boxes that exist and are line edits: the cast is used without a check, so a
// document-type combo cannot be read this way.
QString textoDe(const QWidget &ventana, int n) { return qobject_cast<QLineEdit *>(casilla(ventana, n))->text(); }

} // namespace

class TestFrm0941 : public QObject {
    Q_OBJECT
private slots:
    // Puts messages in test mode once for the whole run. The tests read them from mostrados() and
    // prepare answers with responder().
    void initTestCase() { Mensajes::modoPrueba(); }
    // Qt Test calls this before every test function and again before each data row.
    void init()
    {
        // The amounts expected below are worked out from this 3500. Changing it changes them all:
        // 27 UIT are 94,500 and 54 UIT are 189,000.
        formulario::estado().gsUIT = QStringLiteral("3500");
        // vistaDeDeclaracionEnviada leaves this flag set after its last row, so it is put back
        // here.
        formulario::estado().gbRecuperar = false;
        Mensajes::limpiar();
    }

    void cadaCasillaTieneSuControl();
    void loTecleadoSeCalcula_data();
    void loTecleadoSeCalcula();
    void estadosDeUnaDeclaracionNueva_data();
    void estadosDeUnaDeclaracionNueva();
    void asistenteHabilitaAmazonia();
    void importeAPagarEnElControl_data();
    void importeAPagarEnElControl();
    void vistaDeDeclaracionEnviada_data();
    void vistaDeDeclaracionEnviada();
    void marcosDeLaDeuda_data();
    void marcosDeLaDeuda();
    void sinUITSeAvisaUnaVez();
    void UITDeLasTablas_data();
    void UITDeLasTablas();
    void camposLigadosALaDeclaracion();
    void cerrarPasaPorSalir_data();
    void cerrarPasaPorSalir();
    void caben();
    void derivadasLegibles();
};

// Walks the catalogue, so a box added there without a control in the window fails here with its
// name.
void TestFrm0941::cadaCasillaTieneSuControl()
{
    Frm0941 ventana;
    for (const Casilla &c : Catalogo()) {
        QWidget *w = casilla(ventana, c.numero);
        QVERIFY2(w, qPrintable(NombreAccesible(c.numero)));
        const bool combo = c.clase == ClaseCasilla::TipoDoc;
        // Object names join the kind of control and the box number, as in TxtValor_116. Other
        // tests and lookups depend on this pattern.
        QCOMPARE(w->objectName(), QStringLiteral("%1_%2").arg(combo ? "cmbtipdoc" : "TxtValor").arg(c.numero));
        // The window's accessor must return the very control found by accessible name. The casts
        // give both branches one pointer type.
        QCOMPARE(combo ? qobject_cast<QWidget *>(ventana.cmbtipdoc(c.numero))
                       : qobject_cast<QWidget *>(ventana.TxtValor(c.numero)),
                 w);
    }
    // Opening the window with a value for the UIT must raise no message.
    QCOMPARE(Mensajes::mostrados().size(), 0);
}

void TestFrm0941::loTecleadoSeCalcula_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("impuesto");
    QTest::addColumn<QString>("renta515");
    // With a UIT of 3500, the first 94,500 pay 14,175 (15%), the next 94,500 pay 19,845 (21%) and
    // the remaining 35,000 pay 10,500 (30%), which adds up to 44,520.
    QTest::newRow("tramo superior") << "224000" << "44,520" << "224,000";
    // The two rows after the first sit exactly on the bracket limits, where a wrong comparison or
    // limit would show.
    QTest::newRow("27 UIT") << "94500" << "14,175" << "94,500";
    QTest::newRow("54 UIT") << "189000" << "34,020" << "189,000";
}

// Follows one typed amount from the key presses to the model, the computed boxes and the change of
// format on gaining and losing focus.
void TestFrm0941::loTecleadoSeCalcula()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, impuesto);
    QFETCH(QString, renta515);
    Frm0941 ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // Focus events only arrive reliably in an active window, and the format of the box depends on
    // them.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    // The box has to be on the page being shown before it can take the focus, so both levels of
    // tabs are selected first.
    ventana.findChild<QTabWidget *>(QStringLiteral("tab0388"))->setCurrentIndex(1);
    ventana.findChild<QTabWidget *>(QStringLiteral("SSTab2"))->setCurrentIndex(3);
    auto *caja = qobject_cast<QLineEdit *>(casilla(ventana, 116));
    QVERIFY(caja && caja->isEnabled() && !caja->isReadOnly());
    caja->setFocus();
    QTest::keyClicks(caja, tecleado);
    // The model already holds the plain digits while the box is being edited, before the focus
    // leaves it.
    QCOMPARE(ventana.modelo().texto(116), tecleado);
    // Leaving the box shows it with separators; coming back shows plain digits.
    casilla(ventana, 117)->setFocus();
    QCOMPARE(caja->text(), renta515);
    caja->setFocus();
    QCOMPARE(caja->text(), tecleado);
    QCOMPARE(textoDe(ventana, 515), renta515);
    QCOMPARE(textoDe(ventana, 120), impuesto);
    QCOMPARE(textoDe(ventana, 142), impuesto);
    // Box 145 is disabled in a new declaration and opens once there is tax to pay.
    QVERIFY(casilla(ventana, 145)->isEnabled());
}

// Enabled and read-only are separate: an assistant's box can be enabled and yet refuse typing,
// while a derived one is simply disabled.
void TestFrm0941::estadosDeUnaDeclaracionNueva_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("habilitada");
    QTest::addColumn<bool>("soloLectura");
    QTest::newRow("116 tecleada") << 116 << true << false;
    QTest::newRow("203 tecleada") << 203 << true << false;
    // Enabled so that it can be reached, read-only because its amount comes from the assistant.
    QTest::newRow("107 de asistente") << 107 << true << true;
    QTest::newRow("113 derivada") << 113 << false << false;
    QTest::newRow("200 sin rentas exoneradas") << 200 << false << true;
    QTest::newRow("201 sin rentas inafectas") << 201 << false << true;
    QTest::newRow("114 sin primera categoria") << 114 << false << true;
    QTest::newRow("140 sin saldo a favor") << 140 << false << true;
    QTest::newRow("145 sin saldo al fisco") << 145 << false << false;
    QTest::newRow("231 amazonia") << 231 << false << true;
    QTest::newRow("215 pagadores") << 215 << false << true;
    QTest::newRow("208 alquileres") << 208 << false << true;
    QTest::newRow("224 tipo de pagador") << 224 << false << false;
    QTest::newRow("840 patrimonio") << 840 << false << false;
    QTest::newRow("801 nombre") << 801 << false << false;
}

void TestFrm0941::estadosDeUnaDeclaracionNueva()
{
    QFETCH(int, n);
    QFETCH(bool, habilitada);
    QFETCH(bool, soloLectura);
    Frm0941 ventana;
    QWidget *w = casilla(ventana, n);
    QCOMPARE(w->isEnabled(), habilitada);
    // Combos have no read-only state, so for them that column is not checked.
    if (auto *caja = qobject_cast<QLineEdit *>(w))
        QCOMPARE(caja->isReadOnly(), soloLectura);
    // Building the window and filling its initial values must not count as a change by the user,
    // or closing it would ask about saving.
    QVERIFY(!ventana.modelo().bModificado);
}

// Writes to the model instead of typing, as an assistant does, and checks that frames and computed
// boxes follow without any event from the user.
void TestFrm0941::asistenteHabilitaAmazonia()
{
    Frm0941 ventana;
    auto *marco = ventana.findChild<QGroupBox *>(QStringLiteral("fraAmazonia"));
    QVERIFY(!marco->isEnabled());
    // An assistant writes the box; the window follows.
    ventana.modelo().escribir(117, QStringLiteral("(5,000)"));
    // The frame was disabled when the window opened, and the amount written in box 117 is what
    // enables it, along with box 231 inside it.
    QVERIFY(marco->isEnabled());
    QVERIFY(casilla(ventana, 231)->isEnabled());
    QCOMPARE(textoDe(ventana, 117), QStringLiteral("(5,000)"));
    ventana.modelo().escribir(107, QStringLiteral("100000"));
    // Box 507 takes 20% of the 100,000 and leaves 80,000. Seven UIT (7 x 3500 = 24,500) come off
    // next, leaving 55,500.
    QCOMPARE(textoDe(ventana, 507), QStringLiteral("(20,000)"));
    QCOMPARE(textoDe(ventana, 508), QStringLiteral("80,000"));
    QCOMPARE(textoDe(ventana, 511), QStringLiteral("(24,500)"));
    QCOMPARE(textoDe(ventana, 512), QStringLiteral("55,500"));
    QCOMPARE(textoDe(ventana, 113), QStringLiteral("55,500"));
    // The 5,000 in box 117 is negative, so it is taken from the 55,500 and leaves 50,500.
    QCOMPARE(textoDe(ventana, 515), QStringLiteral("50,500"));
}

void TestFrm0941::importeAPagarEnElControl_data()
{
    QTest::addColumn<QString>("abierto");   // box 180 and the control's amount as an opening leaves them
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("importe");
    QTest::newRow("declaracion nueva") << "" << "1234567" << "1,234,567";
    QTest::newRow("cambiado tras abrir") << "500" << "75" << "75";
    QTest::newRow("vaciado tras abrir") << "500" << "" << "";
}

// Box 180 and the payment control hold the same amount in two places. After an opening sets both,
// any later edit of the box has to reach the control.
void TestFrm0941::importeAPagarEnElControl()
{
    QFETCH(QString, abierto);
    QFETCH(QString, tecleado);
    QFETCH(QString, importe);
    Frm0941 ventana;
    plataforma::FormaDePagoKRM *pago = ventana.FormaDePagoKRM1();
    QVERIFY(pago && ventana.findChild<QGroupBox *>(QStringLiteral("fraDeuda_3"))->isAncestorOf(pago));
    {
        // The block ends the loading state before the typing starts, so that the keys count as the
        // user's own.
        ModeloDeclaracion::Carga carga(ventana.modelo());
        ventana.modelo().escribir(180, abierto);
        pago->setImporte(abierto);
    }
    auto *caja = ventana.TxtValor(180);
    caja->selectAll();
    // Emptying the box is an edit of its own. In the row with nothing typed, this key alone must
    // clear the control's amount.
    QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, tecleado);
    // The control receives the amount with separators, though the keys typed were plain digits.
    QCOMPARE(pago->importe(), importe);
}

void TestFrm0941::vistaDeDeclaracionEnviada_data()
{
    QTest::addColumn<bool>("recuperar");
    QTest::newRow("registrar orden") << false;
    QTest::newRow("recuperar") << true;
}

// Once sent, a declaration can only be looked at. The one thing left open is entering the order
// number, and not even that when recovering.
void TestFrm0941::vistaDeDeclaracionEnviada()
{
    QFETCH(bool, recuperar);
    formulario::estado().gbRecuperar = recuperar;
    Frm0941 ventana;
    ventana.show();
    // Called on a window already shown, because the visibility checks below are false for any
    // child of a hidden window.
    ventana.DesTodo();
    for (int n : ListaCasillas())
        QVERIFY2(!casilla(ventana, n)->isEnabled(), qPrintable(NombreAccesible(n)));
    for (int n : {811, 825, 890, 204, 224, 235, 301})
        QVERIFY2(!casilla(ventana, n)->isEnabled(), qPrintable(NombreAccesible(n)));
    // Controls that are not boxes, so neither list of numbers covers them. A control inside a
    // disabled frame also reports itself as disabled.
    for (const char *nombre : {"Cmdgeneral_0", "Cmdgeneral_3", "optInmueble_1", "optSom_0", "CmdDividendos_2",
                               "cmdFideicomisos_5", "cmdCondominio_1", "TxtMail", "MkeFecNac", "fraDoc"})
        QVERIFY2(!ventana.findChild<QWidget *>(QString::fromLatin1(nombre))->isEnabled(), nombre);
    QVERIFY(ventana.findChild<QWidget *>(QStringLiteral("frmOrden"))->isVisible());
    // The payment control reports this state as a text, not as a bool.
    QCOMPARE(ventana.FormaDePagoKRM1()->habilitado(), QStringLiteral("False"));
    QCOMPARE(ventana.findChild<QWidget *>(QStringLiteral("Cmdgeneral_1"))->isEnabled(), !recuperar);
    QCOMPARE(ventana.findChild<QWidget *>(QStringLiteral("txtOrden"))->isEnabled(), !recuperar);
    QCOMPARE(ventana.findChild<QWidget *>(QStringLiteral("CmbRuc"))->isVisible(), !recuperar);
}

// Each list gives the visibility of frames fraDeuda_1 to fraDeuda_3 in order. Position 1 shows the
// first two, and the other positions tried show only the third.
void TestFrm0941::marcosDeLaDeuda_data()
{
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QList<bool>>("visibles");
    QTest::newRow("creditos") << 1 << QList<bool>{true, true, false};
    QTest::newRow("saldo") << 2 << QList<bool>{false, false, true};
    QTest::newRow("otra posicion") << 3 << QList<bool>{false, false, true};
}

void TestFrm0941::marcosDeLaDeuda()
{
    QFETCH(int, posicion);
    QFETCH(QList<bool>, visibles);
    Frm0941 ventana;
    ventana.show();
    // Starts from the layout of position 2, so that the row for position 1 has to undo it and the
    // row for position 2 proves that a repeated call changes nothing.
    ventana.Arregla(2, 3, 4);
    ventana.Arregla(posicion, posicion + 1, posicion + 2);
    for (int i = 1; i <= 3; ++i) {
        auto *marco = ventana.findChild<QGroupBox *>(QStringLiteral("fraDeuda_%1").arg(i));
        // isHidden() tells whether the frame itself was hidden. isVisible() would also be false
        // for a frame on a tab page that is not in front.
        QCOMPARE(!marco->isHidden(), visibles[i - 1]);
    }
    if (posicion == 1)
        QCOMPARE(ventana.findChild<QGroupBox *>(QStringLiteral("fraDeuda_2"))->pos().y(), ventanas::twipsAPixelesY(1640));
}

// Without a value for the UIT the window still opens and adds up income, but leaves the tax blank
// and gives the warning once, not at every recalculation.
void TestFrm0941::sinUITSeAvisaUnaVez()
{
    formulario::estado().gsUIT.clear();
    Frm0941 ventana;
    QCOMPARE(Mensajes::mostrados().size(), 1);
    const auto &m = Mensajes::mostrados().first();
    QVERIFY(m.texto.startsWith(QStringLiteral("No se encontró el valor de la UIT del ejercicio 2008")));
    QCOMPARE(m.icono, plataforma::Icono::Critico);
    QTest::keyClicks(ventana.TxtValor(116), QStringLiteral("224000"));
    QCOMPARE(textoDe(ventana, 515), QStringLiteral("224,000"));
    // Blank and not zero, since a 0 would read as no tax due.
    QCOMPARE(textoDe(ventana, 120), QString());
    QCOMPARE(Mensajes::mostrados().size(), 1);
}

void TestFrm0941::UITDeLasTablas_data()
{
    QTest::addColumn<QString>("sqlExtra");
    QTest::addColumn<QString>("impuesto");
    QTest::addColumn<int>("mensajes");
    QTest::newRow("UIT del ejercicio") << QString() << "44,520" << 0;
    // Removing the parameter row leaves the tables without the value, which must end in a blank
    // tax and one message.
    QTest::newRow("sin UIT") << "DELETE FROM PARAM WHERE NUMERO = '404';" << "" << 1;
}

// With a database open the window takes the UIT from its tables. The other tests run without one
// and use the value set in init().
void TestFrm0941::UITDeLasTablas()
{
    QFETCH(QString, sqlExtra);
    QFETCH(QString, impuesto);
    QFETCH(int, mensajes);
    QTemporaryDir carpeta;
    formulario::estado().gsUIT = QStringLiteral("9999");   // whatever was there before is replaced
    comun::estado().goBaseDatos = prueba::abrirBase(carpeta, QString(), true);
    if (!sqlExtra.isEmpty())
        comun::estado().goBaseDatos->ejecutar(sqlExtra);
    {
        // The inner block destroys the window before the database is closed under it.
        Frm0941 ventana;
        QTest::keyClicks(ventana.TxtValor(116), QStringLiteral("224000"));
        QCOMPARE(textoDe(ventana, 120), impuesto);
        QCOMPARE(Mensajes::mostrados().size(), mensajes);
    }
    // The database is global and its files are in the temporary folder, so it is released before
    // the folder is deleted at the end of the function.
    comun::estado().goBaseDatos.reset();
}

// Every field that is not a box edits its member of the declaration's data, and shows it
// when someone else (an opening, an import) writes it.
void TestFrm0941::camposLigadosALaDeclaracion()
{
    Frm0941 ventana;
    Declaracion &d = ventana.declaracion();
    QTest::keyClicks(ventana.findChild<QLineEdit *>(QStringLiteral("TxtTelefono")), QStringLiteral("4411"));
    QTest::keyClicks(ventana.findChild<QLineEdit *>(QStringLiteral("TxtMail")), QStringLiteral("a@b.pe"));
    ventana.findChild<QRadioButton *>(QStringLiteral("optInmueble_2"))->click();
    ventana.findChild<QRadioButton *>(QStringLiteral("OptRectifica_0"))->click();
    QCOMPARE(d.datos().telefono, QStringLiteral("4411"));
    QCOMPARE(d.datos().correo, QStringLiteral("a@b.pe"));
    // An option group is held as the number at the end of the chosen button's name, so
    // optInmueble_2 gives 2.
    QCOMPARE(d.datos().opciones.optInmueble, Opcion(2));
    QCOMPARE(d.datos().opciones.OptRectifica, Opcion(0));
    // A group nobody has touched holds no option, which is different from option 0.
    QCOMPARE(d.datos().opciones.optPor, Opcion());
    QVERIFY(ventana.modelo().bModificado);

    DatosDeclaracion abiertos;
    abiertos.ruc = QStringLiteral("10012345678");
    abiertos.telefono = QStringLiteral("123");
    abiertos.opciones.optPor = 2;
    abiertos.fechaNacimientoConyuge = QStringLiteral("01/02/1960");
    abiertos.pago.formapago = QStringLiteral("C");
    abiertos.pago.numcheque = QStringLiteral("778");
    abiertos.numeroOrden = QStringLiteral("12345678");
    // Replaces all the data at once: members not filled in above are empty and must also empty
    // their controls.
    d.fija(abiertos);
    QCOMPARE(ventana.findChild<QLineEdit *>(QStringLiteral("TxtNumRuc"))->text(), abiertos.ruc);
    QCOMPARE(ventana.findChild<QLineEdit *>(QStringLiteral("TxtTelefono"))->text(), abiertos.telefono);
    // The address typed earlier has to go, because the data just set has none.
    QCOMPARE(ventana.findChild<QLineEdit *>(QStringLiteral("TxtMail"))->text(), QString());
    QVERIFY(ventana.findChild<QRadioButton *>(QStringLiteral("optPor_2"))->isChecked());
    // The option clicked before must end unchecked with no other taking its place. An exclusive
    // group of radio buttons does not allow that with a plain uncheck.
    QVERIFY(!ventana.findChild<QRadioButton *>(QStringLiteral("optInmueble_2"))->isChecked());
    QVERIFY(!ventana.findChild<QRadioButton *>(QStringLiteral("optInmueble_1"))->isChecked());
    QCOMPARE(ventana.findChild<QLineEdit *>(QStringLiteral("MkeFecNac"))->displayText(), abiertos.fechaNacimientoConyuge);
    QCOMPARE(ventana.FormaDePagoKRM1()->formapago(), QStringLiteral("C"));
    QCOMPARE(ventana.FormaDePagoKRM1()->numcheque(), QStringLiteral("778"));
    QCOMPARE(ventana.findChild<QLineEdit *>(QStringLiteral("txtOrden"))->text(), abiertos.numeroOrden);

    // A date typed halfway is held as it stands (the validation refuses it); the empty mask is none.
    auto *fecha = ventana.findChild<QLineEdit *>(QStringLiteral("MkeFecNac"));
    fecha->clear();
    QCOMPARE(d.datos().fechaNacimientoConyuge, QString());
    QTest::keyClicks(fecha, QStringLiteral("0203"));
    // Places of the mask not yet typed are kept as underscores, so a half-written date can be told
    // from an empty one.
    QCOMPARE(d.datos().fechaNacimientoConyuge, QStringLiteral("02/03/____"));
    QTest::keyClicks(fecha, QStringLiteral("1970"));
    QCOMPARE(d.datos().fechaNacimientoConyuge, QStringLiteral("02/03/1970"));
}

// Rows for each way of leaving the window, with and without changes. The columns give the answers
// prepared, the questions expected and whether the window stays open.
void TestFrm0941::cerrarPasaPorSalir_data()
{
    QTest::addColumn<bool>("modificada");
    QTest::addColumn<int>("como");   // 0 the Salir button, 1 the title bar, 2 Escape
    QTest::addColumn<QList<Respuesta>>("respuestas");
    QTest::addColumn<int>("preguntas");
    QTest::addColumn<bool>("abierta");
    QTest::newRow("sin cambios, Salir") << false << 0 << QList<Respuesta>{} << 0 << false;
    QTest::newRow("sin cambios, barra de titulo") << false << 1 << QList<Respuesta>{} << 0 << false;
    // The prepared No would let the window close if a question came up, so staying open with no
    // question shows that Escape does not start the exit.
    QTest::newRow("Escape nunca cierra") << true << 2 << QList<Respuesta>{Respuesta::No} << 0 << true;
    QTest::newRow("sin cambios, Escape") << false << 2 << QList<Respuesta>{} << 0 << true;
    QTest::newRow("Salir, cancelar") << true << 0 << QList<Respuesta>{Respuesta::Cancelar} << 1 << true;
    QTest::newRow("Salir, no grabar") << true << 0 << QList<Respuesta>{Respuesta::No} << 1 << false;
    QTest::newRow("barra de titulo, cancelar") << true << 1 << QList<Respuesta>{Respuesta::Cancelar} << 1 << true;
    QTest::newRow("barra de titulo, no grabar") << true << 1 << QList<Respuesta>{Respuesta::No} << 1 << false;
}

// The button and the title bar must follow the same path: ask once if there are changes, and close
// unless the answer is to cancel.
void TestFrm0941::cerrarPasaPorSalir()
{
    QFETCH(bool, modificada);
    QFETCH(int, como);
    QFETCH(QList<Respuesta>, respuestas);
    QFETCH(int, preguntas);
    QFETCH(bool, abierta);
    formulario::estado().gbEnviada = false;
    Frm0941 ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    if (modificada)
        QTest::keyClicks(ventana.TxtValor(116), QStringLiteral("5"));
    // Clears whatever opening the window may have recorded, so that the count below covers only
    // the closing.
    Mensajes::limpiar();
    Mensajes::responder(respuestas);
    if (como == 0)
        ventana.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_2"))->click();
    else if (como == 1)
        ventana.close();
    else
        QTest::keyClick(&ventana, Qt::Key_Escape);
    QCOMPARE(Mensajes::mostrados().size(), preguntas);
    if (preguntas) {
        const auto &m = Mensajes::mostrados().first();
        QCOMPARE(m.texto, QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"));
        QCOMPARE(m.botones, plataforma::Botones::SiNoCancelar);
        QCOMPARE(m.porDefecto, Respuesta::Si);
    }
    QCOMPARE(ventana.isVisible(), abierta);
    // Cancelling must leave the typed amount in place as well as the window.
    if (abierta && modificada)
        QCOMPARE(ventana.TxtValor(116)->text(), QStringLiteral("5"));
}

// At its size on opening the window shows its four tabs whole, and no caption is cut.
void TestFrm0941::caben()
{
    Frm0941 ventana;
    ventana.show();
    // Tab and label sizes are only meaningful once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    auto *tab = ventana.findChild<QTabWidget *>(QStringLiteral("tab0388"));
    QTabBar *barra = tab->tabBar();
    for (int i = 0; i < 4; ++i)
        QVERIFY2(barra->tabRect(i).right() <= barra->width(), qPrintable(barra->tabText(i)));
    for (int i = 0; i < tab->count(); ++i) {
        if (!tab->isTabVisible(i))
            continue;
        tab->setCurrentIndex(i);
        QList<QTabWidget *> internas = tab->widget(i)->findChildren<QTabWidget *>();
        // A page without inner tabs still gets one pass, so its labels are measured too.
        const int paginas = internas.isEmpty() ? 1 : internas.first()->count();
        for (int k = 0; k < paginas; ++k) {
            if (!internas.isEmpty())
                internas.first()->setCurrentIndex(k);
            // Lets the layout settle after the change of page, otherwise the labels would be
            // measured with old sizes.
            QCoreApplication::processEvents();
            for (QLabel *l : tab->widget(i)->findChildren<QLabel *>()) {
                // Labels not on display have no useful size, and those that wrap may rightly be
                // narrower than their text on one line.
                if (!l->isVisible() || l->wordWrap() || l->text().isEmpty())
                    continue;
                // A label narrower than its size hint would show its caption cut.
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            }
        }
    }
}

// A computed box cannot be typed into, yet its figures are drawn in the normal text colour.
void TestFrm0941::derivadasLegibles()
{
    Frm0941 ventana;
    for (int n : {113, 120, 146, 501, 516}) {
        QLineEdit *caja = ventana.TxtValor(n);
        QVERIFY(!caja->isEnabled());
        // Qt normally greys the text of a disabled control, so the palette has to give the
        // disabled state the same text colour as the active one.
        QCOMPARE(caja->palette().color(QPalette::Disabled, QPalette::Text),
                 caja->palette().color(QPalette::Active, QPalette::Text));
    }
}

// Widgets need a full graphical application, unlike the tests of amounts.
QTEST_MAIN(TestFrm0941)
#include "test_frm0941.moc"
