/*
 * Builds a dialog from a breakdown description and keeps it in step with its logic object. The
 * constructor makes one amount box per described row, so position i means the same row in filas_
 * and in the description. A change of a row's text runs recalcula, which hands the texts to
 * logica_ and shows the total it returns. eventFilter sees keys, double-clicks and focus changes
 * before the boxes do: it reformats amounts through logica_ and sends the norm row to abreNorma.
 * Aceptar closes the dialog only when logica_ returns no notice, while Cancelar informs it and
 * closes.
 */
#include "formulario/ventanas/asistentes/desgloses/ventana_desglose.h"
#include "formulario/ventanas/ubicacion.h"

#include "common/estado_comun.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "plataforma/mensajes.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

bool esDigito(const QKeyEvent *k) { return k->text().size() == 1 && k->text().at(0).isDigit(); }
// Qt gives the main Enter key and the keypad one different codes.
bool esEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The norm row's limit once the norm list has written it.
constexpr int kLargoNorma = 17;

// Writes a text of the window's own into a row: the limit is set with it and never cuts it
// (the limit only stops typing).
void escribeFila(QLineEdit *caja, const QString &texto, int largo)
{
    // The limit goes first because setText cuts a text at the limit in force. With largo 17 and a
    // text of 20 characters the limit becomes 20 and nothing is lost; a text of 5 leaves it at 17.
    caja->setMaxLength(qMax(largo, int(texto.size())));
    caja->setText(texto);
}

QLabel *negrita(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The description is moved into logica_, so from here on it is read through logica_.descripcion()
// and no longer from d.
VentanaDesglose::VentanaDesglose(DescripcionDesglose d, formulario::ModeloDeclaracion &modelo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), modelo_(modelo),
      logica_(std::move(d), modelo)
{
    // The whole caption shows in the title bar.
    ventanas::AnchoParaElTitulo(this);
    const DescripcionDesglose &desc = logica_.descripcion();
    setObjectName(desc.ventana);
    setWindowTitle(desc.titulo);
    setModal(true);
    setProperty("ayuda", desc.ayuda);

    auto *raiz = new QVBoxLayout(this);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    QWidget *contenedor = nullptr;
    if (desc.conMarco) {
        auto *marco = new QGroupBox(this);
        marco->setObjectName(QStringLiteral("Frame1"));
        contenedor = marco;
    } else {
        auto *marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("fraDeduccion"));
        contenedor = marco;
    }
    raiz->addWidget(contenedor);
    auto *rejilla = new QGridLayout(contenedor);
    int r = 0;
    // With box numbers the columns are number, caption and amount (0, 1, 2); without them caption
    // and amount take 0 and 1.
    const int colRotulo = desc.numerosDeCasilla ? 1 : 0;
    const int colMonto = colRotulo + 1;
    if (!desc.cabeceraDetalle.isEmpty()) {
        rejilla->addWidget(negrita(desc.cabeceraDetalle, contenedor), r, colRotulo, Qt::AlignCenter);
        rejilla->addWidget(negrita(desc.cabeceraMonto, contenedor), r, colMonto, Qt::AlignCenter);
        ++r;
    }
    for (int i = 0; i < desc.filas.size(); ++i, ++r) {
        const FilaDesglose &f = desc.filas[i];
        if (desc.numerosDeCasilla) {
            QLabel *n = negrita(QString::number(f.casilla), contenedor);
            n->setAlignment(Qt::AlignCenter);
            n->setObjectName(QStringLiteral("lblTab5_%1").arg(i));
            rejilla->addWidget(n, r, 0);
        }
        auto *rotulo = new QLabel(f.rotulo, contenedor);
        rotulo->setObjectName(QStringLiteral("lbl117_%1").arg(i));
        rotulo->setFrameShape(QFrame::Box);
        rotulo->setWordWrap(true);
        rotulo->setMinimumWidth(desc.cabeceraDetalle.isEmpty() ? 320 : 640);
        rejilla->addWidget(rotulo, r, colRotulo);
        auto *monto = new QLineEdit(contenedor);
        monto->setAlignment(Qt::AlignRight);
        plataforma::seleccionaAlEntrar(monto);
        Nombra(monto, QStringLiteral("Casilla %1").arg(f.casilla), QStringLiteral("TxtMonto_%1").arg(f.indice));
        rotulo->setBuddy(monto);
        if (f.tipo == TipoFila::Norma) {
            QPalette p = monto->palette();
            p.setColor(QPalette::Base, QColor(0, 255, 255));
            monto->setPalette(p);
        }
        monto->installEventFilter(this);
        // textChanged also fires for texts set by code, so the total follows loading and
        // reformatting as well as typing.
        connect(monto, &QLineEdit::textChanged, this, [this] { recalcula(); });
        rejilla->addWidget(monto, r, colMonto, Qt::AlignTop);
        filas_ << monto;
    }
    auto *rotuloTotal = new QLabel(desc.rotuloTotal, contenedor);
    rotuloTotal->setObjectName(QStringLiteral("Label1_0"));
    rejilla->addWidget(rotuloTotal, r, colRotulo, Qt::AlignRight);
    total_ = new QLineEdit(contenedor);
    total_->setAlignment(Qt::AlignRight);
    total_->setReadOnly(true);
    total_->setFocusPolicy(Qt::NoFocus);
    Nombra(total_, desc.rotuloTotal, QStringLiteral("TxtTotal"));
    rotuloTotal->setBuddy(total_);
    rejilla->addWidget(total_, r, colMonto);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    Nombra(aceptar_, QStringLiteral("Aceptar"), QStringLiteral("CmdGrabar"));
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    Nombra(cancelar_, QStringLiteral("Cancelar"), QStringLiteral("cmdCancelar"));
    for (QPushButton *b : {aceptar_, cancelar_}) {
        // An auto-default button would answer Enter in the dialog, where Enter in a row has to
        // move the focus.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(aceptar_, &QPushButton::clicked, this, manejador([this] { alAceptar(); }));
    connect(cancelar_, &QPushButton::clicked, this, manejador([this] { alCancelar(); }));
    for (int i = 1; i < filas_.size(); ++i)
        setTabOrder(filas_[i - 1], filas_[i]);
    if (!filas_.isEmpty())
        setTabOrder(filas_.last(), aceptar_);
    setTabOrder(aceptar_, cancelar_);

    // exec returns once the list is closed, so whoever calls muestraNorma can read the list's
    // results from the model right after.
    muestraNorma = [this](const QString &casilla, const std::function<void(const QHash<int, QString> &)> &alEntregar) {
        if (auto lista = CreaAsistente(QStringLiteral("frmNorma"), casilla, modelo_, this, alEntregar))
            lista->exec();
    };

    const QStringList cargados = logica_.carga();
    for (int i = 0; i < filas_.size(); ++i)
        escribeFila(filas_[i], cargados.value(i), desc.filas[i].largoFuera);
    // Rows that stay empty change no text and send no signal, so the total is asked for here in
    // any case.
    recalcula();
}

QStringList VentanaDesglose::textos() const
{
    QStringList r;
    for (QLineEdit *e : filas_)
        r << e->text();
    return r;
}

void VentanaDesglose::recalcula()
{
    // The rows are connected before total_ is created; until then there is nowhere to show a
    // total.
    if (total_)
        total_->setText(logica_.total(textos()));
}

// The row is refreshed by two paths. In the window of box 201 the list's delivery writes it, if it
// brings the norm row's box; after the list closes, the window of box 200, or any window when a
// key opened the list, reads the box again from the model. A double-click in the 201 window
// therefore relies on the delivery alone.
void VentanaDesglose::abreNorma(bool porTecla)
{
    const int n = logica_.filaNorma();
    if (n < 0)
        return;
    const DescripcionDesglose &d = logica_.descripcion();
    const int casilla = d.filas[n].casilla;
    // Stays true for the rest of the window's life, even if the list delivers nothing, because
    // alCancelar passes it to the logic.
    normaAbierta_ = true;
    // The list writes its total into the box, and into the row of the box-201 window.
    muestraNorma(d.casillaNorma, [this, n, casilla, &d](const QHash<int, QString> &escritos) {
        if (d.casilla == 201 && escritos.contains(casilla))
            escribeFila(filas_[n], escritos.value(casilla), kLargoNorma);
    });
    if (d.casilla == 200 || porTecla)
        escribeFila(filas_[n], modelo_.texto(casilla), kLargoNorma);
}

// Returning true keeps the event from the box; false lets the box handle it. Objects that are not
// rows give index -1 and go to the base class.
bool VentanaDesglose::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    const int i = filas_.indexOf(caja);
    if (i < 0)
        return QDialog::eventFilter(objeto, evento);
    const FilaDesglose &f = logica_.descripcion().filas[i];
    const bool norma = f.tipo == TipoFila::Norma;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (norma) {
            // The digit that opens the list is not typed into the row, since the return below
            // swallows it.
            if (esEnter(k) || esDigito(k))
                protegido([&] { abreNorma(true); });
            // Tab and Shift+Tab still move on; every other key is swallowed.
            return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
        }
        if (esEnter(k)) {
            focusNextChild();
            return true;
        }
        // Keys without text, such as the arrows, must leave here because at(0) below needs a
        // character. Backspace and Delete can carry a control character as text, so they are named
        // apart.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->text().isEmpty()
            || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
            return false;
        const int tecla = k->text().at(0).unicode();
        // A result of 0 means the key is refused, which becomes true here and stops it; with any
        // other result the box receives the original key.
        return comun::estado().goUtilitario.FiltraTeclaNumerica(tecla, false) == 0;
    }
    case QEvent::MouseButtonDblClick:
        if (norma) {
            protegido([&] { abreNorma(false); });
            return true;
        }
        break;
    case QEvent::FocusIn:
        // The filter runs before the box's own focus handling, so the box already holds the
        // editing text and limit when it handles the event.
        escribeFila(caja, logica_.alEntrar(i, caja->text()), f.largoEnFoco);
        break;
    case QEvent::FocusOut:
        escribeFila(caja, logica_.alSalir(i, caja->text()), f.largoFuera);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void VentanaDesglose::alAceptar()
{
    // A notice leaves the window open with the texts as typed, so the user can correct them and
    // try again.
    if (const auto aviso = logica_.acepta(textos())) {
        plataforma::Mensajes::mostrar(aviso->texto, aviso->titulo, aviso->icono);
        return;
    }
    done(QDialog::Accepted);
}

void VentanaDesglose::alCancelar()
{
    logica_.cancela(textos(), normaAbierta_);
    // done is called directly because reject() is overridden to do nothing and would leave the
    // window open.
    done(QDialog::Rejected);
}

// The result tells whether the window exists, not how it was closed: true comes back after
// Cancelar too.
bool AbreDesglose(const QString &ventana, formulario::ModeloDeclaracion &modelo, QWidget *padre)
{
    auto d = DescribeDesglose(ventana);
    if (!d)
        return false;
    VentanaDesglose w(*d, modelo, padre);
    w.exec();
    return true;
}

} // namespace ventanas::asistentes
