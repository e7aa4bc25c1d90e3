/*
 * Ties the controls of the declaration window to its ModeloDeclaracion, which holds the values and
 * states of the boxes. Changes in the model arrive as signals, and muestraTexto and muestraEstado
 * copy them to the control of that box number. In the other direction, eventFilter tells the model
 * when a box gains or loses the focus, and opens the assistant of the boxes that have one. The
 * constructor fixes the tax unit, builds the controls, connects the signals and then sets the
 * empty declaration, in that order, so the last changes already reach the screen. DesTodo turns
 * the finished window into a read-only view.
 */
#include "formulario/ventanas/frm0941.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/importacion/frmsombra.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/ubicacion.h"

#include "common/conexion.h"
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "common/listas_param.h"
#include "plataforma/error_motor.h"
#include "plataforma/gui/forma_de_pago.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace formulario;

namespace {

const QColor kGrisClaro(192, 192, 192);
const QColor kCian(0, 255, 255);

// Changes a copy of the widget's own palette, so its other colours stay as they were.
void pintaFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

QColor colorDe(Fondo f)
{
    switch (f) {
    case Fondo::Cian: return kCian;
    case Fondo::BotonSistema: return QApplication::palette().color(QPalette::Button);
    case Fondo::GrisClaro: return kGrisClaro;
    case Fondo::Ventana: return QApplication::palette().color(QPalette::Base);
    case Fondo::Blanco:
    default: return Qt::white;
    }
}

// A maximum length of 0 in the catalogue means no limit.
int limite(int longitud) { return longitud > 0 ? longitud : 32767; }

} // namespace

Frm0941::Frm0941(QWidget *parent) : QDialog(parent), modelo_(new ModeloDeclaracion(this))
{
    setObjectName(QStringLiteral("Frm0941"));
    setWindowTitle(QStringLiteral("Formulario 0794"));
    // The tax unit of the year; without a database the one already in gsUIT holds.
    if (comun::estado().goBaseDatos) {
        try {
            formulario::CargaTasas();
        } catch (const plataforma::ErrorMotor &) {
            // A failed reading must not leave an older tax unit in use; the empty text makes the
            // model work without one.
            formulario::estado().gsUIT.clear();
        }
    }
    // The model gets the unit before any box is built or calculated.
    modelo_->fijarUIT(formulario::estado().gsUIT);
    construye();

    // Connected after construye, since the receivers, such as FormaDePagoKRM1_, have to exist by
    // then.
    connect(modelo_, &ModeloDeclaracion::casillaCambiada, this, &Frm0941::muestraTexto);
    connect(modelo_, &ModeloDeclaracion::estadoCambiado, this, &Frm0941::muestraEstado);
    connect(modelo_, &ModeloDeclaracion::marcoAmazoniaCambiado, this,
            [this](bool habilitado) { fraAmazonia_->setEnabled(habilitado); });
    connect(modelo_, &ModeloDeclaracion::totalPatrimonialCambiado, this,
            [this](const QString &t) { TxtTotal_->setText(t); });
    connect(modelo_, &ModeloDeclaracion::importeAPagarCambiado, FormaDePagoKRM1_,
            &plataforma::FormaDePagoKRM::setImporte);
    connect(modelo_, &ModeloDeclaracion::faltaUIT, this, &Frm0941::avisaFaltaUIT);
    connect(modelo_, &ModeloDeclaracion::importeFueraDeRango, this, [this](int n) {
        plataforma::Mensajes::mostrar(QStringLiteral("El monto de la casilla ") + TextoCasilla(n) +
                                          QStringLiteral(" es demasiado grande. Debe modificarlo."),
                                      windowTitle(), plataforma::Icono::Critico);
    });
    // The states set before the connections reached no control, so each box is painted once here.
    // Numbers without a control are skipped by muestraEstado.
    for (const Casilla &c : Catalogo())
        muestraEstado(c.numero);
    // "Archivo personalizado": the import of the taxpayer's personalised file.
    if (auto *b = qobject_cast<QPushButton *>(controles_.value(QStringLiteral("Cmdgeneral_3"))))
        connect(b, &QPushButton::clicked, this, ventanas::manejador([this] { abreImportacion(); }));

    // The state of a declaration that has nothing in it yet.
    {
    // The braces end the life of carga before bModificado is cleared below.
    ModeloDeclaracion::Carga carga(*modelo_);
    modelo_->Descasilla(200);
    modelo_->Descasilla(201);
    for (int n = 840; n <= 853; ++n) {
        modelo_->escribir(n, QString());
        modelo_->fijarEstado(n, false, false, Fondo::GrisClaro);
    }
    modelo_->HabilitaSegunCasillas();
    modelo_->DesAlquiler();
    }
    // Comes after the writes above, so that a new declaration doesn't count as changed by the
    // user.
    modelo_->bModificado = false;

    QString tope;
    // The ceiling is 24 tax units: with a unit of 5000 the label shows 120,000. Without a unit
    // tope stays empty.
    if (auto u = modelo_->UIT())
        tope = plataforma::Format(*u * plataforma::Decimal(24), QStringLiteral("###,##0"));
    lblVentas4_->setText(QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ ") + tope +
                         QStringLiteral(")"));

    resize(ventanas::twipsAPixelesX(9615), ventanas::twipsAPixelesY(6825));
    // If the model already raised faltaUIT during the setup above, the flag in avisaFaltaUIT keeps
    // this from being a second message.
    if (!modelo_->hayUIT())
        avisaFaltaUIT();
}

void Frm0941::abreImportacion()
{
    // The import works on this window's own model, so what it writes there shows in the boxes
    // through the same signals.
    FrmSombra importacion(this, *modelo_, comun::BaseAbierta(), formulario::estado().gsRuc,
                          formulario::estado().gsPeriodo, comun::estado().gsRutaTmp);
    importacion.exec();
}

void Frm0941::avisaFaltaUIT()
{
    if (avisoUITMostrado_)
        return;
    // Set before the message opens, so that another faltaUIT arriving while it is on screen
    // doesn't stack a second one.
    avisoUITMostrado_ = true;
    plataforma::Mensajes::mostrar(QStringLiteral("No se encontró el valor de la UIT del ejercicio ") + formulario::estado().gsPeriodo +
                                      QStringLiteral(" en las tablas del sistema. No se calcularán las casillas que "
                                                     "dependen de ella."),
                                  windowTitle(), plataforma::Icono::Critico);
}

void Frm0941::muestraTexto(int n)
{
    const QString t = modelo_->texto(n);
    if (QLineEdit *caja = TxtValor_.value(n)) {
        // Setting an equal text again would still move the text cursor to the end, which would
        // disturb someone typing in the box.
        if (caja->text() != t) {
            // A box never cuts what the declaration holds (an assistant may write more
            // than can be typed).
            if (caja->maxLength() < t.size())
                caja->setMaxLength(t.size());
            caja->setText(t);
        }
    } else if (QComboBox *combo = cmbtipdoc_.value(n)) {
        // The first two characters of an item are its code: the value "01" picks the first item
        // that begins with "01". A blank value or an unknown code leaves -1, which shows the combo
        // with nothing chosen.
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

// Copies the enabled flag, the lock and the background of box n to its control. A locked box is
// made read-only but can stay enabled, which is why it can still receive the focus and the
// double-click handled in eventFilter.
void Frm0941::muestraEstado(int n)
{
    const EstadoCasilla &e = modelo_->estado(n);
    QWidget *w = TxtValor_.value(n);
    if (!w)
        w = cmbtipdoc_.value(n);
    if (!w)
        return;
    w->setEnabled(e.habilitada);
    if (auto *caja = qobject_cast<QLineEdit *>(w)) {
        const Casilla *c = BuscaCasilla(n);
        // Typed keys never enter the boxes that an assistant fills.
        caja->setReadOnly(e.bloqueada || (c && c->clase == ClaseCasilla::Asistente));
    }
    pintaFondo(w, colorDe(e.fondo));
}

// Serves text boxes and combos alike, telling them apart by the "casilla" property; an object
// without it gives 0. Returning true swallows the event, and the other paths let the control
// handle it as usual.
bool Frm0941::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonDblClick || tipo == QEvent::KeyPress) {
        // A double-click, or Enter or a digit typed in a box that is not locked, opens the
        // box's assistant (the key itself is dropped).
        const int n = objeto->property("casilla").toInt();
        const Casilla *c = BuscaCasilla(n);
        if (!c || !c->asistente)
            return QDialog::eventFilter(objeto, evento);
        if (tipo == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(evento);
            const bool abre = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
                              || (k->text().size() == 1 && k->text().at(0).isDigit());
            // The lock stops the keyboard but not the double-click, which opens the assistant on a
            // locked box too. Keys such as Tab or a letter pass through, so moving between boxes
            // keeps working.
            if (!abre || modelo_->estado(n).bloqueada)
                return QDialog::eventFilter(objeto, evento);
        }
        ventanas::protegido([&] { ventanas::asistentes::AbreAsistenteDeCasilla(n, *modelo_, this); });
        return true;
    }
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut)
        return QDialog::eventFilter(objeto, evento);
    const int n = objeto->property("casilla").toInt();
    const Casilla *c = BuscaCasilla(n);
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    // Combos leave here: the focus steps below concern the text boxes, whose permitted length
    // changes with the focus.
    if (!c || !caja)
        return QDialog::eventFilter(objeto, evento);
    if (tipo == QEvent::FocusIn) {
        if (modelo_->estado(n).bloqueada) {
            modelo_->alRecibirFoco(n);
            // A locked box doesn't keep the focus: the model is told of the entry and the tab
            // control takes it over.
            tab0388_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        modelo_->alRecibirFoco(n);
        // Done after alRecibirFoco, which may rewrite the text. QLineEdit cuts its text when the
        // limit is shorter, so the limit never goes below the present length: with a limit of 12
        // and 15 characters in the box, it becomes 15.
        caja->setMaxLength(qMax(limite(LongitudConFoco(*c)), caja->text().size()));
    } else {
        modelo_->alPerderFoco(n);
        caja->setMaxLength(qMax(limite(LongitudSinFoco(*c)), caja->text().size()));
    }
    return QDialog::eventFilter(objeto, evento);
}

// Just a decides the layout; b and c are ignored. The credit frames and the balance frame share
// the same area, so showing one group hides the other.
void Frm0941::Arregla(int a, int, int)
{
    auto coloca = [](QGroupBox *marco, bool visible, int izquierda, int arriba) {
        marco->setVisible(visible);
        if (visible)
            marco->move(ventanas::twipsAPixelesX(izquierda), ventanas::twipsAPixelesY(arriba));
    };
    if (a == 1) {
        coloca(fraDeuda_[1], true, 120, 480);
        coloca(fraDeuda_[2], true, 120, 1640);
        fraDeuda_[3]->setVisible(false);
    } else if (a == 2) {
        fraDeuda_[1]->setVisible(false);
        fraDeuda_[2]->setVisible(false);
        coloca(fraDeuda_[3], true, 120, 800);
    }
}

// Goes one way: nothing here turns the controls on again. The model locks its boxes first, and the
// rest are then found by design name in controles_. gbRecuperar must already hold the mode when
// this is called.
void Frm0941::DesTodo()
{
    modelo_->DesTodo();
    auto apaga = [this](const QString &nombre, bool gris) {
        if (QWidget *w = controles_.value(nombre)) {
            w->setEnabled(false);
            if (gris)
                pintaFondo(w, kGrisClaro);
        }
    };
    // Paints the control without disabling it, unlike apaga.
    auto gris = [this](const QString &nombre) {
        if (QWidget *w = controles_.value(nombre))
            pintaFondo(w, kGrisClaro);
    };
    apaga(QStringLiteral("cboProfesion"), true);
    gris(QStringLiteral("txtProfesion"));
    gris(QStringLiteral("TxtNumRuc"));
    for (const char *nombre : {"MkeFecNac", "TxtTelefono", "TxtMail"})
        apaga(QString::fromLatin1(nombre), true);
    // The indices are spelled out because some arrays start at 0 and others at 1; {1, 2} gives
    // "optInmueble_1" and "optInmueble_2".
    const QList<QPair<const char *, QList<int>>> opciones{
        {"optInmueble", {1, 2}}, {"OptRectifica", {0, 1}}, {"OptGeneral", {0, 1}},  {"OptExtranjero", {0, 1}},
        {"OptFideicomiso", {0, 1}}, {"optCondomino", {0, 1}}, {"OptElabora", {1, 2}}, {"optPor", {1, 2}},
        {"optSom", {0, 1}},        {"optExonera", {0, 1}},   {"optInafecta", {0, 1}}};
    for (const auto &[arreglo, indices] : opciones)
        for (int i : indices)
            apaga(QStringLiteral("%1_%2").arg(QLatin1String(arreglo)).arg(i), false);
    for (const char *nombre : {"fraDoc", "Frame8", "Frame9"})
        apaga(QString::fromLatin1(nombre), false);
    // Here the number is a count from 0: 3 turns off "CmdDividendos_0" to "CmdDividendos_2".
    const QList<QPair<const char *, int>> botones{
        {"CmdDividendos", 3}, {"CmdExtranjero", 3}, {"cmdFideicomisos", 6}, {"cmdCondominio", 2}};
    for (const auto &[arreglo, cuantos] : botones)
        for (int i = 0; i < cuantos; ++i)
            apaga(QStringLiteral("%1_%2").arg(QLatin1String(arreglo)).arg(i), false);
    apaga(QStringLiteral("Cmdgeneral_0"), false);
    apaga(QStringLiteral("Cmdgeneral_3"), false);
    FormaDePagoKRM1_->setHabilitado(QStringLiteral("False"));
    // These lookups aren't checked for null, unlike those in apaga, so construye has to register
    // both names.
    controles_.value(QStringLiteral("frmOrden"))->setVisible(true);
    controles_.value(QStringLiteral("txtOrden"))->setVisible(true);
    // In recover mode the order number and check code are turned off as well; in register mode
    // they are left alone here, because the user types them in this window.
    if (formulario::estado().gbRecuperar) {
        controles_.value(QStringLiteral("CmbRuc"))->setVisible(false);
        apaga(QStringLiteral("Cmdgeneral_1"), false);
        apaga(QStringLiteral("txtOrden"), true);
        apaga(QStringLiteral("txtVerifica"), true);
    }
}
