// Windows that show text or pages fit it at the default font and can be enlarged: the list of
// inconsistencies, the preview, the declaration list with its Estado column, the assistants'
// captions, the main window on its screen, and the document-type lists without their
// internal marks.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/validacion/valida_todo.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/declaraciones/frmmodfor.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/ubicacion.h"
#include "formulario/ventanas/validacion/frmconsist.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using plataforma::Mensajes;

namespace {

// The window may be made larger than it opens.
bool agrandable(const QWidget &w) { return w.maximumWidth() > w.width() && w.maximumHeight() > w.height(); }

QRect libre(const QWidget &w) { return w.screen()->availableGeometry(); }

} // namespace

class TestVentanasCaben : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() { Mensajes::modoPrueba(); }
    void init()
    {
        Mensajes::limpiar();
        formulario::estado() = formulario::EstadoPrograma{};
        formulario::estado().gsUIT = QStringLiteral("3500");
    }
    void cleanup() { comun::estado().goBaseDatos.reset(); }

    void inconsistenciasSinCortar();
    void vistaPreviaDeUnaPagina();
    void listaDeDeclaracionesConSuEstado();
    void tiposDeDocumentoSinMarcas();
    void titulosDeAsistentesEnteros();
    void ventanaPrincipalEnLaPantalla();
};

// A long line of the list shows whole, without scrolling sideways; the window grows with the
// user.
void TestVentanasCaben::inconsistenciasSinCortar()
{
    const QString mens = dir_.filePath(QStringLiteral("Mens.txt"));
    const QString larga = QStringLiteral("El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta Neta "
                                         "Global (casilla 113) --> 4999");
    formulario::validacion::EscribeMens(mens, {QStringLiteral("corta"), larga});
    FrmConsist v(mens);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(v.frameGeometry().width() <= libre(v).width());
    QCOMPARE(v.TxtPreliminar->horizontalScrollBar()->maximum(), 0);
    QVERIFY(agrandable(v));
    QVERIFY(v.width() >= ventanas::twipsAPixelesX(8250, &v));
}

// The preview opens showing the width of a page (as much as the screen holds) and can be
// enlarged.
void TestVentanasCaben::vistaPreviaDeUnaPagina()
{
    frmPreview v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const int pagina = int(17000 * v.logicalDpiX() / 1440.0);
    QVERIFY2(v.width() >= qMin(pagina, libre(v).width() - 32), qPrintable(QString::number(v.width())));
    QVERIFY(v.height() >= qMin(int(30000 * v.logicalDpiY() / 1440.0), libre(v).height() - 64));
    QVERIFY(v.frameGeometry().width() <= libre(v).width() && v.frameGeometry().height() <= libre(v).height());
    QVERIFY(v.maximumWidth() > v.width() && v.maximumHeight() > v.height());
}

// Every shown column, Estado among them, lies inside the list as it opens.
void TestVentanasCaben::listaDeDeclaracionesConSuEstado()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10012345678', 'ANA', "
        "'PEREZ PEREZ DE LA SOTA, MARIA DEL CARMEN ALEJANDRA');"
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado) VALUES ('10012345678', 6, '2008', '0794', 0, 9);"));
    comun::estado().gsUsuario = QStringLiteral("ANA");
    formulario::estado().giOperacion = 2;
    frmModFor v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QTableWidget *g = v.GrdContrib;
    QCOMPARE(g->rowCount(), 1);
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titulo = g->horizontalHeaderItem(c)->text();
        QVERIFY2(g->columnViewportPosition(c) + g->columnWidth(c) <= g->viewport()->width(), qPrintable(titulo));
        QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c), qPrintable(titulo));
    }
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
}

// A document-type list shows the code and the name of each type, never the marks stored
// after the name.
void TestVentanasCaben::tiposDeDocumentoSinMarcas()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    Frm0941 v;
    QComboBox *combo = v.cmbtipdoc(204);
    QVERIFY(combo->count() > 2);
    const QRegularExpression marcas(QStringLiteral("\\d+ +\\d +\\d$"));
    bool habiaMarcas = false;
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        habiaMarcas = habiaMarcas || marcas.match(item.trimmed()).hasMatch();
        auto *delegado = qobject_cast<QStyledItemDelegate *>(combo->itemDelegate());
        QVERIFY(delegado);
        const QString visto = delegado->displayText(item, QLocale());
        QVERIFY2(!marcas.match(visto).hasMatch(), qPrintable(visto));
        QCOMPARE(visto.left(2), item.left(2).trimmed());
    }
    QVERIFY(habiaMarcas);   // the items still carry them for the entry rules
}

// The caption of an assistant shows whole in its title bar.
void TestVentanasCaben::titulosDeAsistentesEnteros()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    formulario::estado().gsRuc = QStringLiteral("10012345678");
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    for (int n : {107, 522, 128, 124}) {
        QLineEdit *caja = v.TxtValor(n);
        prueba::alFrente(caja);
        QString titulo;
        int ancho = 0, necesario = 0;
        prueba::alAbrirse([&](QDialog *d) {
            titulo = d->windowTitle();
            ancho = d->width();
            QFont negrita = QApplication::font();
            negrita.setBold(true);
            necesario = QFontMetrics(negrita).horizontalAdvance(titulo);
        });
        QTest::mouseDClick(caja, Qt::LeftButton);
        QVERIFY2(!titulo.isEmpty(), qPrintable(QString::number(n)));
        QVERIFY2(ancho > necesario, qPrintable(titulo));
    }
}

// The main window keeps its title bar on the screen in its place.
void TestVentanasCaben::ventanaPrincipalEnLaPantalla()
{
    MDIFrm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.move(-40, -40);   // dragged off the corner
    w.pCuadra();
    QVERIFY(w.frameGeometry().top() >= libre(w).top());
    QVERIFY(w.frameGeometry().left() >= libre(w).left());
    QVERIFY(libre(w).contains(w.frameGeometry()));
}

QTEST_MAIN(TestVentanasCaben)
#include "test_ventanas_caben.moc"
