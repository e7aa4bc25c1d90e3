// Help: the help file of the installation has a page for every topic a window carries, and
// F1 in each window, or in each tab of the declaration window, opens the program's help
// viewer at that window's topic.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/ayuda/temas_ayuda.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/ayuda.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "formulario/ventanas/impresion/frmimpxpag.h"
#include "formulario/ventanas/mdifrm.h"
#include "plataforma/archivo_ayuda.h"
#include "plataforma/gui/accesibilidad/interfaces_accesibles.h"
#include "plataforma/gui/visor_ayuda.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using plataforma::Mensajes;
using plataforma::VisorAyuda;

namespace {

const QString kArchivoFuente = QStringLiteral(VZ_FUENTES "/instalacion/0794/VZ794");

// Every topic that a window of the program carries.
const QList<int> kTemas{1007, 1039, 1041, 1042, 1045, 1049, 1053, 1056, 1059, 1064, 1065, 1066, 1067, 1068};

// Presses F1 where the focus is in the window in front; the topic the viewer then shows (-1
// when no viewer opened), and the viewer is closed again.
int pulsaF1(QWidget *ventana)
{
    QWidget *destino = QApplication::focusWidget();
    if (!destino || destino->window() != ventana->window())
        destino = ventana;
    QTest::keyClick(destino, Qt::Key_F1);
    VisorAyuda *visor = VisorAyuda::abierto();
    if (!visor)
        return -1;
    const int tema = visor->tema();
    visor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return tema;
}

// Shows the main window and makes it the active one, as it stands when the program starts.
bool activa(Frm0941 &v)
{
    v.show();
    QApplication::setActiveWindow(&v);
    return QTest::qWaitForWindowActive(&v);
}

// Clicks tab `indice` of a tab control as a user does.
void eligePestana(QWidget &ventana, const QString &control, int indice)
{
    auto *tabs = ventana.findChild<QTabWidget *>(control);
    QVERIFY2(tabs && indice < tabs->count(), qPrintable(control));
    QTabBar *barra = tabs->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    QCOMPARE(tabs->currentIndex(), indice);
}

// A new declaration as a user starts it: the taxpayer chosen in the open list and the
// answers of the first tab.
void identifica(Frm0941 &v)
{
    auto *cmbRuc = v.findChild<QComboBox *>(QStringLiteral("CmbRuc"));
    cmbRuc->setFocus();
    QTest::keyClick(cmbRuc, Qt::Key_F4);
    QTRY_VERIFY(cmbRuc->view()->isVisible());
    QTest::keyClick(cmbRuc->view(), Qt::Key_Home);
    QTest::keyClick(cmbRuc->view(), Qt::Key_Return);
    QTRY_COMPARE(formulario::estado().gsRuc, QStringLiteral("10012345678"));
    for (const char *opcion : {"optPor_1", "optSom_0", "OptRectifica_0"})
        QTest::mouseClick(v.findChild<QRadioButton *>(QString::fromLatin1(opcion)), Qt::LeftButton);
}

// Answers "Si" to the question of box 200 or 201, on its tab brought to the front.
void tieneRentas(Frm0941 &v, int casilla)
{
    auto *si = v.findChild<QRadioButton *>(casilla == 200 ? QStringLiteral("optExonera_1") : QStringLiteral("optInafecta_1"));
    QVERIFY(si);
    prueba::alFrente(si);
    QTest::mouseClick(si, Qt::LeftButton);
    QVERIFY(si->isChecked());
}

} // namespace

class TestAyuda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void paginasDelArchivo();
    void ventanaPrincipal();
    void archivoAusente();
    void pestanasDeLaDeclaracion_data();
    void pestanasDeLaDeclaracion();
    void asistentes_data();
    void asistentes();
    void detalleDeNormas_data();
    void detalleDeNormas();
    void ventanasDeImpresion_data();
    void ventanasDeImpresion();
    void importacion();
    void ventanasDelMenu_data();
    void ventanasDelMenu();
    void elLectorNoEscribeEnLaAyuda();

private:
    QTemporaryDir dir_;
};

void TestAyuda::initTestCase()
{
    Mensajes::modoPrueba();
    ventanas::InstalaTeclaAyuda();   // as the main window does when the program starts
    plataforma::instalaInterfacesAccesibles();
    // The program folder of an installation, with the help file the installation brings.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("sis/0794")));
    QVERIFY(QFile::copy(kArchivoFuente, dir_.filePath(QStringLiteral("sis/0794/VZ794"))));
    comun::estado().gsRutaSistema = dir_.filePath(QStringLiteral("sis")) + QLatin1Char('/');
}

void TestAyuda::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
        "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1, NOMBRE) "
        "VALUES (6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA', 'PEREZ ROJAS ANA');"
        "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, "
        "CONTROL, FEC_ENV) VALUES (6, '10012345678', '2008', '0794', 0, '1', '0', 1, '123456', '4321', '10/03/2009');"),
        true);
    comun::estado().gsUsuario = QStringLiteral("ANA");
    QDir(dir_.path()).mkpath(QStringLiteral("RPT"));
    comun::estado().gsRutaRpt = dir_.filePath(QStringLiteral("RPT"));
    formulario::EstadoPrograma &e = formulario::estado();
    e = formulario::EstadoPrograma();
    e.giOperacion = 1;
    e.gsUIT = QStringLiteral("3500");
    formulario::asistentes::FijaReloj([] { return QDate(2009, 3, 15); });
    Mensajes::limpiar();
}

void TestAyuda::cleanup()
{
    if (VisorAyuda::abierto())
        VisorAyuda::abierto()->close();
    comun::estado().goBaseDatos.reset();
    QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
    formulario::asistentes::FijaReloj({});
}

void TestAyuda::paginasDelArchivo()
{
    // One page per topic, with what the window is for, its keys and its messages; every link
    // leads to a page of the file; every topic of the map has its page.
    plataforma::ArchivoAyuda archivo;
    QVERIFY(archivo.lee(kArchivoFuente));
    QVERIFY(archivo.tieneTema(formulario::ayuda::kContenido));
    for (int tema : kTemas) {
        QVERIFY2(archivo.tieneTema(tema), qPrintable(QString::number(tema)));
        QVERIFY(!archivo.titulo(tema).isEmpty());
        const QString pagina = archivo.pagina(tema);
        QVERIFY2(pagina.contains(QStringLiteral("<h2>Teclas</h2>")) && pagina.contains(QStringLiteral("<h2>Mensajes</h2>")),
                 qPrintable(QString::number(tema)));
        // The contents lead to it.
        QVERIFY(archivo.pagina(formulario::ayuda::kContenido).contains(QStringLiteral("href=\"#t%1\"").arg(tema)));
    }
    for (const formulario::ayuda::TemaVentana &t : formulario::ayuda::TemasVentanas())
        QVERIFY2(archivo.tieneTema(t.tema), t.ventana);
    QFile f(kArchivoFuente);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression enlace(QStringLiteral("href=\"#t(\\d+)\""));
    for (auto it = enlace.globalMatch(html); it.hasNext();)
        QVERIFY(archivo.tieneTema(it.next().captured(1).toInt()));
}

void TestAyuda::ventanaPrincipal()
{
    // F1 on the main window opens its topic; the Ayuda entry and the help button the contents;
    // a link of the contents leads to its page, and back.
    MDIFrm principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    QCOMPARE(pulsaF1(&principal), 1039);
    principal.findChild<QAction *>(QStringLiteral("mnuContenido"))->trigger();
    VisorAyuda *visor = VisorAyuda::abierto();
    QVERIFY(visor);
    QCOMPARE(visor->tema(), formulario::ayuda::kContenido);
    QVERIFY(visor->texto().startsWith(QStringLiteral("Contenido de la Ayuda")));
    visor->irA(1042);
    QVERIFY(visor->texto().startsWith(QStringLiteral("Determinación de la deuda")));
    visor->atras();
    QCOMPARE(visor->tema(), formulario::ayuda::kContenido);
    visor->close();
    principal.botones[10]->trigger();
    QCOMPARE(VisorAyuda::abierto()->tema(), formulario::ayuda::kContenido);
    QVERIFY(Mensajes::mostrados().isEmpty());
}

void TestAyuda::archivoAusente()
{
    // Without the help file F1 says so by the file's name, and no viewer opens.
    const QString guardada = comun::estado().gsRutaSistema;
    comun::estado().gsRutaSistema = dir_.filePath(QStringLiteral("otra")) + QLatin1Char('/');
    MDIFrm principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    const int tema = pulsaF1(&principal);
    comun::estado().gsRutaSistema = guardada;
    QCOMPARE(tema, -1);
    QCOMPARE(prueba::textosMostrados(), QStringList{QStringLiteral("Velumbra: No se encuentra el archivo de ayuda VZ794")});
}

void TestAyuda::pestanasDeLaDeclaracion_data()
{
    QTest::addColumn<int>("exterior");
    QTest::addColumn<int>("interior");   // -1: the outer tab has no inner tabs
    QTest::addColumn<int>("tema");
    QTest::newRow("Identificación") << 0 << -1 << 1049;
    QTest::newRow("Primera categoría") << 1 << 0 << 1066;
    QTest::newRow("Segunda categoría") << 1 << 1 << 1067;
    QTest::newRow("Cuarta y Quinta categoría") << 1 << 2 << 1065;
    QTest::newRow("Renta imponible") << 1 << 3 << 1064;
    QTest::newRow("Determinación de la deuda") << 2 << -1 << 1042;
    QTest::newRow("Datos Contri./Rep. Legal /Cónyuge") << 3 << 0 << 1068;
    QTest::newRow("Otros ingresos") << 3 << 1 << 1059;
    QTest::newRow("Alquileres pagados / Condóminos") << 3 << 2 << 1007;
    QTest::newRow("Inversión Fideicomiso") << 3 << 3 << 1053;
    QTest::newRow("Dividendos Percibidos") << 3 << 4 << 1045;
}

void TestAyuda::pestanasDeLaDeclaracion()
{
    // A new declaration: the taxpayer and the answers of the first tab, then the tab chosen
    // with the mouse and F1 where the focus stands.
    QFETCH(int, exterior);
    QFETCH(int, interior);
    QFETCH(int, tema);
    Frm0941 v;
    QVERIFY(activa(v));
    v.findChild<QComboBox *>(QStringLiteral("CmbRuc"))->setFocus();
    QCOMPARE(pulsaF1(&v), 1049);   // F1 passes the taxpayer list's key filter
    identifica(v);
    eligePestana(v, QStringLiteral("tab0388"), exterior);
    if (interior >= 0)
        eligePestana(v, exterior == 1 ? QStringLiteral("SSTab2") : QStringLiteral("SSTab3"), interior);
    QVERIFY(Mensajes::mostrados().isEmpty());
    QCOMPARE(pulsaF1(&v), tema);
}

void TestAyuda::asistentes_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<int>("tema");   // 0: a window without a topic of its own opens the contents
    QTest::newRow("102 renta ficta") << 102 << 1066;
    QTest::newRow("106 segunda categoría") << 106 << 1067;
    QTest::newRow("107 cuarta categoría") << 107 << 1065;
    QTest::newRow("108") << 108 << 1065;
    QTest::newRow("111 quinta categoría") << 111 << 1065;
    QTest::newRow("115 pérdidas") << 115 << 0;
    QTest::newRow("117 amazonía") << 117 << 0;
    QTest::newRow("122 fuente extranjera") << 122 << 1042;
    QTest::newRow("124 otros créditos") << 124 << 1042;
    QTest::newRow("125 saldo a favor") << 125 << 1042;
    QTest::newRow("127 pagos a cuenta") << 127 << 1042;
    QTest::newRow("128 pagos directos") << 128 << 1042;
    QTest::newRow("129 retenciones") << 129 << 1042;
    QTest::newRow("130") << 130 << 1042;
    QTest::newRow("131") << 131 << 1042;
    QTest::newRow("132") << 132 << 1042;
    QTest::newRow("133") << 133 << 1042;
    QTest::newRow("200 rentas exoneradas") << 200 << 0;
    QTest::newRow("201 rentas inafectas") << 201 << 0;
    QTest::newRow("519 donaciones") << 519 << 1065;
    QTest::newRow("520 ganancia de capital") << 520 << 1067;
    QTest::newRow("522 ITF") << 522 << 1064;
    QTest::newRow("529") << 529 << 1042;
}

void TestAyuda::asistentes()
{
    // The assistant a double-click on the box opens: F1 there opens its topic.
    QFETCH(int, casilla);
    QFETCH(int, tema);
    Frm0941 principal;
    QVERIFY(activa(principal));
    // Boxes 200 and 201 open once their question is answered "Si".
    if (casilla == 200 || casilla == 201) {
        identifica(principal);
        tieneRentas(principal, casilla);
    }
    int visto = -2;
    QString ventana;
    prueba::alAbrirse([&](QDialog *d) {
        ventana = d->objectName();
        visto = pulsaF1(d);
    });
    QTest::mouseDClick(principal.TxtValor(casilla), Qt::LeftButton);
    QVERIFY2(visto == tema, qPrintable(QStringLiteral("%1: %2").arg(ventana).arg(visto)));
}

void TestAyuda::detalleDeNormas_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<int>("tema");
    QTest::newRow("124") << 124 << 1042;
    QTest::newRow("132") << 132 << 1042;
    QTest::newRow("539 desde las rentas exoneradas") << 539 << 1059;
    QTest::newRow("540 desde las rentas inafectas") << 540 << 1059;
}

void TestAyuda::detalleDeNormas()
{
    // The detail window of a norm carries the topic of its list: that of the box it serves.
    QFETCH(int, casilla);
    QFETCH(int, tema);
    Frm0941 principal;
    QVERIFY(activa(principal));
    int enLaLista = -2, enElDetalle = -2;
    auto lista = [&](QDialog *l) {
        enLaLista = pulsaF1(l);
        prueba::alAbrirse([&](QDialog *detalle) { enElDetalle = pulsaF1(detalle); });
        QTest::mouseClick(l->findChild<QPushButton *>(QStringLiteral("CmdITF_0")), Qt::LeftButton);
    };
    if (casilla < 500) {
        prueba::alAbrirse(lista);
        QTest::mouseDClick(principal.TxtValor(casilla), Qt::LeftButton);
    } else {
        // Boxes 539 and 540 open from their row of the breakdown of box 200 or 201, once the
        // question of that box is answered "Si".
        identifica(principal);
        tieneRentas(principal, casilla == 539 ? 200 : 201);
        prueba::alAbrirse([&](QDialog *desglose) {
            QLineEdit *fila = nullptr;
            for (QLineEdit *e : desglose->findChildren<QLineEdit *>())
                if (e->accessibleName() == QStringLiteral("Casilla %1").arg(casilla))
                    fila = e;
            QVERIFY(fila);
            prueba::alAbrirse(lista);
            QTest::mouseDClick(fila, Qt::LeftButton);
        });
        QTest::mouseDClick(principal.TxtValor(casilla == 539 ? 200 : 201), Qt::LeftButton);
    }
    QCOMPARE(enLaLista, tema);
    QCOMPARE(enElDetalle, tema);
}

void TestAyuda::ventanasDeImpresion_data()
{
    QTest::addColumn<bool>("enviadas");
    QTest::addColumn<int>("tema");
    QTest::newRow("declaraciones enviadas") << true << 1041;
    QTest::newRow("declaraciones guardadas: el contenido") << false << 0;
}

void TestAyuda::ventanasDeImpresion()
{
    // The print window, and the page-range dialog and the preview opened from it, share a topic.
    QFETCH(bool, enviadas);
    QFETCH(int, tema);
    formulario::estado().gbHistorico = enviadas;
    comun::estado().goBaseDatos->ejecutar(QStringLiteral(
        "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado) "
        "VALUES (6, '10012345678', '2008', '0794', 0, '0', 0)"));
    MDIFrm principal;
    principal.show();
    int enLaLista = -2, enElRango = -2, enLaVista = -2;
    prueba::alAbrirse([&](QDialog *imprimir) {
        enLaLista = pulsaF1(imprimir);
        prueba::alAbrirse([&](QDialog *rango) {
            enElRango = pulsaF1(rango);
            prueba::alAbrirse([&](QDialog *vista) { enLaVista = pulsaF1(vista); });
            QTest::mouseClick(rango->findChild<QPushButton *>(QStringLiteral("cmdAccion_0")), Qt::LeftButton);
        });
        QTest::mouseClick(imprimir->findChild<QPushButton *>(QStringLiteral("CmdImprimir_0")), Qt::LeftButton);
    });
    principal.findChild<QAction *>(enviadas ? QStringLiteral("mnuImprimirE") : QStringLiteral("mnuImprimir"))->trigger();
    QCOMPARE(enLaLista, tema);
    QCOMPARE(enElRango, tema);
    QCOMPARE(enLaVista, tema);
}

void TestAyuda::importacion()
{
    // The import window, opened from the declaration that will use the personalised file.
    QDir(dir_.path()).mkpath(QStringLiteral("TMP"));
    comun::estado().gsRutaTmp = dir_.filePath(QStringLiteral("TMP")) + QLatin1Char('/');
    Frm0941 principal;
    QVERIFY(activa(principal));
    identifica(principal);
    QTest::mouseClick(principal.findChild<QRadioButton *>(QStringLiteral("optSom_1")), Qt::LeftButton);
    auto *importar = principal.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_3"));
    QVERIFY(importar->isEnabled());
    int visto = -2;
    QString ventana;
    prueba::alAbrirse([&](QDialog *d) {
        ventana = d->objectName();
        visto = pulsaF1(d);
    });
    QTest::mouseClick(importar, Qt::LeftButton);
    QCOMPARE(ventana, QStringLiteral("frmSombra"));
    QCOMPARE(visto, 1049);
}

void TestAyuda::ventanasDelMenu_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("tema");   // 0: no topic of its own, the contents
    QTest::newRow("eliminar enviadas") << "mnuEliminarE" << 1041;
    QTest::newRow("modificar") << "mnuModificar" << 0;
    QTest::newRow("registrar número de orden") << "mnuRegistrar" << 0;
    QTest::newRow("códigos de profesión") << "mnuPro" << 0;
    QTest::newRow("acerca de") << "mnuAcerca" << 0;
}

void TestAyuda::ventanasDelMenu()
{
    QFETCH(QString, entrada);
    QFETCH(int, tema);
    MDIFrm principal;
    principal.show();
    int visto = -2;
    prueba::alAbrirse([&](QDialog *d) { visto = pulsaF1(d); });
    principal.findChild<QAction *>(entrada)->trigger();
    QCOMPARE(visto, tema);
}

// The help text is read only, for a screen reader too: its edits change nothing.
void TestAyuda::elLectorNoEscribeEnLaAyuda()
{
    VisorAyuda *visor = VisorAyuda::muestra(dir_.filePath(QStringLiteral("sis/0794/VZ794")), 0, nullptr);
    QVERIFY(visor);
    QVERIFY(QTest::qWaitForWindowExposed(visor));
    const QString antes = visor->texto();
    QVERIFY(!antes.isEmpty());
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(visor->findChild<QTextBrowser *>());
    QVERIFY(i && i->editableTextInterface());
    i->editableTextInterface()->insertText(0, QStringLiteral("X"));
    i->editableTextInterface()->deleteText(0, 5);
    i->editableTextInterface()->replaceText(0, 5, QStringLiteral("Y"));
    i->setText(QAccessible::Value, QStringLiteral("Z"));
    prueba::trasElLector();
    QCOMPARE(visor->texto(), antes);
    visor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestAyuda)
#include "test_ayuda.moc"
