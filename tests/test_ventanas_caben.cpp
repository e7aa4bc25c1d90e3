// Windows that show text or pages fit it at the default font and can be enlarged: the list of
// inconsistencies, the preview, the declaration list with its Estado column, the assistants'
// captions, the main window on its screen, the document-type and taxpayer lists without their
// internal marks, one caption for box 507, and the columns of the payer list and of the print
// window shown whole.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/declaracion/rotulo_ajustado.h"
#include "formulario/ventanas/declaraciones/frmmodfor.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/combos.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/ubicacion.h"
#include "formulario/ventanas/validacion/frmconsist.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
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
    void contribuyentesSinMarcas();
    void unRotuloParaLa507();
    void rotuloQueSeAjustaComoUnRotuloComun();
    void columnasEnteras_data();
    void columnasEnteras();
};

// A long line of the list shows whole, without scrolling sideways; the window grows with the
// user.
void TestVentanasCaben::inconsistenciasSinCortar()
{
    const QString larga = QStringLiteral("El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta Neta "
                                         "Global (casilla 113) --> 4999");
    FrmConsist v({QStringLiteral("corta"), larga});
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
    QCOMPARE(g->model()->rowCount(), 1);
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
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

// The open taxpayer list shows each number and name, never the lengths of the name parts
// that end the item; it is as wide as 37 characters, or as the longest name needs.
void TestVentanasCaben::contribuyentesSinMarcas()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA'),"
                                                 "(6, '10087654321', 'ANA', 2, 'DE LA PUENTE', 'VILLAVICENCIO', "
                                                 "'MARIA DEL CARMEN')"));
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto *ruc = prueba::hijo<QComboBox>(&v, QStringLiteral("CmbRuc"));
    QCOMPARE(ruc->count(), 2);
    ruc->setFocus();
    QTest::keyClick(ruc, Qt::Key_F4);
    QTRY_VERIFY(ruc->view()->isVisible());
    const QRegularExpression marcas(QStringLiteral("\\d{6}$"));
    int nombre = 0;
    for (int i = 0; i < ruc->count(); ++i) {
        QVERIFY(marcas.match(ruc->itemText(i)).hasMatch());   // the item keeps them for the window
        // The text the open list draws: the whole item unless its delegate shows a part.
        auto *delegado = qobject_cast<QStyledItemDelegate *>(ruc->itemDelegate());
        const QString visto = delegado ? delegado->displayText(ruc->itemText(i), QLocale()) : ruc->itemText(i);
        QVERIFY2(!marcas.match(visto).hasMatch(), qPrintable(visto));
        QVERIFY(visto.startsWith(ruc->itemText(i).left(11)));
        nombre = qMax(nombre, ruc->fontMetrics().horizontalAdvance(visto));
    }
    const int ancho = ruc->view()->window()->width();
    QVERIFY2(ancho >= ventanas::AnchoPromedioCaracter(&v) * 35, qPrintable(QString::number(ancho)));
    QVERIFY2(ancho <= std::max({ventanas::AnchoPromedioCaracter(&v) * 35, nombre, ruc->width()}) + 60,
             qPrintable(QString::number(ancho)));
    QTest::keyClick(ruc->view(), Qt::Key_Escape);
}

// Box 507 has one caption, beside it: the deduction with its cap.
void TestVentanasCaben::unRotuloParaLa507()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // The identification answered, the page of box 507 comes to the front.
    for (const char *opcion : {"optPor_1", "optSom_0", "OptRectifica_0"})
        prueba::hijo<QRadioButton>(&v, QString::fromLatin1(opcion))->click();
    QLineEdit *caja = v.TxtValor(507);
    prueba::alFrente(caja);
    QVERIFY(caja->isVisible());
    QList<QLabel *> rotulos;
    for (QLabel *l : caja->parentWidget()->findChildren<QLabel *>())
        if (l->isVisible() && l->text().contains(QLatin1String("casilla 107")))
            rotulos << l;
    QCOMPARE(rotulos.size(), 1);
    QLabel *rotulo = rotulos.first();
    QCOMPARE(rotulo->objectName(), QStringLiteral("lblVentas_4"));
    QCOMPARE(rotulo->text(), QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ 84,000)"));
    QCOMPARE(rotulo->buddy(), caja);
    // On the box's line.
    const QRect lugar(rotulo->mapTo(&v, QPoint(0, 0)), rotulo->size());
    const QRect lugarCaja(caja->mapTo(&v, QPoint(0, 0)), caja->size());
    QVERIFY(lugar.top() <= lugarCaja.center().y() && lugarCaja.center().y() <= lugar.bottom());
}

void TestVentanasCaben::rotuloQueSeAjustaComoUnRotuloComun()
{
    // A caption of the declaration window that remembers its heights, beside a plain label,
    // in a column as narrow as a page's: after each new text, font or margin both take the
    // same lines.
    QWidget pagina;
    auto *columna = new QVBoxLayout(&pagina);
    auto *rotulo = new ventanas::RotuloAjustado(QStringLiteral("Renta neta"));
    auto *comun = new QLabel(rotulo->text());
    for (QLabel *l : {static_cast<QLabel *>(rotulo), comun}) {
        l->setWordWrap(true);
        columna->addWidget(l);
    }
    columna->addStretch(1);
    pagina.resize(180, 600);
    pagina.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pagina));
    const QString largo = QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ 84,000) "
                                         "de las rentas de cuarta categoría percibidas en el ejercicio");
    const QList<std::function<void(QLabel *)>> cambios{
        [](QLabel *) {},
        [&](QLabel *l) { l->setText(largo); },
        [](QLabel *l) {
            QFont f = l->font();
            f.setPointSize(f.pointSize() * 2);
            l->setFont(f);
        },
        [](QLabel *l) { l->setMargin(12); },
        [](QLabel *l) { l->setText(QStringLiteral("Total")); },
    };
    for (qsizetype i = 0; i < cambios.size(); ++i) {
        cambios[i](rotulo);
        cambios[i](comun);
        QTRY_COMPARE(rotulo->height(), comun->height());
        QCOMPARE(rotulo->heightForWidth(rotulo->width()), comun->heightForWidth(comun->width()));
    }
}

void TestVentanasCaben::columnasEnteras_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("columna");   // a column whose cell shows a text whole
    QTest::addColumn<QString>("texto");
    QTest::newRow("pagadores 107") << "frmRet" << "Tipo de documento" << "REG. UNICO DE CONTRI";
    QTest::newRow("comprobantes de un pagador") << "frmRetCab" << "Tipo de CDP" << "RECIBO POR HONORARIOS";
    QTest::newRow("imprimir guardadas") << "guardadas" << "Razón Social" << "DE LA PUENTE VILLAVICENCIO, MARIA DEL CARMEN";
    QTest::newRow("imprimir enviadas") << "enviadas" << "N.Orden" << "1234567890";
}

// Every shown column is as wide as its heading and its longest text, and lies in view.
void TestVentanasCaben::columnasEnteras()
{
    QFETCH(QString, ventana);
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    formulario::ModeloDeclaracion modelo;
    std::unique_ptr<ventanas::asistentes::VentanaLista> lista;
    std::unique_ptr<QDialog> v;
    QTableView *g = nullptr;
    const bool asistente = ventana.startsWith(u"frmRet");
    if (asistente) {
        prueba::preparaAsistentes(dir_, QStringLiteral("10123456781"));
        comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
            "INSERT INTO TMP_F0572RETCAB VALUES ('107',6,'20100066603','01/01/1899','EMPRESA','','','','1234.50','0');"
            "INSERT INTO TMP_F0863RETDET VALUES ('107',6,'20100066603','200803',2,'0001','00001234','15/03/2008',"
            "'1234.50','0');"));
        lista = ventanas::asistentes::CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo, nullptr);
        if (ventana == u"frmRet") {
            g = lista->Grid_ITF();
        } else {
            // The payer's receipts, as Modificar opens them.
            auto cab = std::make_unique<ventanas::asistentes::FrmRetCab>(lista.get(), false, lista->filas().first());
            g = cab->gridRet;
            v = std::move(cab);
        }
    } else {
        comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
            "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10012345678', 'ANA', "
            "'DE LA PUENTE VILLAVICENCIO, MARIA DEL CARMEN');"
            "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado) "
            "VALUES (6, '10012345678', '2008', '0794', 0, '0', 0);"
            "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, "
            "CONTROL, FEC_ENV) VALUES (6, '10012345678', '2008', '0794', 0, '1', '1', 1, '1234567890', '4321', "
            "'10/03/2009');"), true);
        comun::estado().gsUsuario = QStringLiteral("ANA");
        formulario::estado().gbHistorico = ventana == u"enviadas";
        auto imprimir = std::make_unique<frmImprimir>();
        g = imprimir->grdContrib;
        v = std::move(imprimir);
    }
    QDialog *mostrada = v ? v.get() : lista.get();
    mostrada->show();
    QApplication::setActiveWindow(mostrada);
    QVERIFY(QTest::qWaitForWindowActive(mostrada));
    QCOMPARE(g->model()->rowCount(), 1);
    bool visto = false;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c), qPrintable(titulo));
        QVERIFY2(g->columnWidth(c) >= static_cast<QAbstractItemView *>(g)->sizeHintForColumn(c), qPrintable(titulo));
        if (titulo == columna) {
            QCOMPARE(g->model()->index(0, c).data().toString(), texto);
            visto = true;
        }
    }
    QVERIFY(visto);
    // Every column in view at once, unless the window already takes the width of the screen.
    QVERIFY2(g->horizontalScrollBar()->maximum() == 0 || mostrada->frameGeometry().width() >= libre(*mostrada).width() - 8,
             qPrintable(QStringLiteral("%1 px hidden").arg(g->horizontalScrollBar()->maximum())));
    QVERIFY(mostrada->frameGeometry().width() <= libre(*mostrada).width());
    if (asistente) {
        v.reset();
        lista.reset();
        prueba::terminaAsistentes();
    }
}

QTEST_MAIN(TestVentanasCaben)
#include "test_ventanas_caben.moc"
