/*
 * Builds the debt page: three group boxes on a canvas, shown in two positions of a scroll bar,
 * with the payment control inside the third box. The bar's value is the one record of the
 * position: the wheel, the Page keys and Tab change it, and its valueChanged signal calls Arregla,
 * which shows and hides the frames. Payment data travels both ways through the declaration, by
 * modifica after an edit and by the alMostrar callback on a refresh. The constructor has to fill
 * the frames before it measures them.
 */
#include "formulario/ventanas/declaracion/pagina_deuda.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"
#include "formulario/ventanas/ubicacion.h"

#include "common/estado_comun.h"
#include "formulario/logica/consultas_codigos.h"
#include "plataforma/error_motor.h"
#include "plataforma/gui/forma_de_pago.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

using namespace formulario;

namespace ventanas {

namespace {

// Scans the whole catalogue and keeps its order, so the rows of a frame follow the order of the
// catalogue.
QList<int> delContenedor(Contenedor c)
{
    QList<int> l;
    for (const Casilla &k : Catalogo())
        if (k.contenedor == c)
            l.append(k.numero);
    return l;
}

} // namespace

PaginaDeuda::PaginaDeuda(ControlesDeclaracion &c, QWidget *parent) : QWidget(parent)
{
    auto *fila = new QHBoxLayout(this);
    // The debt frames are placed by position (Arregla), not by a layout.
    auto *lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("fraDeudas"));
    // The index is both the suffix of the object name and the slot in fraDeuda; slot 0 stays null,
    // so loops over the frames start at 1.
    const struct {
        int indice;
        const char *titulo;
        Contenedor contenedor;
        int alto;   // twips
    } marcos[] = {
        {1, "Impuesto resultante y créditos sin derecho a devolución", Contenedor::Deuda1, 1120},
        {2, "Créditos con derecho a devolución", Contenedor::Deuda2, 2900},
        {3, "Saldo y deuda tributaria", Contenedor::Deuda3, 3800},
    };
    for (const auto &m : marcos) {
        QGroupBox *g = c.marco(QStringLiteral("fraDeuda_%1").arg(m.indice), QString::fromUtf8(m.titulo));
        g->setParent(lienzo);
        // The rows go in first: the next line and the later cast to QGridLayout rely on the layout
        // this call leaves in the group box.
        c.agregaFilas(g, delContenedor(m.contenedor), 2);
        g->layout()->setContentsMargins(4, 2, 4, 2);
        fraDeuda[m.indice] = g;
    }
    // The payment data of the amount to pay, under the balance boxes.
    FormaDePagoKRM1 = new plataforma::FormaDePagoKRM;
    nombra(FormaDePagoKRM1, QStringLiteral("FormaDePagoKRM1"), QStringLiteral("Forma de pago"));
    if (comun::estado().goBaseDatos) {
        try {
            QList<QPair<QString, QString>> bancos;
            for (const FilaConsulta &f : FilasConsulta(TipoConsulta::Bancos))
                bancos.append({f.codigo, f.descripcion});
            FormaDePagoKRM1->setBancos(bancos);
        } catch (const plataforma::ErrorMotor &) {
            // Without the bank list the control still takes and gives back its texts.
        }
    }
    auto *g3 = qobject_cast<QGridLayout *>(fraDeuda[3]->layout());
    // rowCount() is the first row below the boxes, and the control spans all the columns.
    g3->addWidget(FormaDePagoKRM1, g3->rowCount(), 0, 1, g3->columnCount());
    // The three texts are stored together after an edit. The amount is not among them: it goes
    // from the declaration to the control, not back.
    connect(FormaDePagoKRM1, &plataforma::FormaDePagoKRM::editado, this, [this, &c] {
        c.declaracion().modifica([this](DatosDeclaracion &d) {
            d.pago.formapago = FormaDePagoKRM1->formapago();
            d.pago.banco = FormaDePagoKRM1->banco();
            d.pago.numcheque = FormaDePagoKRM1->numcheque();
        });
    });
    // Each property is compared before it is set, so a refresh with unchanged data leaves the
    // control alone.
    c.alMostrar([this](const DatosDeclaracion &d) {
        plataforma::FormaDePagoKRM *p = FormaDePagoKRM1;
        if (p->importe() != d.pago.importe)
            p->setImporte(d.pago.importe);
        if (p->formapago() != d.pago.formapago)
            p->setFormapago(d.pago.formapago);
        if (p->banco() != d.pago.banco)
            p->setBanco(d.pago.banco);
        if (p->numcheque() != d.pago.numcheque)
            p->setNumcheque(d.pago.numcheque);
    });

    // The frames keep their places and heights; they are as wide as their boxes and
    // captions need, and the canvas holds the widest of them.
    int ancho = ventanas::twipsAPixelesX(8800);
    for (int i = 1; i <= 3; ++i)
        ancho = qMax(ancho, fraDeuda[i]->sizeHint().width());
    for (const auto &m : marcos)
        fraDeuda[m.indice]->resize(ancho, qMax(ventanas::twipsAPixelesY(m.alto), fraDeuda[m.indice]->sizeHint().height()));
    // Room for the taller position, using the same tops as Arregla. At design heights, 1640 + 2900
    // = 4540 and 800 + 3800 = 4600 twips, so the 4700 minimum rules until a size hint makes a
    // frame taller.
    const int alto = std::max({ventanas::twipsAPixelesY(4700),
                           ventanas::twipsAPixelesY(1640) + fraDeuda[2]->height(),
                           ventanas::twipsAPixelesY(800) + fraDeuda[3]->height()});
    lienzo->setMinimumSize(ancho + ventanas::twipsAPixelesX(240), alto + ventanas::twipsAPixelesY(120));
    fila->addWidget(lienzo, 1);

    hsDeuda = new QScrollBar(Qt::Vertical);
    nombra(hsDeuda, QStringLiteral("hsDeuda"), QStringLiteral("Marcos de la deuda"));
    // setValue clamps to this range, so the handlers below can add or subtract 1 without checking
    // the ends.
    hsDeuda->setRange(1, 2);
    hsDeuda->setValue(1);
    hsDeuda->setPageStep(1);
    // The arrow keys move it as well as the mouse.
    hsDeuda->setFocusPolicy(Qt::StrongFocus);
    connect(hsDeuda, &QScrollBar::valueChanged, this, [this](int v) { Arregla(v, v + 1, v + 2); });
    fila->addWidget(hsDeuda);
    // The bar already stood at 1 before the signal was connected, so the first placement needs a
    // direct call.
    Arregla(1, 2, 3);
    // The wheel over any field of the frames moves the scroll bar (a list keeps its own wheel).
    for (QWidget *w : lienzo->findChildren<QWidget *>())
        if (!qobject_cast<QComboBox *>(w))
            w->installEventFilter(this);
}

// Returning true keeps the wheel from the field under the pointer, which could otherwise take it
// for itself. The filter sits on the widgets that existed when the constructor ended; one added
// later needs its own installation.
bool PaginaDeuda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent *>(evento));
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Only the first argument counts. Frames are hidden as well as moved because both positions use
// the same area of the canvas.
void PaginaDeuda::Arregla(int a, int, int)
{
    auto coloca = [](QGroupBox *marco, int izquierda, int arriba) {
        marco->setVisible(true);
        marco->move(ventanas::twipsAPixelesX(izquierda), ventanas::twipsAPixelesY(arriba));
    };
    if (a == 1) {
        coloca(fraDeuda[1], 120, 480);
        coloca(fraDeuda[2], 120, 1640);
        fraDeuda[3]->setVisible(false);
    } else if (a == 2) {
        fraDeuda[1]->setVisible(false);
        fraDeuda[2]->setVisible(false);
        coloca(fraDeuda[3], 120, 800);
    }
}

void PaginaDeuda::wheelEvent(QWheelEvent *evento)
{
    // A negative angle, the wheel turned towards the user, goes forward: -120 at position 1 gives
    // 2, and another -120 asks for 3 and stays at 2. A purely horizontal turn has y = 0 and moves
    // nothing, but is accepted too.
    const int giro = evento->angleDelta().y();
    if (giro != 0)
        hsDeuda->setValue(hsDeuda->value() + (giro < 0 ? 1 : -1));
    evento->accept();
}

void PaginaDeuda::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_PageDown || evento->key() == Qt::Key_PageUp) {
        hsDeuda->setValue(hsDeuda->value() + (evento->key() == Qt::Key_PageDown ? 1 : -1));
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

namespace {

// The fields of a frame that Tab can reach, in the order of the focus chain.
QList<QWidget *> alcanzables(QWidget *marco)
{
    // The focus chain is a ring through the whole window, so the walk starts at the window and
    // ends on coming back to it. isHidden() tests a field's own hiding, not that of its frame, so
    // the fields of a frame that is out of view can still be listed.
    QList<QWidget *> l;
    QWidget *ventana = marco->window();
    QWidget *w = ventana;
    do {
        w = w->nextInFocusChain();
        if (w != marco && marco->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->isHidden() && !l.contains(w))
            l.append(w);
    } while (w != ventana);
    return l;
}

} // namespace

bool PaginaDeuda::focusNextPrevChild(bool siguiente)
{
    // Tab from the last field of the credits goes on to the balance, and back again.
    QWidget *foco = QApplication::focusWidget();
    // Only the edge of a frame is handled here: the last field of frame 2 going forward, the first
    // field of frame 3 going back. Other moves fall to the default at the end.
    if (foco && hsDeuda->value() == 1 && siguiente && fraDeuda[2]->isAncestorOf(foco)) {
        const QList<QWidget *> antes = alcanzables(fraDeuda[2]);
        if (!antes.isEmpty() && antes.last() == foco) {
            // The bar moves before the focus does, because a field cannot take the focus while its
            // frame is hidden.
            hsDeuda->setValue(2);
            const QList<QWidget *> despues = alcanzables(fraDeuda[3]);
            if (!despues.isEmpty()) {
                despues.first()->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (foco && hsDeuda->value() == 2 && !siguiente && fraDeuda[3]->isAncestorOf(foco)) {
        const QList<QWidget *> despues = alcanzables(fraDeuda[3]);
        if (!despues.isEmpty() && despues.first() == foco) {
            hsDeuda->setValue(1);
            const QList<QWidget *> antes = alcanzables(fraDeuda[2]);
            if (!antes.isEmpty()) {
                antes.last()->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(siguiente);
}

// Locks the payment control alone; the numbered boxes are not touched here. The property takes its
// value as text.
void PaginaDeuda::soloLectura() { FormaDePagoKRM1->setHabilitado(QStringLiteral("False")); }

} // namespace ventanas
