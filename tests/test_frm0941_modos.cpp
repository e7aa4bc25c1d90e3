// The declaration window as each opener leaves it: a new declaration shows no taxpayer until
// one is chosen, and after its first save it belongs to that taxpayer for good; a stored one
// shows what its combos and its amount to pay imply; a sent one takes input only in its
// order number and check code. Whatever a control shows, however it got there, is what the
// declaration holds.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/gui/forma_de_pago.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace formulario;
using plataforma::Mensajes;

namespace {

const QString kRucA = QStringLiteral("10012345678");
const QString kRucB = QStringLiteral("10087654321");

plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

template <typename T = QWidget> T *hijo(QWidget &v, const QString &nombre)
{
    T *w = v.findChild<T *>(nombre);
    if (!w)
        qWarning("No control %s", qPrintable(nombre));
    return w;
}

QStringList mostrados()
{
    QStringList r;
    for (const auto &m : Mensajes::mostrados())
        r << m.texto;
    return r;
}

// Shows the window and waits until it takes input.
bool abre(Frm0941 &v)
{
    v.show();
    QApplication::setActiveWindow(&v);
    return QTest::qWaitForWindowActive(&v);
}

void clic(QWidget &v, const QString &nombre)
{
    QWidget *w = hijo(v, nombre);
    prueba::alFrente(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

QString filasDe(const QString &ruc)
{
    return prueba::filasTexto(base(), QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE DOC_ID_D = ? ORDER BY CASILLA"),
                              {ruc})
        .join(QLatin1Char(';'));
}

// A part of a list, a combo box or a tab strip, not a control of the window.
bool parteDeOtro(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QTabBar *>(p))
            return true;
    return false;
}

// Every control of the window that would take what a user types or clicks (a control the
// window hides for good, like the list of a taxpayer already fixed, takes nothing).
QStringList tomanEntrada(const QWidget &v)
{
    QStringList r;
    for (QWidget *w : v.findChildren<QWidget *>()) {
        if (!w->isEnabled() || w->isHidden() || parteDeOtro(w, &v))
            continue;
        bool toma = false;
        if (auto *caja = qobject_cast<QLineEdit *>(w))
            toma = !caja->isReadOnly() && !qobject_cast<QComboBox *>(caja->parentWidget());
        else if (qobject_cast<QComboBox *>(w))
            toma = true;
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            toma = b->objectName() != QLatin1String("Cmdgeneral_2");   // Salir always leaves
        else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
            toma = !s->isReadOnly();
        else if (auto *vista = qobject_cast<QAbstractItemView *>(w))
            toma = vista->editTriggers() != QAbstractItemView::NoEditTriggers;
        if (toma)
            r << (w->objectName().isEmpty() ? w->accessibleName() : w->objectName());
    }
    r.sort();
    return r;
}

// What the declaration window shows a user: the tab open, every box's text, every list's
// choice and whether it is open, every option and check box, where each page is scrolled,
// and whether the declaration holds a change.
QString loQueMuestra(Frm0941 &v)
{
    // Its own controls, not those of a window open over it.
    const auto propios = [&v](auto tipo) {
        auto controles = v.findChildren<decltype(tipo)>();
        controles.removeIf([&v](QWidget *w) { return w->window() != &v; });
        return controles;
    };
    QStringList r{QString::number(hijo<QTabWidget>(v, QStringLiteral("tab0388"))->currentIndex())};
    for (QLineEdit *caja : propios(static_cast<QLineEdit *>(nullptr)))
        r << caja->objectName() + u'=' + caja->text();
    for (QComboBox *lista : propios(static_cast<QComboBox *>(nullptr)))
        r << lista->objectName() + u'=' + lista->currentText() + (lista->view()->isVisible() ? u'+' : u'-');
    for (QAbstractButton *b : propios(static_cast<QAbstractButton *>(nullptr)))
        if (b->isCheckable())
            r << b->objectName() + (b->isChecked() ? u'+' : u'-');
    for (QAbstractItemView *vista : propios(static_cast<QAbstractItemView *>(nullptr)))
        r << vista->objectName() + u'=' + QString::number(vista->currentIndex().row());
    for (QScrollArea *area : propios(static_cast<QScrollArea *>(nullptr)))
        r << area->objectName() + u'=' + QString::number(area->verticalScrollBar()->value());
    r << (v.modelo().bModificado ? QStringLiteral("modificada") : QStringLiteral("intacta"));
    return r.join(u'|');
}

// A screen reader's act on a control: an action by its name, text set or inserted, a value
// set (the largest), the second tab pressed.
void actuaComoLector(QWidget *control, const QString &acto)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(control);
    QVERIFY(i);
    if (acto == QLatin1String("texto")) {
        i->setText(QAccessible::Value, QStringLiteral("999"));
    } else if (acto == QLatin1String("inserta")) {
        QVERIFY(i->editableTextInterface());
        i->editableTextInterface()->insertText(0, QStringLiteral("9"));
    } else if (acto == QLatin1String("valor")) {
        QVERIFY(i->valueInterface());
        i->valueInterface()->setCurrentValue(i->valueInterface()->maximumValue());
    } else if (acto == QLatin1String("pestaña")) {
        QVERIFY(i->child(1) && i->child(1)->actionInterface());
        i->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QVERIFY(i->actionInterface());
        i->actionInterface()->doAction(acto);
    }
}

} // namespace

class TestFrm0941Modos : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QWidget *principal_ = nullptr;
    plataforma::BarradeEstadoKRM *barra_ = nullptr;

private slots:
    void initTestCase()
    {
        Mensajes::modoPrueba();
        // The program's input rules and its interfaces for assistive technology.
        ventanas::preparaAplicacion(*qApp);
        // The main window's status bar, which the identification writes.
        principal_ = new QWidget;
        barra_ = new plataforma::BarradeEstadoKRM(principal_);
    }
    void cleanupTestCase() { delete principal_; }
    void init();
    void cleanup()
    {
        comun::estado().goBaseDatos.reset();
        QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
    }

    void nuevaSinElegirNoPasa();
    void trasGrabarElContribuyenteQuedaFijo();
    void grabarVuelveALaIdentificacion();
    void guardadaMuestraLoQueSusCombosImplican();
    void lectoraDePantallaYFechaAMedias();
    void enviadaSoloTomaElNumeroDeOrden_data();
    void enviadaSoloTomaElNumeroDeOrden();
    void lectorSoloDondeLlegaLaMano_data();
    void lectorSoloDondeLlegaLaMano();
    void lectorRespondeAntesDeLaVentana();
    void tabDeLasPestanasAlPrimerCampo();
};

void TestFrm0941Modos::init()
{
    // Taxpayer B has a stored declaration (rent paid to a person with a DNI, a fourth-
    // category payer with a RUC, a profession, an amount to pay) and a sent one.
    QString det;
    auto fila = [&det](const QString &tabla, const QString &correl, const char *casilla, const char *valor) {
        det += QStringLiteral("INSERT INTO %1 (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, %2CASILLA, I_VALOR) "
                              "VALUES ('10087654321', 6, '2008', '0794', 0, %3'%4', '%5');")
                   .arg(tabla, correl.isEmpty() ? QString() : QStringLiteral("CORREL, "),
                        correl.isEmpty() ? QString() : QStringLiteral("'%1', ").arg(correl),
                        QLatin1String(casilla), QLatin1String(valor));
    };
    const QList<QPair<const char *, const char *>> casillas{
        {"025", "5"},     {"027", "1"},    {"102", "5000"}, {"107", "20000"},      {"180", "6175"},
        {"204", "1"},     {"208", "12345678"}, {"212", "900"}, {"215", "20100000001"}, {"224", "6"},
        {"552", "1"},     {"554", "0"},    {"556", "1"},    {"559", "1"},           {"560", "1"},
        {"561", "0"},     {"598", "6175"}, {"599", "E"},    {"819", "CASA"},        {"871", "0"}};
    for (const auto &[c, v] : casillas) {
        fila(QStringLiteral("DET"), QString(), c, v);
        fila(QStringLiteral("HDET"), QStringLiteral("1"), c, v);
    }
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
        "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1) VALUES "
        "  (6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA'),"
        "  (6, '10087654321', 'ANA', 2, 'SOTO', 'DIAZ', 'EVA');"
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado, cheque, bcolibrad, nrocheque) "
        "  VALUES ('10087654321', 6, '2008', '0794', 0, 0, ' ', ' ', ' ');"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, estado, cheque, bcolibrad, "
        "  nrocheque, CONTROL) VALUES ('10087654321', 6, '2008', '0794', 0, '1', 1, ' ', ' ', ' ', '12345678');"
        "INSERT INTO F0863CONDOMI VALUES (6, '10087654321', '2008', '0794', 1, '44444444', NULL);"
        "INSERT INTO HF0863CONDOMI VALUES (6, '10087654321', '2008', '0794', '1', 1, '44444444', NULL);") + det,
        true);
    comun::estado().gsUsuario = QStringLiteral("ANA");
    EstadoPrograma &e = formulario::estado();
    e = EstadoPrograma();
    e.giOperacion = 1;
    e.gsUIT = QStringLiteral("3500");
    barra_->setPeriodo_ejercicio(QString());
    Mensajes::limpiar();
}

void TestFrm0941Modos::nuevaSinElegirNoPasa()
{
    barra_->setNumdoc(kRucB);   // the declaration looked at before
    barra_->setRazonsocial(QStringLiteral("SOTO DIAZ, EVA"));
    Frm0941 v;
    QVERIFY(abre(v));
    QCOMPARE(barra_->numdoc(), QString());
    QCOMPARE(barra_->razonsocial(), QString());
    QCOMPARE(barra_->formulario(), QStringLiteral("0794"));
    // Nothing chosen, nothing held.
    auto *cmbRuc = hijo<QComboBox>(v, QStringLiteral("CmbRuc"));
    QVERIFY(cmbRuc->isVisible() && cmbRuc->isEnabled());
    QCOMPARE(cmbRuc->count(), 2);
    QCOMPARE(cmbRuc->currentIndex(), -1);
    QCOMPARE(cmbRuc->currentText(), QString());
    QCOMPARE(estado().gsRuc, QString());
    QCOMPARE(v.declaracion().datos().ruc, QString());
    for (int n : {801, 802, 803})
        QVERIFY(v.modelo().Vacio(n));

    // Every other answer given: leaving the identification stops at the taxpayer.
    for (const char *c : {"optPor_1", "optSom_0", "OptRectifica_0"})
        clic(v, QString::fromLatin1(c));
    auto *tab = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tab->currentIndex(), 0);
    QCOMPARE(mostrados(), QStringList{"Debe seleccionar un declarante"});
    QTRY_VERIFY(cmbRuc->hasFocus());
    // Grabar too, and nothing is written.
    Mensajes::limpiar();
    clic(v, QStringLiteral("Cmdgeneral_1"));
    QCOMPARE(mostrados(), QStringList{"Debe seleccionar un declarante"});
    QCOMPARE(prueba::filasTexto(base(), QStringLiteral("SELECT DOC_ID_D FROM CAB ORDER BY 1")), QStringList{kRucB});
    QVERIFY(cmbRuc->isEnabled());
}

void TestFrm0941Modos::trasGrabarElContribuyenteQuedaFijo()
{
    const QString deB = filasDe(kRucB);
    Frm0941 v;
    QVERIFY(abre(v));
    auto *cmbRuc = hijo<QComboBox>(v, QStringLiteral("CmbRuc"));
    prueba::eligePrimero(cmbRuc);
    // What the list shows is what the declaration holds.
    QTRY_COMPARE(cmbRuc->currentText().left(11), kRucA);
    QCOMPARE(estado().gsRuc, kRucA);
    QCOMPARE(v.declaracion().datos().ruc, kRucA);
    QCOMPARE(v.modelo().texto(801), QStringLiteral("PEREZ"));
    QCOMPARE(v.modelo().texto(803), QStringLiteral("ANA"));
    QCOMPARE(estado().gsRazonSocial, QStringLiteral("PEREZ ROJAS, ANA"));
    QCOMPARE(barra_->numdoc(), kRucA);
    for (const char *c : {"optPor_1", "optSom_0", "OptRectifica_0"})
        clic(v, QString::fromLatin1(c));

    clic(v, QStringLiteral("Cmdgeneral_1"));
    QCOMPARE(prueba::filasTexto(base(), QStringLiteral("SELECT DOC_ID_D FROM CAB ORDER BY 1")),
             (QStringList{kRucA, kRucB}));
    // From now on the window shows the fixed RUC, as for a stored declaration.
    QVERIFY(v.isVisible());
    QVERIFY(!cmbRuc->isVisible() && !cmbRuc->isEnabled());
    auto *fijo = hijo<QLineEdit>(v, QStringLiteral("TxtNumRuc"));
    QVERIFY(fijo->isVisible() && fijo->isReadOnly());
    QCOMPARE(fijo->text(), kRucA);
    QCOMPARE(estado().giOperacion, 2);

    // Another save stays with the same taxpayer; B's declaration is untouched.
    Mensajes::limpiar();
    prueba::alFrente(v.TxtValor(203));
    v.TxtValor(203)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(v.TxtValor(203), QStringLiteral("777"));
    clic(v, QStringLiteral("Cmdgeneral_1"));
    QVERIFY(!mostrados().isEmpty());
    QVERIFY(filasDe(kRucA).contains(QStringLiteral("203|777")));
    QCOMPARE(filasDe(kRucB), deB);
    QCOMPARE(prueba::filasTexto(base(), QStringLiteral("SELECT count(*) FROM CAB")), QStringList{"2"});
}

void TestFrm0941Modos::grabarVuelveALaIdentificacion()
{
    Frm0941 v;
    QVERIFY(abre(v));
    prueba::eligePrimero(hijo<QComboBox>(v, QStringLiteral("CmbRuc")));
    for (const char *c : {"optPor_1", "optSom_0", "OptRectifica_0"})
        clic(v, QString::fromLatin1(c));
    auto *tab = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tab->currentIndex(), 2);
    QCOMPARE(mostrados(), QStringList());
    // Meanwhile another program stores a declaration of the same taxpayer.
    base().ejecutar(QStringLiteral("INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA) "
                                   "VALUES (?, 6, '2008', '0794', 0)"),
                    {kRucA});
    barra_->setPeriodo_ejercicio(QString());
    clic(v, QStringLiteral("Cmdgeneral_1"));
    QCOMPARE(mostrados(), QStringList{kDeclaracionYaExiste});
    QCOMPARE(tab->currentIndex(), 0);
    QCOMPARE(barra_->periodo_ejercicio(), QStringLiteral("2008"));
    QCOMPARE(prueba::filasTexto(base(), QStringLiteral("SELECT count(*) FROM DET WHERE DOC_ID_D = ?"), {kRucA}),
             QStringList{"0"});
}

void TestFrm0941Modos::guardadaMuestraLoQueSusCombosImplican()
{
    estado().giOperacion = 2;
    estado().gsRuc = kRucB;
    Frm0941 v;
    QVERIFY(abre(v));
    QCOMPARE(mostrados(), QStringList());
    // The profession and its description.
    QVERIFY(hijo<QComboBox>(v, QStringLiteral("cboProfesion"))->currentText().startsWith(QLatin1String("05")));
    QCOMPARE(hijo<QLineEdit>(v, QStringLiteral("txtProfesion"))->text(), QStringLiteral("ECONOMISTA"));
    // A DNI number takes 8 digits, a RUC 11, as the chosen types say; nothing loaded is cut.
    QVERIFY(v.cmbtipdoc(204)->currentText().startsWith(QLatin1String("01")));
    QCOMPARE(v.TxtValor(208)->maxLength(), 8);
    QCOMPARE(v.TxtValor(208)->text(), QStringLiteral("12345678"));
    QCOMPARE(v.TxtValor(215)->maxLength(), 11);
    QCOMPARE(v.TxtValor(215)->text(), QStringLiteral("20100000001"));
    prueba::alFrente(v.TxtValor(208));
    v.TxtValor(208)->setFocus(Qt::MouseFocusReason);
    v.TxtValor(208)->selectAll();
    QTest::keyClicks(v.TxtValor(208), QStringLiteral("876543219999"));
    QCOMPARE(v.modelo().texto(208), QStringLiteral("87654321"));
    // The amount to pay as every recalculation shows it.
    QCOMPARE(v.declaracion().datos().pago.importe, QStringLiteral("6,175"));
    auto *importe = v.FormaDePagoKRM1()->findChild<QLineEdit *>();
    QCOMPARE(importe->accessibleName(), QStringLiteral("Importe a pagar"));
    QCOMPARE(importe->text(), QStringLiteral("6,175"));
}

void TestFrm0941Modos::lectoraDePantallaYFechaAMedias()
{
    estado().giOperacion = 2;
    estado().gsRuc = kRucB;
    Frm0941 v;
    QVERIFY(abre(v));
    // The telephone set by a screen reader is the declaration's.
    auto *telefono = hijo<QLineEdit>(v, QStringLiteral("TxtTelefono"));
    QAccessible::queryAccessibleInterface(telefono)->setText(QAccessible::Value, QStringLiteral("0145678"));
    prueba::trasElLector();
    QCOMPARE(telefono->text(), QStringLiteral("0145678"));
    QCOMPARE(v.declaracion().datos().telefono, QStringLiteral("0145678"));
    QVERIFY(v.modelo().bModificado);

    // A birth date typed in part, with the focus still in it, is what the validation reads.
    auto *fecha = hijo<QLineEdit>(v, QStringLiteral("MkeFecNac"));
    prueba::alFrente(fecha);
    fecha->setFocus(Qt::MouseFocusReason);
    fecha->setCursorPosition(0);
    QTest::keyClicks(fecha, QStringLiteral("0503"));
    QCOMPARE(fecha->displayText(), QStringLiteral("05/03/____"));
    QCOMPARE(v.declaracion().datos().fechaNacimientoConyuge, QStringLiteral("05/03/____"));
    // Leaving it empties it, as an invalid date.
    v.TxtValor(814)->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(v.TxtValor(814)->hasFocus());
    QCOMPARE(fecha->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(v.declaracion().datos().fechaNacimientoConyuge, QString());
}

void TestFrm0941Modos::enviadaSoloTomaElNumeroDeOrden_data()
{
    QTest::addColumn<bool>("recuperar");
    QTest::addColumn<QStringList>("aceptan");
    QTest::newRow("registrar") << false << QStringList{"Cmdgeneral_1", "txtOrden", "txtVerifica"};
    QTest::newRow("visualizar") << true << QStringList{};
}

void TestFrm0941Modos::enviadaSoloTomaElNumeroDeOrden()
{
    QFETCH(bool, recuperar);
    QFETCH(QStringList, aceptan);
    EstadoPrograma &e = estado();
    e.giOperacion = 2;
    e.gbEnviada = true;
    e.gbRecuperar = recuperar;
    e.gsRuc = kRucB;
    e.gsCorrel = QStringLiteral("1");
    e.gsControl = QStringLiteral("12345678");
    Frm0941 v;
    QVERIFY(abre(v));
    QCOMPARE(mostrados(), QStringList());
    // The sending was opened whole: its rent lines, co-owners and answers.
    QCOMPARE(v.modelo().texto(212), QStringLiteral("900"));
    QCOMPARE(v.declaracion().datos().opciones.optCondomino, 1);
    QCOMPARE(v.declaracion().datos().opciones.optInmueble, 1);

    QCOMPARE(tomanEntrada(v), aceptan);

    // What a user tries anyway changes nothing.
    for (int i = 0; i < 4; ++i) {
        hijo<QTabWidget>(v, QStringLiteral("tab0388"))->setCurrentIndex(i);
        for (QWidget *w : v.findChildren<QWidget *>())
            if (w->isVisible() && w->focusPolicy() != Qt::NoFocus && !qobject_cast<QTabBar *>(w) &&
                !(qobject_cast<QAbstractButton *>(w) && w->isEnabled())) {
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
                if (QWidget *foco = QApplication::focusWidget();
                    foco && foco != hijo(v, QStringLiteral("txtOrden")) &&
                    foco != hijo(v, QStringLiteral("txtVerifica")))
                    QTest::keyClicks(foco, QStringLiteral("55"));
            }
    }
    QCOMPARE(v.modelo().texto(212), QStringLiteral("900"));
    QCOMPARE(v.declaracion().datos().opciones.optCondomino, 1);
    QVERIFY(!v.modelo().bModificado);
    QVERIFY(!e.gbOrdenModificado);
    QCOMPARE(mostrados(), QStringList());

    // An order number given by a screen reader is one that Salir offers to save.
    if (!recuperar) {
        auto *orden = hijo<QLineEdit>(v, QStringLiteral("txtOrden"));
        QAccessible::queryAccessibleInterface(orden)->setText(QAccessible::Value, QStringLiteral("12345678"));
        prueba::trasElLector();
        QVERIFY(e.gbOrdenModificado);
        Mensajes::responder({plataforma::Respuesta::No});
        clic(v, QStringLiteral("Cmdgeneral_2"));
        QCOMPARE(mostrados(), QStringList{" El número de orden ha cambiado. ¿Desea guardar los cambios?"});
    }
}

void TestFrm0941Modos::lectorSoloDondeLlegaLaMano_data()
{
    // The act, on a control of the window: under the modal import window, or on a control
    // that is disabled or hidden.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("acto");
    QTest::addColumn<bool>("bajoModal");
    const QString menu = QAccessibleActionInterface::showMenuAction();
    const QString pulsa = QAccessibleActionInterface::pressAction();
    QTest::newRow("la profesión abre su lista") << "cboProfesion" << menu << true;
    QTest::newRow("una pestaña se pulsa") << "tab0388" << "pestaña" << true;
    QTest::newRow("Grabar se pulsa") << "Cmdgeneral_1" << pulsa << true;
    QTest::newRow("Salir se pulsa") << "Cmdgeneral_2" << pulsa << true;
    QTest::newRow("una opción se marca") << "optSom_0" << QAccessibleActionInterface::toggleAction() << true;
    QTest::newRow("el teléfono recibe su texto") << "TxtTelefono" << "texto" << true;
    QTest::newRow("una casilla recibe una cifra") << "TxtValor_102" << "inserta" << true;
    QTest::newRow("el teléfono toma el foco") << "TxtTelefono" << QAccessibleActionInterface::setFocusAction() << true;
    QTest::newRow("la página se desplaza") << "barra" << "valor" << true;
    QTest::newRow("la lista fija del contribuyente se abre") << "CmbRuc" << menu << false;
    QTest::newRow("la lista fija del contribuyente toma el foco")
        << "CmbRuc" << QAccessibleActionInterface::setFocusAction() << false;
}

// A screen reader acts only where a hand could: nothing it does under a modal window, or to
// a control that is disabled or hidden, changes what the window shows or what is stored.
void TestFrm0941Modos::lectorSoloDondeLlegaLaMano()
{
    QFETCH(QString, control);
    QFETCH(QString, acto);
    QFETCH(bool, bajoModal);
    estado().giOperacion = 2;
    estado().gsRuc = kRucB;
    Frm0941 v;
    QVERIFY(abre(v));
    // A window short enough for its page to scroll.
    v.resize(v.width(), v.minimumSizeHint().height());
    auto *pestanas = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    QWidget *destino = control == QLatin1String("tab0388") ? pestanas->tabBar()
                       : control == QLatin1String("barra")
                           ? qobject_cast<QScrollArea *>(pestanas->currentWidget())->verticalScrollBar()
                           : hijo(v, control);
    QVERIFY(destino);
    prueba::alFrente(destino);
    // "Archivo personalizado" answered Sí: its button opens the import window.
    clic(v, QStringLiteral("optSom_1"));
    const QString filas = filasDe(kRucB);
    if (!bajoModal) {
        QVERIFY(!destino->isEnabled() || !destino->isVisible());
        const QString antes = loQueMuestra(v);
        QWidget *foco = QApplication::focusWidget();
        actuaComoLector(destino, acto);
        prueba::trasElLector();
        QCOMPARE(loQueMuestra(v), antes);
        QCOMPARE(QApplication::focusWidget(), foco);
    } else {
        bool visto = false;
        prueba::alAbrirse([&](QDialog *importacion) {
            const QString antes = loQueMuestra(v);
            QWidget *foco = v.focusWidget();
            actuaComoLector(destino, acto);
            prueba::trasElLector();
            QTest::qWait(20);
            QCOMPARE(loQueMuestra(v), antes);
            QCOMPARE(v.focusWidget(), foco);
            QCOMPARE(QApplication::activeModalWidget(), importacion);
            QVERIFY(!QApplication::activePopupWidget());
            visto = true;
        });
        clic(v, QStringLiteral("Cmdgeneral_3"));
        QVERIFY(visto);
    }
    prueba::trasElLector();
    QCOMPARE(filasDe(kRucB), filas);
    QVERIFY(mostrados().isEmpty());
    QVERIFY(v.isVisible());
}

// A screen reader's press that opens a window returns before the window comes (the screen
// reader is answered at once); the press leaves the box in hand first, as a click does, and
// the window comes right after.
void TestFrm0941Modos::lectorRespondeAntesDeLaVentana()
{
    estado().giOperacion = 2;
    estado().gsRuc = kRucB;
    Frm0941 v;
    QVERIFY(abre(v));
    clic(v, QStringLiteral("optSom_1"));
    auto *telefono = hijo<QLineEdit>(v, QStringLiteral("TxtTelefono"));
    prueba::alFrente(telefono);
    telefono->setFocus(Qt::MouseFocusReason);
    QString abierta;
    QWidget *foco = nullptr;
    prueba::alAbrirse([&](QDialog *importacion) {
        abierta = importacion->windowTitle();
        foco = v.focusWidget();
    });
    QWidget *boton = hijo(v, QStringLiteral("Cmdgeneral_3"));
    QAccessible::queryAccessibleInterface(boton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(telefono->hasFocus());
    QTRY_COMPARE(abierta, QStringLiteral("Importar archivo personalizado"));
    QCOMPARE(foco, boton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// From the tab strip, Tab goes to the first field of the page shown: the page's scroll area
// is no stop of its own.
void TestFrm0941Modos::tabDeLasPestanasAlPrimerCampo()
{
    estado().giOperacion = 2;
    estado().gsRuc = kRucB;
    Frm0941 v;
    QVERIFY(abre(v));
    auto *pestanas = hijo<QTabWidget>(v, QStringLiteral("tab0388"));
    QTabBar *barra = pestanas->tabBar();
    barra->setFocus(Qt::TabFocusReason);
    int vistas = 0;
    for (int k = 0; k < pestanas->count(); ++k) {
        if (!pestanas->isTabVisible(k))
            continue;
        ++vistas;
        while (pestanas->currentIndex() < k)
            QTest::keyClick(barra, Qt::Key_Right);
        QCOMPARE(pestanas->currentIndex(), k);
        QTest::keyClick(barra, Qt::Key_Tab);
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        QVERIFY2(!qobject_cast<QAbstractScrollArea *>(foco) || qobject_cast<QAbstractItemView *>(foco),
                 qPrintable(foco->objectName()));
        QVERIFY2(pestanas->currentWidget()->isAncestorOf(foco), qPrintable(foco->objectName()));
        QVERIFY2(qobject_cast<QLineEdit *>(foco) || qobject_cast<QComboBox *>(foco) || qobject_cast<QAbstractButton *>(foco)
                     || qobject_cast<QTabBar *>(foco) || qobject_cast<QAbstractItemView *>(foco),
                 foco->metaObject()->className());
        QTest::keyClick(foco, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), barra);
    }
    QCOMPARE(vistas, 4);
}

QTEST_MAIN(TestFrm0941Modos)
#include "test_frm0941_modos.moc"
