// The windows that break one box into its parts: their totals, what Aceptar and Cancelar
// write and recalculate, and the refusals of Aceptar; the window itself once, with its keys.
#include "formulario/logica/asistentes/desgloses/desglose.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/desgloses/ventana_desglose.h"
#include "plataforma/mensajes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace formulario;
using namespace formulario::asistentes;

namespace {

// Writes pairs such as "535=5|200=5" from left to right, through the model's own escribir(). The
// cut is at the first equals sign, so "535=" writes empty text. Empty input writes nothing, and a
// value cannot contain a bar.
void escribe(ModeloDeclaracion &m, const QString &entradas)
{
    for (const QString &par : entradas.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int igual = par.indexOf(QLatin1Char('='));
        m.escribir(par.left(igual).toInt(), par.mid(igual + 1));
    }
}

// Compares the listed boxes with the model and describes the first difference; an empty result
// means they match. Boxes left out of the list are not looked at. Texts are compared exactly, so
// "2000" and "2,000" differ.
QString falla(const ModeloDeclaracion &m, const QString &esperados)
{
    for (const QString &par : esperados.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int igual = par.indexOf(QLatin1Char('='));
        const int n = par.left(igual).toInt();
        // Both texts go into a single arg() call, so a percent sign inside the first cannot be
        // taken for the place of the second.
        if (m.texto(n) != par.mid(igual + 1))
            return QStringLiteral("casilla %1: '%2', se esperaba '%3'").arg(n).arg(m.texto(n), par.mid(igual + 1));
    }
    return {};
}

} // namespace

// Most slots drive Desglose directly, with the rows passed as a list of texts and the results read
// from the model. The slots whose names start with ventana, and filaNormaTrasLaLista, go through
// VentanaDesglose instead, because focus, keys and length limits exist only there.
class TestDesgloses : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and data row, so the test mode for messages is
    // on before a window could show one.
    void init() { plataforma::Mensajes::modoPrueba(); }
    void descripciones_data();
    void descripciones();
    void totalYAceptar_data();
    void totalYAceptar();
    void cancelar_data();
    void cancelar();
    void formatosConFoco_data();
    void formatosConFoco();
    void ventanaFilaNormaYAceptar();
    void ventanaNoCortaSusTextos_data();
    void ventanaNoCortaSusTextos();
    void filaNormaTrasLaLista_data();
    void filaNormaTrasLaLista();
};

void TestDesgloses::descripciones_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("casillas");   // sub-boxes top to bottom
    QTest::addColumn<QString>("rotulos");    // of the first and last row
    QTest::newRow("200") << "FrmExoneradas" << "535 536 537 538 539" << "e) Otras rentas exoneradas";
    QTest::newRow("201") << "FrmInafectas" << "530 531 532 533 534 540" << "f) Otras rentas inafectas";
    QTest::newRow("115") << "FrmPerdidas" << "526 527 555 562" << "2004|2005|2006|2007";
    QTest::newRow("125") << "frmEjercicioAnt" << "563 564 565"
                         << "Saldo a favor del ejercicio 2007|Saldo a favor del ejercicio 2007 aplicado en el ejercicio "
                            "2008|Saldo a favor del ejercicio 2007 aplicado en el ejercicio 2009";
}

// The order of the rows is part of the check, since the other tests address rows by position. A
// label text with bars is compared with the labels of the whole list; one without bars is compared
// with the last row alone.
void TestDesgloses::descripciones()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casillas);
    QFETCH(QString, rotulos);
    const auto d = DescribeDesglose(ventana);
    QVERIFY(d);
    QStringList n, r;
    for (const FilaDesglose &f : d->filas) {
        n << QString::number(f.casilla);
        r << f.rotulo;
    }
    QCOMPARE(n.join(QLatin1Char(' ')), casillas);
    if (rotulos.contains(QLatin1Char('|')))
        QCOMPARE(r.join(QLatin1Char('|')), rotulos);
    else
        QCOMPARE(r.last(), rotulos);
    // A window that breaks down no box has no description, and the result is empty.
    QVERIFY(!DescribeDesglose(QStringLiteral("frmNorma")));
}

// A row gives the boxes beforehand, the typed rows, the total shown, the refusal text and the
// boxes afterwards. Where a refusal is expected, the last column shows what must have been left
// alone.
void TestDesgloses::totalYAceptar_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("antes");       // boxes before the window opens
    QTest::addColumn<QStringList>("filas");   // the rows as typed
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rechazo");     // "" accepted
    QTest::addColumn<QString>("despues");     // boxes after Aceptar

    // With no row filled in, the total is blank and not "0", and the old 5 in boxes 535 and 200 is
    // erased.
    QTest::newRow("200 vacía") << "FrmExoneradas" << "535=5|200=5" << QStringList{"", "", "", "", ""} << ""
                               << "" << "535=|539=|200=|518=";
    // One typed zero is enough to turn the blank total into "0".
    QTest::newRow("200 un cero") << "FrmExoneradas" << "" << QStringList{"0", "", "", "", ""} << "0" << ""
                                 << "535=0|200=0";
    // 1,000 + 2000 + 3,000 gives 6,000, and the 100 in box 113 takes box 518 to 6,100. Box 536
    // keeps "2000" as typed, without a comma.
    QTest::newRow("200 suma") << "FrmExoneradas" << "113=100"
                              << QStringList{"1,000", "2000", "", "", "3,000"} << "6,000" << ""
                              << "535=1,000|536=2000|539=3,000|200=6,000|518=6,100";
    QTest::newRow("201 suma") << "FrmInafectas" << "" << QStringList{"1", "2", "3", "4", "5", "6"} << "21" << ""
                              << "530=1|534=5|540=6|201=21|518=21";
    QTest::newRow("115 años") << "FrmPerdidas" << "" << QStringList{"100", "200", "300", "400"} << "1,000" << ""
                              << "526=100|527=200|555=300|562=400";
    QTest::newRow("115 vacía") << "FrmPerdidas" << "526=7" << QStringList{"", "", "", ""} << "" << ""
                               << "526=|527=|555=|562=|115=";
    // Sale less cost is 100 - 150 = -50. The window shows the minus sign, but the loss goes to box
    // 523 as "(50)" and box 520 gets 0.
    QTest::newRow("520 pérdida") << "frmGanancias" << "" << QStringList{"100", "150"} << "-50" << ""
                                 << "550=100|551=150|520=0|523=(50)";
    // The brackets round the cost do not change its sign: 100 - 1,234,150 = -1,234,050. The total
    // is shown without commas, while box 523 has them.
    QTest::newRow("520 pérdida en miles") << "frmGanancias" << "" << QStringList{"100", "(1,234,150)"} << "-1234050"
                                          << "" << "520=0|523=(1,234,050)";
    // A result of zero is no loss, so the old 9 in box 523 must be cleared.
    QTest::newRow("520 iguales") << "frmGanancias" << "523=9" << QStringList{"150", "150"} << "0" << ""
                                 << "520=0|523=";
    // 1,500 - 500 = 1000 is a gain: it goes to box 520 without a comma and box 523 stays blank.
    QTest::newRow("520 ganancia") << "frmGanancias" << "" << QStringList{"1,500", "(500)"} << "1000" << ""
                                  << "550=1,500|551=(500)|520=1000|523=";
    // A lone blank counts as an empty row, so this is accepted as an empty window, yet box 550
    // stores the blank as it was typed.
    QTest::newRow("520 vacía") << "frmGanancias" << "550=1|551=1|520=9|523=9" << QStringList{" ", ""} << "" << ""
                               << "550= |551=|520=|523=";
    // One side without the other is refused. The total still shows -150, but box 550 keeps its 7
    // and box 520 stays empty.
    QTest::newRow("520 sin venta") << "frmGanancias" << "550=7" << QStringList{"", "150"} << "-150"
                                   << "Debe ingresar la casilla 550" << "550=7|520=";
    QTest::newRow("520 sin costo") << "frmGanancias" << "" << QStringList{"150", ""} << "150"
                                   << "Debe ingresar la casilla 551" << "550=";
    // The second row is subtracted, so 100 on its own gives "(100)". This window writes a negative
    // total in brackets, where frmGanancias uses a minus sign.
    QTest::newRow("125 negativo") << "frmEjercicioAnt" << "563=1" << QStringList{"", "100", ""} << "(100)"
                                  << "El monto total no puede ser menor a cero." << "563=1|125=";
    // 300 less 100 less 50 leaves 150; the third row keeps its brackets when stored.
    QTest::newRow("125 saldo") << "frmEjercicioAnt" << "" << QStringList{"300", "100", "(50)"} << "150" << ""
                               << "125=150|563=300|564=100|565=(50)";
    QTest::newRow("125 vacía") << "frmEjercicioAnt" << "125=5|563=5" << QStringList{"", "", ""} << "" << ""
                               << "125=|563=|564=|565=";
    // A typed zero is refused here, while the row with both boxes blank further down is accepted
    // and clears box 102.
    QTest::newRow("102 cero") << "frmFicta" << "" << QStringList{"0", ""} << "0" << "El valor total debe ser mayor a cero"
                              << "557=|102=";
    QTest::newRow("102 suma") << "frmFicta" << "" << QStringList{"1,200", "34"} << "1,234" << ""
                              << "557=1,200|558=34|102=1,234";
    QTest::newRow("102 vacía") << "frmFicta" << "102=5|557=5" << QStringList{"", ""} << "" << "" << "557=|558=|102=";
}

// The boxes are checked after a refusal too, so an acepta() that wrote something before refusing
// would be caught.
void TestDesgloses::totalYAceptar()
{
    QFETCH(QString, ventana);
    QFETCH(QString, antes);
    QFETCH(QStringList, filas);
    QFETCH(QString, total);
    QFETCH(QString, rechazo);
    QFETCH(QString, despues);
    ModeloDeclaracion m;
    escribe(m, antes);
    Desglose d(*DescribeDesglose(ventana), m);
    QCOMPARE(d.total(filas), total);
    const auto aviso = d.acepta(filas);
    // acepta() returns no message when it accepts, which the comparison turns into the empty text
    // used in the rows.
    QCOMPARE(aviso ? aviso->texto : QString(), rechazo);
    const QString f = falla(m, despues);
    QVERIFY2(f.isEmpty(), qPrintable(f));
}

void TestDesgloses::cancelar_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<bool>("normaAbierta");
    QTest::addColumn<QString>("despues");
    // The norm list wrote 3,000 into box 539 (the row shows it); the typed rows are lost.
    QTest::newRow("200 tras la lista") << "FrmExoneradas" << "113=10|535=100|539=3,000"
                                       << QStringList{"999", "", "", "", "3,000"} << true
                                       << "535=100|539=3,000|200=3,100|518=3,110";
    QTest::newRow("201 tras la lista") << "FrmInafectas" << "113=10|530=100|540=2,000"
                                       << QStringList{"999", "", "", "", "", "2,000"} << true
                                       << "530=100|540=2,000|201=2,100|518=2,110";
    // The list was not opened, so cancelling writes nothing: box 530 keeps 100 and the typed 999
    // is dropped.
    QTest::newRow("201 sin la lista") << "FrmInafectas" << "530=100" << QStringList{"999", "", "", "", "", ""}
                                      << false << "530=100|540=";
    QTest::newRow("115") << "FrmPerdidas" << "526=100" << QStringList{"5", "", "", ""} << false << "526=100";
    // Box 520 must still hold the 1 that cancelar() puts there, which shows that cancelling did
    // not recalculate.
    QTest::newRow("520") << "frmGanancias" << "550=100" << QStringList{"5", "6"} << false << "550=100|551=|520=1";
}

void TestDesgloses::cancelar()
{
    QFETCH(QString, ventana);
    QFETCH(QString, antes);
    QFETCH(QStringList, filas);
    QFETCH(bool, normaAbierta);
    QFETCH(QString, despues);
    ModeloDeclaracion m;
    escribe(m, antes);
    // A stale total: the window must leave none behind once the list was opened.
    Desglose d(*DescribeDesglose(ventana), m);
    m.escribir(d.descripcion().casilla, QStringLiteral("1"));
    // After the list, the total is rebuilt from the stored boxes and not from the typed rows: 100
    // + 3,000 = 3,100, not 3,999. The 10 in box 113 then makes box 518 3,110.
    d.cancela(filas, normaAbierta);
    const QString f = falla(m, despues);
    QVERIFY2(f.isEmpty(), qPrintable(f));
}

void TestDesgloses::formatosConFoco_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("enFoco");
    QTest::addColumn<QString>("fuera");
    QTest::newRow("diez cifras") << "FrmExoneradas" << 0 << "1234567890" << "1234567890" << "1,234,567,890";
    QTest::newRow("con comas") << "FrmPerdidas" << 1 << "1,500" << "1500" << "1,500";
    QTest::newRow("vacía") << "frmFicta" << 0 << "" << "" << "";
    // The cost loses brackets and comma while it is edited, and gets both back on leaving.
    QTest::newRow("costo en paréntesis") << "frmGanancias" << 1 << "(1,500)" << "1500" << "(1,500)";
    QTest::newRow("venta") << "frmGanancias" << 0 << "1,500" << "1500" << "1,500";
    // Here the brackets do not come back: "(100)" is edited as 100 and stays 100.
    QTest::newRow("saldo") << "frmEjercicioAnt" << 1 << "(100)" << "100" << "100";
}

void TestDesgloses::formatosConFoco()
{
    QFETCH(QString, ventana);
    QFETCH(int, fila);
    QFETCH(QString, texto);
    QFETCH(QString, enFoco);
    QFETCH(QString, fuera);
    ModeloDeclaracion m;
    Desglose d(*DescribeDesglose(ventana), m);
    // The text given on entering is fed back on leaving, as when the user passes through a row
    // without typing.
    const QString dentro = d.alEntrar(fila, texto);
    QCOMPARE(dentro, enFoco);
    QCOMPARE(d.alSalir(fila, dentro), fuera);
}

void TestDesgloses::ventanaFilaNormaYAceptar()
{
    ModeloDeclaracion m;
    escribe(m, QStringLiteral("536=200|113=5"));
    ventanas::asistentes::VentanaDesglose w(*DescribeDesglose(QStringLiteral("FrmExoneradas")), m);
    QString abierta;
    // Takes the place of the norm list. It writes box 539 into the model and then hands the same
    // total back to the window, so the row and the stored box agree. The box number received is
    // kept to check which list was asked for.
    w.muestraNorma = [&](const QString &casilla, const std::function<void(const QHash<int, QString> &)> &alEntregar) {
        abierta = casilla;
        m.escribir(539, QStringLiteral("3,000"));
        alEntregar({{539, QStringLiteral("3,000")}});
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.fila(1)->text(), QStringLiteral("200"));
    QCOMPARE(w.total()->text(), QStringLiteral("200"));
    // Typed rows take digits only; the norm row swallows a digit and opens the list.
    w.fila(0)->setFocus();
    QTest::keyClicks(w.fila(0), QStringLiteral("1a2"));
    QCOMPARE(w.fila(0)->text(), QStringLiteral("12"));
    // Return moves to the next row and must leave the text of this one as it was.
    QTest::keyClick(w.fila(0), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.fila(1)));
    QCOMPARE(w.fila(0)->text(), QStringLiteral("12"));
    w.fila(4)->setFocus();
    QTest::keyClick(w.fila(4), Qt::Key_7);
    QCOMPARE(abierta, QStringLiteral("539"));
    QCOMPARE(w.fila(4)->text(), QStringLiteral("3,000"));
    // 12 + 200 + 3,000 = 3,212. With the 5 in box 113, box 518 ends at 3,217 after Aceptar.
    QCOMPARE(w.total()->text(), QStringLiteral("3,212"));
    QTest::mouseClick(w.aceptar(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(m.texto(535), QStringLiteral("12"));
    QCOMPARE(m.texto(200), QStringLiteral("3,212"));
    QCOMPARE(m.texto(518), QStringLiteral("3,217"));
}

void TestDesgloses::ventanaNoCortaSusTextos_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("enFoco");
    QTest::addColumn<QString>("total");
    // Loaded, focused and left, a row keeps every digit: a limit only stops typing.
    QTest::newRow("562 guardada") << "FrmPerdidas" << "562=987,654,321" << 3 << "987654321" << "987,654,321";
    // 1 - 1,234,567,890 = -1,234,567,889, a total too long to fit if the row or the total were
    // cut.
    QTest::newRow("551 en paréntesis") << "frmGanancias" << "550=1|551=(1,234,567,890)" << 1 << "1234567890"
                                       << "-1234567889";
    QTest::newRow("539 de la lista") << "FrmExoneradas" << "539=999,999,999,999" << 4 << "999999999999"
                                     << "999,999,999,999";
    QTest::newRow("540 de la lista") << "FrmInafectas" << "540=999,999,999,999" << 5 << "999999999999"
                                     << "999,999,999,999";
}

void TestDesgloses::ventanaNoCortaSusTextos()
{
    QFETCH(QString, ventana);
    QFETCH(QString, antes);
    QFETCH(int, fila);
    QFETCH(QString, enFoco);
    QFETCH(QString, total);
    ModeloDeclaracion m;
    escribe(m, antes);
    ventanas::asistentes::VentanaDesglose w(*DescribeDesglose(ventana), m);
    // Read from the model before the window is shown, as the reference for the row both when
    // loaded and after it is left.
    const QString guardada = m.texto(w.logica().descripcion().filas[fila].casilla);
    w.show();
    // Focus events reach a row only in an active window, and the change between plain and
    // formatted text depends on them.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.fila(fila)->text(), guardada);
    w.fila(fila)->setFocus();
    QCOMPARE(w.fila(fila)->text(), enFoco);
    // Moving the focus to the button makes the row format its text again, which is where a length
    // limit could cut digits.
    w.aceptar()->setFocus();
    QCOMPARE(w.fila(fila)->text(), guardada);
    QCOMPARE(w.total()->text(), total);
}

// A digit and a double click are two ways into the same list, so both windows with a norm row are
// tried with each.
void TestDesgloses::filaNormaTrasLaLista_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("casilla");
    QTest::addColumn<bool>("porTecla");
    QTest::newRow("200 con una cifra") << "FrmExoneradas" << 539 << true;
    QTest::newRow("200 con doble clic") << "FrmExoneradas" << 539 << false;
    QTest::newRow("201 con una cifra") << "FrmInafectas" << 540 << true;
    QTest::newRow("201 con doble clic") << "FrmInafectas" << 540 << false;
}

void TestDesgloses::filaNormaTrasLaLista()
{
    // The norm row shows the list's total whole, the largest total the list hands over.
    QFETCH(QString, ventana);
    QFETCH(int, casilla);
    QFETCH(bool, porTecla);
    const QString totalLista = QStringLiteral("999,999,999,999");
    ModeloDeclaracion m;
    ventanas::asistentes::VentanaDesglose w(*DescribeDesglose(ventana), m);
    // Writes the box and then hands over the total, in the same order as in
    // ventanaFilaNormaYAceptar().
    w.muestraNorma = [&](const QString &, const std::function<void(const QHash<int, QString> &)> &alEntregar) {
        m.escribir(casilla, totalLista);
        alEntregar({{casilla, totalLista}});
    };
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The row is asked for by its role because it sits at a different position in each window: the
    // fifth row for box 539, the sixth for box 540.
    const int n = w.logica().filaNorma();
    w.fila(n)->setFocus();
    if (porTecla)
        QTest::keyClick(w.fila(n), Qt::Key_5);
    else
        QTest::mouseDClick(w.fila(n), Qt::LeftButton);
    QCOMPARE(w.fila(n)->text(), totalLista);
    QCOMPARE(w.total()->text(), totalLista);
    // The total must survive three moments: the return from the list, the loss of focus, and
    // Aceptar writing it to the model.
    w.aceptar()->setFocus();
    QCOMPARE(w.fila(n)->text(), totalLista);
    QTest::mouseClick(w.aceptar(), Qt::LeftButton);
    QCOMPARE(m.texto(casilla), totalLista);
}

QTEST_MAIN(TestDesgloses)
#include "test_desgloses.moc"
