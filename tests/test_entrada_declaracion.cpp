// The declaration window driven as a user drives it: keys, clicks and focus changes, from a
// new declaration to a filled one; the identification checks on leaving the first tab; the
// lists kept on the window with their buttons and answers.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "common/temporales.h"
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/logica/ingreso/listas_principales.h"
#include "formulario/logica/ingreso/teclas.h"
#include "formulario/ventanas/declaracion/entrada_declaracion.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/decimal.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace formulario;
using plataforma::Mensajes;
using R = plataforma::Respuesta;

namespace {

// The same RUC as the CONT row that init() inserts. The SQL scripts below spell it out as a
// literal, so a new value has to be changed there too.
const QString kRuc = QStringLiteral("10012345678");

// Finds a control at any depth under v by object name and class. When nothing matches it prints
// the name and returns null, so the log names the control before a caller uses the pointer. v can
// be the window or a dialog opened from it.
template <typename T = QWidget> T *hijo(QWidget &v, const QString &nombre)
{
    T *w = v.findChild<T *>(nombre);
    if (!w)
        qWarning("No control %s", qPrintable(nombre));
    return w;
}

// The line edit of box n, for typing, focus and shown text. The value the declaration keeps is
// read apart, through v.modelo().texto(n), so the two can be compared.
QLineEdit *caja(Frm0941 &v, int n) { return v.TxtValor(n); }

void clic(QWidget &v, const QString &nombre)
{
    QWidget *w = hijo(v, nombre);
    // The click lands at the centre of the widget as laid out, so the control is brought to the
    // front first; it may sit on a tab page that is not the current one.
    prueba::alFrente(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// Puts the focus on a box as a click would, and types (letters outside ASCII included).
void teclea(QWidget *w, const QString &texto)
{
    // The focus moves before the first key, because leaving one box and entering another have
    // effects of their own, such as adding separators. An empty texto still moves the focus and
    // types nothing, which salirDeLaIdentificacion() uses for its rows without a telephone.
    prueba::alFrente(w);
    w->setFocus(Qt::MouseFocusReason);
    for (const QChar c : texto) {
        // Characters go in one at a time, so the box judges each against what it already holds. In
        // 55a5 the letter is dropped and the 5 after it still enters.
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        // Letters such as é or ñ are sent as events made by hand: no known key code, and the
        // letter as the event's text, which is what a line edit inserts. sendEvent() returns once
        // the event is handled, so the order of the letters is kept.
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &suelta);
    }
}

// A new declaration shown, its taxpayer chosen and the questions of the first tab answered.
bool identificada(Frm0941 &v)
{
    // Returns false when the window does not become active, since focus and keys depend on that.
    // Callers wrap the call in QVERIFY, so a test stops here and not at a later check that would
    // be harder to read.
    v.show();
    QApplication::setActiveWindow(&v);
    if (!QTest::qWaitForWindowActive(&v))
        return false;
    prueba::eligePrimero(hijo<QComboBox>(v, QStringLiteral("CmbRuc")));
    for (const char *c : {"optPor_1", "optSom_0", "OptRectifica_0"})
        clic(v, QString::fromLatin1(c));
    // gsRuc is filled when the taxpayer is chosen, so this shows that the choice reached the
    // program state. The three answers are not checked here; listasYSusRespuestas() confirms them
    // by changing tab without a message.
    return !formulario::estado().gsRuc.isEmpty();
}

// Texts of the recorded messages, in order, since the last Mensajes::limpiar(). Comparing the
// whole list also catches one message too many, and an empty list states that nothing was asked or
// refused.
QStringList mostrados()
{
    QStringList r;
    for (const auto &m : Mensajes::mostrados())
        r << m.texto;
    return r;
}

} // namespace

// Each test builds its own window on the base and the program state that init() prepares. Rows or
// settings that the opening of the window reads must be in place before the test declares its
// Frm0941, because the window loads them while it is built.
class TestEntradaDeclaracion : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        // In this mode messages are recorded for Mensajes::mostrados() and take their answers from
        // Mensajes::responder(), so no box stops the run waiting for a person.
        Mensajes::modoPrueba();
        // The program's input rules and its interfaces for assistive technology.
        ventanas::preparaAplicacion(*qApp);
    }
    void init()
    {
        // The CONT row is the one taxpayer the list offers; its two surnames and its name end in
        // boxes 801, 802 and 803. USUARIO matches gsUsuario below, so the taxpayer belongs to the
        // user in session.
        comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
            "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
            "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1) "
            "VALUES (6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA');"), true);
        comun::estado().gsUsuario = QStringLiteral("ANA");
        EstadoPrograma &e = formulario::estado();
        // The whole state is replaced, so a RUC, a sent mark or a detail mode left by the previous
        // test cannot reach this one. Operation 1 is a new declaration;
        // declaracionGuardadaAplicaSusRespuestas() sets 2 to open a stored one.
        e = EstadoPrograma();
        e.giOperacion = 1;
        e.gsUIT = QStringLiteral("3500");
        Mensajes::limpiar();
    }
    void cleanup()
    {
        // The base is released before its file is removed, because Windows refuses to delete an
        // open file. dir_ is shared by the tests, so a file left behind would carry its rows into
        // the next one.
        comun::estado().goBaseDatos.reset();
        QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
    }

    void declaracionNuevaConElTeclado();
    void teclasDesdeElContribuyente();
    void teclasEnLasCasillas_data();
    void teclasEnLasCasillas();
    void salirDeLaIdentificacion_data();
    void salirDeLaIdentificacion();
    void listasYSusRespuestas();
    void limiteDeCondominos_data();
    void limiteDeCondominos();
    void unaRespuestaSolaEsUnCambio();
    void declaracionGuardadaAplicaSusRespuestas();
    void retencionDeDividendos_data();
    void retencionDeDividendos();
};

void TestEntradaDeclaracion::declaracionNuevaConElTeclado()
{
    Frm0941 v;
    QList<int> asistentes;
    // Records the box number where an assistant would open. The order of the calls is compared
    // further down.
    v.entrada().abreAsistente = [&](int n) { asistentes << n; };
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));

    // The taxpayer, chosen in the open list; typing on the closed list changes nothing.
    auto *cmbRuc = hijo<QComboBox>(v, QStringLiteral("CmbRuc"));
    QVERIFY(cmbRuc->isVisible() && cmbRuc->isEnabled() && cmbRuc->count() == 1);
    // Nothing is preselected, even with a single taxpayer. A plain QComboBox would move to row 0
    // on Down, so an index still at -1 shows that the window holds that key back.
    QCOMPARE(cmbRuc->currentIndex(), -1);
    cmbRuc->setFocus();
    QTest::keyClick(cmbRuc, Qt::Key_Down);
    QCOMPARE(cmbRuc->currentIndex(), -1);
    // F4 opens the list, and from then on the keys go to its view. Home settles on the first entry
    // whatever Down did, and Return takes it. The popup and the choice may need turns of the event
    // loop, hence the checks that retry.
    QTest::keyClick(cmbRuc, Qt::Key_F4);
    QTRY_VERIFY(cmbRuc->view()->isVisible());
    QTest::keyClick(cmbRuc->view(), Qt::Key_Down);
    QTest::keyClick(cmbRuc->view(), Qt::Key_Home);
    QTest::keyClick(cmbRuc->view(), Qt::Key_Return);
    QTRY_COMPARE(v.modelo().texto(801), QStringLiteral("PEREZ"));
    QCOMPARE(v.modelo().texto(802), QStringLiteral("ROJAS"));
    QCOMPARE(v.modelo().texto(803), QStringLiteral("ANA"));
    QCOMPARE(formulario::estado().gsRuc, kRuc);
    // The name comes from CONT and not from the keyboard, so its box is closed once a taxpayer is
    // chosen.
    QVERIFY(!caja(v, 801)->isEnabled());

    // The answers of the first tab, the telephone and the e-mail.
    clic(v, QStringLiteral("optPor_1"));
    clic(v, QStringLiteral("optSom_0"));
    clic(v, QStringLiteral("OptRectifica_0"));
    // The telephone keeps digits alone: 55a5-1234 becomes 5551234.
    teclea(hijo(v, QStringLiteral("TxtTelefono")), QStringLiteral("55a5-1234"));
    teclea(hijo(v, QStringLiteral("TxtMail")), QStringLiteral("ana lopez@mail@x_y.com"));
    QCOMPARE(v.declaracion().datos().telefono, QStringLiteral("5551234"));
    QCOMPARE(v.declaracion().datos().correo, QStringLiteral("analopez@mailx_y.com"));
    QCOMPARE(v.declaracion().datos().opciones.optPor, 1);

    // Leaving the first tab checks the identification; the taxpayer is fixed from then on.
    auto *tab = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    // The tab bar's widget takes the focus so that Ctrl+Tab asks it for the next page, from 0 to
    // 1. The change goes through because the taxpayer and the three answers are in place;
    // salirDeLaIdentificacion() covers the refusals.
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tab->currentIndex(), 1);
    QCOMPARE(mostrados(), QStringList());
    QVERIFY(!cmbRuc->isEnabled());

    // An amount typed into its box, shown with separators after it, and the boxes that follow it.
    hijo<QTabWidget>(v, QStringLiteral("SSTab2"))->setCurrentIndex(3);
    // The letter and the point are dropped, so 15x.00 reads as 1500 and not as 15 with decimals.
    // While the box has the focus it shows plain digits; the separator appears when Enter leaves
    // it.
    teclea(caja(v, 116), QStringLiteral("15x.00"));
    QCOMPARE(caja(v, 116)->text(), QStringLiteral("1500"));
    QTest::keyClick(caja(v, 116), Qt::Key_Return);
    QCOMPARE(caja(v, 116)->text(), QStringLiteral("1,500"));
    QVERIFY(!caja(v, 116)->hasFocus());
    // Leaving box 116 also recalculates. With no other amount typed so far, box 515 shows the same
    // 1,500.
    QCOMPARE(v.modelo().texto(515), QStringLiteral("1,500"));

    // Boxes filled by an assistant: a digit, Enter or a double-click opens it, nothing is typed.
    tab->setCurrentIndex(2);
    teclea(caja(v, 130), QStringLiteral("5"));
    QTest::keyClick(caja(v, 130), Qt::Key_Return);
    QTest::mouseDClick(caja(v, 122), Qt::LeftButton);
    // The digit and Enter on box 130 give the first two entries, the double-click on box 122 the
    // third. Box 130 stays empty because its value has to come from the assistant, and the
    // recorder supplies none.
    QCOMPARE(asistentes, (QList<int>{130, 130, 122}));
    QVERIFY(v.modelo().Vacio(130));

    // Rent paid: the answer opens the lines; a document type sets its number box.
    tab->setCurrentIndex(3);
    clic(v, QStringLiteral("optInmueble_1"));
    auto *tipo = v.cmbtipdoc(204);
    QVERIFY(tipo->isEnabled());
    const int dni = tipo->findText(QStringLiteral("01"), Qt::MatchStartsWith);
    // findText() gives -1 when no entry starts with 01, and index 0 is not accepted either, so the
    // test goes on only with a real entry further down the list.
    QVERIFY(dni > 0);
    tipo->setCurrentIndex(dni);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user. It
    // is emitted by hand so that the window reacts to the type and opens box 208.
    emit tipo->activated(dni);
    QVERIFY(caja(v, 208)->isEnabled());
    // With type 01 the number takes eight digits: the letter of 12a3456789 is dropped and the 9 at
    // the end no longer fits.
    teclea(caja(v, 208), QStringLiteral("12a3456789"));
    QCOMPARE(v.modelo().texto(208), QStringLiteral("12345678"));
    // Names go to capitals and lose the bar, while the dots stay.
    teclea(caja(v, 819), QStringLiteral("casa|s.a."));
    QCOMPARE(v.modelo().texto(819), QStringLiteral("CASAS.A."));

    // The declarant is the taxpayer.
    clic(v, QStringLiteral("OptElabora_1"));
    // The answer copies the taxpayer into the declarant's boxes: the first surname to 811, the RUC
    // to 302 and document type 06 to the list of 301. FraLegal is closed at the same time.
    QCOMPARE(v.modelo().texto(811), QStringLiteral("PEREZ"));
    QCOMPARE(v.modelo().texto(302), kRuc);
    QVERIFY(v.cmbtipdoc(301)->currentText().startsWith(QLatin1String("06")));
    QVERIFY(!hijo(v, QStringLiteral("FraLegal"))->isEnabled());

    // The spouse's birth date is kept only when it is a real day.
    auto *fecha = hijo<QLineEdit>(v, QStringLiteral("MkeFecNac"));
    teclea(fecha, QStringLiteral("31021990"));
    // Moving the focus away triggers the check. 31/02/1990 has the right number of digits but is
    // no day of the calendar, so the box goes back to the empty mask and the declaration keeps no
    // date.
    caja(v, 236)->setFocus();
    QCOMPARE(fecha->displayText(), kMascaraFecha);
    QVERIFY(v.declaracion().datos().fechaNacimientoConyuge.isEmpty());

    // A screen reader or dictation tool setting a box (on its page) runs the same calculations.
    prueba::alFrente(caja(v, 116));
    QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(caja(v, 116));
    // Text set through this interface arrives without key events, so a calculation tied to keys
    // alone would miss it. Box 515 going from 1,500 to 2,000 shows that it ran.
    acc->setText(QAccessible::Value, QStringLiteral("2000"));
    prueba::trasElLector();
    QCOMPARE(v.modelo().texto(116), QStringLiteral("2000"));
    QCOMPARE(v.modelo().texto(515), QStringLiteral("2,000"));
    // An e-mail longer than a declaration keeps is refused whole, however it arrives.
    prueba::alFrente(hijo(v, QStringLiteral("TxtMail")));
    QAccessibleInterface *correo = QAccessible::queryAccessibleInterface(hijo(v, QStringLiteral("TxtMail")));
    // The longest address kept has 45 characters. With 46 the earlier address stays in both the
    // box and the declaration, not a shortened new one; the 45 letters that follow are accepted.
    correo->setText(QAccessible::Value, QString(46, QLatin1Char('a')));
    prueba::trasElLector();
    QCOMPARE(v.declaracion().datos().correo, QStringLiteral("analopez@mailx_y.com"));
    QCOMPARE(hijo<QLineEdit>(v, QStringLiteral("TxtMail"))->text(), QStringLiteral("analopez@mailx_y.com"));
    correo->setText(QAccessible::Value, QString(45, QLatin1Char('b')));
    prueba::trasElLector();
    QCOMPARE(v.declaracion().datos().correo, QString(45, QLatin1Char('b')));

    QVERIFY(v.modelo().bModificado);
    QCOMPARE(mostrados(), QStringList());
}

// The closed taxpayer list keeps its choice against typing, but lets the keys that leave it
// act: Tab, Enter, the tabs' shortcuts, and the same shortcuts from the declaration's answers.
void TestEntradaDeclaracion::teclasDesdeElContribuyente()
{
    // The second taxpayer goes in before the window is built, since the list is filled at that
    // time. With two entries, Down, End or a typed character would have another row to move to.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral(
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1) "
        "VALUES (6, '10087654321', 'ANA', 2, 'QUISPE', 'LUNA', 'EVA')"));
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto *tab = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    auto *cmbRuc = hijo<QComboBox>(v, QStringLiteral("CmbRuc"));
    QCOMPARE(cmbRuc->count(), 2);
    prueba::eligePrimero(cmbRuc);
    QCOMPARE(formulario::estado().gsRuc, kRuc);
    QVERIFY(cmbRuc->hasFocus());

    // These are the keys a closed QComboBox uses to change its choice: arrows, paging, Home and
    // End, and characters that search the entries. The index, gsRuc and the focus must all come
    // through unchanged.
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Q, Qt::Key_1, Qt::Key_Up,
                                Qt::Key_Home, Qt::Key_PageUp})
        QTest::keyClick(cmbRuc, tecla);
    QTest::keyClick(cmbRuc, Qt::Key_Q, Qt::ShiftModifier);
    QCOMPARE(cmbRuc->currentIndex(), 0);
    QCOMPARE(formulario::estado().gsRuc, kRuc);
    QVERIFY(cmbRuc->hasFocus());

    // Alt+R and Ctrl+Tab from the list run the check of the identification, not complete yet.
    const QStringList falta{QStringLiteral("Indique si la declaración es personal o sociedad conyugal ")};
    for (const auto modificador : {Qt::AltModifier, Qt::ControlModifier}) {
        Mensajes::limpiar();
        // One answer is queued for the one message expected. The taxpayer is chosen but no
        // question is answered yet, so the check stops at the first missing answer and the tab
        // stays on page 0.
        Mensajes::responder({R::Aceptar});
        cmbRuc->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(cmbRuc, modificador == Qt::AltModifier ? Qt::Key_R : Qt::Key_Tab, modificador);
        QVERIFY2(mostrados() == falta, modificador == Qt::AltModifier ? "Alt+R" : "Ctrl+Tab");
        QCOMPARE(tab->currentIndex(), 0);
    }

    // Tab, Shift+Tab and Enter leave the list.
    for (const auto &[tecla, modificador] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                             std::pair{Qt::Key_Backtab, Qt::ShiftModifier},
                                             std::pair{Qt::Key_Return, Qt::NoModifier}}) {
        // The focus is put back at each turn because the previous key took it away. Qt delivers
        // Shift+Tab as Key_Backtab with the Shift modifier, so the pair is sent in that form.
        cmbRuc->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(cmbRuc, tecla, modificador);
        QVERIFY2(!cmbRuc->hasFocus(), qPrintable(QKeySequence(tecla).toString()));
    }
    QCOMPARE(formulario::estado().gsRuc, kRuc);

    // From an answer of the first tab: Alt+C checks the identification, and leaves the tab once
    // it is complete.
    clic(v, QStringLiteral("optPor_1"));
    Mensajes::limpiar();
    Mensajes::responder({R::Aceptar});
    QTest::keyClick(hijo(v, QStringLiteral("optPor_1")), Qt::Key_C, Qt::AltModifier);
    // Two of the three questions are still open, yet a single message is due: the check reports
    // one missing answer at a time.
    QCOMPARE(mostrados().size(), 1);
    QCOMPARE(tab->currentIndex(), 0);
    clic(v, QStringLiteral("optSom_0"));
    clic(v, QStringLiteral("OptRectifica_0"));
    QWidget *opcion = hijo(v, QStringLiteral("OptRectifica_0"));
    // The shortcut is sent to this answer, so the click must have left the focus on it, as it
    // would be for a user.
    QVERIFY(opcion->hasFocus());
    Mensajes::limpiar();
    QTest::keyClick(opcion, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(mostrados(), QStringList());
    // Alt+C goes from page 0 straight to page 3. The identification is checked on leaving the
    // first tab, whichever page is the target, and the taxpayer is fixed from then on.
    QCOMPARE(tab->currentIndex(), 3);
    QCOMPARE(formulario::estado().gsRuc, kRuc);
    QVERIFY(!cmbRuc->isEnabled());
}

void TestEntradaDeclaracion::teclasEnLasCasillas_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");
    // The letter, the sign and the point are dropped, and what remains is joined: 12, 3 and 4 give
    // 1234.
    QTest::newRow("importe") << 203 << "12a-3.4" << "1234";
    // An amount holds twelve digits, so the thirteenth key is refused and the first twelve stay.
    QTest::newRow("importe largo") << 203 << "1234567890123" << "123456789012";
    // A RUC holds eleven digits. Without the x there are twelve, 201234567890, and the last 0 is
    // refused.
    QTest::newRow("ruc") << 229 << "20x1234567890" << "20123456789";
    // Capitals apply to accented letters and ñ too. The blank stays, and the underscore, which the
    // e-mail accepts, is refused in a name.
    QTest::newRow("nombre") << 817 << "josé ñu_" << "JOSÉ ÑU";
    QTest::newRow("asistente") << 117 << "12" << "";
}

void TestEntradaDeclaracion::teclasEnLasCasillas()
{
    QFETCH(int, casilla);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);
    Frm0941 v;
    // Box 117 belongs to an assistant. The empty handler keeps one from opening, so the row only
    // shows that the digits are not typed into the box.
    v.entrada().abreAsistente = [](int) {};
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    {
        // The inner block ends the Carga object before any key is sent, so the typing is handled
        // as ordinary input.
        ModeloDeclaracion::Carga carga(v.modelo());
        v.modelo().HabAmazonia();
    }
    teclea(caja(v, casilla), tecleado);
    // The value is read with the focus still in the box, so amounts come without separators.
    QCOMPARE(v.modelo().texto(casilla), queda);
}

void TestEntradaDeclaracion::salirDeLaIdentificacion_data()
{
    // clics holds object names separated by blanks, clicked in that order. guardada asks for a
    // stored declaration of the same taxpayer and period, and an empty foco means that the focus
    // is not checked.
    QTest::addColumn<QString>("clics");
    QTest::addColumn<QString>("telefono");
    QTest::addColumn<bool>("guardada");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin tipo de declaracion") << "optSom_0 OptRectifica_0" << "" << false
                                             << "Indique si la declaración es personal o sociedad conyugal " << "";
    // With every question answered, the telephone is the only thing left to refuse, and the focus
    // has to land on its box.
    QTest::newRow("telefono cero") << "optPor_2 optSom_0 OptRectifica_1" << "0" << false
                                   << "El teléfono no puede ser cero" << "TxtTelefono";
    QTest::newRow("ya existe") << "optPor_1 optSom_0 OptRectifica_0" << "" << true
                               << QString(kDeclaracionYaExiste) << "";
}

void TestEntradaDeclaracion::salirDeLaIdentificacion()
{
    QFETCH(QString, clics);
    QFETCH(QString, telefono);
    QFETCH(bool, guardada);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    // The CAB row goes in before the window is built. It carries the same RUC, document type,
    // period, form and week as the new declaration, so leaving the first tab finds it already
    // stored.
    if (guardada)
        comun::estado().goBaseDatos->ejecutar(QStringLiteral(
            "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA) VALUES ('10012345678', 6, '2008', '0794', 0)"));
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto *cmbRuc = hijo<QComboBox>(v, QStringLiteral("CmbRuc"));
    prueba::eligePrimero(cmbRuc);
    for (const QString &c : clics.split(QLatin1Char(' ')))
        clic(v, c);
    teclea(hijo(v, QStringLiteral("TxtTelefono")), telefono);
    // Earlier messages are dropped here, so the comparison below sees only what leaving the tab
    // produces.
    Mensajes::limpiar();
    auto *tab = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tab->currentIndex(), 0);
    QCOMPARE(mostrados(), QStringList{mensaje});
    QCOMPARE(Mensajes::mostrados().first().icono, plataforma::Icono::Critico);
    // A refused check must not fix the taxpayer: the list stays open so that another one can be
    // chosen.
    QVERIFY(cmbRuc->isEnabled());
    if (!foco.isEmpty())
        QTRY_VERIFY(hijo(v, foco)->hasFocus());
}

void TestEntradaDeclaracion::listasYSusRespuestas()
{
    plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
    Frm0941 v;
    QStringList editores;
    // The entry window is replaced by a recorder of its name. Rows that a user would type there
    // are inserted with SQL instead.
    v.entrada().abreEditor = [&](const QString &e) { editores << e; };
    QVERIFY(identificada(v));
    // The page is changed by the program and not by a key, and the check on leaving the first tab
    // still applies; no message means that identificada() left it complete.
    hijo<QTabWidget>(v, QStringLiteral("tab0388"))->setCurrentIndex(3);
    QCOMPARE(mostrados(), QStringList());

    // Dividends: modify on an empty list is refused; after any button box 118 follows the total.
    clic(v, QStringLiteral("CmdDividendos_1"));
    QCOMPARE(mostrados(), QStringList{"No existen registros para modificar"});
    QVERIFY(v.modelo().Vacio(118));
    base.ejecutarGuion(QStringLiteral("INSERT INTO TMP_F0915DIVID VALUES ('20100000001','01/03/2008','A','1000','41');"
                                      "INSERT INTO TMP_F0915DIVID VALUES ('20100000002','02/03/2008','B','234','9');"));
    clic(v, QStringLiteral("CmdDividendos_0"));
    QCOMPARE(editores, QStringList{"FrmRetenciones"});
    // The rows were inserted behind the window's back, so the shown list has to be read again
    // before its labels and its total can follow.
    v.entrada().Get_Dividendos();
    clic(v, QStringLiteral("CmdDividendos_1"));
    // 1000 + 234 = 1234. The box holds the digits alone, while the label adds the separator.
    QCOMPARE(v.modelo().texto(118), QStringLiteral("1234"));
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("LblCtd_Retenciones"))->text(), QStringLiteral("Cantidad de Retenciones: 2"));
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("lblTotal_Distribuido"))->text(), QStringLiteral("1,234"));
    // A double-click on a row modifies it, unless the declaration is a sent one.
    auto *grilla = hijo<QTableView>(v, QStringLiteral("Grid_Dividendos"));
    // The cell's rectangle is in viewport coordinates, and the viewport is the widget that
    // receives the mouse in a table view. Row 1 is the second dividend, which then becomes the
    // current row.
    const QRect celda = grilla->visualRect(grilla->model()->index(1, 0));
    QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
    QCOMPARE(editores, (QStringList{"FrmRetenciones", "FrmRetenciones"}));
    QCOMPARE(formulario::estado().gsModoDetalle, QStringLiteral("MODIFICA"));
    QCOMPARE(grilla->currentIndex().row(), 1);
    // The sent mark is set around this double-click alone, because the deletion that follows needs
    // a declaration that can be changed. The count of opened editors must stay at 2.
    formulario::estado().gbEnviada = true;
    QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
    formulario::estado().gbEnviada = false;
    QCOMPARE(editores.size(), 2);
    Mensajes::limpiar();
    Mensajes::responder({R::Si});
    clic(v, QStringLiteral("CmdDividendos_2"));
    QCOMPARE(mostrados(), QStringList{"¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada"});
    // NumSuministros() counts the co-owners, and none exist yet; the dividends are counted on the
    // next line. Of the two rows, 234 is deleted and 1000 is left, so box 118 drops from 1234 to
    // 1000.
    QCOMPARE(NumSuministros(base), 0);
    QCOMPARE(comun::CuentaRegistros(base, kTablaDividendos, QString()), 1L);
    QCOMPARE(v.modelo().texto(118), QStringLiteral("1000"));   // the current row, the second, went

    // Co-owners: the question opens with an income of the first category; "No" with rows
    // asks, and after Yes the list is empty and the declaration counts as changed.
    QVERIFY(!hijo(v, QStringLiteral("fraCondominios"))->isEnabled());
    // Writing to the model is not enough to open the question. The focus enters box 102 and leaves
    // it for 203, because leaving the box is what applies the new amount to the controls.
    v.modelo().escribir(102, QStringLiteral("1000"));
    caja(v, 102)->setFocus();
    caja(v, 203)->setFocus();
    QVERIFY(hijo(v, QStringLiteral("fraCondominios"))->isEnabled());
    clic(v, QStringLiteral("optCondomino_1"));
    QVERIFY(hijo(v, QStringLiteral("cmdCondominio_0"))->isEnabled());
    base.ejecutarGuion(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (1,'12345678');"
                                      "INSERT INTO TMP_F0863CONDOMI VALUES (6,'20100000001');"));
    v.entrada().Get_Condominos();
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("lblNumSum"))->text(), QStringLiteral("2 Registro(s)"));
    // Deleting one co-owner: confirmed, one row left, a change of the declaration.
    v.modelo().bModificado = false;
    Mensajes::limpiar();
    Mensajes::responder({R::Si});
    clic(v, QStringLiteral("cmdCondominio_1"));
    QCOMPARE(NumSuministros(base), 1);
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("lblNumSum"))->text(), QStringLiteral("1 Registro(s)"));
    QVERIFY(v.modelo().bModificado);
    // The deletion above has just set this mark. It is cleared so that the check below proves that
    // the "No" answer sets it by itself.
    v.modelo().bModificado = false;
    Mensajes::limpiar();
    Mensajes::responder({R::Si});
    clic(v, QStringLiteral("optCondomino_0"));
    QCOMPARE(mostrados(), QStringList{"Ya ha registrado condóminos. Si cambia se borrará esta información. ¿Esta seguro?"});
    QCOMPARE(NumSuministros(base), 0);
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("lblNumSum"))->text(), QStringLiteral("0 Registro(s)"));
    QCOMPARE(v.declaracion().datos().opciones.optCondomino, 0);
    QVERIFY(v.modelo().bModificado);
    QVERIFY(!hijo(v, QStringLiteral("cmdCondominio_0"))->isEnabled());

    // Trusts: "No" declined keeps the list; confirmed empties the shown list and its total.
    base.ejecutar(QStringLiteral("INSERT INTO TMP_F0863FIDEI VALUES (6,'1',6,'2',1,1,'','','1234.5')"));
    // The stored 1234.5 is shown with a separator and two decimals, unlike the dividend total,
    // which has none.
    v.entrada().Get_Fideicomiso();
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("LblTotalFid"))->text(), QStringLiteral("1,234.50"));
    auto *fideicomiso = hijo<QRadioButton>(v, QStringLiteral("OptFideicomiso_1"));
    // click() on the button works without bringing its page to the front, and still runs the
    // handlers as a user's click would.
    fideicomiso->click();
    Mensajes::limpiar();
    Mensajes::responder({R::No});
    hijo<QRadioButton>(v, QStringLiteral("OptFideicomiso_0"))->click();
    // Declining has to undo the change of the radio button as well: Qt has already checked "No"
    // when the question appears, so the first answer is checked again and the row is kept.
    QVERIFY(fideicomiso->isChecked());
    QCOMPARE(comun::CuentaRegistros(base, kTablaFideicomiso, QString()), 1L);
    Mensajes::responder({R::Si});
    hijo<QRadioButton>(v, QStringLiteral("OptFideicomiso_0"))->click();
    QCOMPARE(comun::CuentaRegistros(base, kTablaFideicomiso, QString()), 0L);
    QVERIFY(hijo<QLabel>(v, QStringLiteral("LblTotalFid"))->text().isEmpty());
    QCOMPARE(v.declaracion().datos().opciones.OptFideicomiso, 0);

    // Exempt income: "Si" opens box 200 to its assistant.
    clic(v, QStringLiteral("optExonera_1"));
    QVERIFY(caja(v, 200)->isEnabled());
}

void TestEntradaDeclaracion::limiteDeCondominos_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("abre");
    // The limit is 50 co-owners. With 49 the editor opens and its row makes 50; with 50 it does
    // not open.
    QTest::newRow("49") << 49 << true;
    QTest::newRow("50") << 50 << false;
}

void TestEntradaDeclaracion::limiteDeCondominos()
{
    QFETCH(int, filas);
    QFETCH(bool, abre);
    Frm0941 v;
    // The rows are added after the window is built and without refreshing its list, so the refusal
    // at 50 cannot rest on the count the window showed at opening. Adding i gives each row a
    // different eight-digit number.
    for (int i = 0; i < filas; ++i)
        comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (1, ?)"),
                                              {QString::number(10000000 + i)});
    QStringList editores;
    // The entry window adds one co-owner.
    v.entrada().abreEditor = [&](const QString &e) {
        editores << e;
        comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (6, '20100000001')"));
    };
    QVERIFY(!v.modelo().bModificado);
    // The handler is called directly, so the test needs neither a shown window nor the answer that
    // enables the button.
    v.entrada().cmdCondominio_Click(0);
    QCOMPARE(editores.size(), abre ? 1 : 0);
    // An added co-owner is a change that Salir asks about.
    QCOMPARE(v.modelo().bModificado, abre);
    // 49 rows plus the one added by the editor: the label is refreshed after the editor returns.
    if (abre)
        QCOMPARE(v.findChild<QLabel *>(QStringLiteral("lblNumSum"))->text(), QStringLiteral("50 Registro(s)"));
    QCOMPARE(mostrados(), abre ? QStringList() : QStringList{"¡No puede ingresar más condóminos!"});
}

void TestEntradaDeclaracion::unaRespuestaSolaEsUnCambio()
{
    Frm0941 v;
    // No taxpayer is chosen, so the mark checked below comes from the answer alone.
    v.show();
    QVERIFY(!v.modelo().bModificado);
    clic(v, QStringLiteral("optPor_2"));
    QVERIFY(v.modelo().bModificado);
    // Salir now asks before the answer is lost.
    Mensajes::responder({R::Cancelar});
    clic(v, QStringLiteral("Cmdgeneral_2"));
    QCOMPARE(mostrados(), QStringList{"¿El formulario ha sido modificado, desea guardar los cambios?"});
    // Cancelar answers neither yes nor no: the window stays open with the answer still in it.
    QVERIFY(v.isVisible());
}

void TestEntradaDeclaracion::declaracionGuardadaAplicaSusRespuestas()
{
    // Amounts and answers are stored alike, as DET rows keyed by box number. The 5000 in box 102
    // is the income that opens the question about co-owners, and F0863CONDOMI holds the one
    // co-owner the list has to show.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado, cheque, bcolibrad, nrocheque) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, 0, ' ', ' ', ' ');"
        "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES "
        "  ('10012345678', 6, '2008', '0794', 0, '102', '5000'),"
        "  ('10012345678', 6, '2008', '0794', 0, '552', '1'),"
        "  ('10012345678', 6, '2008', '0794', 0, '554', '0'),"
        "  ('10012345678', 6, '2008', '0794', 0, '871', '0'),"
        "  ('10012345678', 6, '2008', '0794', 0, '560', '1'),"
        "  ('10012345678', 6, '2008', '0794', 0, '027', '1'),"
        "  ('10012345678', 6, '2008', '0794', 0, '559', '1'),"
        "  ('10012345678', 6, '2008', '0794', 0, '556', '1');"
        "INSERT INTO F0863CONDOMI VALUES (6, '10012345678', '2008', '0794', 1, '12345678', NULL);"));
    // Operation and RUC are set before the window is declared, because its constructor loads the
    // stored declaration; the checks below run without showing it.
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = kRuc;
    Frm0941 v;
    QCOMPARE(mostrados(), QStringList());
    // Loading runs the same answers as a user would, but must not count as a change, or leaving an
    // untouched declaration would ask to save it.
    QVERIFY(!v.modelo().bModificado);
    QVERIFY(caja(v, 200)->isEnabled());
    QCOMPARE(v.modelo().estado(200).fondo, Fondo::Cian);
    QVERIFY(v.cmbtipdoc(204)->isEnabled());
    QVERIFY(hijo(v, QStringLiteral("fraCondominios"))->isEnabled());
    QVERIFY(hijo(v, QStringLiteral("cmdCondominio_1"))->isEnabled());
    QCOMPARE(hijo<QLabel>(v, QStringLiteral("lblNumSum"))->text(), QStringLiteral("1 Registro(s)"));
    QCOMPARE(v.modelo().texto(811), QStringLiteral("PEREZ"));
    QCOMPARE(v.modelo().texto(302), kRuc);
    QVERIFY(!hijo<QComboBox>(v, QStringLiteral("CmbRuc"))->isVisible());
    QCOMPARE(hijo<QLineEdit>(v, QStringLiteral("TxtNumRuc"))->text(), kRuc);
}

void TestEntradaDeclaracion::retencionDeDividendos_data()
{
    QTest::addColumn<QString>("dividendo");
    QTest::addColumn<QString>("retencion");   // at the rate of the code lists, 0.0410
    // 1234 x 0.0410 = 50.594, which rounds to 51, and 250 x 0.0410 = 10.25, which rounds to 10.
    QTest::newRow("redondeo hacia arriba") << "1234" << "51";
    QTest::newRow("redondeo hacia abajo") << "250" << "10";
    // Twelve nines give 40,999,999,999.959, so the rounding carries through every digit up to
    // 41,000,000,000.
    QTest::newRow("el mayor") << "999999999999" << "41,000,000,000";
}

void TestEntradaDeclaracion::retencionDeDividendos()
{
    QFETCH(QString, dividendo);
    QFETCH(QString, retencion);
    // The rate comes from the window's opening, whatever a window opened before left.
    formulario::estado().gnTasaDividendos = plataforma::Decimal();
    Frm0941 v;
    QVERIFY(identificada(v));
    hijo<QTabWidget>(v, QStringLiteral("tab0388"))->setCurrentIndex(3);
    QStringList vistos;
    // The steps are registered before the click that opens the dialog, and run once it is open. No
    // abreEditor is set in this test, so the real entry window appears.
    prueba::alAbrirse([&](QDialog *d) {
        teclea(hijo(*d, QStringLiteral("TxtNumRUC")), QStringLiteral("20100066603"));
        teclea(hijo(*d, QStringLiteral("TxtEntidad")), QStringLiteral("PAGADORA"));
        teclea(hijo(*d, QStringLiteral("MskFec_Retencion")), QStringLiteral("01032008"));
        auto *monto = hijo<QLineEdit>(*d, QStringLiteral("TxtMontoDistribuido"));
        auto *retenido = hijo<QLineEdit>(*d, QStringLiteral("TxtMontoRetenido"));
        teclea(monto, dividendo);
        // Read right after typing, with the focus still in the amount: the retention is calculated
        // while the user types, and shows its separators.
        vistos << retenido->text();
        QTest::keyClick(monto, Qt::Key_Tab);   // into the retention box: its digits alone
        vistos << retenido->text();
        clic(*d, QStringLiteral("CmdRetenciones_0"));
        vistos << retenido->text();   // emptied for the next row
        clic(*d, QStringLiteral("CmdRetenciones_1"));
    });
    // The dialog is filled, stored and closed within this click, so vistos and the table are
    // complete on the next line.
    clic(v, QStringLiteral("CmdDividendos_0"));
    const QString sinComas = QString(retencion).remove(QLatin1Char(','));
    QCOMPARE(vistos, (QStringList{retencion, sinComas, QString()}));
    QCOMPARE(prueba::filasTexto(*comun::estado().goBaseDatos,
                                QStringLiteral("SELECT mto_distribuido, mto_retenido FROM TMP_F0915DIVID")),
             QStringList{dividendo + QLatin1Char('|') + sinComas});
    auto *grilla = hijo<QTableView>(v, QStringLiteral("Grid_Dividendos"));
    QCOMPARE(grilla->model()->rowCount(), 1);
    // Column 4 of the grid is the retention. Its separators are removed so that the check is on
    // the amount and not on its format.
    QCOMPARE(grilla->model()->index(0, 4).data().toString().remove(QLatin1Char(',')), sinComas);
}

// Widgets need a QApplication, which this macro creates. The moc file is included because the
// class with Q_OBJECT lives in this source file and not in a header.
QTEST_MAIN(TestEntradaDeclaracion)
#include "test_entrada_declaracion.moc"
