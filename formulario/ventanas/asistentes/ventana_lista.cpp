/*
 * Shows an assistant's rows in a grid and carries their total to the declaration's boxes. Get_RET
 * is the single refresh path: it rereads labels, rows, count and totals from the logic object, and
 * runs at construction, after a deletion and when a detail window saves. filas_ holds the rows in
 * grid order, so a grid row number is also an index into it. Commands enter through CmdITF_Click,
 * which runs the command and then the optional hand-back of the total; salir does the final
 * hand-back. sinTotal_ links the two sides: a refresh that cannot add up the rows blocks both
 * hand-backs.
 */
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/columnas_grilla.h"
#include "formulario/ventanas/ubicacion.h"

#include "common/error_ejecucion.h"
#include "common/verificaciones.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/error_motor.h"
#include "plataforma/formato.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

QLabel *etiquetaConBorde(QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

// The constructor ends by reading the rows, so the logic object must be ready to read when it is
// passed in. modelo may be null: the rows are then managed as usual, but no box is written.
VentanaLista::VentanaLista(const QString &nombre, std::unique_ptr<ListaAsistente> logica, FabricaDetalle fabrica,
                           formulario::ModeloDeclaracion *modelo, bool soloLectura, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      logica_(std::move(logica)), fabrica_(std::move(fabrica)), modelo_(modelo), soloLectura_(soloLectura)
{
    setObjectName(nombre);
    setModal(true);
    auto *raiz = new QVBoxLayout(this);
    // The window follows its layout's size hint and cannot be resized by hand, so changing the
    // grid's minimum width in ajustaAncho is what resizes the window.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    marco_ = new QGroupBox(this);
    Nombra(marco_, QStringLiteral("Detalle"), QStringLiteral("Frame6"));
    raiz->addWidget(marco_);
    auto *dentro = new QVBoxLayout(marco_);

    const QList<ColumnaLista> &columnas = logica_->descripcion().columnas;
    const NombresLista &nombres = logica_->descripcion().nombres;
    QStringList titulos;
    for (const ColumnaLista &c : columnas)
        titulos << c.titulo;
    // Grid columns are created in the order of the description's columns, and Get_RET relies on
    // the same index for both.
    grid_ = new plataforma::GrillaTextos(titulos, marco_);
    Nombra(grid_, QStringLiteral("Filas registradas"), nombres.grid);
    // The columns are fitted to their texts after every filling (ajustaAncho); the user does
    // not resize them.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setMinimumSize(560, 180);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dentro->addWidget(grid_);
    // A double click acts as Modificar, so it opens the row in the sent view too.
    connect(grid_, &plataforma::GrillaTextos::cellDoubleClicked, this, manejador([this] { CmdITF_Click(1); }));

    auto *pie = new QGridLayout;
    cuenta_ = etiquetaConBorde(marco_);
    cuenta_->setText(QStringLiteral("Registros"));
    Nombra(cuenta_, QStringLiteral("Cantidad de registros"), nombres.cuenta);
    rotuloTotal_ = new QLabel(marco_);
    Nombra(rotuloTotal_, QStringLiteral("Rótulo del total"), nombres.rotuloTotal);
    total_ = etiquetaConBorde(marco_);
    Nombra(total_, QStringLiteral("Total"), nombres.total);
    rotuloTotal2_ = new QLabel(marco_);
    Nombra(rotuloTotal2_, QStringLiteral("Rótulo del segundo total"), QStringLiteral("Label100"));
    total2_ = etiquetaConBorde(marco_);
    Nombra(total2_, QStringLiteral("Segundo total"), QStringLiteral("lblTotal_trib"));
    // Lists that give no name for the number label have none: numero_ stays null, and callers of
    // lblNum() must allow for that.
    if (!nombres.numero.isEmpty()) {
        numero_ = new QLabel(logica_->casilla(), marco_);
        numero_->setFrameShape(QFrame::Panel);
        numero_->setFrameShadow(QFrame::Sunken);
        numero_->setAlignment(Qt::AlignCenter);
        QFont negrita = numero_->font();
        negrita.setBold(true);
        numero_->setFont(negrita);
        numero_->setMinimumWidth(60);
        Nombra(numero_, QString(), nombres.numero);
        pie->addWidget(numero_, 1, 0);
    }
    pie->addWidget(cuenta_, 0, 0);
    pie->setColumnStretch(1, 1);
    pie->addWidget(rotuloTotal_, 0, 2, Qt::AlignRight);
    pie->addWidget(total_, 0, 3);
    pie->addWidget(rotuloTotal2_, 1, 2, Qt::AlignRight);
    pie->addWidget(total2_, 1, 3);
    dentro->addLayout(pie);
    nota_ = new QLabel(marco_);
    Nombra(nota_, QStringLiteral("Nota"), QStringLiteral("Label1"));
    nota_->hide();
    dentro->addWidget(nota_);

    auto *botones = new QHBoxLayout;
    const char *textos[4] = {"&Nuevo", "&Modificar", "&Eliminar", "&Salir"};
    const char *textosAccesibles[4] = {"Nuevo", "Modificar", "Eliminar", "Salir"};
    for (int i = 0; i < 4; ++i) {
        comandos_[i] = new QPushButton(QString::fromLatin1(textos[i]), this);
        comandos_[i]->setAutoDefault(false);
        Nombra(comandos_[i], QString::fromLatin1(textosAccesibles[i]), QStringLiteral("%1_%2").arg(nombres.comandos).arg(i));
        // The position of a button is its command number, so the order of the texts above must
        // match the cases in ejecutaComando.
        connect(comandos_[i], &QPushButton::clicked, this, manejador([this, i] { CmdITF_Click(i); }));
        botones->addWidget(comandos_[i]);
    }
    raiz->addLayout(botones);
    // A sent declaration is looked at, never changed.
    comandos_[0]->setEnabled(!soloLectura_);
    comandos_[2]->setEnabled(!soloLectura_);

    Get_RET();
}

VentanaLista::~VentanaLista()
{
    // Done here while logica_, filas_ and the other members still exist; by the time the base
    // destructor runs they are gone, and an event arriving then could not use them.
    plataforma::saleDePantalla(this);
}

void VentanaLista::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The margins as shown decide how much of the screen the grid may take; the columns keep
    // the widths of the last filling.
    ajustaAncho(false);
}

// Returns -1 when there are no rows, whatever the grid reports as current, so callers can test for
// a negative value before indexing filas_.
int VentanaLista::filaActual() const { return filas_.isEmpty() ? -1 : grid_->currentRow(); }

// The steps depend on each other: the labels say which fields are hidden, the rows must be read
// before the cells and the total, and the widths are measured last. The selection returns to the
// first row, so a caller that wants to keep its place must restore it.
void VentanaLista::Get_RET()
{
    const RotulosLista r = logica_->rotulos();
    setWindowTitle(r.ventana);
    marco_->setTitle(r.marco);
    nota_->setText(r.nota);
    nota_->setVisible(!r.nota.isEmpty());
    rotuloTotal_->setText(r.total);
    rotuloTotal2_->setText(r.total2);
    rotuloTotal2_->setVisible(!r.total2.isEmpty());
    total2_->setVisible(!r.total2.isEmpty());
    setProperty("ayuda", r.ayuda);

    filas_ = logica_->leeFilas();
    const QList<ColumnaLista> &columnas = logica_->descripcion().columnas;
    // Hidden columns get no texts: the rows keep their values for whoever needs them.
    QList<std::pair<int, int>> vistas;   // grid column, position of its field in the rows
    // Visibility is set on every refresh, because the logic may hide different fields each time.
    // The position of each field is looked up once per column here instead of once per cell below.
    for (int c = 0; c < columnas.size(); ++c) {
        const bool oculta = r.camposOcultos.contains(columnas.at(c).campo);
        grid_->setColumnHidden(c, oculta);
        if (!oculta)
            vistas.append({c, filas_.indice(columnas.at(c).campo)});
    }
    QList<int> mostradas;
    QList<QString> celdas;
    celdas.reserve(filas_.size() * vistas.size());
    for (const auto &vista : vistas)
        mostradas << vista.first;
    // Cells go row by row into one flat list, with as many per row as there are columns in
    // mostradas. With columns 0 and 2 shown and two rows, the order is row 0 column 0, row 0
    // column 2, row 1 column 0, row 1 column 2. textoCelda gets the grid column, not the field
    // position.
    for (qsizetype f = 0; f < filas_.size(); ++f)
        for (const auto &[c, campo] : vistas)
            celdas.append(logica_->textoCelda(filas_.texto(f, campo), c));
    grid_->ponFilas(mostradas, std::move(celdas));
    if (!filas_.isEmpty())
        grid_->setCurrentCell(0, 0);

    auto reporta = [](const std::exception &e) {
        plataforma::Mensajes::mostrar(QStringLiteral("Error : %1 Descripción : %2 ")
                                          .arg(comun::NumeroDeError(e))
                                          .arg(comun::TextoDeError(e)),
                                      QStringLiteral("Error"), plataforma::Icono::Informacion);
    };
    try {
        // A failed count empties its own label and the refresh goes on to the totals.
        cuenta_->setText(logica_->textoCuenta());
    } catch (const std::exception &e) {
        reporta(e);
        cuenta_->clear();
    }
    // Rows were read: the total needs no count of its own. A sum beyond the largest amount
    // (rows written from outside the program) is reported as the count's failure is; the
    // totals stay empty and no box is given them.
    sinTotal_ = false;
    // sinTotal_ has just been lowered, so a refresh that adds up lifts an earlier block. Other
    // kinds of exception are not handled here and pass to the caller.
    try {
        total_->setText(filas_.isEmpty() ? QString() : logica_->textoSuma());
        total2_->setText(logica_->textoTotal2());
    } catch (const std::overflow_error &e) {
        reporta(e);
        // The first total may already be on screen when the second one overflows, so both are
        // cleared.
        total_->clear();
        total2_->clear();
        sinTotal_ = true;
    }
    // The columns are fitted once the cells are in, not after every cell.
    ajustaAncho(true);
}

// As wide as the columns shown, up to the screen: no amount hides behind a sideways scroll.
void VentanaLista::ajustaAncho(bool ajustaColumnas)
{
    // The style must be applied before measuring, since fonts and margins change the widths.
    ensurePolished();
    if (ajustaColumnas)
        anchoColumnas_ = ventanas::ColumnasAlContenido(grid_);
    int ancho = anchoColumnas_;
    if (const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The window holds the grid with its margins and its frame: no wider than the screen.
        layout()->invalidate();
        // Everything in the window's width that is not grid. With a layout hint of 600, a grid
        // minimum of 560 and a frame of 10, this gives 50. On a screen 1024 wide, columns needing
        // 700 get 700, while columns needing 1500 are cut to 974 and scroll. The layout is
        // invalidated first so that the hint is not a cached one.
        const int alrededor = layout()->sizeHint().width() - grid_->minimumWidth() + (frameGeometry().width() - width());
        // Nor narrower than its whole caption in the title bar.
        ancho = qMin(qMax(ancho, ventanas::AnchoDelTitulo(this) - alrededor), pantalla->availableGeometry().width() - alrededor);
    }
    // The floor of 560 is applied last, so it prevails over the limits above.
    grid_->setMinimumWidth(qMax(560, ancho));
    // Applies the new size at once instead of waiting for the event loop.
    layout()->activate();
}

void VentanaLista::CmdITF_Click(int indice)
{
    ejecutaComando(indice);
    // After Nuevo, Modificar and Eliminar, whatever they did, the box takes the total.
    if (indice < 3)
        entregaTrasComando();
}

// Kept apart from CmdITF_Click so that the early returns here end the command but not the
// hand-back that follows it.
void VentanaLista::ejecutaComando(int indice)
{
    switch (indice) {
    case 0: {
        if (soloLectura_)
            break;
        const auto &d = logica_->descripcion();
        // A maximum of zero or less means no limit. With a maximum of 5, the fifth row can still
        // be added and the sixth is refused before its window opens.
        if (d.maximoFilas > 0 && filas_.size() >= d.maximoFilas) {
            comun::MsgError(d.mensajeMaximo, windowTitle());
            break;
        }
        abreDetalle(Modo::Nuevo);
        break;
    }
    case 1: {
        if (filas_.isEmpty()) {
            comun::MsgError(QStringLiteral("No existen registros para modificar"), windowTitle());
            return;
        }
        // A save in the detail window calls Get_RET, which moves the selection to the first row,
        // so the position is noted beforehand. It is a position, not a record: if the reread
        // changes the order, another row may be there. The bounds are checked again because the
        // reread may bring fewer rows.
        const int posicion = filaActual();
        abreDetalle(Modo::Modifica);
        if (!filas_.isEmpty() && posicion >= 0 && posicion < filas_.size())
            grid_->setCurrentCell(posicion, 0);
        break;
    }
    case 2:
        if (soloLectura_)
            return;
        if (filas_.isEmpty()) {
            comun::MsgError(QStringLiteral("No existen registros para eliminar"), windowTitle());
            // With nothing to delete, the focus goes to Nuevo.
            comandos_[0]->setFocus();
            return;
        }
        elimina();
        break;
    case 3:
        salir();
        break;
    default:
        break;
    }
}

void VentanaLista::abreDetalle(Modo modo)
{
    // A copy of the row, not a reference: filas_ is replaced when the detail window saves, while
    // that window is still open. For a new row it stays empty.
    Registro fila;
    if (modo == Modo::Modifica) {
        const int i = filaActual();
        if (i < 0)
            return;
        fila = filas_.at(i);
    }
    // The window is owned here and destroyed when exec returns, so the factory must hand over a
    // fresh object each time. It may also return null, and then nothing opens.
    std::unique_ptr<QDialog> detalle(fabrica_(this, modo, fila));
    if (detalle)
        detalle->exec();
}

void VentanaLista::elimina()
{
    // The description may supply its own question for the box; a missing function or an empty text
    // falls back to the common one.
    QString pregunta = logica_->descripcion().preguntaBorrado ? logica_->descripcion().preguntaBorrado(logica_->casilla())
                                                                : QString();
    if (pregunta.isEmpty())
        pregunta = ListaAsistente::kPreguntaBorrado;
    if (plataforma::Mensajes::mostrar(pregunta, QStringLiteral("Eliminar Registro"), plataforma::Icono::Pregunta,
                                      plataforma::Botones::SiNo, plataforma::Respuesta::Si)
        != plataforma::Respuesta::Si)
        return;
    const int i = filaActual();
    if (i < 0)
        return;
    try {
        logica_->elimina(filas_.at(i));
    } catch (const std::exception &e) {
        plataforma::Mensajes::mostrar(QStringLiteral("Error Número : %1\n%2")
                                          .arg(comun::NumeroDeError(e))
                                          .arg(comun::TextoDeError(e)),
                                      QStringLiteral("Error al Ejecutar Sentencia SQL"), plataforma::Icono::Critico);
    }
    // The rows are reread after a failed deletion too, so the grid shows what is actually stored.
    Get_RET();
}

// Lists whose box follows every change write it after each command, whatever its outcome.
void VentanaLista::entregaTrasComando()
{
    // An empty pattern means the box is written by Salir alone.
    const QString patron = logica_->descripcion().patronTrasComando;
    if (patron.isEmpty() || soloLectura_ || !modelo_ || sinTotal_)
        return;
    // The total is taken from its label, so the thousands separators go before the conversion:
    // 1,234.50 is read as 1234.50. An empty total, as with no rows, writes an empty text and not a
    // formatted zero.
    QString t = total_->text();
    t.remove(QLatin1Char(','));
    modelo_->escribir(logica_->casilla().toInt(),
                      t.trimmed().isEmpty() ? QString() : plataforma::Format(plataforma::Val(t), patron));
}

void VentanaLista::salir()
{
    // Looked at only: Salir closes and hands nothing back, whatever the rows add up to
    // (they cannot be changed here, so no total may keep the window open).
    if (soloLectura_) {
        done(QDialog::Accepted);
        return;
    }
    // All the texts are worked out before the first box is written, so a total that does not fit
    // keeps the window open without a partial hand-back.
    const auto textos = ListaAsistente::entregas(logica_->descripcion(), logica_->casilla().toInt(), total_->text(),
                                                 total2_->text());
    if (!textos || sinTotal_) {
        comun::MsgError(ListaAsistente::kTotalDemasiadoGrande, windowTitle());
        return;
    }
    if (modelo_) {
        for (const Entrega &e : logica_->descripcion().entregas) {
            // Box 0 in the description stands for the list's own box: in a list for box 107, an
            // entry with 0 writes 107 and an entry with 519 writes 519.
            const int n = e.casilla == 0 ? logica_->casilla().toInt() : e.casilla;
            modelo_->escribir(n, textos->value(n));
        }
    }
    // Runs after the boxes are written and before the window closes, and also when there is no
    // declaration model.
    if (alEntregar)
        alEntregar(*textos);
    done(QDialog::Accepted);
}

} // namespace ventanas::asistentes
