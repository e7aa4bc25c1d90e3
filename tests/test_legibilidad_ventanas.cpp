// What a user sees and what a screen reader hears in the assistant windows: the locked keys
// of an edited row read dark on their grey, in the edit and in the sent view; the list windows
// show every column; the trust editor shows the whole name of a document type; every total
// and count is heard with its value; the payer list carries its own design names; Enter
// presses a focused button; an option button pressed through the accessibility interface
// reacts as to a click; the toolkit's own dialogs speak Spanish.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using formulario::asistentes::Registro;
using plataforma::Mensajes;

using prueba::alAbrirse;
using prueba::hijo;

namespace {

double luminancia(const QColor &c)
{
    const auto canal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

double contraste(const QColor &a, const QColor &b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text a control shows, as drawn: its back colour is the commonest
// colour inside its frame, its text the drawn colour farthest from it.
double contrasteDibujado(QWidget *w)
{
    const QImage imagen = w->grab().toImage();
    QRect dentro = imagen.rect().adjusted(4, 4, -4, -4);
    if (qobject_cast<QComboBox *>(w))
        dentro.setRight(dentro.right() - 24);   // the arrow
    QHash<QRgb, int> cuenta;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb fondo = 0;
    int mayor = -1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > mayor) {
            mayor = it.value();
            fondo = it.key();
        }
    double mejor = 1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        mejor = std::max(mejor, contraste(QColor(fondo), QColor(it.key())));
    return mejor;
}

QString textoDe(QWidget *w)
{
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->displayText().remove(QLatin1Char('_')).remove(QLatin1Char('/')).trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText().trimmed();
    return {};
}

// Every locked control of the window that shows a text: its name and the contrast drawn.
QStringList bloqueadosIlegibles(QWidget *ventana, int *revisados)
{
    QStringList malos;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) || w->isEnabled() || !w->isVisible()
            || textoDe(w).isEmpty())
            continue;
        ++*revisados;
        const double c = contrasteDibujado(w);
        if (c < 4.5)
            malos << QStringLiteral("%1 (%2)").arg(w->objectName()).arg(c, 0, 'f', 2);
    }
    return malos;
}

// A window holding the grid a row editor of the declaration window reads its row from.
struct GrillaPrincipal {
    QWidget ventana;
    QTableView vista{&ventana};
    QStandardItemModel modelo;
    GrillaPrincipal(const QString &nombre, const QVariantList &fila)
    {
        vista.setObjectName(nombre);
        QList<QStandardItem *> celdas;
        for (const QVariant &v : fila) {
            auto *c = new QStandardItem(v.toString());
            c->setData(v, Qt::UserRole);
            celdas << c;
        }
        modelo.appendRow(celdas);
        vista.setModel(&modelo);
        vista.setCurrentIndex(modelo.index(0, 0));
    }
};

} // namespace

class TestLegibilidadVentanas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Mensajes::modoPrueba();
        ventanas::preparaAplicacion(*qApp);
    }
    void init();
    void cleanup();
    void clavesBloqueadasSeLeen_data();
    void clavesBloqueadasSeLeen();
    void listasMuestranTodasSusColumnas_data();
    void listasMuestranTodasSusColumnas();
    void nombreDelTipoDeDocumentoEntero();
    void totalesYCuentasSeOyenConSuValor_data();
    void totalesYCuentasSeOyenConSuValor();
    void listaDePagadoresConSusNombres();
    void enterPulsaElBotonEnfocado();
    void opcionPorAccesibilidadComoUnClic();
    void ventanaDeLaDeclaracionConSusNombres();
    void dialogosEstandarEnCastellano();

private:
    // The list of the row's assistant (columns asistente, casilla, fila), shown with that row stored.
    std::unique_ptr<VentanaLista> muestraListaConSuFila();
    QTemporaryDir dir_;
    formulario::ModeloDeclaracion modelo_;
};

std::unique_ptr<VentanaLista> TestLegibilidadVentanas::muestraListaConSuFila()
{
    QFETCH(QString, asistente);
    QFETCH(QString, casilla);
    QFETCH(QString, fila);
    comun::estado().goBaseDatos->ejecutar(fila);
    auto lista = CreaAsistente(asistente, casilla, modelo_, nullptr);
    lista->show();
    return lista;
}

void TestLegibilidadVentanas::init()
{
    prueba::preparaAsistentes(dir_, QStringLiteral("10123456781"));
}

void TestLegibilidadVentanas::cleanup()
{
    prueba::terminaAsistentes();
}

void TestLegibilidadVentanas::clavesBloqueadasSeLeen_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("enviada");
    for (const char *e : {"cabecera", "comprobante", "mensual", "amazonia", "dividendo", "extranjero", "fideicomiso"}) {
        QTest::addRow("%s modificando", e) << QString::fromLatin1(e) << false;
        QTest::addRow("%s enviada", e) << QString::fromLatin1(e) << true;
    }
}

void TestLegibilidadVentanas::clavesBloqueadasSeLeen()
{
    QFETCH(QString, editor);
    QFETCH(bool, enviada);
    auto &base = *comun::estado().goBaseDatos;
    base.ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','PEREZ','ROJAS','ANA','10','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','10','0');"
        "INSERT INTO TMP_F0572RETCAB VALUES ('106',6,'20100066603','01/01/1899','AGENTE','','','','10','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('106',6,'20100066603','200801','10.00','0');"
        "INSERT INTO TMP_F0572RETCAB VALUES ('117',6,'20100066603','01/01/1899','EMPRESA','','','','1500.00','0');"));
    formulario::estado().gbEnviada = enviada;
    formulario::estado().gsModoDetalle = QStringLiteral("MODIFICA");
    QStringList malos;
    int revisados = 0;
    const auto revisa = [&](QWidget *w) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        malos = bloqueadosIlegibles(w, &revisados);
    };
    if (editor == u"cabecera" || editor == u"comprobante" || editor == u"mensual") {
        const QString casilla = editor == u"mensual" ? QStringLiteral("106") : QStringLiteral("107");
        auto lista = CreaAsistente(QStringLiteral("frmRet"), casilla, modelo_, nullptr);
        FrmRetCab cab(lista.get(), false, lista->filas().first());
        if (editor == u"cabecera") {
            revisa(&cab);
        } else if (editor == u"comprobante") {
            std::unique_ptr<QDialog> d(CreaFrmRetDet(&cab, false, cab.lineas().first()));
            revisa(d.get());
        } else {
            std::unique_ptr<QDialog> d(CreaFrmOtrasdet(nullptr, &cab, Modo::Modifica, cab.lineas().first()));
            revisa(d.get());
        }
    } else if (editor == u"amazonia") {
        auto lista = CreaAsistente(QStringLiteral("FrmAmazonia"), QStringLiteral("117"), modelo_, nullptr);
        std::unique_ptr<QDialog> d(CreaFrmDetAmazonia(lista.get(), Modo::Modifica, lista->filas().first()));
        revisa(d.get());
    } else {
        std::unique_ptr<GrillaPrincipal> g;
        QString nombre;
        if (editor == u"dividendo") {
            g = std::make_unique<GrillaPrincipal>(QStringLiteral("Grid_Dividendos"),
                                                  QVariantList{"20100066603", "EMPRESA", "15/03/2008", "1000", "41"});
            nombre = QStringLiteral("FrmRetenciones");
        } else if (editor == u"extranjero") {
            g = std::make_unique<GrillaPrincipal>(QStringLiteral("Grid_Extranjero"),
                                                  QVariantList{"EMPRESA EXTRANJERA", "", "", "", "5000", "9063", "01", "01"});
            nombre = QStringLiteral("FrmExtranjero");
        } else {
            g = std::make_unique<GrillaPrincipal>(QStringLiteral("TDBGrid1"),
                                                  QVariantList{"6", "20100066603", "1", "12345678", "1", "", "1", "", "700"});
            nombre = QStringLiteral("FrmFide863");
        }
        alAbrirse([&](QDialog *d) { revisa(d); });
        QVERIFY(AbreEditorDeLista(nombre, &g->ventana, [] {}));
    }
    QVERIFY2(revisados > 0, "no locked field with a text");
    QVERIFY2(malos.isEmpty(), qPrintable(malos.join(QStringLiteral(", "))));
}

void TestLegibilidadVentanas::listasMuestranTodasSusColumnas_data()
{
    QTest::addColumn<QString>("asistente");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("fila");
    QTest::newRow("pagos directos 133")
        << "frmPagos" << "133"
        << "INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, mto_tot_pag, "
           "ind_importa) VALUES ('133','200812','1662','2147483647','31/12/2008','9999999999.99','9999999999.99',"
           "'19999999999.98','0')";
    QTest::newRow("pagos a cuenta 127")
        << "frmPagCta" << "127"
        << "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, mto_otr, "
           "mto_sin_int, mto_trib, mto_int, mto_tot_pag, ind_importa) VALUES ('127','200812','0616','2147483647',"
           "'31/12/2008','9999999999.99','9999999999.99','9999999999.99','9999999999.99','39999999999.96',"
           "'9999999999.99','49999999999.95','0')";
    QTest::newRow("amazonía 117")
        << "FrmAmazonia" << "117"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('117',6,'20100066603','01/01/1899',"
           "'EMPRESA DE NOMBRE MUY LARGO QUE LLENA CUARENTA','','','','9999999999.99','0')";
    QTest::newRow("pagadores 107")
        << "frmRet" << "107"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','APELLIDO PATERNO LARGO',"
           "'APELLIDO MATERNO LARGO','NOMBRES MUY LARGOS','999999999999.99','0')";
}

void TestLegibilidadVentanas::listasMuestranTodasSusColumnas()
{
    auto lista = muestraListaConSuFila();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    QTableWidget *grid = lista->Grid_ITF();
    QCOMPARE(grid->rowCount(), 1);
    const int pantalla = lista->screen()->availableGeometry().width();
    // Every column shown at once, unless the window already takes the whole screen.
    QVERIFY2(grid->horizontalScrollBar()->maximum() == 0 || lista->frameGeometry().width() >= pantalla - 8,
             qPrintable(QStringLiteral("%1 px of %2 hidden").arg(grid->horizontalScrollBar()->maximum()).arg(pantalla)));
    QVERIFY2(lista->frameGeometry().width() <= pantalla, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(lista->frameGeometry().width()).arg(grid->width()).arg(grid->minimumWidth()).arg(pantalla)));
}

void TestLegibilidadVentanas::nombreDelTipoDeDocumentoEntero()
{
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
    int tipos = 0;
    alAbrirse([&](QDialog *d) {
        for (const char *nombre : {"cboFiduciario", "CboFideicomitente"}) {
            auto *tipo = hijo<ComboCodigo>(d, QString::fromLatin1(nombre));
            auto *caja = nombre[0] == 'c' ? hijo<QLineEdit>(d, QStringLiteral("txtDescDoc"))
                                          : hijo<QLineEdit>(d, QStringLiteral("txtDescDoc1"));
            for (int i = 0; i < tipo->count(); ++i) {
                tipo->setCurrentIndex(i);
                const QString texto = caja->text();
                QVERIFY(!texto.isEmpty());
                // The box shows it whole: taking the cursor from its end to its start scrolls nothing.
                caja->setCursorPosition(texto.size());
                const int fin = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                caja->setCursorPosition(0);
                const int inicio = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                QVERIFY2(fin - inicio >= caja->fontMetrics().horizontalAdvance(texto) - 1, qPrintable(texto));
                ++tipos;
            }
        }
    });
    QVERIFY(AbreEditorDeLista(QStringLiteral("FrmFide863"), nullptr, [] {}));
    QVERIFY(tipos > 2);
}

void TestLegibilidadVentanas::totalesYCuentasSeOyenConSuValor_data()
{
    QTest::addColumn<QString>("asistente");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("fila");
    QTest::newRow("pagadores 107") << "frmRet" << "107"
                                   << "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C',"
                                      "'1234.50','0')";
    QTest::newRow("amazonía 117") << "FrmAmazonia" << "117"
                                  << "INSERT INTO TMP_F0572RETCAB VALUES ('117',6,'20100066603','01/01/1899','EMPRESA','',"
                                     "'','','1500.00','0')";
    QTest::newRow("pagos a cuenta 127")
        << "frmPagCta" << "127"
        << "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, mto_otr, "
           "mto_sin_int, mto_trib, mto_int, mto_tot_pag, ind_importa) VALUES ('127','200803','1662','5','31/03/2008',"
           "'','','','100.00','100.00','1.00','101.00','0')";
}

void TestLegibilidadVentanas::totalesYCuentasSeOyenConSuValor()
{
    auto lista = muestraListaConSuFila();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    QVERIFY(!lista->lblTotal_ITF()->text().isEmpty());
    QVERIFY(!lista->LblCtd_ITF()->text().isEmpty());
    // Every label of the window is heard as it reads: the count, the totals, their captions.
    for (QLabel *l : lista->findChildren<QLabel *>()) {
        if (!l->isVisible())
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(l);
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Name), l->text().remove(QLatin1Char('&')));
    }
}

void TestLegibilidadVentanas::listaDePagadoresConSusNombres()
{
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C','1234.50','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','1234.50','0');"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    const auto diseno = [&](const QString &nombre) {
        QWidget *w = hijo(lista.get(), nombre);
        return w ? w->accessibleDescription() : QString();
    };
    for (const char *n : {"Grid_Dividendos", "CmdDividendos_0", "CmdDividendos_1", "CmdDividendos_2", "CmdDividendos_3",
                          "LblCtd_Retenciones", "LblTotal_Retencion", "lbIng", "lblNum"})
        QCOMPARE(diseno(QString::fromLatin1(n)), QString::fromLatin1(n));
    QCOMPARE(lista->lblNum()->text(), QStringLiteral("107"));
    QCOMPARE(lista->lblTotal_ITF()->objectName(), QStringLiteral("LblTotal_Retencion"));
    QCOMPARE(QAccessible::queryAccessibleInterface(lista->lblTotal_ITF())->text(QAccessible::Name), QStringLiteral("1,235"));
    QCOMPARE(QAccessible::queryAccessibleInterface(lista->lblNum())->text(QAccessible::Name), QStringLiteral("107"));
}

void TestLegibilidadVentanas::enterPulsaElBotonEnfocado()
{
    auto lista = CreaAsistente(QStringLiteral("frmNorma"), QStringLiteral("124"), modelo_, nullptr);
    lista->show();
    QApplication::setActiveWindow(lista.get());
    QVERIFY(QTest::qWaitForWindowActive(lista.get()));
    // Enter on Modificar of an empty list: its message; on Salir: the window closes.
    lista->CmdITF(1)->setFocus();
    QTest::keyClick(lista->CmdITF(1), Qt::Key_Return);
    QCOMPARE(prueba::textosMostrados(),
             QStringList{lista->windowTitle() + QStringLiteral(": No existen registros para modificar")});
    lista->CmdITF(3)->setFocus();
    QTest::keyClick(lista->CmdITF(3), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!lista->isVisible());
    QCOMPARE(lista->result(), int(QDialog::Accepted));
}

void TestLegibilidadVentanas::opcionPorAccesibilidadComoUnClic()
{
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto *si = hijo<QRadioButton>(&v, QStringLiteral("optExonera_1"));
    QVERIFY(si);
    QVERIFY(!v.TxtValor(200)->isEnabled());
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(si);
    QVERIFY(i && i->actionInterface());
    QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(si->isChecked());
    QVERIFY(i->state().checked);
    QVERIFY(v.TxtValor(200)->isEnabled());
}

// The co-owner grid and the trust frame carry their design names; the declaration window's
// labels are heard by what they show.
void TestLegibilidadVentanas::ventanaDeLaDeclaracionConSusNombres()
{
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    for (const char *n : {"dbGridCon", "Frame6", "TDBGrid1", "lblNumSum", "LblTotalFid"}) {
        QWidget *w = hijo(&v, QString::fromLatin1(n));
        QVERIFY2(w, n);
        if (!qobject_cast<QLabel *>(w) || QString::fromLatin1(n) == u"LblTotalFid")
            QCOMPARE(w->accessibleDescription(), QString::fromLatin1(n));
    }
    for (QLabel *l : v.findChildren<QLabel *>()) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        QCOMPARE(QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name), l->text().remove(QLatin1Char('&')));
    }
}

void TestLegibilidadVentanas::dialogosEstandarEnCastellano()
{
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}

QTEST_MAIN(TestLegibilidadVentanas)
#include "test_legibilidad_ventanas.moc"
