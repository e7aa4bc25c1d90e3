/*
 * Lists stored or sent declarations in a grid and modifies or deletes the chosen one. Form_Load
 * fixes the mode from the program state, refresca reads the rows into filas_, and llenaGrilla
 * copies them to the grid so that row i of the grid is filas_[i]. The button, a double-click and
 * Enter all lead to cmdOpciones0, which writes the row's key into the shared state and then
 * deletes it or opens the declaration window. The list is read again after either action, which
 * invalidates pointers into filas_.
 */
#include "formulario/ventanas/declaraciones/frmmodfor.h"

#include "common/conexion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "formulario/logica/ayuda/temas_ayuda.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/tablas_declaracion.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/columnas_grilla.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ventanas;
using formulario::estado;

namespace {

// The order has to match the heading list in the constructor and the text list in llenaGrilla,
// since both are applied by position. cColumnas comes last and so equals the number of columns.
enum Columna { cRuc, cNombre, cEjercicio, cFormulario, cEstado, cOrden, cFecEnv, cControl, cCorrel, cRectifica,
               cOrden2, cSemana, cColumnas };

// Gives null when there is no main window, so callers test it before use.
plataforma::BarradeEstadoKRM *barra()
{
    MDIFrm *m = MDIFrm::principal();
    return m ? m->BarradeEstadoKRM1 : nullptr;
}

} // namespace

frmModFor::frmModFor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModFor"));
    // No control box: "&Salir" is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Modificar Formulario"));

    fradecreg_ = new QGroupBox(QStringLiteral("Declaraciones Registradas"), this);
    fradecreg_->setObjectName(QStringLiteral("fradecreg"));
    Label1_ = new QLabel(QStringLiteral("Seleccione la Declaración  que desea modificar :"), fradecreg_);
    Label1_->setObjectName(QStringLiteral("Label1_0"));
    GrdContrib = new QTableWidget(0, cColumnas, fradecreg_);
    GrdContrib->setObjectName(QStringLiteral("GrdContrib"));
    GrdContrib->setAccessibleName(QStringLiteral("Declaraciones"));
    GrdContrib->setAccessibleDescription(QStringLiteral("GrdContrib"));
    GrdContrib->setHorizontalHeaderLabels({QStringLiteral("Ruc"), QStringLiteral("Razón social"), QStringLiteral("Ejercicio"),
                                           QStringLiteral("Formulario"), QStringLiteral("Estado"), QStringLiteral("Nro. Orden"),
                                           QStringLiteral("Fec. de Envio"), QStringLiteral("Nro. Control"),
                                           QStringLiteral("Correlativo"), QStringLiteral("Rectifica"), QStringLiteral("Orden"),
                                           QStringLiteral("Semana")});
    GrdContrib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdContrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdContrib->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdContrib->verticalHeader()->setVisible(false);
    // The filter catches Enter in the grid before the table handles it.
    GrdContrib->installEventFilter(this);
    Label1_->setBuddy(GrdContrib);

    auto *marco = new QVBoxLayout(fradecreg_);
    marco->addWidget(Label1_);
    marco->addWidget(GrdContrib);

    const QStringList textos{QStringLiteral("&Aceptar"), QStringLiteral("&Salir")};
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdOpciones[i] = new QPushButton(textos[i], this);
        cmdOpciones[i]->setObjectName(QStringLiteral("cmdOpciones_%1").arg(i));
        cmdOpciones[i]->setAccessibleDescription(QStringLiteral("cmdOpciones_%1").arg(i));
        // Without this a QDialog makes its buttons auto-default, and Enter could press one of
        // them.
        cmdOpciones[i]->setAutoDefault(false);
        botones->addWidget(cmdOpciones[i]);
    }
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(fradecreg_);
    todo->addLayout(botones);

    connect(cmdOpciones[0], &QPushButton::clicked, this, manejador([this] { cmdOpciones0(); }));
    connect(cmdOpciones[1], &QPushButton::clicked, this, manejador([this] { accept(); }));
    connect(GrdContrib, &QTableWidget::cellDoubleClicked, this, manejador([this] { cmdOpciones0(); }));
    // Fires on a change of column as well as of row; writing the same values again does no harm.
    // llenaGrilla blocks this signal while it fills the grid.
    connect(GrdContrib, &QTableWidget::currentCellChanged, this, manejador([this] {
                if (const formulario::FilaDeclaracion *f = filaActual()) {
                    muestraEnBarra();
                    estado().gsRuc = f->ruc.trimmed();
                    estado().gsPeriodo = QStringLiteral("2008");
                    estado().gsRazonSocial = f->nombre.trimmed();
                }
            }));
    // Comes last because it changes the captions, the columns and the rows of the widgets built
    // above.
    protegido([this] { Form_Load(); });
}

// Empties the four fields of the status bar that muestraEnBarra fills, so the last row does not
// stay on show after the window is gone.
frmModFor::~frmModFor()
{
    plataforma::saleDePantalla(this);
    if (plataforma::BarradeEstadoKRM *b = barra()) {
        b->setNumdoc(QString());
        b->setRazonsocial(QString());
        b->setPeriodo_ejercicio(QString());
        b->setFormulario(QString());
    }
}

void frmModFor::Form_Load()
{
    // Both modes are copied once. cmdOpciones0 later sets giOperacion to 2, and the window must
    // not change its behaviour because of that.
    eliminar_ = estado().giOperacion == 3;
    historico_ = estado().gbHistorico;
    if (eliminar_) {
        setWindowTitle(QStringLiteral("Eliminar Formularios"));
        Label1_->setText(QStringLiteral("Seleccione la Declaración que desea eliminar :"));
        cmdOpciones[0]->setText(QStringLiteral("&Eliminar"));
    } else {
        cmdOpciones[0]->setText(QStringLiteral("&Modificar"));
    }
    // Screen readers get the caption without the mnemonic mark, "&Eliminar" as "Eliminar". text()
    // returns a copy, so the button keeps its mark. This has to follow the choice of caption.
    for (QPushButton *b : cmdOpciones)
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    // The sent list hides the state and the second order column; the stored list hides the sending
    // data, which are the order, date, control, correlative and rectification columns.
    QList<int> ocultas;
    if (historico_) {
        fradecreg_->setTitle(QStringLiteral("Declaraciones Enviadas"));
        setProperty("ayuda", formulario::ayuda::TemaDe(objectName(), QStringLiteral("enviadas")));
        ocultas = {cEstado, cOrden2};
        resize(twipsAPixelesX(8800, this), twipsAPixelesY(4530, this));
    } else {
        ocultas = {cOrden, cFecEnv, cControl, cCorrel, cRectifica, cOrden2};
        resize(twipsAPixelesX(8475, this), twipsAPixelesY(4455, this));
    }
    for (int c : ocultas)
        GrdContrib->setColumnHidden(c, true);
    GrdContrib->setColumnWidth(cNombre, twipsAPixelesX(3300, this));
    // The rows must be in the grid before the columns are measured against their contents.
    refresca();
    // Every shown column as wide as its heading and its values (the name keeps its design
    // width at least), and the window as wide as the columns, so that none lies out of view.
    const int necesario = ColumnasAlContenido(GrdContrib, {cNombre}) + layout()->contentsMargins().left() +
                          layout()->contentsMargins().right() + 24;
    if (necesario > width())
        resize(screen() ? std::min(necesario, screen()->availableGeometry().width() - 16) : necesario, height());
    // The lesser of the two widths: a window cut down to the screen is not given a minimum wider
    // than itself.
    setMinimumWidth(std::min(width(), necesario));
}

// Finds the same declaration by key rather than by row number, since rows may have come or gone.
// The key is taken before filas_ is replaced, because the pointer to the old row dies with the old
// list.
void frmModFor::refresca()
{
    const formulario::FilaDeclaracion *antes = filaActual();
    const comun::ClaveDeclaracion clave = antes ? antes->clave(historico_) : comun::ClaveDeclaracion{};
    const bool habia = antes != nullptr;
    // The last argument is true for user type "0"; the user name is passed in either case.
    filas_ = formulario::LeeDeclaraciones(comun::BaseAbierta(), historico_, comun::estado().gsUsuario,
                                          comun::TipoUsuario() == QLatin1String("0"));
    // PosicionDe is asked only if a row was current; a negative result means the first row, as on
    // the first load.
    const int posicion = habia ? formulario::PosicionDe(filas_, clave) : -1;
    llenaGrilla(posicion < 0 ? 0 : posicion);
}

void frmModFor::llenaGrilla(int actual)
{
    // Keeps currentCellChanged quiet while rows and list are being exchanged. The status bar is
    // therefore updated by a direct call at the end.
    const QSignalBlocker bloqueo(GrdContrib);
    GrdContrib->setRowCount(int(filas_.size()));
    for (int i = 0; i < filas_.size(); ++i) {
        const formulario::FilaDeclaracion &f = filas_[i];
        // "1" reads SI, a blank stays blank, and anything else reads NO.
        const QString rectifica = f.rectifica.trimmed() == QLatin1String("1") ? QStringLiteral("SI")
                                  : f.rectifica.trimmed().isEmpty()           ? QString()
                                                                              : QStringLiteral("NO");
        const QStringList textos{f.ruc,     f.nombre,     f.ejercicio, f.formulario,          QString(), f.orden,
                                 f.fechaEnvio, f.control, f.correl,    rectifica,             f.orden,
                                 QString::number(f.semana)};
        // The table owns the items and deletes the one it replaces, so filling the grid again
        // leaks nothing.
        for (int c = 0; c < cColumnas; ++c)
            GrdContrib->setItem(i, c, new QTableWidgetItem(textos[c]));
        // The state is shown as an icon: a warning for "9", a tick for "1", none for other values.
        // The raw code goes in as accessible text because the cell itself has no text.
        auto *estadoItem = GrdContrib->item(i, cEstado);
        estadoItem->setData(Qt::AccessibleTextRole, f.estado);
        if (f.estado == QLatin1String("9"))
            estadoItem->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        else if (f.estado == QLatin1String("1"))
            estadoItem->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    // An empty list disables the grid, and cmdOpciones0 checks for that before it acts.
    GrdContrib->setEnabled(!filas_.isEmpty());
    if (!filas_.isEmpty()) {
        GrdContrib->setCurrentCell(actual, 0);
        GrdContrib->setFocus();
        muestraEnBarra();
    }
}

// The pointer leads into filas_ and holds until the next refresca; copy the row to keep it longer.
// Null means no current row, or one beyond the list.
const formulario::FilaDeclaracion *frmModFor::filaActual() const
{
    const int i = GrdContrib->currentRow();
    return i >= 0 && i < filas_.size() ? &filas_[i] : nullptr;
}

void frmModFor::muestraEnBarra()
{
    const formulario::FilaDeclaracion *f = filaActual();
    plataforma::BarradeEstadoKRM *b = barra();
    if (!f || !b)
        return;
    b->setNumdoc(f->ruc);
    b->setRazonsocial(f->nombre);
    b->setPeriodo_ejercicio(estado().gsPeriodo);
    b->setFormulario(f->formulario);
}

void frmModFor::cmdOpciones0()
{
    const formulario::FilaDeclaracion *actual = filaActual();
    if (!actual || !GrdContrib->isEnabled())
        return;
    // A copy, because refresca replaces filas_ while borra is still working with the row.
    const formulario::FilaDeclaracion fila = *actual;
    // The declaration window gets no row as an argument, so the key has to be in the shared state
    // before it opens.
    estado().gsRuc = fila.ruc.trimmed();
    estado().gsRazonSocial = fila.nombre.trimmed();
    estado().gsCorrel = fila.correl.trimmed();
    estado().giSemana = fila.semana;
    if (eliminar_) {
        borra(fila);
        return;
    }
    // The declaration window works on the declaration of the form's tax year only: a row of
    // another period is never opened as that year's declaration.
    if (fila.periodo != QLatin1String("2008")) {
        plataforma::Mensajes::mostrar(QStringLiteral("La declaración seleccionada corresponde al ejercicio ") + fila.periodo +
                                          QStringLiteral("; sólo se pueden modificar las declaraciones del ejercicio 2008."),
                                      windowTitle(), plataforma::Icono::Exclamacion);
        GrdContrib->setFocus();
        return;
    }
    estado().gsPeriodo = QStringLiteral("2008");
    // Set after the period check, so a refused row leaves the operation as it was.
    estado().giOperacion = 2;
    {
        setEnabled(false);
        // The destructor enables the list again even if opening the declaration throws. The inner
        // block ends before refresca, which needs an enabled window to give the grid the focus.
        struct Habilita {
            frmModFor *v;
            ~Habilita() { v->setEnabled(true); }
        } habilita{this};
        abreDeclaracion();
    }
    QApplication::processEvents();
    // Back in the list, enabled again: the chosen row has the focus, so that Enter opens it.
    refresca();
}

// Virtual, so a derived class can put something else in place of the modal window. exec() returns
// when that window closes, and only then does the caller read the list again.
void frmModFor::abreDeclaracion()
{
    Frm0941 ventana(this);
    ventana.exec();
}

void frmModFor::borra(const formulario::FilaDeclaracion &fila)
{
    using plataforma::Mensajes;
    using plataforma::Respuesta;
    // Both questions must be accepted. The || stops at the first refusal, so cancelling the first
    // box means the second does not appear.
    if (Mensajes::mostrar(QStringLiteral("Se eliminarán todos los registros de la declaración "),
                          QStringLiteral("Eliminar Formulario"), plataforma::Icono::Exclamacion,
                          plataforma::Botones::AceptarCancelar, Respuesta::Cancelar) != Respuesta::Aceptar ||
        Mensajes::mostrar(QStringLiteral("¿Confirma que va a eliminar la declaración?"), windowTitle(),
                          plataforma::Icono::Pregunta, plataforma::Botones::SiNo, Respuesta::No) != Respuesta::Si) {
        GrdContrib->setFocus();
        return;
    }
    try {
        formulario::persistencia::BorraDeclaracion(comun::BaseAbierta(), fila.clave(historico_));
    } catch (const plataforma::ErrorMotor &e) {
        // A database error is reported and the list is read again all the same, so the grid shows
        // what is really stored.
        formulario::MensajeErrorDAO(e, false);
    }
    refresca();
    GrdContrib->setFocus();
}

// Enter and the keypad's Enter act as the first button and are consumed here. Other keys go on to
// the table.
bool frmModFor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == GrdContrib && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            protegido([this] { cmdOpciones0(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// QDialog would close on Escape; accepting the key without passing it on keeps the window open.
void frmModFor::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
