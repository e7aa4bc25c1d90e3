/*
 * Takes one row through its edit cycle: load, typed changes, checks, save and refresh of whoever
 * shows the rows. The logic object decides on duplicates, validity and the save; the derived
 * window supplies the inputs through its virtual methods; this class orders the calls and turns
 * each outcome into messages, focus and closing. A derived constructor builds its layout and
 * registers its fields first, then calls prepara. salir goes through aceptar when the user chooses
 * to save, and the two share modificado_ and cerradaPorError_ to settle whether the window still
 * has to be closed.
 */
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/ubicacion.h"

#include "common/verificaciones.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/contexto_asistentes.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/error_motor.h"
#include "plataforma/mensajes.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

// The read-only state is settled once, here: the sent view or a read-only list is enough to set
// it. A null lista is accepted, and then the sent view alone decides.
VentanaDetalle::VentanaDetalle(const QString &nombre, std::unique_ptr<DetalleAsistente> logica, VentanaLista *lista,
                               Registro original, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), logica_(std::move(logica)),
      lista_(lista), original_(std::move(original)), soloLectura_(VistaEnviada() || (lista && lista->soloLectura()))
{
    // The whole caption shows in the title bar.
    ventanas::AnchoParaElTitulo(this);
    setObjectName(nombre);
    setModal(true);
}

// Cannot run from this class's own constructor: capturaDatos is virtual and fills inputs that the
// derived constructor has yet to create. The button row joins the window's layout when that is a
// QBoxLayout, so the layout must be installed before the call.
void VentanaDetalle::prepara(const QString &arregloComandos, bool preguntaAlCerrar)
{
    preguntaAlCerrar_ = preguntaAlCerrar;
    setWindowTitle(logica_->titulo());
    setProperty("ayuda", logica_->descripcion().ayuda);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    const char *textos[2] = {"&Aceptar", "&Salir"};
    const char *nombres[2] = {"Aceptar", "Salir"};
    for (int i = 0; i < 2; ++i) {
        comandos_[i] = new QPushButton(QString::fromLatin1(textos[i]), this);
        // Without this, Enter in an input would press a button, because buttons inside a QDialog
        // are auto-default.
        comandos_[i]->setAutoDefault(false);
        Nombra(comandos_[i], QString::fromLatin1(nombres[i]), QStringLiteral("%1_%2").arg(arregloComandos).arg(i));
        botones->addWidget(comandos_[i]);
    }
    connect(comandos_[0], &QPushButton::clicked, this, manejador([this] { aceptar(); }));
    connect(comandos_[1], &QPushButton::clicked, this, manejador([this] { salir(); }));
    if (auto *caja = qobject_cast<QBoxLayout *>(layout()))
        caja->addLayout(botones);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    comandos_[0]->setEnabled(!soloLectura_);

    modificado_ = false;
    if (!nuevo())
        capturaDatos(original_);
    // Filling the inputs may have called marcaModificado through their change signals; a row just
    // loaded counts as unchanged, so salir does not ask about it.
    modificado_ = false;
}

void VentanaDetalle::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    enfoca(logica_->descripcion().primerCampo);
}

// Names are stored in lower case and looked up the same way, so letter case does not matter.
// Registering a name again replaces its control.
void VentanaDetalle::registraCampo(const QString &nombre, QWidget *control) { campos_.insert(nombre.toLower(), control); }

void VentanaDetalle::enfoca(const QString &campo)
{
    // An unregistered name gives null and the focus stays where it is, as it does for a disabled
    // or hidden input. isVisibleTo asks about visibility relative to this window, so it also
    // answers before the window is shown.
    QWidget *w = campos_.value(campo.toLower());
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus(Qt::OtherFocusReason);
}

void VentanaDetalle::enfocaTrasDuplicado()
{
    const DescripcionDetalle &d = logica_->descripcion();
    if (d.duplicadoMueveFoco)
        enfoca(d.focoDuplicado.isEmpty() ? d.primerCampo : d.focoDuplicado);
}

bool VentanaDetalle::aceptar()
{
    if (soloLectura_)
        return false;
    const Registro e = entradas();
    const DescripcionDetalle &d = logica_->descripcion();
    // Some assistants report a duplicate ahead of the field checks. The others learn of it from
    // graba below, after the checks have passed.
    if (nuevo() && d.duplicadoAntes && logica_->yaExiste(e)) {
        comun::MsgError(d.mensajeDuplicado, windowTitle());
        enfocaTrasDuplicado();
        return false;
    }
    // A rejection can carry several messages; they are shown in order, and the focus moves after
    // the last one is dismissed.
    if (const auto rechazo = logica_->valida(e)) {
        for (const Aviso &a : rechazo->avisos)
            plataforma::Mensajes::mostrar(a.texto, a.titulo, a.icono);
        if (rechazo->mueveFoco)
            enfoca(rechazo->foco);
        return false;
    }
    const ResultadoGrabado r = logica_->graba(e, original_);
    switch (r.estado) {
    case ResultadoGrabado::Duplicado:
        comun::MsgError(logica_->descripcion().mensajeDuplicado, windowTitle());
        enfocaTrasDuplicado();
        return false;
    case ResultadoGrabado::ErrorBase:
        // Reported; the window keeps what was typed so that nothing is lost.
        if (r.numero == plataforma::kRegistroEliminado && !logica_->descripcion().mensajeNoEncontrado.isEmpty())
            comun::MsgError(logica_->descripcion().mensajeNoEncontrado, windowTitle());
        else
            formulario::MensajeErrorDAO(r.numero, r.texto, true);
        // The flag is set before done so that salir, when it called this method, knows the window
        // is already closed and neither keeps it open nor closes it again.
        if (cierreTrasError_) {
            cerradaPorError_ = true;
            done(QDialog::Rejected);
        }
        return false;
    case ResultadoGrabado::Grabado:
        break;
    }
    modificado_ = true;
    comun::MsgInfo(DetalleAsistente::kGrabado, windowTitle());
    // The list window has priority; the callback runs when there is no list.
    if (lista_)
        lista_->Get_RET();
    else if (refresco_)
        refresco_();
    modificado_ = false;
    if (nuevo()) {
        // Clearing the inputs can mark the window as modified again, hence the reset that follows.
        limpiaVariables();
        modificado_ = false;
        enfoca(logica_->descripcion().primerCampo);
    } else {
        done(QDialog::Accepted);
    }
    return true;
}

void VentanaDetalle::salir()
{
    if (preguntaAlCerrar_ && !soloLectura_ && modificado_) {
        const plataforma::Respuesta r = plataforma::Mensajes::mostrar(
            QStringLiteral("La información ha sido modificada. ¿Desea guardar los cambios?"), QStringLiteral("Confirma Salir"),
            plataforma::Icono::Pregunta, plataforma::Botones::SiNoCancelar, plataforma::Respuesta::Si);
        if (r == plataforma::Respuesta::Cancelar)
            return;
        // Yes saves; a save that did not go through keeps the window open with the input.
        if (r == plataforma::Respuesta::Si && !aceptar() && !cerradaPorError_)
            return;
        if (cerradaPorError_)
            return;
    }
    // After Yes on an edited row, aceptar has already hidden the window with Accepted, and closing
    // again would turn that result into Rejected. After Yes on a new row the window is still
    // visible, so it is closed here. done works although reject is overridden to do nothing.
    if (isVisible() || result() != QDialog::Accepted)
        done(QDialog::Rejected);
}

} // namespace ventanas::asistentes
