/*
 * Lists the sent declarations and, in a mode fixed at construction, either opens one to register
 * its order number or offers to recover or view it. leeLista reads the rows into filas_ and the
 * grid, keeping both in the same order, and each click copies the current row into the shared
 * program state before a window opens. The flag ocupado_ is raised during readings and while a
 * child window or message box is up, so that activation events and row changes do nothing in the
 * meantime. Errors end in muestraError.
 */
#include "formulario/ventanas/enviadas/frmabrirenv.h"

#include "common/conexion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "common/verificaciones.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/columnas_grilla.h"
#include "formulario/ventanas/enviadas/frmrecuperar.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using formulario::estado;
using formulario::enviadas::FilaEnvio;

namespace {

// Ten headings, in the same order as the cell texts in leeFilas; both are matched to columns by
// position.
const char *const kColumnas[] = {"RUC",         "Razón Social", "Ejercicio", "Formulario", "N. Orden",
                                 "Fecha Env.", "Control",      "Correl",    "Rectifica",  "Semana"};

// The destructor restores the cursor even when a reading throws, so the hourglass cannot stay
// behind.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Sets a flag for as long as it lives.
struct Bandera {
    explicit Bandera(bool &b) : b_(b), antes_(b) { b_ = true; }
    // Puts back the earlier value rather than false: a reading that starts while the flag is
    // already up leaves it up when it ends.
    ~Bandera() { b_ = antes_; }
    bool &b_;
    bool antes_;
};

} // namespace

frmAbrirEnv::frmAbrirEnv(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbrirEnv"));
    // No control box: "&Salir" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Registrar número de orden"));
    // Read once, so a later change of the shared flag does not switch the mode of an open window.
    recuperar_ = estado().gbRecuperar;

    auto *marco = new QGroupBox(QStringLiteral("Declaraciones Enviadas"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    Label1_ = new QLabel(
        QStringLiteral("Seleccione la Declaración en la que  desea registrar el numero de orden asignado por QUIRA :"), marco);
    Label1_->setObjectName(QStringLiteral("Label1_0"));
    Label1_->setAccessibleDescription(QStringLiteral("Label1_0"));

    grdContrib = new QTableWidget(0, 10, marco);
    grdContrib->setObjectName(QStringLiteral("grdContrib"));
    grdContrib->setAccessibleName(QStringLiteral("Declaraciones enviadas"));
    grdContrib->setAccessibleDescription(QStringLiteral("grdContrib"));
    QStringList cabeceras;
    for (const char *c : kColumnas)
        cabeceras << QString::fromUtf8(c);
    grdContrib->setHorizontalHeaderLabels(cabeceras);
    grdContrib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContrib->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContrib->verticalHeader()->setVisible(false);
    grdContrib->horizontalHeader()->setStretchLastSection(true);
    Label1_->setBuddy(grdContrib);
    auto *lista = new QVBoxLayout(marco);
    lista->addWidget(Label1_);
    lista->addWidget(grdContrib);

    const char *const textos[] = {"&Registrar", "&Salir", "&Visualizar"};
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    // The loop order is the order on screen: 0, 2, 1 puts Visualizar between the action and Salir,
    // while each button keeps its own index for the click handler.
    for (int i : {0, 2, 1}) {
        CmdOpciones[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
        CmdOpciones[i]->setObjectName(QStringLiteral("CmdOpciones_%1").arg(i));
        CmdOpciones[i]->setAccessibleDescription(QStringLiteral("CmdOpciones_%1").arg(i));
        CmdOpciones[i]->setAutoDefault(false);
        botones->addWidget(CmdOpciones[i]);
        connect(CmdOpciones[i], &QPushButton::clicked, this, [this, i] { CmdOpciones_Click(i); });
    }
    CmdOpciones[0]->setAccessibleName(QStringLiteral("Registrar"));
    CmdOpciones[1]->setAccessibleName(QStringLiteral("Salir"));
    CmdOpciones[2]->setAccessibleName(QStringLiteral("Visualizar"));
    if (recuperar_) {
        CmdOpciones[0]->setText(QStringLiteral("&Recuperar"));
        CmdOpciones[0]->setAccessibleName(QStringLiteral("Recuperar"));
    }
    // Viewing is offered in recovery mode alone; CmdOpciones_Click tests the mode again for this
    // button.
    CmdOpciones[2]->setVisible(recuperar_);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(marco, 1);
    todo->addLayout(botones);
    resize(ventanas::twipsAPixelesX(9195, this), ventanas::twipsAPixelesY(4530, this));

    connect(grdContrib, &QTableWidget::cellDoubleClicked, this, [this](int, int) { CmdOpciones_Click(0); });
    // A move along the same row changes only the column and is ignored.
    connect(grdContrib, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int anterior, int) {
                if (fila != anterior)
                    filaCambiada();
            });

    // A failed first reading still leaves a usable window. The wait cursor is released on leaving
    // the try block, before the error box appears.
    try {
        CursorEspera reloj;
        leeLista(0);
    } catch (const std::exception &e) {
        muestraError(e);
    }
}

// Null for a disabled grid, which is how an empty list is marked. The pointer leads into filas_
// and ends with the next reading.
const FilaEnvio *frmAbrirEnv::filaActual() const
{
    const int fila = grdContrib->currentRow();
    if (!grdContrib->isEnabled() || fila < 0 || fila >= filas_.size())
        return nullptr;
    return &filas_[fila];
}

// filaCambiada is called by hand because the selection made inside leeFilas happens with ocupado_
// raised and is ignored there.
void frmAbrirEnv::leeLista(int posicion)
{
    leeFilas(posicion);
    filaCambiada();
}

void frmAbrirEnv::leeFilas(int posicion)
{
    // Resizing the grid can change the current row while filas_ and the cells are out of step; the
    // flag keeps filaCambiada from acting on that.
    Bandera leyendo(ocupado_);
    filas_ = formulario::enviadas::LeeEnvios(comun::BaseAbierta(), comun::estado().gsUsuario,
                                             comun::TipoUsuario() == QLatin1String("0"));
    // Going through zero rows drops the old items and the old current row before the new ones are
    // put in.
    grdContrib->setRowCount(0);
    grdContrib->setRowCount(int(filas_.size()));
    for (int i = 0; i < filas_.size(); ++i) {
        const FilaEnvio &f = filas_[i];
        const QString celdas[] = {f.ruc,     f.nombre, f.periodoF, f.formulario, f.norden,
                                  f.fechaEnvio, f.control, f.correl, f.rectifica, QString::number(f.semana)};
        for (int c = 0; c < 10; ++c)
            grdContrib->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
    ajustaColumnas();
    grdContrib->setEnabled(!filas_.isEmpty());
    if (filas_.isEmpty())
        return;
    // A position that no longer exists falls back to the first row: 5 in a list of three, or -1
    // when nothing was current.
    if (posicion < 0 || posicion >= filas_.size())
        posicion = 0;
    grdContrib->setCurrentCell(posicion, 0);
    grdContrib->selectRow(posicion);
}

void frmAbrirEnv::ajustaColumnas()
{
    // Every column wide enough for its heading and its texts, the name at least 2800
    // twips; the grid as wide as its columns, within the screen.
    grdContrib->setColumnWidth(1, std::max(grdContrib->columnWidth(1), ventanas::twipsAPixelesX(2800, this)));
    ventanas::GrillaAlAncho(grdContrib, ventanas::ColumnasAlContenido(grdContrib, {1}));
}

// Shows the current row in the main window's status bar; does nothing while ocupado_ is raised,
// without a row or without a main window.
void frmAbrirEnv::filaCambiada()
{
    const FilaEnvio *f = filaActual();
    if (ocupado_ || !f)
        return;
    MDIFrm *principal = MDIFrm::principal();
    if (!principal)
        return;
    plataforma::BarradeEstadoKRM *barra = principal->BarradeEstadoKRM1;
    barra->setNumdoc(f->ruc.trimmed());
    barra->setRazonsocial(f->nombre.trimmed());
    barra->setFormulario(QStringLiteral("0794"));
    barra->setPeriodo_ejercicio(estado().gsPeriodo);
}

// Hands the row over to the windows opened next, which read it from the shared state. The values
// are copied, so they outlive the next reading of the list.
void frmAbrirEnv::tomaFila(const FilaEnvio &fila)
{
    formulario::EstadoPrograma &e = estado();
    e.gbOrdenModificado = false;
    e.gsRuc = fila.ruc.trimmed();
    // The sending's own key: its period and week, not an assumed one.
    e.gsPeriodo = fila.periodo;
    e.giSemana = fila.semana;
    e.gsRazonSocial = fila.nombre.trimmed();
    e.gsCorrel = fila.correl;
    e.gsControl = fila.control;
    e.gsNroOrden = fila.norden;
}

// Index 0 registers or recovers, 1 leaves and 2 views; a double-click arrives as 0. The row is
// taken into the shared state before the switch, whatever the button. f must not be used after
// leeLista, which replaces the list it points into.
void frmAbrirEnv::CmdOpciones_Click(int indice)
{
    try {
        const FilaEnvio *f = filaActual();
        if (f)
            tomaFila(*f);
        switch (indice) {
        case 1:
            estado().gbEnviada = false;
            accept();
            break;
        case 2:
            if (recuperar_ && f) {
                abreDeclaracion();
                leeLista(0);
            }
            break;
        case 0:
            if (!f)
                break;
            if (recuperar_) {
                abreRecuperacion();
                leeLista(0);
            } else if (estado().giOperacion == 2) {
                // The row number is noted before the window opens, so the user comes back to the
                // same place. Recovery and viewing return to the first row instead.
                const int posicion = grdContrib->currentRow();
                estado().gbEnviada = true;
                abreDeclaracion();
                leeLista(posicion);
            }
            break;
        }
    } catch (const std::exception &e) {
        muestraError(e);
    }
}

// With ocupado_ raised, activations during the modal window do not read the list; the caller reads
// it once afterwards.
void frmAbrirEnv::abreDeclaracion()
{
    Bandera encima(ocupado_);
    auto ventana = std::make_unique<Frm0941>(this);
    ventana->exec();
}

// Needs a valid current row, which the caller has checked through filaActual. The raised flag also
// keeps event() from replacing filas_ while the window is open.
void frmAbrirEnv::abreRecuperacion()
{
    Bandera encima(ocupado_);
    FrmRecuperar ventana(filas_[grdContrib->currentRow()], this);
    ventana.exec();
}

void frmAbrirEnv::muestraError(const std::exception &error)
{
    // Activations that arrive while the box is open must not start another reading.
    Bandera encima(ocupado_);
    plataforma::Mensajes::mostrar(comun::TextoDeError(error) + QLatin1Char('\n') + QLatin1Char(' ')
                                      + QString::number(comun::NumeroDeError(error)),
                                  QStringLiteral("Error"), plataforma::Icono::Ninguno);
}

bool frmAbrirEnv::event(QEvent *evento)
{
    // Other programs write sendings: the list is read again whenever it becomes active.
    // The activation that follows the box of a failed reading does not read again, so that
    // a broken database gives one box, not an endless row of them.
    if (evento->type() == QEvent::WindowActivate && !ocupado_) {
        if (trasError_) {
            trasError_ = false;
        } else {
            try {
                // Keeps the current row number; an empty grid gives -1, which leeFilas turns into
                // the first row.
                leeLista(grdContrib->currentRow());
            } catch (const std::exception &e) {
                muestraError(e);
                // Set after the box has closed, so that the next activation clears the mark
                // instead of reading; the one after that reads again.
                trasError_ = true;
            }
        }
    }
    return QDialog::event(evento);
}

void frmAbrirEnv::keyPressEvent(QKeyEvent *evento)
{
    // QDialog would reject the dialog on Escape, skipping the reset of gbEnviada that Salir does.
    if (evento->key() == Qt::Key_Escape)
        return;   // leaves through Salir
    QDialog::keyPressEvent(evento);
}
