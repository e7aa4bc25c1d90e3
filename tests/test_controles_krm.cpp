// The payment-method control and the status bar: texts kept as given, read-only state,
// and the user's choice of payment form, bank and cheque number.
#include "plataforma/gui/barra_estado.h"
#include "plataforma/gui/forma_de_pago.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAccessible>
#include <QtTest>

using namespace plataforma;

namespace {

// Returns the first T found anywhere below w whose accessible name matches exactly, accents
// included, or null when there is none. Callers check the pointer with QVERIFY before they use it,
// so a renamed label fails the test instead of crashing it.
template <typename T>
T *hijo(QWidget &w, const QString &nombreAccesible)
{
    for (T *h : w.findChildren<T *>())
        if (h->accessibleName() == nombreAccesible)
            return h;
    return nullptr;
}

// Code and name pairs, handed to setBancos(). Their order matters: chequeHabilitaBancoYNumero()
// presses Down twice from no selection and expects to land on the second pair, "011".
const QList<QPair<QString, QString>> kBancos = {{QStringLiteral("002"), QStringLiteral("BANCO UNO")},
                                                {QStringLiteral("011"), QStringLiteral("BANCO DOS")}};

} // namespace

// Two slots are table driven: QtTest runs the slot once per row of its _data partner, so new
// controls are built for each row and nothing carries over. The other two walk through one
// sequence, where each step depends on the state left by the step before.
class TestControlesKrm : public QObject {
    Q_OBJECT
private slots:
    void propiedadesDevuelvenElTexto_data();
    void propiedadesDevuelvenElTexto();
    void habilitadoFalseSoloLectura_data();
    void habilitadoFalseSoloLectura();
    void chequeHabilitaBancoYNumero();
    void barraMuestraYLimpia();
};

// esBarra picks the control that owns the property: true for the status bar, false for the payment
// control. Several texts match no choice in the control, such as form "Z" or bank "999", because
// the property must give back what was set and not what the boxes can show.
void TestControlesKrm::propiedadesDevuelvenElTexto_data()
{
    QTest::addColumn<bool>("esBarra");
    QTest::addColumn<QString>("propiedad");
    QTest::addColumn<QString>("texto");
    QTest::newRow("importe con formato") << false << "importe" << "1,234";
    QTest::newRow("forma de pago desconocida") << false << "formapago" << "Z";
    QTest::newRow("forma de pago cheque") << false << "formapago" << "C";
    QTest::newRow("banco fuera de la lista") << false << "banco" << "999";
    // Trimmed, this text would match the first bank of kBancos; the blanks must survive all the
    // same.
    QTest::newRow("banco con blancos") << false << "banco" << " 002 ";
    QTest::newRow("banco vacio") << false << "banco" << "";
    QTest::newRow("cheque no numerico") << false << "numcheque" << "AB-12";
    QTest::newRow("habilitado") << false << "habilitado" << "False";
    QTest::newRow("esruc") << true << "esruc" << "0";
    QTest::newRow("semana") << true << "semana" << "1";
    QTest::newRow("formulario") << true << "formulario" << "0794";
    QTest::newRow("periodo") << true << "periodo_ejercicio" << "2008";
    // The double blank, the blank at the end and the accented letters must come back unchanged.
    QTest::newRow("razon social") << true << "razonsocial" << "PEÑA  ÁLVAREZ ";
    QTest::newRow("numdoc") << true << "numdoc" << "10123456789";
}

void TestControlesKrm::propiedadesDevuelvenElTexto()
{
    QFETCH(bool, esBarra);
    QFETCH(QString, propiedad);
    QFETCH(QString, texto);
    BarradeEstadoKRM barra;
    FormaDePagoKRM pago;
    pago.setBancos(kBancos);
    // Both controls are handled as plain QObject, so one body serves the two of them through the
    // property system.
    QObject &control = esBarra ? static_cast<QObject &>(barra) : static_cast<QObject &>(pago);
    // Kept in a named variable because constData() points into it and is used three times below.
    const QByteArray nombre = propiedad.toLatin1();
    // setProperty() returns false for a name the class does not declare, even though it then
    // stores a dynamic property that reads back fine. Without this check a misspelled name would
    // pass the comparison below.
    QVERIFY(control.setProperty(nombre.constData(), texto));
    QCOMPARE(control.property(nombre.constData()).toString(), texto);
    // Setting the bank list again keeps the text.
    pago.setBancos(kBancos);
    QCOMPARE(control.property(nombre.constData()).toString(), texto);
}

// "False", "false" and "0" lock the control, so neither upper case nor the numeric form may
// matter; "True" leaves it editable.
void TestControlesKrm::habilitadoFalseSoloLectura_data()
{
    QTest::addColumn<QString>("habilitado");
    QTest::addColumn<bool>("editable");
    QTest::newRow("False") << "False" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("True") << "True" << true;
}

void TestControlesKrm::habilitadoFalseSoloLectura()
{
    QFETCH(QString, habilitado);
    QFETCH(bool, editable);
    FormaDePagoKRM pago;
    pago.setBancos(kBancos);
    // Bank and cheque number are open only while the form is cheque. Without this line the "True"
    // row would find them locked for another reason.
    pago.setFormapago(QStringLiteral("C"));
    pago.setHabilitado(habilitado);
    auto *forma = hijo<QComboBox>(pago, QStringLiteral("Forma de pago"));
    auto *banco = hijo<QComboBox>(pago, QStringLiteral("Banco"));
    auto *cheque = hijo<QLineEdit>(pago, QStringLiteral("Número de cheque"));
    QVERIFY(forma && banco && cheque);
    QCOMPARE(forma->isEnabled(), editable);
    QCOMPARE(banco->isEnabled(), editable);
    QCOMPARE(cheque->isEnabled(), editable);
}

void TestControlesKrm::chequeHabilitaBancoYNumero()
{
    FormaDePagoKRM pago;
    pago.setBancos(kBancos);
    // "XX" leaves the form box with no choice made, so the first Down below lands on cash and the
    // second on cheque.
    pago.setFormapago(QStringLiteral("XX"));
    // The bank starts as empty text, yet banco() reads "XX" once the user has picked cheque
    // without choosing a bank.
    pago.setBanco(QString());
    pago.show();
    auto *forma = hijo<QComboBox>(pago, QStringLiteral("Forma de pago"));
    auto *banco = hijo<QComboBox>(pago, QStringLiteral("Banco"));
    auto *cheque = hijo<QLineEdit>(pago, QStringLiteral("Número de cheque"));
    QVERIFY(forma && banco && cheque);
    QVERIFY(!banco->isEnabled());
    QVERIFY(!cheque->isEnabled());

    // Keys go through the box as a user's choice would, unlike the setters above, and must update
    // the property and the locks of the other two boxes.
    QTest::keyClick(forma, Qt::Key_Down); // Efectivo
    QCOMPARE(pago.formapago(), QStringLiteral("E"));
    QVERIFY(!banco->isEnabled());
    QTest::keyClick(forma, Qt::Key_Down); // Cheque
    QCOMPARE(pago.formapago(), QStringLiteral("C"));
    QVERIFY(banco->isEnabled());
    QVERIFY(cheque->isEnabled());
    QCOMPARE(pago.banco(), QStringLiteral("XX")); // no bank chosen yet

    QTest::keyClick(banco, Qt::Key_Down);
    QTest::keyClick(banco, Qt::Key_Down);
    QCOMPARE(pago.banco(), QStringLiteral("011"));
    // Typing drops the letter, giving "1234", while the setter accepts any text, as the "AB-12"
    // row shows.
    QTest::keyClicks(cheque, QStringLiteral("12a34"));
    QCOMPARE(pago.numcheque(), QStringLiteral("1234"));

    QTest::keyClick(forma, Qt::Key_Up); // back to cash: bank and number locked, kept
    QCOMPARE(pago.formapago(), QStringLiteral("E"));
    QVERIFY(!banco->isEnabled());
    QVERIFY(!cheque->isEnabled());
    QCOMPARE(pago.banco(), QStringLiteral("011"));
}

void TestControlesKrm::barraMuestraYLimpia()
{
    BarradeEstadoKRM barra;
    // The property is text, so Qt converts the integer 1 to "1" on the way in.
    barra.setProperty("esruc", 1);
    QCOMPARE(barra.esruc(), QStringLiteral("1"));
    barra.setNumdoc(QStringLiteral("10123456789"));
    barra.setRazonsocial(QStringLiteral("PEREZ JUAN"));
    // These labels are looked up by object name, not by accessible name as in hijo(); renaming the
    // objects breaks the lookup.
    auto *numdoc = barra.findChild<QLabel *>(QStringLiteral("Número de documento"));
    auto *razon = barra.findChild<QLabel *>(QStringLiteral("Razón social"));
    QVERIFY(numdoc && razon);
    // The number may have other text around it in its label, hence contains(); the name must stand
    // alone.
    QVERIFY(numdoc->text().contains(QStringLiteral("10123456789")));
    QCOMPARE(razon->text(), QStringLiteral("PEREZ JUAN"));
    // A screen reader hears what the panel shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(razon)->text(QAccessible::Name), QStringLiteral("PEREZ JUAN"));
    barra.setNumdoc(QString());
    barra.setRazonsocial(QString());
    // Clearing must leave the label wholly empty, with no caption left around the missing number.
    QCOMPARE(numdoc->text(), QString());
    QCOMPARE(razon->text(), QString());
}

QTEST_MAIN(TestControlesKrm)
#include "test_controles_krm.moc"
