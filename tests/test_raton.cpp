// The mouse as a user handles it: a click into an amount box selects what it shows, as Tab
// does, so the digits typed next replace it (editors, the declaration's boxes, the order
// number of a sent declaration), the first click too when the window put the focus there (a
// row opened by Modificar); a click into any other box puts the cursor where it lands, so a
// mistake in a name, an address or a filled date is mended where it is; a click into an empty
// date or period box starts it at its first place; an item taken with the mouse in a code
// list moves the focus on as Enter does; the wheel turned over a combo box or a tab strip
// without the focus changes nothing there and scrolls the page instead.
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/desgloses/ventana_desglose.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using plataforma::Mensajes;

using prueba::alAbrirse;
using prueba::hijo;

namespace {

plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

QStringList filas(const QString &sql) { return prueba::filasTexto(base(), sql); }

void activa(QWidget *ventana)
{
    ventana->show();
    QApplication::setActiveWindow(ventana);
    QVERIFY(QTest::qWaitForWindowActive(ventana));
}

// Stores the test taxpayer's declaration with `masFilas` added, and leaves the program as
// the declaration list leaves it when that declaration is opened.
void guardadaComoLaAbreLaLista(const QString &masFilas = {})
{
    base().ejecutarGuion(prueba::kDeclaracionGuardada + masFilas);
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QStringLiteral("10012345678");
}

// The first item of `combo` whose leading characters, trimmed, are `codigo`.
int indiceDe(QComboBox *combo, const QString &codigo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(codigo.size() + 1).trimmed() == codigo)
            return i;
    return -1;
}

// Opens the list of `combo` with a click, moves the pointer onto item `indice` and clicks it.
void eligeConRaton(QComboBox *combo, int indice)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *lista = combo->view();
    QTRY_VERIFY(lista->isVisible());
    const QModelIndex item = combo->model()->index(indice, combo->modelColumn());
    lista->scrollTo(item);
    const QPoint punto = lista->visualRect(item).center();
    // The pointer goes from where the list opened to the item.
    QTest::mouseMove(lista->viewport(), lista->viewport()->rect().bottomRight());
    QTest::mouseMove(lista->viewport(), punto);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    QTRY_VERIFY(!lista->isVisible());
}

// Opens the list of `combo` with F4, steps down to item `indice` and takes it with Enter.
void eligeConTeclado(QComboBox *combo, int indice)
{
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView *lista = combo->view();
    QTRY_VERIFY(lista->isVisible());
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < indice; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    QTRY_VERIFY(!lista->isVisible());
}

// Wheel notches (down when negative) with the pointer resting on the middle of `bajo`: the
// event goes where the pointer is, as the window system delivers it.
void giraRueda(QWidget *bajo, int muescas)
{
    QWidget *ventana = bajo->window();
    const QPoint global = bajo->mapToGlobal(bajo->rect().center());
    QWidget *destino = ventana->childAt(ventana->mapFromGlobal(global));
    QVERIFY(destino == bajo || bajo->isAncestorOf(destino));
    for (int i = 0; i < qAbs(muescas); ++i) {
        QWheelEvent rueda(destino->mapFromGlobal(global), global, QPoint(), QPoint(0, muescas < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&rueda);
        QApplication::instance()->notify(destino, &rueda);
    }
}

// How far the page that holds `w` is scrolled (the debt page turns its frames instead).
int desplazamiento(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *hoja = p->findChild<QScrollBar *>(QStringLiteral("hsDeuda"), Qt::FindDirectChildrenOnly))
            return hoja->value();
        if (auto *area = qobject_cast<QScrollArea *>(p))
            return area->verticalScrollBar()->value();
    }
    return -1;
}

QPushButton *boton(QWidget *ventana, const QString &nombre) { return hijo<QPushButton>(ventana, nombre); }

// Clicks `caja` where the cursor lands at `posicion` (between the characters posicion - 1 and
// posicion of what it shows), from another control.
void clicEnLaPosicion(QLineEdit *caja, int posicion)
{
    QVERIFY(!caja->hasFocus());
    QList<int> xs;
    for (int x = 0; x < caja->width(); ++x)
        if (caja->cursorPositionAt(QPoint(x, caja->height() / 2)) == posicion)
            xs << x;
    QVERIFY2(!xs.isEmpty(), qPrintable(QStringLiteral("no point of %1 puts the cursor at %2").arg(caja->objectName()).arg(posicion)));
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(xs.at(xs.size() / 2), caja->height() / 2));
    QVERIFY(caja->hasFocus());
}

} // namespace

class TestRaton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clicEnElImporteDeUnEditor_data();
    void clicEnElImporteDeUnEditor();
    void clicYAceptarGrabaLoTecleado_data();
    void clicYAceptarGrabaLoTecleado();
    void destruidoConUnImporteEnMano_data();
    void destruidoConUnImporteEnMano();
    void clicEnUnaCasillaDeLaDeclaracion_data();
    void clicEnUnaCasillaDeLaDeclaracion();
    void clicEnElNumeroDeOrden();
    void clicEnElImporteDeUnaFilaModificada_data();
    void clicEnElImporteDeUnaFilaModificada();
    void clicEnElSaldoDeUnFideicomisoModificado();
    void clicEnLaNormaDeLasRentasInafectas();
    void clicEnElMontoDeUnMesModificado();
    void clicEnUnaMascaraVacia_data();
    void clicEnUnaMascaraVacia();
    void clicEnMedioDeUnaCajaDeLaDeclaracion_data();
    void clicEnMedioDeUnaCajaDeLaDeclaracion();
    void clicEnMedioDeUnNombreDeUnEditor();
    void normaElegidaConRatonYGrabada();
    void eleccionPasaAlSiguiente_data();
    void eleccionPasaAlSiguiente();
    void ruedaSobreUnControlSinFoco_data();
    void ruedaSobreUnControlSinFoco();

private:
    // Opens an editor for a new row and runs `accion` on it while it is shown. `editor`: its
    // list window and box ("frmNorma 124"; a payer box's monthly amounts under a new payer),
    // an editor of the declaration's lists ("FrmFide863"), the receipt of a new box-107 payer
    // ("comprobante") or the box-125 breakdown ("frmEjercicioAnt").
    void conEditor(const QString &editor, const std::function<void(QDialog *)> &accion);

    QTemporaryDir dir_;
    formulario::ModeloDeclaracion modelo_;
};

void TestRaton::initTestCase()
{
    Mensajes::modoPrueba();
    ventanas::preparaAplicacion(*qApp);
}

void TestRaton::init()
{
    prueba::preparaAsistentes(dir_, QStringLiteral("10123456781"));
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
}

void TestRaton::cleanup()
{
    prueba::terminaAsistentes();
    formulario::estado() = formulario::EstadoPrograma{};
}

void TestRaton::conEditor(const QString &editor, const std::function<void(QDialog *)> &accion)
{
    if (editor == u"comprobante") {
        prueba::conComprobanteNuevo(modelo_, [&](QDialog *d) {
            activa(d);
            accion(d);
        });
        return;
    }
    if (editor == u"frmEjercicioAnt") {
        bool visto = false;
        alAbrirse([&](QDialog *d) {
            accion(d);
            visto = true;
        });
        AbreDesglose(editor, modelo_, nullptr);
        QVERIFY(visto);
        return;
    }
    if (!editor.contains(QLatin1Char(' '))) {
        bool visto = false;
        alAbrirse([&](QDialog *d) {
            accion(d);
            visto = true;
        });
        QVERIFY(AbreEditorDeLista(editor, nullptr, [] {}));
        QVERIFY(visto);
        return;
    }
    const QString lista = editor.section(QLatin1Char(' '), 0, 0);
    const QString casilla = editor.section(QLatin1Char(' '), 1, 1);
    auto asistente = CreaAsistente(lista, casilla, modelo_, nullptr);
    std::unique_ptr<FrmRetCab> cabecera;
    std::unique_ptr<QDialog> d;
    if (lista == u"frmRet" && casilla != u"519" && casilla != u"522") {
        cabecera = std::make_unique<FrmRetCab>(asistente.get(), true, formulario::asistentes::Registro{});
        d.reset(CreaFrmOtrasdet(nullptr, cabecera.get(), Modo::Nuevo, {}));
    } else if (lista == u"frmRet") {
        d.reset(CreaFrmOtrasdet(asistente.get(), nullptr, Modo::Nuevo, {}));
    } else if (lista == u"frmNorma") {
        d.reset(CreaFrmNormaDet(asistente.get(), Modo::Nuevo, {}));
    } else if (lista == u"frmFext") {
        d.reset(CreaFrmFextdet(asistente.get(), Modo::Nuevo, {}));
    } else if (lista == u"frmPagos") {
        d.reset(CreaFrmPagosDet(asistente.get(), Modo::Nuevo, {}));
    } else if (lista == u"FrmAmazonia") {
        d.reset(CreaFrmDetAmazonia(asistente.get(), Modo::Nuevo, {}));
    }
    QVERIFY2(d, qPrintable(editor));
    activa(d.get());
    accion(d.get());
}

// An amount typed and left, then a click back into the box: what it shows is selected, as
// Tab selects it, and the digits typed replace it. A click inside the box that has the focus
// places the cursor.
void TestRaton::clicEnElImporteDeUnEditor_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("mostrado");   // shown when the box gets the focus back
    QTest::newRow("130 monto del mes") << "frmRet 130" << "TxtMtoRetenido" << "1234.00";
    QTest::newRow("522 ITF") << "frmRet 522" << "TxtMtoRetenido" << "1234.00";
    QTest::newRow("519 donación") << "frmRet 519" << "TxtMtoRetenido" << "1234.00";
    QTest::newRow("124 norma") << "frmNorma 124" << "TxtMtoRetenido" << "1234.00";
    QTest::newRow("122 país") << "frmFext 122" << "TxtMtoSaldo" << "1234.00";
    QTest::newRow("133 pago, vacía sigue vacía") << "frmPagos 133" << "TxtMonto_0" << "1234.00";
    QTest::newRow("117 amazonía") << "FrmAmazonia 117" << "TxtMtoRetenido" << "1234.00";
    QTest::newRow("107 comprobante") << "comprobante" << "txtImporte" << "1234.00";
    QTest::newRow("fideicomiso") << "FrmFide863" << "TxtMtoSaldo" << "1234.00";
    QTest::newRow("dividendo") << "FrmRetenciones" << "TxtMontoDistribuido" << "1234";
    QTest::newRow("inversión en el extranjero") << "FrmExtranjero" << "TxtMtoSaldo" << "1234";
    QTest::newRow("desglose de la casilla 125") << "frmEjercicioAnt" << "TxtMonto_0" << "1234";
}

void TestRaton::clicEnElImporteDeUnEditor()
{
    QFETCH(QString, editor);
    QFETCH(QString, caja);
    QFETCH(QString, mostrado);
    bool visto = false;
    conEditor(editor, [&](QDialog *d) {
        auto *importe = hijo<QLineEdit>(d, caja);
        QVERIFY(importe && importe->isEnabled());
        prueba::escribe(importe, QStringLiteral("1234"));
        QTest::keyClick(importe, Qt::Key_Tab);
        QVERIFY(!importe->hasFocus());
        QTest::mouseClick(importe, Qt::LeftButton);
        QVERIFY(importe->hasFocus());
        QCOMPARE(importe->text(), mostrado);
        QCOMPARE(importe->selectedText(), mostrado);
        QTest::keyClicks(importe, QStringLiteral("6000"));
        QCOMPARE(importe->text(), QStringLiteral("6000"));
        QApplication::processEvents();   // shown as typed
        QTest::mouseClick(importe, Qt::LeftButton, {}, QPoint(2, importe->height() / 2));
        QVERIFY(!importe->hasSelectedText());
        QTest::keyClicks(importe, QStringLiteral("7"));
        QCOMPARE(importe->text(), QStringLiteral("76000"));
        visto = true;
    });
    QVERIFY(visto);
}

// An editor destroyed while shown, with an amount typed and the focus still in its box: the
// box loses the focus and rewrites its amount while the window is still whole (not when only
// its QDialog part is left), so the window's handlers never run on its destroyed members.
void TestRaton::destruidoConUnImporteEnMano_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caja");
    QTest::newRow("130 monto del mes") << "frmRet 130" << "TxtMtoRetenido";
    QTest::newRow("522 ITF") << "frmRet 522" << "TxtMtoRetenido";
    QTest::newRow("519 donación") << "frmRet 519" << "TxtMtoRetenido";
    QTest::newRow("124 norma") << "frmNorma 124" << "TxtMtoRetenido";
    QTest::newRow("122 país") << "frmFext 122" << "TxtMtoSaldo";
    QTest::newRow("133 pago") << "frmPagos 133" << "TxtMonto_0";
    QTest::newRow("117 amazonía") << "FrmAmazonia 117" << "TxtMtoRetenido";
}

void TestRaton::destruidoConUnImporteEnMano()
{
    QFETCH(QString, editor);
    QFETCH(QString, caja);
    QStringList ventanaAlCambiar;
    conEditor(editor, [&](QDialog *d) {
        auto *importe = hijo<QLineEdit>(d, caja);
        QVERIFY(importe);
        prueba::escribe(importe, QStringLiteral("1234"));
        QVERIFY(importe->hasFocus());
        connect(importe, &QLineEdit::textChanged, this,
                [&ventanaAlCambiar, importe] { ventanaAlCambiar << importe->window()->metaObject()->className(); });
    });
    // The amount was rewritten as the window went ("1,234.00"), each time by a whole window.
    QVERIFY(!ventanaAlCambiar.isEmpty());
    QVERIFY2(!ventanaAlCambiar.contains(QStringLiteral("QDialog")), qPrintable(ventanaAlCambiar.join(QLatin1Char(' '))));
}

// A row typed with a click into its empty amount box ("0.00" selected), accepted and read
// back from its table.
void TestRaton::clicYAceptarGrabaLoTecleado_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("grabado");
    QTest::newRow("130 monto del mes") << "frmRet 130" << "SELECT CASILLA, per_tri, mto_retenido FROM TMP_F0863DETRTA"
                                       << "130|200803|6000.00";
    QTest::newRow("522 ITF") << "frmRet 522" << "SELECT CASILLA, num_doc_ret, des_razon, mto_total FROM TMP_F0572RETCAB"
                             << "522|20100047218|BANCO|6000.00";
}

void TestRaton::clicYAceptarGrabaLoTecleado()
{
    QFETCH(QString, editor);
    QFETCH(QString, sql);
    QFETCH(QString, grabado);
    bool visto = false;
    QString titulo;
    conEditor(editor, [&](QDialog *d) {
        if (auto *ruc = hijo<QLineEdit>(d, QStringLiteral("TxtNumRUC")); ruc && ruc->isEnabled()) {
            prueba::escribe(ruc, QStringLiteral("20100047218"));
            prueba::escribe(hijo(d, QStringLiteral("TxtRazon")), QStringLiteral("banco"));
        }
        if (QWidget *periodo = hijo(d, QStringLiteral("MkePeriodo")); periodo->isVisible())
            prueba::escribe(periodo, QStringLiteral("03"));
        auto *importe = hijo<QLineEdit>(d, QStringLiteral("TxtMtoRetenido"));
        QTest::mouseClick(importe, Qt::LeftButton);
        QTest::keyClicks(importe, QStringLiteral("6000"));
        titulo = d->windowTitle();
        QTest::mouseClick(boton(d, QStringLiteral("CmdITF_0")), Qt::LeftButton);
        visto = true;
    });
    QVERIFY(visto);
    QCOMPARE(prueba::textosMostrados().value(0), QStringLiteral("%1: La información fue grabada satisfactoriamente. ").arg(titulo));
    QCOMPARE(filas(sql), QStringList{grabado});
}

// The declaration's boxes: an amount shown is selected by the click that enters the box and
// replaced by what is typed; the declaration saved holds the typed amount.
void TestRaton::clicEnUnaCasillaDeLaDeclaracion_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("antes");     // typed before leaving ("": the stored amount)
    QTest::addColumn<QString>("grabado");   // DET.I_VALOR after Grabar
    QTest::newRow("203 guardada") << 203 << "" << "2000";
    QTest::newRow("116 ingreso") << 116 << "1500" << "2000";
    QTest::newRow("144 deducción") << 144 << "500" << "-2000";
}

void TestRaton::clicEnUnaCasillaDeLaDeclaracion()
{
    QFETCH(int, casilla);
    QFETCH(QString, antes);
    QFETCH(QString, grabado);
    guardadaComoLaAbreLaLista();
    Frm0941 v;
    activa(&v);
    QLineEdit *caja = v.TxtValor(casilla);
    prueba::alFrente(caja);
    if (!antes.isEmpty()) {
        prueba::escribe(caja, antes);
        QTest::keyClick(caja, Qt::Key_Tab);
    }
    QVERIFY(!caja->hasFocus());
    QTest::mouseClick(caja, Qt::LeftButton);
    QVERIFY(caja->hasFocus());
    QTest::keyClicks(caja, QStringLiteral("2000"));
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QCOMPARE(filas(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '%1'").arg(casilla)), QStringList{grabado});
}

// A sending whose order number reads "0", opened from the menu and its list: a click selects
// the number, the number typed replaces it and is registered with its check code.
void TestRaton::clicEnElNumeroDeOrden()
{
    base().ejecutarGuion(prueba::kDeclaracionGuardada + QStringLiteral(
        "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, NORDEN, CONTROL) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '3', '0', '87654321');"));
    comun::estado().gsUsuario = QStringLiteral("ANA");
    prueba::conEnviadaAbierta(QStringLiteral("10012345678"), QStringLiteral("3"), [](QDialog *v) {
        auto *orden = hijo<QLineEdit>(v, QStringLiteral("txtOrden"));
        QCOMPARE(orden->text(), QStringLiteral("0"));
        QVERIFY(!orden->hasFocus());
        QTest::mouseClick(orden, Qt::LeftButton);
        QTest::keyClicks(orden, QStringLiteral("11223344"));
        QTest::keyClick(orden, Qt::Key_Return);
        QWidget *verifica = hijo(v, QStringLiteral("txtVerifica"));
        QCOMPARE(QApplication::focusWidget(), verifica);
        QTest::keyClicks(verifica, formulario::persistencia::CodigoVerificador(QStringLiteral("87654321"),
                                                                               QStringLiteral("11223344")));
        QTest::mouseClick(boton(v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
        QCOMPARE(Mensajes::mostrados().first().texto,
                 QStringLiteral("El número de orden y el dígito verificador fueron grabados satisfactoriamente."));
    });
    QCOMPARE(filas(QStringLiteral("SELECT NORDEN FROM HCAB")), QStringList{"11223344"});
}

// A stored row opened by Modificar or by a double-click on it: its editor opens with the focus in the amount, the user's
// first click there still selects it, and the digits typed replace the amount; accepted with
// Alt+A and the declaration saved with Grabar, the row and the box hold the digits typed.
void TestRaton::clicEnElImporteDeUnaFilaModificada_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("guardada");    // the stored row
    QTest::addColumn<QString>("caja");        // the editor's amount box
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("sql");         // the stored row and box read back (the box's amount)
    QTest::addColumn<QStringList>("grabado");
    QTest::addColumn<bool>("dobleClic");      // the row opened by a double-click on it
    QTest::newRow("122 país") << 122 << "UPDATE F0863FEXT SET mto_retenido = '300.00';" << "TxtMtoSaldo" << "4"
                              << "SELECT mto_retenido FROM F0863FEXT UNION ALL "
                                 "SELECT abs(I_VALOR) FROM DET WHERE CASILLA = '122'"
                              << QStringList{"4.00", "4"} << false;
    QTest::newRow("522 ITF") << 522
                             << "INSERT INTO F0572RETCAB VALUES (6, '10012345678', '2008', '0794', '522', 6, "
                                "'20100047218', '01/01/1899', 'BANCO', NULL, NULL, NULL, '7.00', '0', NULL);"
                             << "TxtMtoRetenido" << "6000"
                             << "SELECT mto_total FROM F0572RETCAB UNION ALL "
                                "SELECT abs(I_VALOR) FROM DET WHERE CASILLA = '522'"
                             << QStringList{"6000.00", "6000"} << false;
    QTest::newRow("124 norma") << 124
                               << "INSERT INTO F0863NORMAS VALUES (6, '10012345678', '2008', '0794', '124', 1, '55', "
                                  "'0', '0', '50.00', NULL);"
                               << "TxtMtoRetenido" << "9"
                               << "SELECT mto_retenido FROM F0863NORMAS UNION ALL "
                                  "SELECT abs(I_VALOR) FROM DET WHERE CASILLA = '124'"
                               << QStringList{"9.00", "9"} << false;
    QTest::newRow("124 norma, doble clic en la fila")
        << 124
        << "INSERT INTO F0863NORMAS VALUES (6, '10012345678', '2008', '0794', '124', 1, '55', '0', '0', '50.00', NULL);"
        << "TxtMtoRetenido" << "9"
        << "SELECT mto_retenido FROM F0863NORMAS UNION ALL SELECT abs(I_VALOR) FROM DET WHERE CASILLA = '124'"
        << QStringList{"9.00", "9"} << true;
}

void TestRaton::clicEnElImporteDeUnaFilaModificada()
{
    QFETCH(int, casilla);
    QFETCH(QString, guardada);
    QFETCH(QString, caja);
    QFETCH(QString, tecleado);
    QFETCH(QString, sql);
    QFETCH(QStringList, grabado);
    QFETCH(bool, dobleClic);
    guardadaComoLaAbreLaLista(guardada);
    Frm0941 v;
    activa(&v);
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *lista = qobject_cast<VentanaLista *>(d);
        QVERIFY(lista);
        plataforma::GrillaTextos *g = lista->Grid_ITF();
        QCOMPARE(g->rowCount(), 1);
        const QPoint fila = g->visualRect(g->model()->index(0, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, fila);
        alAbrirse([&](QDialog *editor) {
            auto *importe = hijo<QLineEdit>(editor, caja);
            QCOMPARE(QApplication::focusWidget(), importe);
            QTest::mouseClick(importe, Qt::LeftButton);
            QTest::keyClicks(importe, tecleado);
            QTest::keyClick(importe, Qt::Key_A, Qt::AltModifier);
            visto = !editor->isVisible();
        });
        if (dobleClic)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, fila);
        else
            QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
        QTest::mouseClick(lista->CmdITF(3), Qt::LeftButton);
    });
    prueba::alFrente(v.TxtValor(casilla));
    QTest::mouseDClick(v.TxtValor(casilla), Qt::LeftButton);
    QVERIFY2(visto, "the editor did not close on Alt+A");
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY2(prueba::textosMostrados().join(u'\n').contains(QStringLiteral("fue grabada")),
             qPrintable(prueba::textosMostrados().join(u'\n')));
    QCOMPARE(filas(sql), grabado);
}

// The same for a trust of the declaration's lists, opened by Modificar beside its grid.
void TestRaton::clicEnElSaldoDeUnFideicomisoModificado()
{
    guardadaComoLaAbreLaLista(QStringLiteral(
        "INSERT INTO F0863FIDEI VALUES (6, '10012345678', '2008', '0794', 6, '20100047218', 6, '20100066603', "
        "1, 1, '', '', '800.00', NULL);"));
    Frm0941 v;
    activa(&v);
    QPushButton *modificar = boton(&v, QStringLiteral("cmdFideicomisos_4"));
    prueba::alFrente(modificar);
    QVERIFY(modificar->isVisible() && modificar->isEnabled());
    auto *grilla = hijo<QAbstractItemView>(&v, QStringLiteral("TDBGrid1"));
    QCOMPARE(grilla->model()->rowCount(), 1);
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualRect(grilla->model()->index(0, 1)).center());
    bool visto = false;
    alAbrirse([&](QDialog *editor) {
        auto *saldo = hijo<QLineEdit>(editor, QStringLiteral("TxtMtoSaldo"));
        QCOMPARE(QApplication::focusWidget(), saldo);
        QTest::mouseClick(saldo, Qt::LeftButton);
        QTest::keyClicks(saldo, QStringLiteral("2"));
        QTest::keyClick(saldo, Qt::Key_A, Qt::AltModifier);
        visto = !editor->isVisible();
    });
    QTest::mouseClick(modificar, Qt::LeftButton);
    QVERIFY2(visto, "the editor did not close on Alt+A");
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY2(prueba::textosMostrados().join(u'\n').contains(QStringLiteral("fue grabada")),
             qPrintable(prueba::textosMostrados().join(u'\n')));
    QCOMPARE(filas(QStringLiteral("SELECT mto_saldo FROM F0863FIDEI")), QStringList{"2.00"});
}

// The norm of the box-201 breakdown (540), opened from its row and modified: the amount typed
// after the first click replaces the stored one in the norm, the row, the box and box 518.
void TestRaton::clicEnLaNormaDeLasRentasInafectas()
{
    guardadaComoLaAbreLaLista(QStringLiteral(
        "INSERT INTO F0863NORMAS VALUES (6, '10012345678', '2008', '0794', '540', 1, '55', '0', '0', '7000.00', NULL);"
        "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES "
        "  ('10012345678', 6, '2008', '0794', 0, '540', '7000');"));
    Frm0941 v;
    activa(&v);
    QWidget *si = hijo(&v, QStringLiteral("optInafecta_1"));
    prueba::alFrente(si);
    QTest::mouseClick(si, Qt::LeftButton, {}, QPoint(6, si->height() / 2));
    QLineEdit *caja = v.TxtValor(201);
    QVERIFY(caja->isEnabled());
    bool visto = false;
    alAbrirse([&](QDialog *desglose) {
        auto *norma = hijo<QLineEdit>(desglose, QStringLiteral("TxtMonto_5"));
        QCOMPARE(norma->text(), QStringLiteral("7,000"));
        alAbrirse([&](QDialog *d) {
            auto *lista = qobject_cast<VentanaLista *>(d);
            QVERIFY(lista);
            plataforma::GrillaTextos *g = lista->Grid_ITF();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
            alAbrirse([&](QDialog *editor) {
                auto *importe = hijo<QLineEdit>(editor, QStringLiteral("TxtMtoRetenido"));
                QCOMPARE(QApplication::focusWidget(), importe);
                QTest::mouseClick(importe, Qt::LeftButton);
                QTest::keyClicks(importe, QStringLiteral("8"));
                QTest::keyClick(importe, Qt::Key_A, Qt::AltModifier);
                visto = !editor->isVisible();
            });
            QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
            QTest::mouseClick(lista->CmdITF(3), Qt::LeftButton);
        });
        QTest::mouseDClick(norma, Qt::LeftButton);
        activa(desglose);
        QCOMPARE(QApplication::focusWidget(), norma);
        QCOMPARE(norma->text(), QStringLiteral("8"));
        QTest::keyClick(norma, Qt::Key_A, Qt::AltModifier);
    });
    QTest::mouseDClick(caja, Qt::LeftButton);
    QVERIFY2(visto, "the editor did not close on Alt+A");
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY2(prueba::textosMostrados().join(u'\n').contains(QStringLiteral("fue grabada")),
             qPrintable(prueba::textosMostrados().join(u'\n')));
    QCOMPARE(filas(QStringLiteral("SELECT mto_retenido FROM F0863NORMAS")), QStringList{"8.00"});
    QCOMPARE(filas(QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN ('201', '203', '518', '540') "
                                  "ORDER BY CASILLA")),
             (QStringList{"201|8", "203|1500", "518|1508", "540|8"}));
}

// A month of a box-130 payer, modified from its payer opened by Modificar: the amount typed
// after the first click replaces the stored one in the month, the payer's total and the box.
void TestRaton::clicEnElMontoDeUnMesModificado()
{
    guardadaComoLaAbreLaLista(QStringLiteral(
        "INSERT INTO F0572RETCAB VALUES (6, '10012345678', '2008', '0794', '130', 6, '20100047218', '01/01/1899', "
        "'AGENTE', NULL, NULL, NULL, '250.00', '0', NULL);"
        "INSERT INTO F0863DETRTA VALUES (6, '10012345678', '2008', '0794', '130', 6, '20100047218', '200803', "
        "'250.00', '0', NULL);"));
    Frm0941 v;
    activa(&v);
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *lista = qobject_cast<VentanaLista *>(d);
        QVERIFY(lista);
        plataforma::GrillaTextos *g = lista->Grid_ITF();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
        alAbrirse([&](QDialog *cabecera) {
            auto *meses = hijo<plataforma::GrillaTextos>(cabecera, QStringLiteral("gridRet"));
            QVERIFY(meses);
            QCOMPARE(meses->model()->rowCount(), 1);
            QTest::mouseClick(meses->viewport(), Qt::LeftButton, {},
                              meses->visualRect(meses->model()->index(0, 4)).center());
            alAbrirse([&](QDialog *editor) {
                auto *importe = hijo<QLineEdit>(editor, QStringLiteral("TxtMtoRetenido"));
                QCOMPARE(QApplication::focusWidget(), importe);
                QTest::mouseClick(importe, Qt::LeftButton);
                QTest::keyClicks(importe, QStringLiteral("9"));
                QTest::keyClick(importe, Qt::Key_A, Qt::AltModifier);
                visto = !editor->isVisible();
            });
            QTest::mouseClick(boton(cabecera, QStringLiteral("cmdDetalle_1")), Qt::LeftButton);
            QTest::mouseClick(boton(cabecera, QStringLiteral("cmdDetalle_3")), Qt::LeftButton);
        });
        QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
        QTest::mouseClick(lista->CmdITF(3), Qt::LeftButton);
    });
    prueba::alFrente(v.TxtValor(130));
    QTest::mouseDClick(v.TxtValor(130), Qt::LeftButton);
    QVERIFY2(visto, "the editor did not close on Alt+A");
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY2(prueba::textosMostrados().join(u'\n').contains(QStringLiteral("fue grabada")),
             qPrintable(prueba::textosMostrados().join(u'\n')));
    QCOMPARE(filas(QStringLiteral("SELECT mto_retenido FROM F0863DETRTA UNION ALL SELECT mto_total FROM F0572RETCAB "
                                  "UNION ALL SELECT I_VALOR FROM DET WHERE CASILLA = '130'")),
             (QStringList{"9.00", "9.00", "9"}));
}

// A click into an empty date or period box puts the cursor at its first place, as Tab does:
// the digits typed fill it from there.
void TestRaton::clicEnUnaMascaraVacia_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");
    QTest::newRow("529 fecha de pago") << "frmPagos 529" << "MskFecPag" << "05032008" << "05/03/2008";
    QTest::newRow("133 fecha de pago") << "frmPagos 133" << "MskFecPag" << "05032008" << "05/03/2008";
    QTest::newRow("133 periodo") << "frmPagos 133" << "MkePeriodo" << "03" << "03/2008";
    QTest::newRow("107 fecha de emisión") << "comprobante" << "mskFecEmiOri" << "05032008" << "05/03/2008";
    QTest::newRow("130 periodo") << "frmRet 130" << "MkePeriodo" << "03" << "03/2008";
    QTest::newRow("nacimiento del cónyuge") << "declaración" << "MkeFecNac" << "05031990" << "05/03/1990";
}

void TestRaton::clicEnUnaMascaraVacia()
{
    QFETCH(QString, editor);
    QFETCH(QString, caja);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);
    bool visto = false;
    const auto clicYDigitos = [&](QDialog *d) {
        auto *mascara = hijo<QLineEdit>(d, caja);
        QVERIFY(mascara);
        prueba::alFrente(mascara);
        QVERIFY(mascara->isVisible());
        QCOMPARE(mascara->displayText().left(2), QStringLiteral("__"));
        // At the right of the box, past the mask: where a click would put the cursor after it.
        QTest::mouseClick(mascara, Qt::LeftButton, {}, QPoint(mascara->width() - 4, mascara->height() / 2));
        QVERIFY(mascara->hasFocus());
        QCOMPARE(mascara->cursorPosition(), 0);
        QTest::keyClicks(mascara, tecleado);
        QCOMPARE(mascara->text(), queda);
        visto = true;
    };
    if (editor == u"declaración") {
        guardadaComoLaAbreLaLista();
        Frm0941 v;
        activa(&v);
        clicYDigitos(&v);
    } else {
        conEditor(editor, clicYDigitos);
    }
    QVERIFY(visto);
}

// A text, a telephone or a date of the stored declaration mended with a click where the
// mistake is: the cursor goes where the click lands (nothing is selected, nothing is
// replaced but what is typed over in a date) and the declaration saved holds the mend.
void TestRaton::clicEnMedioDeUnaCajaDeLaDeclaracion_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("guardadas");  // DET rows stored with the declaration
    QTest::addColumn<int>("posicion");       // where the click puts the cursor
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("casillas");   // the boxes read back
    QTest::addColumn<QStringList>("grabado");
    const QString correo = QStringLiteral(",('10012345678', 6, '2008', '0794', 0, '580', 'juanperez@mail.'),"
                                          "('10012345678', 6, '2008', '0794', 0, '581', 'pe')");
    const QString fecha = QStringLiteral(",('10012345678', 6, '2008', '0794', 0, '234', '15/03/1990')");
    QTest::newRow("correo") << "TxtMail" << correo << 4 << "x" << "'580', '581'"
                            << QStringList{"580|juanxperez@mail", "581|.pe"};
    QTest::newRow("teléfono") << "TxtTelefono" << QString() << 3 << "9" << "'028'" << QStringList{"028|01495678"};
    QTest::newRow("fecha: el mes") << "MkeFecNac" << fecha << 3 << "04" << "'234'" << QStringList{"234|15/04/1990"};
    QTest::newRow("fecha: el día") << "MkeFecNac" << fecha << 1 << "2" << "'234'" << QStringList{"234|12/03/1990"};
    QTest::newRow("fecha: al final") << "MkeFecNac" << fecha << 10 << "2" << "'234'" << QStringList{"234|15/03/1990"};
}

void TestRaton::clicEnMedioDeUnaCajaDeLaDeclaracion()
{
    QFETCH(QString, caja);
    QFETCH(QString, guardadas);
    QFETCH(int, posicion);
    QFETCH(QString, tecleado);
    QFETCH(QString, casillas);
    QFETCH(QStringList, grabado);
    QString guion = prueba::kDeclaracionGuardada;
    guion.insert(guion.indexOf(QStringLiteral(";INSERT INTO F0863FEXT")), guardadas);
    base().ejecutarGuion(guion);
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QStringLiteral("10012345678");
    Frm0941 v;
    activa(&v);
    auto *texto = hijo<QLineEdit>(&v, caja);
    QVERIFY(texto);
    prueba::alFrente(texto);
    const QString antes = texto->displayText();
    clicEnLaPosicion(texto, posicion);
    QVERIFY(!texto->hasSelectedText());
    QCOMPARE(texto->cursorPosition(), posicion);
    QCOMPARE(texto->displayText(), antes);
    QTest::keyClicks(texto, tecleado);
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QCOMPARE(filas(QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN (%1) ORDER BY CASILLA").arg(casillas)),
             grabado);
}

// A bank's name typed in a new row of the box-522 editor and mended with a click where the
// mistake is: the letter typed goes there, and the row accepted holds the mended name.
void TestRaton::clicEnMedioDeUnNombreDeUnEditor()
{
    bool visto = false;
    conEditor(QStringLiteral("frmRet 522"), [&](QDialog *d) {
        prueba::escribe(hijo(d, QStringLiteral("TxtNumRUC")), QStringLiteral("20100047218"));
        auto *razon = hijo<QLineEdit>(d, QStringLiteral("TxtRazon"));
        prueba::escribe(razon, QStringLiteral("banco del norte"));
        auto *importe = hijo<QLineEdit>(d, QStringLiteral("TxtMtoRetenido"));
        QTest::mouseClick(importe, Qt::LeftButton);
        QTest::keyClicks(importe, QStringLiteral("6000"));
        clicEnLaPosicion(razon, 5);
        QVERIFY(!razon->hasSelectedText());
        QTest::keyClicks(razon, QStringLiteral("x"));
        QCOMPARE(razon->text(), QStringLiteral("BANCOX DEL NORTE"));
        QTest::mouseClick(boton(d, QStringLiteral("CmdITF_0")), Qt::LeftButton);
        visto = true;
    });
    QVERIFY(visto);
    QCOMPARE(filas(QStringLiteral("SELECT CASILLA, des_razon, mto_total FROM TMP_F0572RETCAB")),
             QStringList{"522|BANCOX DEL NORTE|6000.00"});
}

// The norm type taken with the mouse: the number typed next goes to the number box, not to
// the type's list, and the row is saved with the type chosen.
void TestRaton::normaElegidaConRatonYGrabada()
{
    auto lista = CreaAsistente(QStringLiteral("frmNorma"), QStringLiteral("124"), modelo_, nullptr);
    activa(lista.get());
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *tipo = hijo<ComboCodigo>(d, QStringLiteral("cboNorma"));
        auto *numero = hijo<QLineEdit>(d, QStringLiteral("txtnumero"));
        const int decretoLey = indiceDe(tipo, QStringLiteral("3"));
        QVERIFY(decretoLey >= 0);
        eligeConRaton(tipo, decretoLey);
        QCOMPARE(tipo->codigo(), QStringLiteral("3"));
        QCOMPARE(QApplication::focusWidget(), numero);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("55"));
        QCOMPARE(tipo->codigo(), QStringLiteral("3"));
        QCOMPARE(numero->text(), QStringLiteral("55"));
        auto *monto = hijo<QLineEdit>(d, QStringLiteral("TxtMtoRetenido"));
        QTest::mouseClick(monto, Qt::LeftButton);
        QTest::keyClicks(monto, QStringLiteral("6000"));
        QTest::mouseClick(boton(d, QStringLiteral("CmdITF_0")), Qt::LeftButton);
        QTest::mouseClick(boton(d, QStringLiteral("CmdITF_1")), Qt::LeftButton);
        visto = true;
    });
    QTest::mouseClick(lista->CmdITF(0), Qt::LeftButton);
    QVERIFY(visto);
    QCOMPARE(filas(QStringLiteral("SELECT * FROM TMP_F0863NORMAS")), QStringList{"124|3|55|0|0|6000.00"});
}

// Every code list whose choice moves the focus on does so alike for an item clicked in the
// open list and for one taken there with Enter.
void TestRaton::eleccionPasaAlSiguiente_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("siguiente");
    QTest::addColumn<bool>("conRaton");
    for (const bool raton : {true, false}) {
        const char *como = raton ? "ratón" : "teclado";
        QTest::addRow("norma, %s", como) << "frmNorma 124" << "cboNorma" << "5" << "txtnumero" << raton;
        QTest::addRow("país, %s", como) << "frmFext 122" << "cboPais" << "9063" << "TxtMtoSaldo" << raton;
        QTest::addRow("comprobante, %s", como) << "comprobante" << "CmbRetencion" << "2" << "TxtSerOri" << raton;
        QTest::addRow("fideicomiso, %s", como) << "FrmFide863" << "cboFiduciario" << "6" << "TxtNumDoc" << raton;
        QTest::addRow("condómino, %s", como) << "frmCondominio" << "CboTipo" << "1" << "TxtNumRUC" << raton;
    }
}

void TestRaton::eleccionPasaAlSiguiente()
{
    QFETCH(QString, editor);
    QFETCH(QString, combo);
    QFETCH(QString, codigo);
    QFETCH(QString, siguiente);
    QFETCH(bool, conRaton);
    bool visto = false;
    conEditor(editor, [&](QDialog *d) {
        auto *lista = hijo<ComboCodigo>(d, combo);
        QVERIFY(lista);
        lista->setFocus(Qt::TabFocusReason);
        int indice = -1;
        for (int i = 0; i < lista->count() && indice < 0; ++i)
            if (lista->itemText(i).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt() == codigo.toInt() &&
                !lista->itemText(i).trimmed().isEmpty())
                indice = i;
        QVERIFY(indice >= 0);
        if (conRaton)
            eligeConRaton(lista, indice);
        else
            eligeConTeclado(lista, indice);
        QCOMPARE(lista->currentIndex(), indice);
        QCOMPARE(QApplication::focusWidget(), hijo(d, siguiente));
        visto = true;
    });
    QVERIFY(visto);
}

// The wheel over a combo box or a tab strip that has not the focus: the value stays, the
// focus stays where it was, and the page scrolls as over any other field.
void TestRaton::ruedaSobreUnControlSinFoco_data()
{
    QTest::addColumn<bool>("nueva");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("foco");    // a box of the same page
    QTest::addColumn<int>("muescas");     // down when negative
    QTest::newRow("contribuyente de una declaración nueva") << true << "CmbRuc" << "TxtTelefono" << -2;
    QTest::newRow("profesión") << false << "cboProfesion" << "TxtTelefono" << -2;
    QTest::newRow("tipo de documento 301") << false << "cmbtipdoc_301" << "TxtValor_811" << -2;
    // Up: the balance and the payment are the last frame of the debt page.
    QTest::newRow("forma de pago") << false << "FormaDePagoKRM1" << "TxtValor_144" << 1;
    QTest::newRow("pestañas de la renta") << false << "SSTab2" << "TxtValor_116" << -2;
}

void TestRaton::ruedaSobreUnControlSinFoco()
{
    QFETCH(bool, nueva);
    QFETCH(QString, control);
    QFETCH(QString, foco);
    QFETCH(int, muescas);
    if (nueva) {
        prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA'),"
                                                     "(6, '10087654321', 'ANA', 2, 'SOTO', 'DIAZ', 'LUIS')"));
    } else {
        guardadaComoLaAbreLaLista();
    }
    Frm0941 v;
    v.resize(v.width(), 400);   // lower than its pages: they scroll
    activa(&v);
    QWidget *w = hijo(&v, control);
    QVERIFY(w);
    if (auto *pestanas = qobject_cast<QTabWidget *>(w))
        w = pestanas->tabBar();
    else if (!qobject_cast<QComboBox *>(w))
        w = w->findChild<QComboBox *>();
    auto *combo = qobject_cast<QComboBox *>(w);
    auto *tira = qobject_cast<QTabBar *>(w);
    QWidget *caja = hijo(&v, foco);
    prueba::alFrente(caja);
    if (nueva)
        prueba::eligePrimero(combo);
    caja->setFocus(Qt::TabFocusReason);
    QVERIFY(caja->hasFocus());
    if (!w->isVisible())
        QTest::keyClick(caja, Qt::Key_PageDown);
    QVERIFY(w->isVisible());
    const QString valor = combo ? combo->currentText() : QString::number(tira->currentIndex());
    const QString declarante = v.modelo().texto(801);
    const int antes = desplazamiento(w);
    giraRueda(w, muescas);
    QCOMPARE(combo ? combo->currentText() : QString::number(tira->currentIndex()), valor);
    QCOMPARE(v.modelo().texto(801), declarante);
    QVERIFY(!w->hasFocus());
    if (caja->isVisible())   // the debt page hides the frame it turns away from
        QCOMPARE(QApplication::focusWidget(), caja);
    QVERIFY2(desplazamiento(caja) != antes, qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(desplazamiento(caja))));
}

QTEST_MAIN(TestRaton)
#include "test_raton.moc"
