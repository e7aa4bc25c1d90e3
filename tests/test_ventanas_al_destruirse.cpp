// Every window of the program destroyed while it is shown, with the focus in one of its
// boxes, leaves the screen while it is still whole: the box loses the focus, and the
// window's handlers run, before any member of the window's own class is gone (not when only
// its QDialog or QWidget part is left).
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/desgloses/desglose.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/enviadas/lista_envios.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/desgloses/ventana_desglose.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/declaraciones/frmmodfor.h"
#include "formulario/ventanas/enviadas/frmabrirenv.h"
#include "formulario/ventanas/enviadas/frmrecuperar.h"
#include "formulario/ventanas/frmacercade.h"
#include "formulario/ventanas/frmbancos.h"
#include "formulario/ventanas/importacion/frmsombra.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "formulario/ventanas/impresion/frmimpxpag.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/validacion/frmconsist.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/gui/visor_ayuda.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/prueba_ventanas.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using prueba::hijo;

namespace {

// Each data row carries a function that builds one window into an Abierta, together with the
// windows it stands on. The single test body shows that window, gives a box the focus, types into
// it and destroys it while a Testigo listens. The Testigo compares the window's dynamic type at
// each event with the one it had when whole, so an event that comes after the derived destructor
// has finished reads differently from the expected text. The windows are built on the shared
// modelo_, and preparaCaso must have filled it before a row's function runs.
const QString kRuc = QStringLiteral("10012345678");

// The stored declaration of the test taxpayer, seen by the user ANA, and one sending of it.
const QString kFilas = prueba::kDeclaracionGuardada + QStringLiteral(
    "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
    "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, FEC_ENV,"
    "  CONTROL) VALUES ('10012345678', 6, '2008', '0794', 0, '1', '0', 1, '12345678', '01/04/2009', '12345670');"
    "INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES "
    "  ('10012345678', 6, '2008', '0794', 0, '1', '100', '2500');");

// A window of the program, the box the user puts the focus in (none in the main window) and
// what the user types there, and the windows it was opened from, which go after it, the
// last opened first.
struct Abierta {
    // Held as QObject so that lists, headers and the declaration window fit in one vector; its
    // virtual destructor deletes each as its real class.
    std::vector<std::unique_ptr<QObject>> debajo;
    std::unique_ptr<QWidget> ventana;
    // Not owned: it belongs to the window, and once that is destroyed it may only be tested for
    // null.
    QWidget *caja = nullptr;
    QString texto;

    // A vector does not promise the order in which it destroys its elements, hence the explicit
    // pop_back loop. With debajo holding a list and then a header, the detail window goes first,
    // then the header, then the list.
    ~Abierta()
    {
        ventana.reset();
        while (!debajo.empty())
            debajo.pop_back();
    }
};

// What a window goes through as it is destroyed: it leaves the screen, and the box that had
// the focus loses it; each noted "a medias" when it happened once the window's own class
// was gone.
class Testigo : public QObject {
public:
    // typeid on the dereferenced pointer gives the dynamic type, so it must be taken while the
    // window is whole. As each destructor ends, the object turns into its base class and a later
    // typeid gives that base. The type_info itself lives as long as the program, so a reference to
    // it is enough.
    Testigo(QWidget *ventana, QWidget *caja) : ventana_(ventana), caja_(caja), tipo_(typeid(*ventana))
    {
        ventana->installEventFilter(this);
        // The test for null matters in the main window, where caja_ is null too: without it, a
        // focus change from no widget at all would count as the box losing it.
        foco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *) {
            if (antes && antes == caja_)
                anota(QStringLiteral("la caja pierde el foco"));
        });
    }
    // The window is gone: nothing more of it is looked at.
    QStringList visto()
    {
        // Both pointers dangle by now. A later focus change from a new widget at the box's old
        // address would make anota read the destroyed window.
        disconnect(foco_);
        return vistos_;
    }

protected:
    // Filters see an event before its receiver does; returning false lets it go on to the window's
    // own handlers, which are part of what is being tried.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == ventana_ && evento->type() == QEvent::Hide)
            anota(QStringLiteral("sale de la pantalla"));
        return false;
    }

private:
    // While the window is whole the note is the plain text. Later it gains a suffix with the class
    // that is left, as in "sale de la pantalla a medias, siendo ya solo un QDialog", which differs
    // from the expected text and shows in the failure how far destruction had gone.
    void anota(const QString &que)
    {
        vistos_ << (typeid(*ventana_) == tipo_ ? que
                                               : que + QStringLiteral(" a medias, siendo ya solo un ")
                                                     + QLatin1String(ventana_->metaObject()->className()));
    }

    QWidget *ventana_;
    QWidget *caja_;
    const std::type_info &tipo_;
    QStringList vistos_;
    QMetaObject::Connection foco_;
};

} // namespace

// Opens a window as the program does, not yet shown.
using Apertura = std::function<void(Abierta &)>;
// Lets QTest keep the function as a column value and QFETCH take it out again.
Q_DECLARE_METATYPE(Apertura)

class TestVentanasAlDestruirse : public prueba::PruebaVentanas {
    Q_OBJECT
public:
    TestVentanasAlDestruirse() : PruebaVentanas(kFilas) {}

private slots:
    void salenEnterasDeLaPantalla_data();
    void salenEnterasDeLaPantalla();

protected:
    void preparaCaso() override;

private:
    // The list window `ventana` of box `casilla`, kept under `a`.
    VentanaLista *lista(Abierta &a, const QString &ventana, const QString &casilla = {});

    // The row functions reach it through this when they run, so the rows can be built while it is
    // still null.
    std::unique_ptr<formulario::ModeloDeclaracion> modelo_;   // the declaration in hand, new for each window
};

// The taxpayer and the user must be those of kFilas, whose rows belong to kRuc and ANA.
void TestVentanasAlDestruirse::preparaCaso()
{
    modelo_ = std::make_unique<formulario::ModeloDeclaracion>();
    prueba::declaracionDeAsistentes(kRuc);
    comun::estado().gsUsuario = QStringLiteral("ANA");
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
}

// The plain pointer is taken before the move empties the unique_ptr. The list then belongs to
// a.debajo, so it outlives the detail window built on it.
VentanaLista *TestVentanasAlDestruirse::lista(Abierta &a, const QString &ventana, const QString &casilla)
{
    std::unique_ptr<VentanaLista> l = CreaAsistente(ventana, casilla, *modelo_, nullptr);
    VentanaLista *r = l.get();
    a.debajo.push_back(std::move(l));
    return r;
}

void TestVentanasAlDestruirse::salenEnterasDeLaPantalla_data()
{
    QTest::addColumn<Apertura>("apertura");
    QTest::addColumn<QString>("caja");    // its design name, unless the window was opened with it
    QTest::addColumn<QString>("texto");   // typed into it

    // Only records the row: no window exists until the test body calls the function. With the
    // default text nothing is typed.
    auto fila = [](const char *nombre, Apertura apertura, const char *caja, const char *texto = "") {
        QTest::newRow(nombre) << apertura << QString::fromUtf8(caja) << QString::fromUtf8(texto);
    };
    fila("principal", [](Abierta &a) { a.ventana = std::make_unique<MDIFrm>(); }, "");
    fila("declaración", [](Abierta &a) { a.ventana = std::make_unique<Frm0941>(); }, "TxtValor_203", "1234");
    fila("lista de declaraciones", [](Abierta &a) {
        formulario::estado().giOperacion = 2;
        a.ventana = std::make_unique<frmModFor>();
    }, "GrdContrib");
    fila("impresión", [](Abierta &a) { a.ventana = std::make_unique<frmImprimir>(); }, "grdContrib");
    fila("rango de páginas", [](Abierta &a) {
        a.ventana = std::make_unique<frmImpxPag>(QStringLiteral("00000001.PRN"), 3);
    }, "txtPagDesde", "2");
    fila("vista previa", [](Abierta &a) { a.ventana = std::make_unique<frmPreview>(); }, "picFondo");
    fila("inconsistencias", [](Abierta &a) {
        a.ventana = std::make_unique<FrmConsist>(QStringList{QStringLiteral("Casilla 100 --> 2500")});
    }, "TxtPreliminar");
    fila("importación", [this](Abierta &a) {
        auto declaracion = std::make_unique<Frm0941>();
        // FrmSombra takes the plain pointer first; moving the unique_ptr afterwards does not
        // change the address, and from debajo the declaration window outlives it.
        a.ventana = std::make_unique<FrmSombra>(declaracion.get(), *modelo_, *comun::estado().goBaseDatos, kRuc,
                                                QStringLiteral("2008"), dir_.filePath(QStringLiteral("TMP")));
        a.debajo.push_back(std::move(declaracion));
    }, "DirList");
    fila("declaraciones enviadas", [](Abierta &a) {
        formulario::estado().gbEnviada = true;
        formulario::estado().giOperacion = 2;
        a.ventana = std::make_unique<frmAbrirEnv>();
    }, "grdContrib");
    // Its boxes only show the sending: the focus is on its buttons.
    fila("recuperación", [](Abierta &a) {
        formulario::estado().gbEnviada = true;
        // kFilas stores one sending. Were none read, the window would stay null and the row would
        // fail instead of calling first() on an empty list.
        const auto envios = formulario::enviadas::LeeEnvios(*comun::estado().goBaseDatos, {}, true);
        if (!envios.isEmpty())
            a.ventana = std::make_unique<FrmRecuperar>(envios.first());
    }, "CmdCancelar");
    fila("bancos", [](Abierta &a) { a.ventana = std::make_unique<frmBancos>(); }, "grdBancos");
    // Its boxes only show the version.
    fila("acerca de", [](Abierta &a) { a.ventana = std::make_unique<frmAcercade>(); }, "cmdAceptar");
    fila("ayuda", [this](Abierta &a) {
        // QFile::copy does not create folders, so the path has to exist first.
        QDir().mkpath(dir_.filePath(QStringLiteral("sis/0794")));
        const QString archivo = dir_.filePath(QStringLiteral("sis/0794/VZ794"));
        QFile::copy(prueba::rutaFuente(QStringLiteral("instalacion/0794/VZ794")), archivo);
        a.ventana.reset(plataforma::VisorAyuda::muestra(archivo, 0, nullptr));
    }, "txtAyuda");

    // The assistants' lists and their detail windows.
    const char *const listas[][3] = {
        {"frmRet", "107", ""},
        {"frmRet", "130", "TxtMtoRetenido"},
        {"frmRet", "522", "TxtMtoRetenido"},
        {"frmNorma", "124", "TxtMtoRetenido"},
        {"frmFext", "122", "TxtMtoSaldo"},
        {"frmPagos", "133", "TxtMonto_0"},
        {"frmPagCta", "", "TxtMonto_0"},
        {"FrmAmazonia", "117", "TxtMtoRetenido"},
    };
    for (const auto &l : listas) {
        // Captured by value below, because the functions run long after this loop has ended.
        const QString ventana = QString::fromLatin1(l[0]), casilla = QString::fromLatin1(l[1]);
        // The box may be empty: "frmPagCta " is trimmed to "frmPagCta".
        const QByteArray nombre = QStringLiteral("%1 %2").arg(ventana, casilla).trimmed().toUtf8();
        fila(QByteArray("lista " + nombre).constData(), [this, ventana, casilla](Abierta &a) {
            a.ventana = CreaAsistente(ventana, casilla, *modelo_, nullptr);
            // The pointer is now held as a QWidget, so it is cast back to reach the grid. Setting
            // the box here spares the test body the search by name.
            if (a.ventana)
                a.caja = static_cast<VentanaLista *>(a.ventana.get())->Grid_ITF();
        }, "");
        // An empty third text means no detail row. Box 107 is the case: its payer and its receipt
        // have rows of their own further down.
        if (!*l[2])
            continue;
        fila(QByteArray("detalle " + nombre).constData(), [this, ventana, casilla](Abierta &a) {
            VentanaLista *v = lista(a, ventana, casilla);
            if (ventana == u"frmRet" && casilla == u"130") {
                // In box 130 the detail hangs from a header, and the header from the list. The
                // header is pushed after the list, so it is destroyed before it.
                auto cabecera = std::make_unique<FrmRetCab>(v, true, formulario::asistentes::Registro{});
                a.ventana.reset(CreaFrmOtrasdet(nullptr, cabecera.get(), Modo::Nuevo, {}));
                a.debajo.push_back(std::move(cabecera));
            } else if (ventana == u"frmRet") {
                a.ventana.reset(CreaFrmOtrasdet(v, nullptr, Modo::Nuevo, {}));
            } else if (ventana == u"frmNorma") {
                a.ventana.reset(CreaFrmNormaDet(v, Modo::Nuevo, {}));
            } else if (ventana == u"frmFext") {
                a.ventana.reset(CreaFrmFextdet(v, Modo::Nuevo, {}));
            } else if (ventana == u"frmPagos") {
                a.ventana.reset(CreaFrmPagosDet(v, Modo::Nuevo, {}));
            } else if (ventana == u"frmPagCta") {
                a.ventana.reset(CreaFrmPagCtaDet(v, Modo::Nuevo, {}));
            } else if (ventana == u"FrmAmazonia") {
                a.ventana.reset(CreaFrmDetAmazonia(v, Modo::Nuevo, {}));
            }
        }, l[2], "1234");
    }
    // The payer of box 107 and a receipt of it, of document type 01.
    fila("pagador 107", [this](Abierta &a) {
        // Here the header is itself the window under test. If type 01 is not found it dies with
        // the function, a.ventana stays null and the row fails.
        auto cabecera = std::make_unique<FrmRetCab>(lista(a, QStringLiteral("frmRet"), QStringLiteral("107")), true,
                                                    formulario::asistentes::Registro{});
        if (cabecera->CboTipo->ubica(QStringLiteral("01")))
            a.ventana = std::move(cabecera);
    }, "txtrucdes", "1234");
    fila("comprobante 107", [this](Abierta &a) {
        auto cabecera = std::make_unique<FrmRetCab>(lista(a, QStringLiteral("frmRet"), QStringLiteral("107")), true,
                                                    formulario::asistentes::Registro{});
        if (cabecera->CboTipo->ubica(QStringLiteral("01")))
            a.ventana.reset(CreaFrmRetDet(cabecera.get(), true, {}));
        // Left in the local variable, the header would be destroyed on return, before the receipt
        // built on it.
        a.debajo.push_back(std::move(cabecera));
    }, "txtImporte", "1234");

    // The editors of the lists kept on the declaration window.
    const char *const editores[][2] = {
        {"FrmRetenciones", "TxtMontoDistribuido"},
        {"FrmExtranjero", "TxtMtoSaldo"},
        {"FrmFide863", "TxtMtoSaldo"},
        {"frmCondominio", "TxtNumRUC"},
    };
    for (const auto &e : editores) {
        const QString editor = QString::fromLatin1(e[0]);
        fila(e[0], [editor](Abierta &a) { a.ventana = CreaEditorDeLista(editor, nullptr, [] {}); }, e[1], "1234");
    }

    // The breakdowns.
    for (const char *desglose :
         {"FrmExoneradas", "FrmInafectas", "FrmPerdidas", "frmGanancias", "frmEjercicioAnt", "frmFicta"}) {
        const QString ventana = QString::fromLatin1(desglose);
        // When no description is found the window stays null, and the row fails under the
        // breakdown's name.
        fila(desglose, [this, ventana](Abierta &a) {
            if (const auto d = formulario::asistentes::DescribeDesglose(ventana))
                a.ventana = std::make_unique<VentanaDesglose>(*d, *modelo_);
        }, "TxtMonto_0", "1234");
    }
}

void TestVentanasAlDestruirse::salenEnterasDeLaPantalla()
{
    QFETCH(Apertura, apertura);
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    // Local, so a check that fails and returns early still destroys the windows in order.
    Abierta a;
    apertura(a);
    QVERIFY(a.ventana);
    QWidget *ventana = a.ventana.get();
    ventana->show();
    // A box only gets the real focus in the active window, so activation is awaited before the box
    // is touched.
    QApplication::setActiveWindow(ventana);
    QVERIFY(QTest::qWaitForWindowActive(ventana));
    if (!a.caja && !caja.isEmpty())
        a.caja = hijo(ventana, caja);
    if (a.caja) {
        prueba::alFrente(a.caja);
        prueba::escribe(a.caja, texto);
        // Checked after typing, since the window's handlers could have moved the focus; without it
        // there would be no loss to note.
        QVERIFY(a.caja->hasFocus());
    } else {
        // A box named in the row but not found fails here; only a row with no name goes on without
        // one.
        QVERIFY2(caja.isEmpty(), qPrintable(caja));
    }

    // Created only now, so the focus changes of the preparation are not noted.
    Testigo testigo(ventana, a.caja);
    // Only the window goes here; those beneath it wait for the end of the test body.
    a.ventana.reset();
    QStringList esperado{QStringLiteral("sale de la pantalla")};
    if (a.caja)
        esperado << QStringLiteral("la caja pierde el foco");
    QStringList visto = testigo.visto();
    // Either event may come first, so both lists are sorted. Repeats are kept: leaving the screen
    // twice would fail the comparison.
    visto.sort();
    esperado.sort();
    QCOMPARE(visto, esperado);
}

QTEST_MAIN(TestVentanasAlDestruirse)
#include "test_ventanas_al_destruirse.moc"
