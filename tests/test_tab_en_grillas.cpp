// Tab leaves every grid for the next control, as it leaves every other list, and Shift+Tab
// comes back to it; the arrow keys move within it. So every button and check box of a window
// with a grid is reached from the keyboard, an annex is printed without the mouse, and a sent
// declaration is recovered with Alt+R.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/impresion/frmimpxpag.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/prueba_ventanas.h"
#include "tests/apoyo/pdf_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <QtTest>

using plataforma::Mensajes;
using prueba::hijo;

namespace {

// Two taxpayers of the user, each with a stored declaration and one of them with a sent one;
// the stored one has its identification answered and boxes 535 and 100 (its annex of boxes
// 200 and 201 has a line).
const QString kDeclaraciones = QStringLiteral(R"(
INSERT INTO CLAVES VALUES ('PRUEBA', '1');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS MARÍA'),
  (6, '10012345678', 'PRUEBA', 'PEREZ ANA');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado) VALUES
  (6, '10123456789', '2008', '0794', 0, '0', 0), (6, '10012345678', '2008', '0794', 0, '0', 0);
INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, CONTROL, FEC_ENV)
  VALUES (6, '10123456789', '2008', '0794', 0, '1', '1', 1, '123456', '4321', '10/03/2009'),
         (6, '10012345678', '2008', '0794', 0, '1', '0', 1, '', '5555', '11/03/2009');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '100', '1234567'),
  (6, '10123456789', '2008', '0794', 0, '535', '100'),
  (6, '10123456789', '2008', '0794', 0, '552', '1'), (6, '10123456789', '2008', '0794', 0, '554', '0'),
  (6, '10123456789', '2008', '0794', 0, '871', '0'), (6, '10123456789', '2008', '0794', 0, '599', 'E');
INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '1', '100', '111');
)");

// Two rows in each list of the stored declaration that a test below goes through: dividends,
// direct payments of box 133, and the receipts of a payer of box 107.
const QString kListas = QStringLiteral(R"(
INSERT INTO F0915DIVIDEND VALUES (6, '10123456789', '2008', '0794', '20100047218', '15/03/2008', 'BANCO UNO', '1000', '41', NULL),
  (6, '10123456789', '2008', '0794', '20100066603', '20/04/2008', 'BANCO DOS', '2000', '82', NULL);
INSERT INTO F0863PAGOS VALUES
  (6, '10123456789', '2008', '0794', '133', '200803', '1052', '1', '01/03/2008', '120', '0', '120', '1000', '0', NULL),
  (6, '10123456789', '2008', '0794', '133', '200804', '1052', '2', '01/04/2008', '120', '0', '120', '1000', '0', NULL);
INSERT INTO F0572RETCAB VALUES (6, '10123456789', '2008', '0794', '107', 6, '20100047218', '01/01/1899', 'ESTUDIO UNO',
  '', '', '', '3000', '0', NULL);
INSERT INTO F0863RETDET VALUES
  (6, '10123456789', '2008', '0794', '107', 6, '20100047218', '200803', 2, '0001', '00000001', '10/03/2008', '1000', '0', NULL),
  (6, '10123456789', '2008', '0794', '107', 6, '20100047218', '200804', 2, '0001', '00000002', '10/04/2008', '2000', '0', NULL);
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '133', '-240'), (6, '10123456789', '2008', '0794', 0, '107', '3000');
)");

// The name a control is known by in a message: its design name.
QString nombre(const QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("(nada)");
}

// The controls the focus stands on over `veces` presses of Tab from where it is now.
QStringList recorrido(int veces)
{
    QStringList vistos;
    for (int i = 0; i < veces; ++i) {
        QWidget *foco = QApplication::focusWidget();
        if (!foco)
            break;
        QTest::keyClick(foco, Qt::Key_Tab);
        if (!vistos.contains(nombre(QApplication::focusWidget())))
            vistos << nombre(QApplication::focusWidget());
    }
    return vistos;
}

// What a user reaches with Tab in `ventana`: every grid, every button and check box that is
// shown and enabled, and of each group of options the one chosen.
QStringList alcanzables(QWidget *ventana)
{
    QStringList r;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != ventana)
            continue;
        auto *opcion = qobject_cast<QRadioButton *>(w);
        if (qobject_cast<QTableView *>(w) || (opcion && opcion->isChecked())
            || (qobject_cast<QAbstractButton *>(w) && !opcion))
            r << nombre(w);
    }
    return r;
}

// Clicked into, the grid `nombreGrilla` of `ventana` lets Tab go on to the next control and
// Shift+Tab come back.
void tabSaleYVuelve(QWidget *ventana, const QString &nombreGrilla)
{
    auto *grilla = hijo<QTableView>(ventana, nombreGrilla);
    QVERIFY2(grilla, qPrintable(nombreGrilla));
    prueba::alFrente(grilla);
    // A list of the declaration opens with the "Si" of its page's question.
    for (QWidget *p = grilla->parentWidget(); p && !grilla->isEnabled(); p = p->parentWidget())
        for (QRadioButton *si : p->findChildren<QRadioButton *>())
            if (si->text() == u"Si" && !grilla->isEnabled())
                QTest::mouseClick(si, Qt::LeftButton, {}, QPoint(6, si->height() / 2));
    QVERIFY2(grilla->isVisible() && grilla->isEnabled(), qPrintable(nombreGrilla));
    QVERIFY(grilla->model()->rowCount() > 1);
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(nombre(QApplication::focusWidget()), nombreGrilla);
    QTest::keyClick(grilla, Qt::Key_Down);
    QCOMPARE(grilla->currentIndex().row(), 1);
    QTest::keyClick(grilla, Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() != grilla, qPrintable(nombreGrilla));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(nombre(QApplication::focusWidget()), nombreGrilla);
}

} // namespace

class TestTabEnGrillas : public prueba::PruebaVentanas {
    Q_OBJECT
public:
    TestTabEnGrillas() : PruebaVentanas(kDeclaraciones) {}

private slots:
    void tabSaleDeLaLista_data();
    void tabSaleDeLaLista();
    void anexoSoloConElTeclado();
    void recuperarConSuTeclaDeAcceso();
    void tabSaleDeLasListasDeLaDeclaracion_data();
    void tabSaleDeLasListasDeLaDeclaracion();

private:
    void preparaCaso() override;
    QString pdf_;
};

void TestTabEnGrillas::preparaCaso()
{
    QDir(dir_.path()).mkpath(QStringLiteral("RPT"));
    comun::estado().gsRutaRpt = dir_.filePath(QStringLiteral("RPT"));
    comun::estado().gsUsuario = QStringLiteral("PRUEBA");
    pdf_ = dir_.filePath(QStringLiteral("salida.pdf"));
    prueba::imprimeEnPdf(pdf_);
}

void TestTabEnGrillas::tabSaleDeLaLista_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("grilla");
    QTest::newRow("modificar") << "mnuModificar" << "GrdContrib";
    QTest::newRow("eliminar") << "mnuEliminar" << "GrdContrib";
    QTest::newRow("eliminar enviadas") << "mnuEliminarE" << "GrdContrib";
    QTest::newRow("registrar número de orden") << "mnuRegistrar" << "grdContrib";
    QTest::newRow("recuperar") << "Recuperar" << "grdContrib";
    QTest::newRow("imprimir") << "mnuImprimir" << "grdContrib";
    QTest::newRow("imprimir enviadas") << "mnuImprimirE" << "grdContrib";
    QTest::newRow("bancos") << "mnuBancos" << "grdBancos";
}

void TestTabEnGrillas::tabSaleDeLaLista()
{
    // The window as the menu opens it: Tab from the grid goes on, 30 presses reach every button
    // of it, and Shift+Tab comes back to the grid; Down still moves to the next row.
    QFETCH(QString, menu);
    QFETCH(QString, grilla);
    MDIFrm principal;
    principal.show();
    bool visto = false;
    prueba::alAbrirse([&](QDialog *ventana) {
        auto *g = hijo<QTableView>(ventana, grilla);
        QVERIFY(g);
        for (int i = 0; i < 60 && QApplication::focusWidget() != g; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana, Qt::Key_Tab);
        QCOMPARE(nombre(QApplication::focusWidget()), grilla);
        QVERIFY(g->model()->rowCount() > 1);
        const int fila = g->currentIndex().row();
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), fila + 1);

        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != g, qPrintable(menu));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(nombre(QApplication::focusWidget()), grilla);
        QStringList vistos = recorrido(30);
        QStringList faltan;
        for (const QString &n : alcanzables(ventana))
            if (!vistos.contains(n))
                faltan << n;
        QCOMPARE(faltan, QStringList());
        visto = true;
    });
    principal.findChild<QAction *>(menu)->trigger();
    QVERIFY(visto);
}

void TestTabEnGrillas::anexoSoloConElTeclado()
{
    // From the menu to the sheet without the mouse: the second declaration with the arrow,
    // Tab to the options, the arrow to "Anexo", Tab to the annex of boxes 200 and 201, Space,
    // and Alt+I prints it.
    MDIFrm principal;
    principal.show();
    QStringList marcadas;
    prueba::alAbrirse([&](QDialog *ventana) {
        auto *grilla = hijo<QTableView>(ventana, QStringLiteral("grdContrib"));
        QCOMPARE(QApplication::focusWidget(), grilla);
        QTest::keyClick(grilla, Qt::Key_Down);
        QCOMPARE(grilla->model()->index(grilla->currentIndex().row(), 0).data().toString(),
                 QStringLiteral("10123456789"));
        QTest::keyClick(grilla, Qt::Key_Tab);
        QCOMPARE(nombre(QApplication::focusWidget()), QStringLiteral("OptImp_5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(nombre(QApplication::focusWidget()), QStringLiteral("OptImp_4"));
        QVERIFY(hijo<QRadioButton>(ventana, QStringLiteral("OptImp_4"))->isChecked());
        // Every annex is reached; the fifth, of boxes 200 and 201, is checked with Space.
        QStringList vistos = recorrido(30);
        for (int i = 1; i <= 8; ++i)
            QVERIFY2(vistos.contains(QStringLiteral("chkanexos863_%1").arg(i)), qPrintable(vistos.join(u',')));
        auto *anexo = hijo<QCheckBox>(ventana, QStringLiteral("chkanexos863_5"));
        for (int i = 0; i < 30 && QApplication::focusWidget() != anexo; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(anexo, Qt::Key_Space);
        for (QCheckBox *c : ventana->findChildren<QCheckBox *>())
            if (c->isChecked())
                marcadas << c->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    });
    principal.findChild<QAction *>(QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(marcadas, QStringList{QStringLiteral("chkanexos863_5")});
    QCOMPARE(Mensajes::mostrados().size(), 0);
    QVERIFY(!QApplication::activeModalWidget());
    // The annex page of boxes 200 and 201 with the listings of 539 and 540, as printed by a click.
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT CodRep FROM SPOOL")).toString(),
             QStringLiteral("RP0018"));
    QFile pdf(pdf_);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(pdf.readAll()).count(QStringLiteral("/Type /Page\n")) , 3);
}

void TestTabEnGrillas::recuperarConSuTeclaDeAcceso()
{
    // The list of sent declarations opened to recover one: Alt+R from the grid opens the
    // recovery of the row chosen with the arrow.
    MDIFrm principal;
    principal.show();
    QStringList vistos;
    prueba::alAbrirse([&](QDialog *lista) {
        auto *grilla = hijo<QTableView>(lista, QStringLiteral("grdContrib"));
        grilla->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grilla, Qt::Key_Down);
        prueba::alAbrirse([&](QDialog *recuperar) {
            vistos << recuperar->windowTitle() << hijo<QLineEdit>(recuperar, QStringLiteral("TxtRuc"))->text();
        });
        QTest::keyClick(grilla, Qt::Key_R, Qt::AltModifier);
    });
    principal.findChild<QAction *>(QStringLiteral("Recuperar"))->trigger();
    QCOMPARE(vistos, (QStringList{QStringLiteral("Recuperar Declaración"), QStringLiteral("10123456789")}));
}

void TestTabEnGrillas::tabSaleDeLasListasDeLaDeclaracion_data()
{
    QTest::addColumn<int>("casilla");   // 0: a list of the declaration window itself
    QTest::addColumn<QString>("grilla");
    QTest::newRow("dividendos") << 0 << "Grid_Dividendos";
    QTest::newRow("pagos de la casilla 133") << 133 << "Grid_ITF";
    QTest::newRow("comprobantes de un pagador de la casilla 107") << 107 << "gridRet";
}

void TestTabEnGrillas::tabSaleDeLasListasDeLaDeclaracion()
{
    QFETCH(int, casilla);
    QFETCH(QString, grilla);
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QStringLiteral("10123456789");
    comun::estado().goBaseDatos->ejecutarGuion(kListas);
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    if (casilla == 0) {
        tabSaleYVuelve(&v, grilla);
        return;
    }
    // The list the box opens with Enter; the payer's receipts in the payer that Modificar opens.
    QLineEdit *caja = v.TxtValor(casilla);
    prueba::alFrente(caja);
    caja->setFocus(Qt::TabFocusReason);
    bool visto = false;
    prueba::alAbrirse([&](QDialog *lista) {
        const auto prueba = [&](QDialog *d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            tabSaleYVuelve(d, grilla);
            visto = true;
        };
        if (lista->findChild<QTableView *>(grilla)) {
            prueba(lista);
            return;
        }
        prueba::alAbrirse(prueba);
        for (QPushButton *b : lista->findChildren<QPushButton *>())
            if (b->text() == u"&Modificar")
                QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::keyClick(caja, Qt::Key_Return);
    QVERIFY(visto);
}

QTEST_MAIN(TestTabEnGrillas)
#include "test_tab_en_grillas.moc"
