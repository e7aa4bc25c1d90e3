// The declaration window: every box in its place, found by its accessible name, and the
// window showing what the declaration computes.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/catalogo_casillas.h"
#include "formulario/ventanas/frm0941.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/gui/forma_de_pago.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace formulario;
using plataforma::Mensajes;

namespace {

QWidget *casilla(const QWidget &ventana, int n)
{
    QWidget *encontrado = nullptr;
    for (QWidget *w : ventana.findChildren<QWidget *>())
        if (w->accessibleName() == NombreAccesible(n)) {
            if (encontrado)
                return nullptr;   // two controls for one box
            encontrado = w;
        }
    return encontrado;
}

QString textoDe(const QWidget &ventana, int n) { return qobject_cast<QLineEdit *>(casilla(ventana, n))->text(); }

} // namespace

class TestFrm0941 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Mensajes::modoPrueba(); }
    void init()
    {
        formulario::estado().gsUIT = QStringLiteral("3500");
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
};

void TestFrm0941::cadaCasillaTieneSuControl()
{
    Frm0941 ventana;
    for (const Casilla &c : Catalogo()) {
        QWidget *w = casilla(ventana, c.numero);
        QVERIFY2(w, qPrintable(NombreAccesible(c.numero)));
        const bool combo = c.clase == ClaseCasilla::TipoDoc;
        QCOMPARE(w->objectName(), QStringLiteral("%1_%2").arg(combo ? "cmbtipdoc" : "TxtValor").arg(c.numero));
        QCOMPARE(combo ? qobject_cast<QWidget *>(ventana.cmbtipdoc(c.numero))
                       : qobject_cast<QWidget *>(ventana.TxtValor(c.numero)),
                 w);
    }
    QCOMPARE(Mensajes::mostrados().size(), 0);
}

void TestFrm0941::loTecleadoSeCalcula_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("impuesto");
    QTest::addColumn<QString>("renta515");
    QTest::newRow("tramo superior") << "224000" << "44,520" << "224,000";
    QTest::newRow("27 UIT") << "94500" << "14,175" << "94,500";
    QTest::newRow("54 UIT") << "189000" << "34,020" << "189,000";
}

void TestFrm0941::loTecleadoSeCalcula()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, impuesto);
    QFETCH(QString, renta515);
    Frm0941 ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.findChild<QTabWidget *>(QStringLiteral("tab0388"))->setCurrentIndex(1);
    ventana.findChild<QTabWidget *>(QStringLiteral("SSTab2"))->setCurrentIndex(2);
    auto *caja = qobject_cast<QLineEdit *>(casilla(ventana, 116));
    QVERIFY(caja && caja->isEnabled() && !caja->isReadOnly());
    caja->setFocus();
    QTest::keyClicks(caja, tecleado);
    QCOMPARE(ventana.modelo().texto(116), tecleado);
    // Leaving the box shows it with separators; coming back shows plain digits.
    casilla(ventana, 117)->setFocus();
    QCOMPARE(caja->text(), renta515);
    caja->setFocus();
    QCOMPARE(caja->text(), tecleado);
    QCOMPARE(textoDe(ventana, 515), renta515);
    QCOMPARE(textoDe(ventana, 120), impuesto);
    QCOMPARE(textoDe(ventana, 142), impuesto);
    QVERIFY(casilla(ventana, 145)->isEnabled());
}

void TestFrm0941::estadosDeUnaDeclaracionNueva_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("habilitada");
    QTest::addColumn<bool>("soloLectura");
    QTest::newRow("116 tecleada") << 116 << true << false;
    QTest::newRow("203 tecleada") << 203 << true << false;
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
    if (auto *caja = qobject_cast<QLineEdit *>(w))
        QCOMPARE(caja->isReadOnly(), soloLectura);
    QVERIFY(!ventana.modelo().bModificado);
}

void TestFrm0941::asistenteHabilitaAmazonia()
{
    Frm0941 ventana;
    auto *marco = ventana.findChild<QGroupBox *>(QStringLiteral("fraAmazonia"));
    QVERIFY(!marco->isEnabled());
    // An assistant writes the box; the window follows.
    ventana.modelo().escribir(117, QStringLiteral("(5,000)"));
    QVERIFY(marco->isEnabled());
    QVERIFY(casilla(ventana, 231)->isEnabled());
    QCOMPARE(textoDe(ventana, 117), QStringLiteral("(5,000)"));
    ventana.modelo().escribir(107, QStringLiteral("100000"));
    QCOMPARE(textoDe(ventana, 507), QStringLiteral("(20,000)"));
    QCOMPARE(textoDe(ventana, 508), QStringLiteral("80,000"));
    QCOMPARE(textoDe(ventana, 511), QStringLiteral("(24,500)"));
    QCOMPARE(textoDe(ventana, 512), QStringLiteral("55,500"));
    QCOMPARE(textoDe(ventana, 113), QStringLiteral("55,500"));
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

void TestFrm0941::importeAPagarEnElControl()
{
    QFETCH(QString, abierto);
    QFETCH(QString, tecleado);
    QFETCH(QString, importe);
    Frm0941 ventana;
    plataforma::FormaDePagoKRM *pago = ventana.FormaDePagoKRM1();
    QVERIFY(pago && ventana.findChild<QGroupBox *>(QStringLiteral("fraDeuda_3"))->isAncestorOf(pago));
    {
        ModeloDeclaracion::Carga carga(ventana.modelo());
        ventana.modelo().escribir(180, abierto);
        pago->setImporte(abierto);
    }
    auto *caja = ventana.TxtValor(180);
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, tecleado);
    QCOMPARE(pago->importe(), importe);
}

void TestFrm0941::vistaDeDeclaracionEnviada_data()
{
    QTest::addColumn<bool>("recuperar");
    QTest::newRow("registrar orden") << false;
    QTest::newRow("recuperar") << true;
}

void TestFrm0941::vistaDeDeclaracionEnviada()
{
    QFETCH(bool, recuperar);
    formulario::estado().gbRecuperar = recuperar;
    Frm0941 ventana;
    ventana.show();
    ventana.DesTodo();
    for (int n : ListaCasillas())
        QVERIFY2(!casilla(ventana, n)->isEnabled(), qPrintable(NombreAccesible(n)));
    for (int n : {811, 825, 890, 204, 224, 235, 301})
        QVERIFY2(!casilla(ventana, n)->isEnabled(), qPrintable(NombreAccesible(n)));
    for (const char *nombre : {"Cmdgeneral_0", "Cmdgeneral_3", "optInmueble_1", "optSom_0", "CmdDividendos_2",
                               "cmdFideicomisos_5", "cmdCondominio_1", "TxtMail", "MkeFecNac", "fraDoc"})
        QVERIFY2(!ventana.findChild<QWidget *>(QString::fromLatin1(nombre))->isEnabled(), nombre);
    QVERIFY(ventana.findChild<QWidget *>(QStringLiteral("frmOrden"))->isVisible());
    QCOMPARE(ventana.FormaDePagoKRM1()->habilitado(), QStringLiteral("False"));
    QCOMPARE(ventana.findChild<QWidget *>(QStringLiteral("Cmdgeneral_1"))->isEnabled(), !recuperar);
    QCOMPARE(ventana.findChild<QWidget *>(QStringLiteral("txtOrden"))->isEnabled(), !recuperar);
    QCOMPARE(ventana.findChild<QWidget *>(QStringLiteral("CmbRuc"))->isVisible(), !recuperar);
}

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
    ventana.Arregla(2, 3, 4);
    ventana.Arregla(posicion, posicion + 1, posicion + 2);
    for (int i = 1; i <= 3; ++i) {
        auto *marco = ventana.findChild<QGroupBox *>(QStringLiteral("fraDeuda_%1").arg(i));
        QCOMPARE(!marco->isHidden(), visibles[i - 1]);
    }
    if (posicion == 1)
        QCOMPARE(ventana.findChild<QGroupBox *>(QStringLiteral("fraDeuda_2"))->pos().y(), ventanas::twipsAPixelesY(1640));
}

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
    QCOMPARE(textoDe(ventana, 120), QString());
    QCOMPARE(Mensajes::mostrados().size(), 1);
}

void TestFrm0941::UITDeLasTablas_data()
{
    QTest::addColumn<QString>("sqlExtra");
    QTest::addColumn<QString>("impuesto");
    QTest::addColumn<int>("mensajes");
    QTest::newRow("UIT del ejercicio") << QString() << "44,520" << 0;
    QTest::newRow("sin UIT") << "DELETE FROM PARAM WHERE NUMERO = '404';" << "" << 1;
}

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
        Frm0941 ventana;
        QTest::keyClicks(ventana.TxtValor(116), QStringLiteral("224000"));
        QCOMPARE(textoDe(ventana, 120), impuesto);
        QCOMPARE(Mensajes::mostrados().size(), mensajes);
    }
    comun::estado().goBaseDatos.reset();
}

QTEST_MAIN(TestFrm0941)
#include "test_frm0941.moc"
