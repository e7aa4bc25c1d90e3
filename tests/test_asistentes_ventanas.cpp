// The assistant windows driven as a user drives them: a list and its detail window with keys,
// the closing question's answers, the sent view, a database error that keeps the typed row,
// the payment editors' computations, the amount box, and the opening from the main window.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using plataforma::Mensajes;
using plataforma::Respuesta;

using prueba::alAbrirse;
using prueba::escribe;
using prueba::hijo;
using prueba::textosMostrados;

// Runs each assistant test on a freshly prepared state: init() prepares before a test or data row
// and cleanup() ends it. A test creates a list window over a declaration model, then either clicks
// a list button, with a callback registered beforehand through alAbrirse to act inside the window
// that opens, or builds the detail window itself and drives it. What the detail window saves goes
// to the working tables and shows up in the list's grid and total. Leaving the list through button
// 3 carries that total to the model's box. Answers to questions must be queued before the click
// that raises them.
class TestAsistentesVentanas : public QObject {
    Q_OBJECT
private slots:
    // Switches the message boxes to test mode once for the whole run, so that tests can queue
    // answers with responder and read back through mostrados what was shown.
    void initTestCase() { Mensajes::modoPrueba(); }
    void init();
    void cleanup();
    void listaYDetalleConTeclas();
    void paisesSinElPropio();
    // Qt Test calls the slot with the _data suffix first and then runs the test once for each row
    // it adds, so the two names must stay in step.
    void preguntaAlCerrar_data();
    void preguntaAlCerrar();
    void errorDeBaseConservaLaFila();
    void sumaMayorQueElMayorImporte_data();
    void sumaMayorQueElMayorImporte();
    void vistaEnviadaSoloMira_data();
    void vistaEnviadaSoloMira();
    void modificarVuelveALaFila();
    void pagoConTeclas();
    void pagos133();
    void pagoACuentaSaldosAplicados();
    void cajaImporte_data();
    void cajaImporte();
    void abreDesdeLaCasilla_data();
    void abreDesdeLaCasilla();

private:
    // One temporary directory serves the whole run. It is handed to preparaAsistentes before each
    // test and removed when the test object is destroyed.
    QTemporaryDir dir_;
    // Lives as long as the test object and init() does not reset it, so a value one test writes,
    // such as the 200 in box 124, is still there for the next. Tests that need a known starting
    // value or a read-only model build a local one.
    formulario::ModeloDeclaracion modelo_;
};

void TestAsistentesVentanas::init()
{
    prueba::preparaAsistentes(dir_);
}

void TestAsistentesVentanas::cleanup()
{
    prueba::terminaAsistentes();
}

// Adds two norms and tries a duplicate in a single visit to the detail window, then checks what
// the list made of them and what reaches box 124.
void TestAsistentesVentanas::listaYDetalleConTeclas()
{
    auto lista = CreaAsistente(QStringLiteral("frmNorma"), QStringLiteral("124"), modelo_, nullptr);
    lista->show();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    QCOMPARE(lista->windowTitle(), QStringLiteral("Casilla 124 - Otros Créditos sin derecho a devolución"));

    // A failed check inside the callback returns from the lambda only. The flag is set on its last
    // line, so it stays false both when the window never opened and when the walk stopped halfway.
    bool recorrido = false;
    // Must be registered before the click on CmdITF(0) further down, since that click comes back
    // only once the detail window has been dealt with.
    alAbrirse([&](QWidget *d) {
        QCOMPARE(d->objectName(), QStringLiteral("frmNormaDet"));
        auto *tipo = hijo<QComboBox>(d, QStringLiteral("cboNorma"));
        auto *numero = hijo(d, QStringLiteral("txtnumero"));
        auto *monto = hijo<QLineEdit>(d, QStringLiteral("TxtMtoRetenido"));
        auto *aceptar = hijo<QPushButton>(d, QStringLiteral("CmdITF_0"));
        // First norm: the type by keys (the arrow steps, Enter confirms) moves on to the
        // number, typed in small letters.
        tipo->setFocus();
        QTest::keyClick(tipo, Qt::Key_Down);
        QCOMPARE(hijo<QLabel>(d, QStringLiteral("lblDesNorma"))->text(), QStringLiteral("LEY"));
        QCOMPARE(QApplication::focusWidget(), tipo);
        QTest::keyClick(tipo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), numero);
        // The question mark is not accepted and the letters are turned into capitals, so
        // "ley-27?037" ends up in the list as LEY-27037.
        QTest::keyClicks(numero, QStringLiteral("ley-27?037"));
        QTest::keyClick(numero, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), monto);
        // The second point is dropped while the digits after it are kept: 150.7.5 becomes 150.75.
        QTest::keyClicks(monto, QStringLiteral("150.7.5"));
        QTest::keyClick(monto, Qt::Key_Return);
        QTest::mouseClick(aceptar, Qt::LeftButton);
        // The window stays open for the next norm, emptied.
        QVERIFY(d->isVisible());
        QCOMPARE(tipo->currentIndex(), -1);
        QCOMPARE(monto->text(), QString());
        tipo->setFocus();
        // From the empty choice two steps reach a different type than the single step of the first
        // norm did. The refused attempt below repeats the same two steps to land on the same type.
        QTest::keyClick(tipo, Qt::Key_Down);
        QTest::keyClick(tipo, Qt::Key_Down);
        QTest::keyClicks(numero, QStringLiteral("B"));
        QTest::keyClicks(monto, QStringLiteral("49.30"));
        QTest::mouseClick(aceptar, Qt::LeftButton);
        // The same type and number again is refused.
        QTest::keyClick(tipo, Qt::Key_Down);
        QTest::keyClick(tipo, Qt::Key_Down);
        // The small b counts as the B saved before. The amount differs from the earlier one, which
        // shows that type and number alone decide what is a duplicate.
        QTest::keyClicks(numero, QStringLiteral("b"));
        QTest::keyClicks(monto, QStringLiteral("1"));
        QTest::mouseClick(aceptar, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("CmdITF_1")), Qt::LeftButton);
        recorrido = true;
    });
    QTest::mouseClick(lista->CmdITF(0), Qt::LeftButton);
    QVERIFY(recorrido);
    const QString titulo = QStringLiteral("Detalle de la Casilla 124 - Otros Créditos sin derecho a devolución");
    // Each entry is the box's title, a colon and the message. The trailing spaces belong to the
    // messages, so the comparison needs them.
    QCOMPARE(textosMostrados(),
             (QStringList{titulo + ": La información fue grabada satisfactoriamente. ",
                          titulo + ": La información fue grabada satisfactoriamente. ",
                          titulo + ": Los datos que desea registrar ya fueron ingresados. "}));
    QCOMPARE(lista->Grid_ITF()->rowCount(), 2);
    QCOMPARE(lista->Grid_ITF()->texto(0, 1), QStringLiteral("LEY-27037"));
    QCOMPARE(lista->Grid_ITF()->texto(0, 4), QStringLiteral("150.75"));
    QCOMPARE(lista->LblCtd_ITF()->text(), QStringLiteral("Cantidad de registros: 2"));
    // 150.75 + 49.30 is 200.05, while the total is shown, and later handed to the box, in whole
    // units: 200.
    QCOMPARE(lista->lblTotal_ITF()->text(), QStringLiteral("200"));
    QTest::keyClick(lista.get(), Qt::Key_Escape);
    QVERIFY(lista->isVisible());
    // Button 3 is the way out that closes the list and writes the total to the model, whereas
    // Escape above left the window open.
    QTest::mouseClick(lista->CmdITF(3), Qt::LeftButton);
    QVERIFY(!lista->isVisible());
    QCOMPARE(modelo_.texto(124), QStringLiteral("200"));
}

// Checks the choice of countries in a detail window that is never shown: the entry that must be
// missing, the order of the rest, and the lookup by code.
void TestAsistentesVentanas::paisesSinElPropio()
{
    auto lista = CreaAsistente(QStringLiteral("frmFext"), {}, modelo_, nullptr);
    // Declared after the list it is built on, so that it is destroyed first.
    std::unique_ptr<VentanaDetalle> d(CreaFrmFextdet(lista.get(), Modo::Nuevo, {}));
    auto *pais = hijo<ComboCodigo>(d.get(), QStringLiteral("cboPais"));
    QStringList nombres;
    for (int i = 0; i < pais->count(); ++i) {
        QVERIFY(!pais->itemText(i).startsWith(QStringLiteral("9589")));
        // An entry starts with the country's code and the name begins at position 9, so the names
        // can be compared apart from the codes.
        nombres << pais->itemText(i).mid(9).trimmed();
    }
    QCOMPARE(pais->count(), 23);
    // The order expected is that of the names under QString's plain comparison, not that of the
    // codes in front of them.
    QStringList ordenados = nombres;
    std::sort(ordenados.begin(), ordenados.end());
    QCOMPARE(nombres, ordenados);
    pais->ubica(QStringLiteral("9105"));
    QCOMPARE(pais->codigo(), QStringLiteral("9105"));
    QCOMPARE(hijo<QLabel>(d.get(), QStringLiteral("lblPais"))->text(), QStringLiteral("BRASIL"));
}

void TestAsistentesVentanas::preguntaAlCerrar_data()
{
    QTest::addColumn<QString>("monto");
    QTest::addColumn<int>("respuesta");
    // Whether the detail window is still open after the answer; the next column is the number of
    // rows the list then holds.
    QTest::addColumn<bool>("abierta");
    QTest::addColumn<int>("filas");
    QTest::newRow("cancelar") << "5" << int(Respuesta::Cancelar) << true << 0;
    QTest::newRow("no") << "5" << int(Respuesta::No) << false << 0;
    QTest::newRow("si graba y cierra") << "5" << int(Respuesta::Si) << false << 1;
    // Answering yes runs the normal save, and an amount of zero does not pass it. The window
    // therefore stays open and no row is added.
    QTest::newRow("si con monto rechazado se queda") << "0" << int(Respuesta::Si) << true << 0;
}

// Changes a new row, presses the exit button and checks that the queued answer decides between
// staying, leaving without saving, and saving before leaving.
void TestAsistentesVentanas::preguntaAlCerrar()
{
    QFETCH(QString, monto);
    QFETCH(int, respuesta);
    QFETCH(bool, abierta);
    QFETCH(int, filas);
    auto lista = CreaAsistente(QStringLiteral("frmFext"), {}, modelo_, nullptr);
    std::unique_ptr<VentanaDetalle> d(CreaFrmFextdet(lista.get(), Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto *pais = hijo<QComboBox>(d.get(), QStringLiteral("cboPais"));
    pais->setFocus();
    QTest::keyClick(pais, Qt::Key_Down);
    escribe(hijo(d.get(), QStringLiteral("TxtMtoSaldo")), monto);
    // Queued before the click, because the question is raised and answered while the click is
    // being handled.
    Mensajes::responder({Respuesta(respuesta)});
    QTest::mouseClick(d->comando(1), Qt::LeftButton);
    // Takes the first box shown, since a yes goes on to the save, which may show boxes of its own
    // after the question.
    QCOMPARE(Mensajes::mostrados().first().texto,
             QStringLiteral("La información ha sido modificada. ¿Desea guardar los cambios?"));
    QCOMPARE(d->isVisible(), abierta);
    QCOMPARE(lista->Grid_ITF()->rowCount(), filas);
    // A window that stays open must still hold the amount as the box formats it: 0 reads 0.00 and
    // 5 reads 5.00.
    if (abierta)
        QCOMPARE(hijo<QLineEdit>(d.get(), QStringLiteral("TxtMtoSaldo"))->text(), monto == "0" ? "0.00" : "5.00");
}

void TestAsistentesVentanas::errorDeBaseConservaLaFila()
{
    // Inserted before the list is created, because the list takes its rows from the table and the
    // detail window is opened on the first of them.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122','9105','10')"));
    auto lista = CreaAsistente(QStringLiteral("frmFext"), {}, modelo_, nullptr);
    std::unique_ptr<VentanaDetalle> d(CreaFrmFextdet(lista.get(), Modo::Modifica, lista->filas().first()));
    d->show();
    // The country identifies the row, so it cannot be changed while modifying; only the amount
    // can.
    QVERIFY(!hijo(d.get(), QStringLiteral("cboPais"))->isEnabled());
    QCOMPARE(hijo<QLabel>(d.get(), QStringLiteral("lblPais"))->text(), QStringLiteral("BRASIL"));
    // Removes the row behind the open window, so that the save finds nothing left to update.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("DELETE FROM TMP_F0863FEXT"));   // another user
    auto *monto = hijo<QLineEdit>(d.get(), QStringLiteral("TxtMtoSaldo"));
    monto->setText(QStringLiteral("77"));
    QTest::mouseClick(d->comando(0), Qt::LeftButton);
    QCOMPARE(textosMostrados(), QStringList{"Mensaje: Registro ha sido eliminado por otro usuario"});
    QVERIFY(d->isVisible());
    // The refused save must leave the typed amount where it was, so the user does not lose it.
    QCOMPARE(monto->text(), QStringLiteral("77"));
}

void TestAsistentesVentanas::sumaMayorQueElMayorImporte_data()
{
    QTest::addColumn<int>("vista");   // 0 editable; 1 the sent mode; 2 the declaration's read-only view
    QTest::newRow("editable") << 0;
    QTest::newRow("modo enviada") << 1;
    QTest::newRow("declaracion de solo lectura") << 2;
}

void TestAsistentesVentanas::sumaMayorQueElMayorImporte()
{
    // Rows of a stored declaration written from outside the program: each amount fits, their
    // sum does not. The list says so as it says a failed count and shows no total. Where the
    // rows can be changed, Salir keeps the list open and the box as it was until they add up
    // to a total the box takes; where they are only looked at, Salir closes and hands nothing
    // back. Escape and the window's close do nothing in either.
    QFETCH(int, vista);
    // Twice 600,000,000,000,000 is 1,200,000,000,000,000, which sets off the overflow message. One
    // of the rows alone still gives a total, as the check after the deletion shows.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0863FEXT VALUES ('122','9105','600000000000000');"
        "INSERT INTO TMP_F0863FEXT VALUES ('122','9209','600000000000000');"));
    // A local model gives box 122 a known 50 to compare with at the end, and keeps the effect of
    // DesTodo away from the model the other tests share.
    formulario::ModeloDeclaracion modelo;
    modelo.escribir(122, QStringLiteral("50"));
    if (vista == 1)
        formulario::estado().gbEnviada = true;
    else if (vista == 2)
        modelo.DesTodo();
    // Counts the calls to the function given to CreaAsistente, which hands the values back to
    // whoever opened the list.
    int entregas = 0;
    auto lista = CreaAsistente(QStringLiteral("frmFext"), {}, modelo, nullptr,
                               [&](const QHash<int, QString> &) { ++entregas; });
    // The overflow is already reported while the list is being created, before it is shown.
    QCOMPARE(textosMostrados(), QStringList{"Error: Error : 6 Descripción : Desbordamiento "});
    Mensajes::limpiar();
    const QString demasiado = lista->windowTitle() + ": El total es demasiado grande. Debe modificar alguno de los montos. ";

    QStringList alSalir;   // the boxes each Salir showed
    bool abiertaTrasTeclas = false;
    // Registered before exec(), which runs its own event loop and returns only when the list
    // closes; the whole visit happens inside this callback.
    alAbrirse([&](QDialog *w) {
        QCOMPARE(w, lista.get());
        QCOMPARE(lista->Grid_ITF()->rowCount(), 2);
        QCOMPARE(lista->lblTotal_ITF()->text(), QString());
        QTest::keyClick(w, Qt::Key_Escape);
        // Closing through the window handle takes the route of the window's frame, so the refusal
        // to close is tested there as well as with Escape.
        w->windowHandle()->close();
        abiertaTrasTeclas = w->isVisible();
        // Forgets earlier boxes, presses Salir and records what that one press showed. An empty
        // string in alSalir therefore means that Salir raised no box.
        auto sal = [&] {
            Mensajes::limpiar();
            QTest::mouseClick(lista->CmdITF(3), Qt::LeftButton);
            alSalir << textosMostrados().join(QLatin1Char('|'));
        };
        sal();
        // In the two read-only views the first Salir has already closed the list, and there is
        // nothing left to drive.
        if (vista != 0)
            return;
        QVERIFY(w->isVisible());
        // One row less: the sum is an amount again, still too large for the box.
        Mensajes::responder({Respuesta::Si});
        // Both rows hold the same amount, so the total left is the same whichever of them is
        // deleted.
        QTest::mouseClick(lista->CmdITF(2), Qt::LeftButton);
        QCOMPARE(lista->lblTotal_ITF()->text(), QStringLiteral("600,000,000,000,000"));
        sal();
        QVERIFY(w->isVisible());
        // The last row's amount made small: the box takes the total.
        alAbrirse([](QDialog *d) {
            escribe(hijo(d, QStringLiteral("TxtMtoSaldo")), QStringLiteral("250"));
            QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("CmdExtranjero_0")), Qt::LeftButton);
        });
        // Opens the detail window on the remaining row. The callback registered just above fills
        // in 250 and accepts, and the click returns after that with the total counted again.
        QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
        QCOMPARE(lista->lblTotal_ITF()->text(), QStringLiteral("250"));
        sal();
    });
    const int resultado = lista->exec();
    QVERIFY(abiertaTrasTeclas);
    // The result is Accepted in the three views, so it does not tell whether a total was handed
    // back; entregas and the model's box do.
    QCOMPARE(resultado, int(QDialog::Accepted));
    if (vista == 0) {
        // Three presses of Salir: with the overflowing sum, with 600,000,000,000,000, and with
        // 250, which raises no box and is the only one handed over.
        QCOMPARE(alSalir, (QStringList{demasiado, demasiado, QString()}));
        QCOMPARE(modelo.texto(122), QStringLiteral("250"));
        QCOMPARE(entregas, 1);
    } else {
        // A read-only list closes on the first press without a box, although its sum still
        // overflows. The 50 in box 122 and the two stored rows stay as they were.
        QCOMPARE(alSalir, QStringList{QString()});
        QCOMPARE(modelo.texto(122), QStringLiteral("50"));
        QCOMPARE(lista->lblTotal_ITF()->text(), QString());
        QCOMPARE(entregas, 0);
        QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(*) FROM TMP_F0863FEXT")).toInt(), 2);
    }
}

void TestAsistentesVentanas::vistaEnviadaSoloMira_data()
{
    QTest::addColumn<bool>("porElModo");   // the sent mode, or the declaration's read-only view
    QTest::newRow("modo enviada") << true;
    QTest::newRow("declaracion de solo lectura") << false;
}

// Opens a list with one stored payment in either read-only state and checks that it can be looked
// at but neither changed nor handed back.
void TestAsistentesVentanas::vistaEnviadaSoloMira()
{
    QFETCH(bool, porElModo);
    comun::estado().goBaseDatos->ejecutar(QStringLiteral(
        "INSERT INTO TMP_F0863PAGCTA VALUES ('127','200803','1662','1','01/03/2008','','','','300','300','','300','0')"));
    formulario::ModeloDeclaracion modelo;
    if (porElModo)
        formulario::estado().gbEnviada = true;
    else
        modelo.DesTodo();
    auto lista = CreaAsistente(QStringLiteral("frmPagCta"), {}, modelo, nullptr);
    QVERIFY(!lista->CmdITF(0)->isEnabled());
    // Modify stays enabled, because it is the way to open a row and look at it; the detail window
    // then has its own accept button disabled.
    QVERIFY(lista->CmdITF(1)->isEnabled());
    QVERIFY(!lista->CmdITF(2)->isEnabled());
    QCOMPARE(lista->Grid_ITF()->rowCount(), 1);
    std::unique_ptr<VentanaDetalle> d(CreaFrmPagCtaDet(lista.get(), Modo::Modifica, lista->filas().first()));
    QVERIFY(!d->comando(0)->isEnabled());
    QCOMPARE(hijo<QLineEdit>(d.get(), QStringLiteral("TxtMonto_3"))->text(), QStringLiteral("300.00"));
    lista->CmdITF_Click(3);
    // Leaving the list does not write the payment of 300 to the model, so box 127 stays empty.
    QCOMPARE(modelo.texto(127), QString());
}

// Checks which row is current after a change and after a deletion, so that the user goes on from
// the same place in the list.
void TestAsistentesVentanas::modificarVuelveALaFila()
{
    comun::estado().goBaseDatos->ejecutar(QStringLiteral(
        "INSERT INTO TMP_F0863PAGOS VALUES ('529','200801','0196','1','01/01/2008','1','','1','','1'),"
        "('529','200802','0196','2','01/02/2008','2','','2','','1'),"
        "('529','200803','0196','3','01/03/2008','3','','3','','1')"));
    auto lista = CreaAsistente(QStringLiteral("frmPagos"), QStringLiteral("529"), modelo_, nullptr);
    lista->show();
    QVERIFY(lista->Grid_ITF()->isColumnHidden(7));
    lista->Grid_ITF()->setCurrentCell(1, 0);
    alAbrirse([](QWidget *d) {
        QCOMPARE(hijo<QLineEdit>(d, QStringLiteral("MkePeriodo"))->displayText(), QStringLiteral("02/2008"));
        QVERIFY(!hijo(d, QStringLiteral("txtOrden"))->isEnabled());
        escribe(hijo(d, QStringLiteral("TxtMonto_0")), QStringLiteral("20"));
        QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("CmdITF_0")), Qt::LeftButton);
        // When modifying, a successful save closes the detail window; when adding, it stays open
        // and emptied for the next row.
        QVERIFY(!d->isVisible());
    });
    QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
    QCOMPARE(lista->filaActual(), 1);
    QCOMPARE(lista->Grid_ITF()->texto(1, 4), QStringLiteral("20.00"));
    // The changed amount replaces the old 2: 1 + 20 + 3 = 24.
    QCOMPARE(lista->lblTotal_ITF()->text(), QStringLiteral("24"));

    Mensajes::responder({Respuesta::Si});
    QTest::mouseClick(lista->CmdITF(2), Qt::LeftButton);
    QCOMPARE(Mensajes::mostrados().last().texto,
             QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada"));
    QCOMPARE(lista->Grid_ITF()->rowCount(), 2);
    // With the middle row gone the selection falls on the row before it, and the payment of
    // 03/2008 moves up from index 2 to index 1.
    QCOMPARE(lista->filaActual(), 0);
    QCOMPARE(lista->Grid_ITF()->texto(1, 0), QStringLiteral("03/2008"));
}

// Enters a whole payment from the keyboard. Each value goes to whichever control has the focus, so
// the steps also prove the order in which Enter moves.
void TestAsistentesVentanas::pagoConTeclas()
{
    auto lista = CreaAsistente(QStringLiteral("frmPagos"), QStringLiteral("128"), modelo_, nullptr);
    std::unique_ptr<VentanaDetalle> d(CreaFrmPagosDet(lista.get(), Modo::Nuevo, {}));
    d->show();
    // Waits for the window to be active rather than just exposed, because focusWidget() gives a
    // useful answer only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto *periodo = hijo<QLineEdit>(d.get(), QStringLiteral("MkePeriodo"));
    QCOMPARE(QApplication::focusWidget(), periodo);
    // The year is already filled in, so typing 03 is enough to make the period 03/2008.
    QCOMPARE(periodo->displayText(), QStringLiteral("__/2008"));
    auto teclea = [](const QString &texto) {
        QWidget *w = QApplication::focusWidget();
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
    };
    teclea(QStringLiteral("03"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // the first form
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The letter is refused and the leading zeros go when the box is left: x00123 becomes 123.
    teclea(QStringLiteral("x00123"));
    QCOMPARE(hijo<QLineEdit>(d.get(), QStringLiteral("txtOrden"))->text(), QStringLiteral("123"));
    // Only digits are typed; the mask supplies the slashes, giving 02/03/2008.
    teclea(QStringLiteral("02032008"));
    teclea(QStringLiteral("100"));
    teclea(QStringLiteral("5"));
    // The total follows from the two amounts just typed: 100 + 5.
    QCOMPARE(hijo<QLineEdit>(d.get(), QStringLiteral("TxtMonto_2"))->text(), QStringLiteral("105.00"));
    QTest::mouseClick(d->comando(0), Qt::LeftButton);
    QCOMPARE(comun::estado().goBaseDatos->filas(QStringLiteral("SELECT * FROM TMP_F0863PAGOS")).size(), 1);
    QCOMPARE(lista->Grid_ITF()->texto(0, 0) + QLatin1Char('|') + lista->Grid_ITF()->texto(0, 1)
                 + QLatin1Char('|') + lista->Grid_ITF()->texto(0, 2) + QLatin1Char('|')
                 + lista->Grid_ITF()->texto(0, 3) + QLatin1Char('|') + lista->Grid_ITF()->texto(0, 6),
             QStringLiteral("03/2008|1052|123|02/03/2008|105.00"));
    // Emptied for the next payment, the period first.
    QCOMPARE(periodo->displayText(), QStringLiteral("__/2008"));
    QCOMPARE(hijo<QLineEdit>(d.get(), QStringLiteral("MskFecPag"))->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(QApplication::focusWidget(), periodo);
}

// Follows the link between income, box 3, and payment, box 0, which runs in opposite directions
// depending on the form chosen.
void TestAsistentesVentanas::pagos133()
{
    auto lista = CreaAsistente(QStringLiteral("frmPagos"), QStringLiteral("133"), modelo_, nullptr);
    std::unique_ptr<VentanaDetalle> d(CreaFrmPagosDet(lista.get(), Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto monto = [&](int i) { return hijo<QLineEdit>(d.get(), QStringLiteral("TxtMonto_%1").arg(i)); };
    auto *forma = hijo<ComboCodigo>(d.get(), QStringLiteral("CboFormulario"));
    QCOMPARE(forma->count(), 14);

    forma->ubica(QStringLiteral("1083"));
    QCOMPARE(monto(0)->text(), QStringLiteral("0.00"));
    QCOMPARE(monto(1)->text(), QStringLiteral("0.00"));
    // With form 1083 the payment is worked out from the income at 12 percent: 10,000 gives 1,200.
    escribe(monto(3), QStringLiteral("10000"));
    QCOMPARE(monto(0)->text(), QStringLiteral("1,200.00"));
    QCOMPARE(monto(2)->text(), QStringLiteral("1,200.00"));
    monto(3)->clear();
    // Emptying the income empties the payment as well, instead of leaving a zero or the old
    // figure.
    QCOMPARE(monto(0)->text(), QString());

    forma->ubica(QStringLiteral("1052"));
    escribe(monto(0), QStringLiteral("120"));
    // With form 1052 the income is worked back from the payment: 120 / 0.12 = 1,000.
    QCOMPARE(monto(3)->text(), QStringLiteral("1,000.00"));
    escribe(monto(1), QStringLiteral("5"));
    QCOMPARE(monto(2)->text(), QStringLiteral("125.00"));
    // An income typed by hand stays when the payment is only visited.
    monto(3)->setFocus();
    // The payment is still 120 at this point, so recalculating on a mere visit to its box would
    // overwrite the 999 with 1,000.00.
    monto(3)->setText(QStringLiteral("999"));
    monto(0)->setFocus();
    monto(1)->setFocus();
    QCOMPARE(monto(3)->text(), QStringLiteral("999.00"));
}

// Checks that the form chosen opens or locks the three applied balances, boxes 0 to 2, and that
// the totals in boxes 4 and 6 keep up.
void TestAsistentesVentanas::pagoACuentaSaldosAplicados()
{
    auto lista = CreaAsistente(QStringLiteral("frmPagCta"), {}, modelo_, nullptr);
    std::unique_ptr<VentanaDetalle> d(CreaFrmPagCtaDet(lista.get(), Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto monto = [&](int i) { return hijo<QLineEdit>(d.get(), QStringLiteral("TxtMonto_%1").arg(i)); };
    auto *forma = hijo<ComboCodigo>(d.get(), QStringLiteral("CboFormulario"));
    // A new row opens with the three applied balances open and empty; the first choice of a
    // form applies the rule.
    for (int i = 0; i < 3; ++i)
        QVERIFY(monto(i)->isEnabled() && monto(i)->text().isEmpty());
    forma->ubica(QStringLiteral("1052"));
    QVERIFY(!monto(0)->isEnabled() && !monto(1)->isEnabled() && !monto(2)->isEnabled());
    forma->ubica(QStringLiteral("0616"));
    QVERIFY(monto(0)->isEnabled() && monto(1)->isEnabled() && monto(2)->isEnabled());
    escribe(monto(0), QStringLiteral("1000.25"));
    escribe(monto(3), QStringLiteral("200.50"));
    // Box 4 adds the applied balance and the payment, 1,000.25 + 200.50. Box 6 then adds the 10.10
    // of box 5 and reaches 1,210.85.
    QCOMPARE(monto(4)->text(), QStringLiteral("1,200.75"));
    escribe(monto(5), QStringLiteral("10.10"));
    QCOMPARE(monto(6)->text(), QStringLiteral("1,210.85"));
    forma->ubica(QStringLiteral("1662"));
    QVERIFY(!monto(0)->isEnabled());
    // Locking a balance also empties it, and the total is computed again without it, leaving just
    // the 200.50 paid.
    QCOMPARE(monto(0)->text(), QString());
    QCOMPARE(monto(4)->text(), QStringLiteral("200.50"));
}

// inicial is set before the window is shown and teclas is typed afterwards, with a line break
// standing for Enter. conFoco is the text once the keys are done, sinFoco the text after the focus
// has moved to the other box.
void TestAsistentesVentanas::cajaImporte_data()
{
    QTest::addColumn<bool>("ceroAlEntrar");
    QTest::addColumn<bool>("enterSinCero");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("conFoco");
    QTest::addColumn<QString>("sinFoco");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<bool>("sigueEnLaCaja");
    // Entering the box removes the thousands separators and completes the decimals; leaving it
    // puts the separators back.
    QTest::newRow("formato con y sin foco") << true << false << "1,234.5" << "" << "1234.50" << "1,234.50" << QStringList{} << true;
    QTest::newRow("vacia pasa a cero") << true << false << "" << "" << "0.00" << "0.00" << QStringList{} << true;
    QTest::newRow("vacia sigue vacia") << false << false << "" << "" << "" << "" << QStringList{} << true;
    QTest::newRow("segundo punto rechazado") << false << false << "" << "1.2.3" << "1.23" << "1.23" << QStringList{} << true;
    QTest::newRow("letras rechazadas") << false << false << "" << "a7b" << "7" << "7.00" << QStringList{} << true;
    QTest::newRow("Enter sobre cero se queda") << false << true << "" << "0\n" << "0" << "0.00" << QStringList{} << true;
    // Eleven integer digits are accepted as typed, and the limit is applied on Enter: the message
    // appears and the focus stays. Leaving the box by other means still formats the number.
    QTest::newRow("once enteros con Enter")
        << false << false << "" << "12345678901\n" << "12345678901" << "12,345,678,901.00"
        << QStringList{"Validación: Registre como máximo 10 enteros y 2 decimales"} << true;
    // Enter has already moved the focus when the first text is read, so that text is formatted
    // too.
    QTest::newRow("Enter con monto pasa a la siguiente")
        << false << true << "" << "25\n" << "25.00" << "25.00" << QStringList{} << false;
}

void TestAsistentesVentanas::cajaImporte()
{
    QFETCH(bool, ceroAlEntrar);
    QFETCH(bool, enterSinCero);
    QFETCH(QString, inicial);
    QFETCH(QString, teclas);
    QFETCH(QString, conFoco);
    QFETCH(QString, sinFoco);
    QFETCH(QStringList, mensajes);
    QFETCH(bool, sigueEnLaCaja);
    QWidget ventana;
    // Both boxes belong to ventana, which deletes them when the test ends.
    auto *caja = new CajaImporte(&ventana);
    auto *otra = new QLineEdit(&ventana);
    otra->move(0, 40);
    // The two options are set before the box first gets the focus, since the first of them acts at
    // that moment.
    caja->fijaCeroAlEntrar(ceroAlEntrar);
    caja->fijaEnterSinCero(enterSinCero);
    caja->setText(inicial);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    caja->setFocus();
    for (const QChar c : teclas) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(caja, Qt::Key_Return);
        else
            QTest::keyClick(caja, c.toLatin1());
    }
    QCOMPARE(caja->text(), conFoco);
    // The cast makes both sides QWidget pointers, because QCOMPARE needs the same type on each
    // side.
    QCOMPARE(QApplication::focusWidget(), sigueEnLaCaja ? static_cast<QWidget *>(caja) : otra);
    otra->setFocus();
    QCOMPARE(caja->text(), sinFoco);
    QCOMPARE(textosMostrados(), mensajes);
}

// Each row pairs a box with the object name and the full title of the window it must open; spaces
// in the titles count.
void TestAsistentesVentanas::abreDesdeLaCasilla_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("tecla");   // "": a double-click
    QTest::newRow("122") << 122 << "frmFext" << "Casilla 122 - Crédito por Impuesto a la Renta de Fuente Extranjera" << "";
    QTest::newRow("132") << 132 << "frmNorma" << "Casilla 132 - Otros Créditos con derecho a devolución " << "";
    QTest::newRow("133") << 133 << "frmPagos" << "Casilla 133 - Pagos Directos de Impto a la Rta de 1era Categoría" << "";
    QTest::newRow("127") << 127 << "frmPagCta" << "Casilla 127 - Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría." << "";
    QTest::newRow("124 con Enter") << 124 << "frmNorma" << "Casilla 124 - Otros Créditos sin derecho a devolución"
                                   << "\n";
    QTest::newRow("128 con una cifra") << 128 << "frmPagos"
                                       << "Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría" << "7";
    QTest::newRow("117 amazonía") << 117 << "FrmAmazonia"
                                  << "Casilla  117- Promoción de la Inversión en la Amazonía - Ley 27037" << "";
    QTest::newRow("102 desglose") << 102 << "frmFicta" << "Detalle Casilla 102" << "";
    QTest::newRow("pendiente") << 519 << "frmRet" << "Casilla 519 - Donaciones - Hasta el 10% de la casilla 528" << "";
}

// Opens the assistant from the box in the declaration window, leaves it at once, and compares the
// window seen; box 133 also checks what came back.
void TestAsistentesVentanas::abreDesdeLaCasilla()
{
    QFETCH(int, casilla);
    QFETCH(QString, ventana);
    QFETCH(QString, titulo);
    QFETCH(QString, tecla);
    formulario::estado().gsUIT = QStringLiteral("3500");
    Frm0941 principal;   // its opening empties the working tables
    comun::estado().goBaseDatos->ejecutar(QStringLiteral(
        "INSERT INTO TMP_F0863PAGOS VALUES ('133','200803','1052','1','01/03/2008','1234.60','','1234.60','10288.40','0')"));
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    QString vista;
    alAbrirse([&](QWidget *w) {
        vista = w->objectName() + QLatin1Char('|') + w->windowTitle();
        // The assistants do not share one name for their exit button, so the known names are tried
        // in turn until one is found.
        auto *salir = w->findChild<QPushButton *>(QStringLiteral("CmdITF_3"));
        if (!salir)
            salir = w->findChild<QPushButton *>(QStringLiteral("CmdDividendos_3"));
        if (!salir)
            salir = w->findChild<QPushButton *>(QStringLiteral("CmdSalir"));
        if (!salir)
            salir = w->findChild<QPushButton *>(QStringLiteral("cmdCancelar"));
        QTest::mouseClick(salir, Qt::LeftButton);
    });
    QLineEdit *caja = principal.TxtValor(casilla);
    if (tecla.isEmpty()) {
        QTest::mouseDClick(caja, Qt::LeftButton);
    } else {
        caja->setFocus();
        QTest::keyClick(caja, tecla == QLatin1String("\n") ? Qt::Key_Return : Qt::Key_7);
        QCOMPARE(caja->text(), QString());   // the key itself is dropped
    }
    QCOMPARE(vista, ventana + QLatin1Char('|') + titulo);
    // The payment of 1,234.60 comes back rounded to 1,235, which the box shows in parentheses. Its
    // income of 10,288.40 fills box 100 as 10,288.
    if (casilla == 133) {
        QCOMPARE(principal.TxtValor(133)->text(), QStringLiteral("(1,235)"));
        QCOMPARE(principal.TxtValor(100)->text(), QStringLiteral("10,288"));
    }
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file rather than in a header.
QTEST_MAIN(TestAsistentesVentanas)
#include "test_asistentes_ventanas.moc"
