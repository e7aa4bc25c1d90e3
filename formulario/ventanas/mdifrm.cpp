/*
 * Builds the main window and answers its menus and toolbar. The handlers that open a declaration,
 * print or lookup window write the mode into formulario::estado() and then call abreModal, which
 * passes the new window nothing but its parent; the flags must therefore be set before the call.
 * The slots are connected through manejador, so an exception ends one operation and not the
 * program. Form_Load is called after construction and does the work that can fail, such as opening
 * the database. After a modal window closes, pCuadra puts the main window back in place.
 */
#include "formulario/ventanas/mdifrm.h"

#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "formulario/logica/ayuda/temas_ayuda.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/version.h"
#include "formulario/ventanas/ayuda.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/enviadas/frmabrirenv.h"
#include "formulario/ventanas/frmacercade.h"
#include "formulario/ventanas/frmbancos.h"
#include "formulario/ventanas/iconos_barra.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "formulario/ventanas/declaraciones/frmmodfor.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/gui/legibilidad.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#ifndef VZ_URL_DESCARGAS
// A build can define this address itself; this line only serves one that does not.
#define VZ_URL_DESCARGAS ""
#endif

using namespace ventanas;

namespace {

// Set by the constructor and cleared by the destructor; principal() hands it out and abreModal
// tests it before touching the window again.
MDIFrm *gPrincipal = nullptr;

// Pointer shapes kept while a window is open on top of the main window.
struct RelojDeArena {
    // Override pointers form a stack in Qt, so one push needs exactly one pop. With activo false
    // nothing is pushed, and puntero() then pops nothing.
    explicit RelojDeArena(bool activo) : activo_(activo)
    {
        if (activo_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RelojDeArena() { puntero(); }
    // Back to the default pointer.
    void puntero()
    {
        if (activo_)
            QApplication::restoreOverrideCursor();
        // Marks the push as undone. Without it, the destructor that runs after an explicit
        // puntero() would pop a second time and could remove a pointer set by someone else.
        activo_ = false;
    }
    bool activo_;
};

} // namespace

// Builds the widgets only; nothing here reads the configuration or the database. The actions exist
// from here on, but Form_Load fills in the status bar and gives the window its place.
MDIFrm::MDIFrm(QWidget *parent) : QMainWindow(parent)
{
    gPrincipal = this;
    setObjectName(QStringLiteral("MDIFrm"));
    // No minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("0794  Velumbra - v 1.0"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(fondo);
    setAutoFillBackground(true);

    creaMenus();
    creaBarraHerramientas();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    Image1->setPalette(fondo);
    Image1->setScaledContents(true);
    // A quarter of the design height, as a lower limit: at 96 dots per inch 5850 twips are 390
    // pixels, and the whole division by 4 gives 97.
    Image1->setMinimumHeight(twipsAPixelesY(5850, this) / 4);
    setCentralWidget(Image1);

    BarradeEstadoKRM1 = new plataforma::BarradeEstadoKRM(this);
    BarradeEstadoKRM1->setObjectName(QStringLiteral("BarradeEstadoKRM1"));
    setStatusBar(BarradeEstadoKRM1);

    // F1: the help topic of the window in front, in every window of the program.
    ventanas::InstalaTeclaAyuda();
}

MDIFrm::~MDIFrm()
{
    plataforma::saleDePantalla(this);
    // Clears the pointer only if it still names this object, so destroying an older instance would
    // not unregister a newer one.
    if (gPrincipal == this)
        gPrincipal = nullptr;
}

MDIFrm *MDIFrm::principal() { return gPrincipal; }

void MDIFrm::creaMenus()
{
    // Adds one entry and connects it. The action is copied into the slot, so it outlives this
    // local lambda, and manejador both drops the signal's checked argument and traps exceptions.
    // Since `this` is the receiver, the connection ends with the window.
    auto entrada = [this](QMenu *menu, const char *nombre, const QString &texto, auto accion) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this, manejador([accion] { accion(); }));
        return a;
    };

    QMenu *mnuDeclara = menuBar()->addMenu(QStringLiteral("&Declaraciones"));
    mnuDeclara->setObjectName(QStringLiteral("mnuDeclara"));
    mnuNueva = entrada(mnuDeclara, "mnuNueva", QStringLiteral("&Nueva"), [this] {
        formulario::estado().giOperacion = 1;
        abreModal<Frm0941>();
    });
    // frmModFor is shared by three entries, told apart by state alone: giOperacion is 2 here and 3
    // for both deletions, and gbHistorico is true only for the deletion under Declaraciones
    // Enviadas.
    mnuModificar = entrada(mnuDeclara, "mnuModificar", QStringLiteral("&Modificar"), [this] {
        formulario::estado().gbHistorico = false;
        formulario::estado().gbEnviada = false;
        formulario::estado().gbOrdenModificado = false;
        CierraFormularios(this);
        // Set after the open windows are closed, so nothing that runs while they close can leave
        // another value for the new one.
        formulario::estado().giOperacion = 2;
        abreModal<frmModFor>();
    });
    mnuEliminar = entrada(mnuDeclara, "mnuEliminar", QStringLiteral("&Eliminar"), [this] {
        formulario::estado().gbEnviada = false;
        formulario::estado().gbOrdenModificado = false;
        formulario::estado().gbHistorico = false;
        formulario::estado().giOperacion = 3;
        abreModal<frmModFor>();
    });
    mnuDeclara->addSeparator();
    mnuImprimir = entrada(mnuDeclara, "mnuImprimir", QStringLiteral("&Imprimir"), [this] {
        formulario::estado().gbEnviada = false;
        formulario::estado().gbHistorico = false;
        // The same window prints from both menus; gbHistorico is false here and true in
        // mnuImprimirE.
        abreModal<frmImprimir>();
    });
    mnuDeclara->addSeparator();
    mnuSalir = entrada(mnuDeclara, "mnuSalir", QStringLiteral("&Salir"), [this] { salir(); });

    QMenu *mnuDeclaraE = menuBar()->addMenu(QStringLiteral("Declaraciones &Enviadas"));
    mnuDeclaraE->setObjectName(QStringLiteral("mnuDeclaraE"));
    mnuRegistrar = entrada(mnuDeclaraE, "mnuRegistrar", QStringLiteral("&Registrar número de orden"), [this] {
        formulario::estado().gbEnviada = true;
        formulario::estado().giOperacion = 2;
        formulario::estado().gbOrdenModificado = false;
        // The argument asks for the hourglass while the window is being constructed.
        abreModal<frmAbrirEnv>(true);
    });
    mnuEliminarE = entrada(mnuDeclaraE, "mnuEliminarE", QStringLiteral("&Eliminar"), [this] {
        formulario::estado().giOperacion = 3;
        formulario::estado().gbEnviada = false;
        formulario::estado().gbHistorico = true;
        CierraFormularios(this);
        abreModal<frmModFor>();
    });
    mnuDeclaraE->addSeparator();
    Recuperar = entrada(mnuDeclaraE, "Recuperar", QStringLiteral("&Recuperar Declaración"), [this] {
        formulario::estado().gbEnviada = true;
        formulario::estado().gbRecuperar = true;
        formulario::estado().giOperacion = 2;
        // Back to False whatever happened in the list.
        struct Fin {
            // A destructor does the reset because it also runs when abreModal throws. The stack is
            // unwound before the handler in protegido starts, so the flag is already false when
            // the error is reported.
            ~Fin() { formulario::estado().gbRecuperar = false; }
        } fin;
        abreModal<frmAbrirEnv>(true);
    });
    mnuDeclaraE->addSeparator();
    mnuImprimirE = entrada(mnuDeclaraE, "mnuImprimirE", QStringLiteral("&Imprimir"), [this] {
        formulario::estado().gbEnviada = false;
        formulario::estado().gbHistorico = true;
        abreModal<frmImprimir>();
    });

    QMenu *mnuConsultas = menuBar()->addMenu(QStringLiteral("&Consultas"));
    mnuConsultas->setObjectName(QStringLiteral("mnuConsultas"));
    // Common path of the three lookups: frmBancos learns which one to show from gbytConsulta (1, 2
    // or 3). The entries capture this lambda by copy because it is gone when creaMenus returns.
    auto consulta = [this](int tipo) {
        CierraFormularios(this);
        formulario::estado().gbytConsulta = tipo;
        abreModal<frmBancos>(true);
    };
    mnuPro = entrada(mnuConsultas, "mnuPro", QStringLiteral("&Codigos de profesión"), [consulta] { consulta(1); });
    mnuBancos = entrada(mnuConsultas, "mnuBancos", QStringLiteral("&Bancos"), [consulta] { consulta(2); });
    mnuUit = entrada(mnuConsultas, "mnuUit", QStringLiteral("&Consulta de UIT"), [consulta] { consulta(3); });

    QMenu *mnuayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    mnuayuda->setObjectName(QStringLiteral("mnuayuda"));
    mnuContenido = entrada(mnuayuda, "mnuContenido", QStringLiteral("&Contenido de la Ayuda"), [this] { muestraAyuda(); });
    mnuayuda->addSeparator();
    mnuAcerca = entrada(mnuayuda, "mnuAcerca", QStringLiteral("&Acerca de ..."), [this] { abreModal<frmAcercade>(); });

    // A top-level entry without sub-entries: it acts on click.
    Verificar = menuBar()->addAction(QStringLiteral("&Verificar Versión"));
    Verificar->setObjectName(QStringLiteral("Verificar"));
    connect(Verificar, &QAction::triggered, this, manejador([this] { abreVerificaVersion(); }));
}

// Fills the toolbar from a table whose index is used three times: to pick the icon, to build the
// object name (Toolbar1_4 for index 4) and to choose the case in Toolbar1_ButtonClick. Renumbering
// a row means changing that switch too.
void MDIFrm::creaBarraHerramientas()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    // Keeps a right click from opening the main window's popup menu, where the user could hide the
    // toolbar.
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // Each button is heard by what it does; its tooltip is its design text.
    struct Boton {
        int indice;
        // A null pointer here marks the row as a separator; the loop tests this field and no
        // other.
        const char *consejo;
        const char *nombre;
    };
    const Boton lista[] = {
        {1, "Nueva", "Nueva"},
        {2, "Modifcar", "Modificar"},
        {3, "Eliminar", "Eliminar"},
        {4, "Imprimir", "Imprimir"},
        {5, "Salir", "Salir"},
        {6, nullptr, nullptr},
        {7, "Numero de orden", "Numero de orden"},
        {8, nullptr, nullptr},
        {9, nullptr, nullptr},
        {10, "", "Ayuda"},
    };
    for (const Boton &b : lista) {
        if (!b.consejo) {
            botones[b.indice] = Toolbar1->addSeparator();
            continue;
        }
        QAction *a = Toolbar1->addAction(IconoBarra(b.indice, style()), QString());
        a->setToolTip(QString::fromUtf8(b.consejo));
        const QString diseno = QStringLiteral("Toolbar1_%1").arg(b.indice);
        a->setObjectName(diseno);
        // The tool button belongs to the toolbar and is created for the action, so it can only be
        // looked up after addAction.
        if (QWidget *boton = Toolbar1->widgetForAction(a))
            plataforma::nombraControl(boton, diseno, QString::fromUtf8(b.nombre));
        // The slot needs its own copy, since `b` refers to a table that no longer exists once this
        // method returns.
        const int indice = b.indice;
        connect(a, &QAction::triggered, this, manejador([this, indice] { Toolbar1_ButtonClick(indice); }));
        botones[b.indice] = a;
    }
}

// Receives the table index of the button, not its position among the visible ones: Salir is 5 and
// Numero de orden is 7, because the separator takes 6.
void MDIFrm::Toolbar1_ButtonClick(int indice)
{
    switch (indice) {
    case 1:
        formulario::estado().giOperacion = 1;
        abreModal<Frm0941>();
        break;
    case 2:
        formulario::estado().gbHistorico = false;
        CierraFormularios(this);
        formulario::estado().giOperacion = 2;
        abreModal<frmModFor>();
        break;
    case 3:
        formulario::estado().gbHistorico = false;
        CierraFormularios(this);
        formulario::estado().gbEnviada = false;
        formulario::estado().gbOrdenModificado = false;
        formulario::estado().giOperacion = 3;
        abreModal<frmModFor>();
        break;
    case 4:
        formulario::estado().gbHistorico = false;
        abreModal<frmImprimir>();
        break;
    case 5:
        salir();
        break;
    case 7:
        // Goes through the menu action, so button and entry share one handler, and disabling the
        // entry would also stop the button.
        mnuRegistrar->trigger();
        break;
    case 10:
        muestraAyuda();
        break;
    default:   // separators
        break;
    }
}

// Constructs T with this window as parent, runs it and destroys it before returning. The caller
// gets no result: whatever the dialog decides has to travel through shared state. The template can
// be defined here because its callers are in this file.
template <class T>
void MDIFrm::abreModal(bool relojDeArena)
{
    RelojDeArena reloj(relojDeArena);
    // A fresh instance on every opening, discarded when it closes.
    auto ventana = std::make_unique<T>(this);
    // The hourglass covers construction only; the user must have the normal pointer while working
    // in the dialog. If the constructor throws, the destructor of `reloj` restores it instead.
    reloj.puntero();
    ventana->exec();
    ventana.reset();
    // Moves the window only while it is still the registered main window.
    if (gPrincipal == this)
        pCuadra();
}

// Runs once the window is built. The window is shown first, then the configuration is read and the
// database opened; a failure there returns at once, with the status bar fields and the version
// step untouched.
bool MDIFrm::Form_Load()
{
    // Before the window is shown its frame counts as zero, so these measures go to the client
    // area: 637 by 488 pixels at 96 dots per inch. The pCuadra call below places it again with the
    // frame known.
    UbicaFormulario(this, 0, 0, 7320, 9555);
    show();
    comun::LeeConfiguracion();
    if (!comun::AbreBaseDatos())
        return false;
    archivoAyuda_ = formulario::ayuda::ArchivoAyuda(comun::estado().gsRutaSistema);
    BarradeEstadoKRM1->setNumdoc(QString());
    BarradeEstadoKRM1->setRazonsocial(QString());
    BarradeEstadoKRM1->setFormulario(QStringLiteral("0794"));
    BarradeEstadoKRM1->setPeriodo_ejercicio(formulario::estado().gsPeriodo);
    BarradeEstadoKRM1->setEsruc(QStringLiteral("1"));
    // Trapped on its own: if it throws, the error is reported and the load still goes on and
    // returns true.
    protegido([] { formulario::IniciaVersion(); });
    formulario::estado().gbRecuperar = false;
    pCuadra();
    return true;
}

void MDIFrm::pCuadra()
{
    // At 96 dots per inch this asks for the corner at -4,-4 and an outer size of 648 by 488
    // pixels.
    UbicaFormulario(this, -60, -60, 7320, 9720);
    // Its place hides the border's few pixels off the corner of the screen; here the title
    // bar would go with them, so the window stays on the screen.
    DentroDeLaPantalla(this);
}

void MDIFrm::muestraAyuda()
{
    // The contents of the help file.
    MuestraAyuda(formulario::ayuda::kContenido, this);
}

void MDIFrm::abreVerificaVersion()
{
    // A browser that does not open is not reported.
    QDesktopServices::openUrl(QUrl(formulario::DireccionVerificaVersion(QStringLiteral(VZ_URL_DESCARGAS))));
}

// The database object is released here, before the event loop ends, and not left to the
// destruction of global state.
void MDIFrm::salir()
{
    close();
    comun::estado().goBaseDatos.reset();
    // Only tells the event loop to return; the current handler still runs to its end, and the
    // window object is destroyed later by its owner.
    QApplication::exit(0);
}
