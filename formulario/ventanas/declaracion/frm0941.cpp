/*
 * Builds the tabbed window of the declaration, fills it from the database and saves it back. The
 * constructor creates the pages, connects the model's signals to the slots that paint the boxes,
 * sets up a blank declaration, binds the entry rules and then loads, in that order, because each
 * step uses what the one before left. While the user works, values live in the declaration and its
 * model, and the controls are repainted by signal. Salir and the title bar share one question
 * about unsaved changes, which may lead into GrabarForm. The program state (operation, RUC,
 * period, sent or not) is global and is both read and changed here.
 */
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"
#include "formulario/ventanas/declaracion/entrada_declaracion.h"
#include "formulario/ventanas/declaracion/pagina_adicional.h"
#include "formulario/ventanas/declaracion/pagina_complementaria.h"
#include "formulario/ventanas/declaracion/pagina_datos_generales.h"
#include "formulario/ventanas/declaracion/pagina_deuda.h"
#include "formulario/ventanas/declaracion/pagina_renta.h"
#include "formulario/ventanas/declaracion/pintura.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/importacion/frmsombra.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/ubicacion.h"
#include "formulario/ventanas/validacion/valida_todo_ventana.h"

#include "common/conexion.h"
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/logica/persistencia/apertura.h"
#include "formulario/logica/persistencia/acceso_campos_declaracion.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/logica/persistencia/grabar_form.h"
#include "formulario/ventanas/combos.h"
#include "plataforma/error_motor.h"
#include "plataforma/formato.h"
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "plataforma/gui/forma_de_pago.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formulario;
using namespace ventanas;

namespace {

// A page of the window in a scroll area: as large as the page asks when the screen has room,
// scrolled rather than cut when it has not. The area itself is no stop of Tab (it shows no
// focus and says nothing): Tab goes from the tabs to the page's first field, and the area
// scrolls to whichever field takes the focus.
class PaginaDesplazable : public QScrollArea {
public:
    explicit PaginaDesplazable(QWidget *pagina)
    {
        // A page without a name would give the area the bare name "_scr", so it gets a fixed one
        // instead.
        setObjectName(pagina->objectName().isEmpty() ? QStringLiteral("scrPagina") : pagina->objectName() + QStringLiteral("_scr"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        // The scroll area becomes the owner of the page, so the page goes when its tab goes.
        setWidget(pagina);
    }
    QSize sizeHint() const override
    {
        // QScrollArea limits its own hint to a modest size, which would open the window with
        // scroll bars, so the page's full size is given here. The larger value counts in each
        // direction: a hint of 600x400 with a minimum of 500x450 gives 600x450, plus the frame on
        // both sides.
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) +
               QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

} // namespace

Frm0941::Frm0941(QWidget *parent) : QDialog(parent), declaracion_(new Declaracion(this))
{
    setObjectName(QStringLiteral("Frm0941"));
    setWindowTitle(QStringLiteral("Formulario 0794"));
    ModeloDeclaracion *modelo = &declaracion_->casillas();
    // The tax unit of the year; without a database the one already in gsUIT holds.
    if (comun::estado().goBaseDatos) {
        // A failed read of the rates does not stop the window from opening.
        try {
            formulario::CargaTasas();
        } catch (const plataforma::ErrorMotor &) {
            // Cleared so that a value left from before does not pass for the one that could not be
            // read.
            formulario::estado().gsUIT.clear();
        }
    }
    // No slot is connected to the model yet, so a faltaUIT sent from here would go unheard; the
    // constructor asks hayUIT itself further down.
    modelo->fijarUIT(formulario::estado().gsUIT);

    // Comes before the controls because ControlesDeclaracion takes its pointer. It watches nothing
    // until enlaza, which needs the pages built.
    entrada_ = new EntradaDeclaracion(*declaracion_, this);
    controles_ = std::make_unique<ControlesDeclaracion>(*declaracion_, entrada_);
    auto *principal = new QVBoxLayout(this);
    tab0388_ = new QTabWidget;
    nombra(tab0388_, QStringLiteral("tab0388"), QStringLiteral("Formulario 0794"));
    // Every tab's caption stays whole and the strip never scrolls: the window is as wide
    // as the captions need.
    tab0388_->setUsesScrollButtons(false);
    tab0388_->setElideMode(Qt::ElideNone);
    paginaDatos_ = new PaginaDatosGenerales(*controles_);
    paginaRenta_ = new PaginaRenta(*controles_);
    paginaDeuda_ = new PaginaDeuda(*controles_);
    paginaComplementaria_ = new PaginaComplementaria(*controles_);
    paginaAdicional_ = new PaginaAdicional(*controles_);
    tab0388_->addTab(new PaginaDesplazable(paginaDatos_), QStringLiteral("&Identificación"));
    tab0388_->addTab(new PaginaDesplazable(paginaRenta_), QStringLiteral("Determinación de la &renta imponible"));
    tab0388_->addTab(new PaginaDesplazable(paginaDeuda_), QStringLiteral("Determinación de la &deuda"));
    tab0388_->addTab(new PaginaDesplazable(paginaComplementaria_), QStringLiteral("Información &complementaria"));
    tab0388_->addTab(paginaAdicional_, QStringLiteral("        Información        adicional"));
    // Hidden rather than left out: the page exists, so its TxtTotal can be written by the
    // totalPatrimonialCambiado connection below.
    tab0388_->setTabVisible(4, false);
    tab0388_->setCurrentIndex(0);
    principal->addWidget(tab0388_, 1);

    // Order number of a sent declaration: shown by the read-only view only.
    frmOrden_ = controles_->marco(QStringLiteral("frmOrden"), QStringLiteral("Número de orden"));
    auto *orden = new QHBoxLayout(frmOrden_);
    txtOrden_ = controles_->texto(QStringLiteral("txtOrden"), QStringLiteral("Número de orden"), 10,
                                  &DatosDeclaracion::numeroOrden);
    // The number shown ("0" while none is registered) is replaced by the one typed.
    plataforma::seleccionaAlEntrar(txtOrden_);
    txtVerifica_ = controles_->texto(QStringLiteral("txtVerifica"), QStringLiteral("Código verificador"), 2,
                                     &DatosDeclaracion::codigoVerificador);
    // Typed or set by other means, an order number other than the one opened is a change
    // that Salir offers to save.
    connect(txtOrden_, &QLineEdit::textChanged, this, [modelo] {
        // textChanged also fires when the program sets the text, and cargaDeclaracion writes the
        // stored number while its Carga is alive. Without this test, opening a sent declaration
        // would already count as a change of its number.
        if (!modelo->cargando())
            formulario::estado().gbOrdenModificado = true;
    });
    orden->addWidget(new QLabel(QStringLiteral("Número de orden :")));
    orden->addWidget(txtOrden_);
    orden->addWidget(new QLabel(QStringLiteral("Código verificador :")));
    orden->addWidget(txtVerifica_);
    frmOrden_->setVisible(false);
    principal->addWidget(frmOrden_);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    const char *textos[] = {"V&alidar", "&Grabar", "&Salir", "Archivo personalizado"};
    for (int i = 0; i < 4; ++i) {
        // The position is the button's identity: the connections below and DesTodo pick the
        // buttons by index, so a new order here must be carried there.
        Cmdgeneral_[i] = controles_->boton(QStringLiteral("Cmdgeneral"), i, QString::fromUtf8(textos[i]));
        botones->addWidget(Cmdgeneral_[i]);
    }
    connect(Cmdgeneral_[0], &QPushButton::clicked, this, manejador([this] { ValidaTodo(QStringLiteral("0")); }));
    connect(Cmdgeneral_[1], &QPushButton::clicked, this, manejador([this] { Grabar(); }));
    connect(Cmdgeneral_[2], &QPushButton::clicked, this, manejador([this] { Salir(); }));
    connect(Cmdgeneral_[3], &QPushButton::clicked, this, manejador([this] { abreImportacion(); }));
    principal->addLayout(botones);

    connect(modelo, &ModeloDeclaracion::casillaCambiada, this, &Frm0941::muestraTexto);
    connect(modelo, &ModeloDeclaracion::estadoCambiado, this, &Frm0941::muestraEstado);
    connect(modelo, &ModeloDeclaracion::marcoAmazoniaCambiado, this,
            [this](bool habilitado) { paginaComplementaria_->fraAmazonia->setEnabled(habilitado); });
    connect(modelo, &ModeloDeclaracion::totalPatrimonialCambiado, this,
            [this](const QString &t) { paginaAdicional_->TxtTotal->setText(t); });
    connect(declaracion_, &Declaracion::datosCambiados, this, [this] { controles_->muestraDatos(); });
    connect(modelo, &ModeloDeclaracion::faltaUIT, this, &Frm0941::avisaFaltaUIT);
    connect(modelo, &ModeloDeclaracion::importeFueraDeRango, this, [this](int n) {
        plataforma::Mensajes::mostrar(QStringLiteral("El monto de la casilla ") + TextoCasilla(n) +
                                          QStringLiteral(" es demasiado grande. Debe modificarlo."),
                                      windowTitle(), plataforma::Icono::Critico);
    });
    // States fixed before estadoCambiado was connected were never painted, so every box of the
    // catalogue is painted once by hand. Numbers without a control in this window are passed over
    // by muestraEstado.
    for (const Casilla &c : Catalogo())
        muestraEstado(c.numero);
    controles_->muestraDatos();

    // The state of a declaration that has nothing in it yet.
    {
        // The guard lasts until the closing brace, so these writes count as loading and not as
        // typing.
        ModeloDeclaracion::Carga carga(*modelo);
        modelo->Descasilla(200);
        modelo->Descasilla(201);
        // These fourteen boxes start empty, with both flags of their state off and a light grey
        // background.
        for (int n = 840; n <= 853; ++n) {
            modelo->escribir(n, QString());
            modelo->fijarEstado(n, false, false, Fondo::GrisClaro);
        }
        // cargaDeclaracion repeats this order after reading: first the states that follow from the
        // boxes, then DesAlquiler over them.
        modelo->HabilitaSegunCasillas();
        modelo->DesAlquiler();
    }
    // Finds the controls by name, so the pages must be complete. Coming after the blank state, its
    // handlers do not run for the values just written.
    entrada_->enlaza(*controles_);
    // Preparing a blank declaration is no edit; left set, the flag would make Salir offer to save
    // an untouched form.
    modelo->bModificado = false;

    QString tope;
    // The ceiling shown is 24 times the tax unit: a unit of 1000 gives 24000, written with its
    // thousands separator. Without a unit the text stays empty and the caption ends with no
    // amount.
    if (auto u = modelo->UIT())
        tope = plataforma::Format(*u * plataforma::Decimal(24), QStringLiteral("###,##0"));
    ventanas::ponRotulo(paginaRenta_->lblVentas4,
                        QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ ") + tope +
                            QStringLiteral(")"));

    // The window fits its pages, never less than the size of its design, and no more than its
    // screen holds (the pages scroll then).
    resize(ventanas::AcotadoALaPantalla(
        this, sizeHint().expandedTo(QSize(ventanas::twipsAPixelesX(9615), ventanas::twipsAPixelesY(6825)))));
    // The signal may have given this warning already; avisaFaltaUIT shows it once per window.
    if (!modelo->hayUIT())
        avisaFaltaUIT();
    // A failed load leaves a complete window that exec refuses to show. After a good one,
    // trasCargar applies the answers read and fijaSegunModo comes last, so that its locks are not
    // undone.
    cargada_ = cargaDeclaracion();
    if (cargada_) {
        entrada_->trasCargar();
        fijaSegunModo();
    }
}

// controles_ is destroyed after this body, and the child widgets later still, in the base class.
// entrada_ keeps a pointer to the former and filters events of the window's controls, so it is
// deleted here while both exist.
Frm0941::~Frm0941()
{
    plataforma::saleDePantalla(this);
    // The entry rules stop watching the controls before the pages go.
    delete entrada_;
    entrada_ = nullptr;
}

// Null means that box n is not a text box; muestraTexto and muestraEstado then try cmbtipdoc.
QLineEdit *Frm0941::TxtValor(int n) const { return controles_->TxtValor(n); }

QComboBox *Frm0941::cmbtipdoc(int n) const { return controles_->cmbtipdoc(n); }

plataforma::FormaDePagoKRM *Frm0941::FormaDePagoKRM1() const { return paginaDeuda_->FormaDePagoKRM1; }

void Frm0941::Arregla(int a, int b, int c) { paginaDeuda_->Arregla(a, b, c); }

void Frm0941::abreImportacion()
{
    // A new declaration whose taxpayer already has one imports nothing.
    if (!entrada_->ValIdent2())
        return;
    // Lives on the stack for one modal run and works directly on this window's model, for the RUC
    // and period in course.
    FrmSombra importacion(this, modelo(), comun::BaseAbierta(), formulario::estado().gsRuc,
                          formulario::estado().gsPeriodo, comun::estado().gsRutaTmp);
    importacion.exec();
}

void Frm0941::avisaFaltaUIT()
{
    if (avisoUITMostrado_)
        return;
    // Set before the message, not after: the message runs its own event loop, and another faltaUIT
    // arriving meanwhile would open a second one.
    avisoUITMostrado_ = true;
    plataforma::Mensajes::mostrar(QStringLiteral("No se encontró el valor de la UIT del ejercicio ") +
                                      formulario::estado().gsPeriodo +
                                      QStringLiteral(" en las tablas del sistema. No se calcularán las casillas que "
                                                     "dependen de ella."),
                                  windowTitle(), plataforma::Icono::Critico);
}

// Slot for casillaCambiada: copies the model's text of box n into its control, whether text box or
// document-type combo.
void Frm0941::muestraTexto(int n)
{
    const QString t = modelo().texto(n);
    if (QLineEdit *caja = TxtValor(n)) {
        // Writing only a different text keeps the cursor in place while the user types and stops
        // the change from echoing back as a new one.
        if (caja->text() != t) {
            // A box never cuts what the declaration holds (an assistant may write more
            // than can be typed).
            if (caja->maxLength() < t.size())
                caja->setMaxLength(t.size());
            caja->setText(t);
        }
    } else if (QComboBox *combo = cmbtipdoc(n)) {
        // Stays at -1, which shows no choice, when the text is blank or matches no item. Otherwise
        // the first two characters decide: "01" picks the first item that begins with "01",
        // whatever follows it.
        int indice = -1;
        if (!t.trimmed().isEmpty()) {
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i).left(2) == t.left(2)) {
                    indice = i;
                    break;
                }
        }
        if (combo->currentIndex() != indice)
            combo->setCurrentIndex(indice);
    }
}

// Slot for estadoCambiado, also called directly for the first painting. It turns the model's state
// into enabled, read-only and background colour.
void Frm0941::muestraEstado(int n)
{
    const EstadoCasilla &e = modelo().estado(n);
    QWidget *w = TxtValor(n);
    if (!w)
        w = cmbtipdoc(n);
    // The model knows boxes that have no control here; their states need no painting.
    if (!w)
        return;
    // Combos have no read-only mode, so for them this is the one lock applied here. A text box
    // that is enabled but read-only still takes the focus, which lets its assistant be opened from
    // it.
    w->setEnabled(e.habilitada);
    if (auto *caja = qobject_cast<QLineEdit *>(w)) {
        const Casilla *c = BuscaCasilla(n);
        // Typed keys never enter the boxes that an assistant fills.
        caja->setReadOnly(e.bloqueada || (c && c->clase == ClaseCasilla::Asistente));
    }
    pintaFondo(w, colorDe(e.fondo));
}


// Turns the window into the read-only view. Salir stays enabled, and so does Grabar unless
// gbRecuperar is set, because the order number and its verifier can still be typed and saved.
void Frm0941::DesTodo()
{
    modelo().DesTodo();
    const bool recuperar = formulario::estado().gbRecuperar;
    paginaDatos_->soloLectura(recuperar);
    paginaComplementaria_->soloLectura();
    paginaAdicional_->soloLectura();
    paginaDeuda_->soloLectura();
    for (QButtonGroup *grupo : controles_->grupos())
        for (QAbstractButton *b : grupo->buttons())
            b->setEnabled(false);
    Cmdgeneral_[0]->setEnabled(false);
    Cmdgeneral_[3]->setEnabled(false);
    // The constructor hides this frame, and this is where it appears.
    frmOrden_->setVisible(true);
    txtOrden_->setVisible(true);
    // With gbRecuperar not even the order number may change, so Salir is the one button of the
    // four left enabled.
    if (recuperar) {
        Cmdgeneral_[1]->setEnabled(false);
        for (QLineEdit *caja : {txtOrden_, txtVerifica_}) {
            caja->setEnabled(false);
            pintaFondo(caja, kGrisClaro);
        }
    }
}

// Gathers what the identification rules need from three places: the program state, the
// declaration's data and the taxpayer combo. It is a copy of the moment, so ValidaTodo and
// GrabarForm each ask for a fresh one.
formulario::DatosIdentificacion Frm0941::datosIdentificacion() const
{
    const formulario::EstadoPrograma &e = formulario::estado();
    const DatosDeclaracion &d = declaracion_->datos();
    auto *cmbRuc = findChild<QComboBox *>(QStringLiteral("CmbRuc"));
    formulario::DatosIdentificacion r;
    r.nueva = e.giOperacion == 1;
    // A window without the combo gives an empty text instead of failing.
    r.textoCmbRuc = cmbRuc ? cmbRuc->currentText() : QString();
    r.ruc = e.gsRuc;
    r.optPor = d.opciones.optPor;
    r.optSom = d.opciones.optSom;
    r.OptRectifica = d.opciones.OptRectifica;
    r.telefono = d.telefono;
    return r;
}

// The button passes "0" and saving passes "2". The input holds pointers to the open database, the
// model and the declaration's data, so it serves for this call and must not be kept.
bool Frm0941::ValidaTodo(const QString &tipo)
{
    const formulario::EstadoPrograma &e = formulario::estado();
    const DatosDeclaracion &d = declaracion().datos();
    formulario::validacion::EntradaValidacion entrada;
    entrada.base = &comun::BaseAbierta();
    entrada.casillas = &modelo();
    entrada.datos = &d;
    entrada.ruc = e.gsRuc;
    entrada.periodo = e.gsPeriodo;
    entrada.identificacion = datosIdentificacion();
    return ventanas::ValidaTodo(tipo, entrada, windowTitle(), this,
                                [this] { entrada_->ValIdent(QStringLiteral("0")); });
}

void Frm0941::Salir()
{
    if (puedeCerrar()) {
        // Set before done() so that, if closing ends in closeEvent, the user is not asked a second
        // time. The result is Rejected even when the declaration was saved.
        cerrando_ = true;
        done(QDialog::Rejected);
    }
}

// True lets the window close. A sent declaration looks only at its order number; any other looks
// at bModificado. Where the user chooses to save, the answer is that of GrabarForm, so a failed
// save keeps the window open.
bool Frm0941::puedeCerrar()
{
    const EstadoPrograma &e = formulario::estado();
    if (e.gbEnviada) {
        if (!e.gbOrdenModificado)
            return true;
        const plataforma::Respuesta r = plataforma::Mensajes::mostrar(
            QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"), windowTitle(),
            plataforma::Icono::Pregunta, plataforma::Botones::SiNo, plataforma::Respuesta::Si);
        // Checked before the number's length and verifier, so a half-typed number never traps a
        // user who wants to discard it.
        if (r == plataforma::Respuesta::No)
            return true;
        // "1234567" has seven characters and is refused; "12345678" goes on to the verifier check.
        if (txtOrden_->text().size() < 8) {
            plataforma::Mensajes::mostrar(QStringLiteral("El número de orden es incorrecto"), windowTitle(),
                                          plataforma::Icono::Critico);
            return false;
        }
        if (!formulario::persistencia::ValidaVerificador(e.gsControl, txtOrden_->text(), txtVerifica_->text())) {
            plataforma::Mensajes::mostrar(QStringLiteral("Dígito verificador incorrecto"), windowTitle(),
                                          plataforma::Icono::Critico);
            return false;
        }
        return GrabarForm(true);
    }
    if (!modelo().bModificado)
        return true;
    const plataforma::Respuesta r = plataforma::Mensajes::mostrar(
        QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"), windowTitle(),
        plataforma::Icono::Pregunta, plataforma::Botones::SiNoCancelar, plataforma::Respuesta::Si);
    // Cancel goes back to the form and No closes without saving; both differ from Yes, which goes
    // on to GrabarForm.
    if (r == plataforma::Respuesta::Cancelar)
        return false;
    if (r == plataforma::Respuesta::No)
        return true;
    return GrabarForm(true);
}

// The result is dropped because the window stays open whether or not the save succeeded.
void Frm0941::Grabar() { GrabarForm(false); }

// Checks the identification, hands everything to the persistence logic in one request and shows
// its notices. True means that the save was completed; puedeCerrar relies on this to let the
// window go.
bool Frm0941::GrabarForm(bool salirAlGrabar)
{
    using namespace formulario::persistencia;
    EstadoPrograma &e = formulario::estado();
    const DatosDeclaracion &d = declaracion().datos();
    CamposDeDatos campos(d);
    PedidoGrabar pedido;
    // The request points to the model and to the local campos, so it must not outlive this
    // function.
    pedido.modelo = &modelo();
    pedido.campos = &campos;
    pedido.txtOrden = txtOrden_->text();
    pedido.txtVerifica = txtVerifica_->text();
    // The RUC of the declaration's data comes first, and that of the program state serves when it
    // is empty.
    pedido.TxtNumRuc = d.ruc.isEmpty() ? e.gsRuc : d.ruc;
    pedido.bSalirAlGrabar = salirAlGrabar;
    pedido.valida = [this] { return ValidaTodo(QStringLiteral("2")); };
    // The identification as a user meets it: back to the first tab, the period in the
    // status bar, the message and the focus on what is missing.
    if (!e.gbEnviada && !entrada_->ValIdent(QStringLiteral("1")))
        return false;
    // Taken once ValIdent has passed, so that the request carries the identification as the check
    // left it.
    pedido.identificacion = datosIdentificacion();

    ResultadoGrabar r;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Override cursors pile up, so each one set needs its own restore. The destructor does it
        // on the normal path and on an exception alike, and before any message below is shown.
        struct Puntero {
            ~Puntero() { QApplication::restoreOverrideCursor(); }
        } puntero;
        r = formulario::persistencia::GrabarForm(comun::BaseAbierta(), e, pedido);
    } catch (const plataforma::ErrorMotor &error) {
        // Nothing was written: the window stays open with everything typed.
        formulario::MensajeErrorDAO(error, true);
        return false;
    }
    // Shown before completo is looked at, because an unfinished save also explains itself here.
    // When several notices name a control, the last one found gets the focus.
    for (const Aviso &aviso : r.avisos) {
        plataforma::Mensajes::mostrar(aviso.texto, windowTitle(), aviso.icono);
        if (!aviso.foco.isEmpty())
            if (auto *w = findChild<QWidget *>(aviso.foco))
                w->setFocus();
    }
    // The change flags stay as they were, so leaving the window still offers to save.
    if (!r.completo)
        return false;
    modelo().bModificado = false;
    e.gbOrdenModificado = false;
    // The declaration is stored under its taxpayer: from now on the window shows the fixed
    // RUC, as for a stored declaration, and no other taxpayer can be chosen.
    if (!e.gbEnviada && !r.cerrar)
        entrada_->CargaIdent();
    return true;
}

int Frm0941::exec()
{
    // A window whose declaration could not be read is never shown; the caller receives the same
    // result as after Salir.
    if (!cargada_)
        return QDialog::Rejected;
    return QDialog::exec();
}

// Fills the combos, reads the declaration and writes it into the model and the data. False comes
// only from a database error; without a database it returns true and the blank declaration stays.
bool Frm0941::cargaDeclaracion()
{
    using namespace formulario::persistencia;
    EstadoPrograma &e = formulario::estado();
    e.gsPeriodo = QStringLiteral("2008");
    e.giSemana = 0;
    const bool nueva = e.giOperacion == 1;
    // A new declaration starts without a taxpayer. An RUC left in the global state would otherwise
    // enter its data below.
    if (nueva)
        e.gsRuc.clear();
    if (!comun::estado().goBaseDatos)
        return true;
    ModeloDeclaracion &m = modelo();
    try {
        // Covers the reading and every write in this block, and is released before the catch runs.
        ModeloDeclaracion::Carga carga(m);
        // The rate the dividend editor applies to every dividend of this declaration.
        formulario::CargaTasaDividendos();
        // Combos of the code lists and, for a new declaration, the taxpayers of the user
        // (filled once, by whichever part of the window comes first).
        if (auto *profesion = findChild<QComboBox *>(QStringLiteral("cboProfesion"))) {
            // A combo already filled is left alone, since filling it twice would repeat its items.
            if (profesion->count() == 0)
                ventanas::LlenaComboParam(profesion, QStringLiteral("979"), QStringLiteral("*"), 60, 1);
            ventanas::AnchoListaCombo(this, profesion, 40);
        }
        for (int n : {301, 235, 204, 205, 206, 224, 225, 226, 227})
            if (QComboBox *combo = cmbtipdoc(n)) {
                // Boxes 224 to 227 use list 81 and the other five use 96: 225 gets the first, 301
                // the second.
                if (combo->count() == 0)
                    ventanas::LlenaComboTipoDoc(combo, n >= 224 && n <= 227 ? 81 : 96, true);
                ventanas::AnchoListaCombo(this, combo, 40);
            }
        if (auto *cmbRuc = findChild<QComboBox *>(QStringLiteral("CmbRuc")); cmbRuc && nueva) {
            if (cmbRuc->count() == 0)
                ventanas::LlenaComboContribuyentes(cmbRuc);
            ventanas::AnchoListaCombo(this, cmbRuc, 37);
        }

        comun::ClaveDeclaracion clave = ClaveEnCurso();
        clave.semana = e.giSemana;
        const DeclaracionLeida leida = AbreDeclaracion(comun::BaseAbierta(), clave, nueva);
        // Starts from empty data with just the RUC, so nothing of the blank or earlier state mixes
        // with what is read. It must be set before AplicaDeclaracion writes over it.
        DatosDeclaracion datos;
        datos.ruc = e.gsRuc;
        declaracion().fija(datos);
        CamposDeDeclaracion campos(declaracion());
        AplicaDeclaracion(m, campos, leida);
        // The amount to pay shows as every recalculation shows it.
        datos = declaracion().datos();
        // The data were taken again just above because AplicaDeclaracion changed them through
        // campos; setting the older copy back would wipe what was read.
        datos.pago.importe = ModeloDeclaracion::TextoImporteAPagar(datos.pago.importe);
        declaracion().fija(datos);
        if (e.gbEnviada)
            txtOrden_->setText(leida.cabecera.orden);

        // Runs after the boxes are filled, since the totals and the enabled states are worked out
        // from their contents.
        m.Calcular_Patrimonial();
        m.HabilitaSegunCasillas();
        if (!declaracion().datos().opciones.optInmueble)
            m.DesAlquiler();
        // Written after AplicaDeclaracion, so the names looked up by RUC replace those in boxes
        // 801 to 803. If none are found, the boxes keep what they had.
        if (!nueva) {
            if (const auto nombres = formulario::NombresDeContribuyente(comun::BaseAbierta(), e.gsRuc)) {
                m.escribir(801, nombres->apellidoPaterno);
                m.escribir(802, nombres->apellidoMaterno);
                m.escribir(803, nombres->nombres);
            }
        }
    } catch (const plataforma::ErrorMotor &error) {
        formulario::MensajeErrorDAO(error, false);
        // The constructor keeps this in cargada_ and skips the steps that need a loaded
        // declaration.
        return false;
    }
    // The verifier is worked out from the control value and the order number, and is filled in
    // only when the number has at least eight characters, the length puedeCerrar also asks for.
    if (e.gbEnviada && e.gsNroOrden.trimmed().size() >= 8)
        txtVerifica_->setText(CodigoVerificador(e.gsControl, e.gsNroOrden));
    m.bModificado = false;
    return true;
}

void Frm0941::fijaSegunModo()
{
    const EstadoPrograma &e = formulario::estado();
    // The personalised file, once used, can no longer be answered otherwise.
    if (e.giOperacion != 1 && declaracion().datos().opciones.optSom == 1)
        for (const char *nombre : {"Frame5", "optSom_0", "optSom_1"})
            if (auto *w = findChild<QWidget *>(QString::fromLatin1(nombre)))
                w->setEnabled(false);
    // A sent declaration is only looked at: the read-only view comes last, over whatever
    // the lists and the answers just enabled.
    if (e.gbEnviada) {
        DesTodo();
        txtVerifica_->setVisible(true);
    }
    // Applying the answers and locking the controls may touch the model after the load cleared
    // this flag; opening must not count as an edit.
    modelo().bModificado = false;
}

// The title bar's close button comes through here and meets the same question as Salir. When Salir
// has already asked, cerrando_ lets the event pass.
void Frm0941::closeEvent(QCloseEvent *evento)
{
    if (cerrando_ || puedeCerrar()) {
        cerrando_ = true;
        QDialog::closeEvent(evento);
        return;
    }
    // An ignored close event leaves the window open with its contents.
    evento->ignore();
}

void Frm0941::keyPressEvent(QKeyEvent *evento)
{
    // Escape never closes the window and throws nothing away.
    if (evento->key() == Qt::Key_Escape) {
        // QDialog would turn Escape into a reject. Accepting the key ends it here, and other keys
        // keep the dialog's usual handling.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
