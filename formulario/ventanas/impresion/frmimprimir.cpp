/*
 * Lists the stored or the sent declarations and builds the report of the chosen one, to preview or
 * to print. Row i of the grid is filas_[i], a pairing that cargaLista sets up and the other
 * methods rely on. Choosing a row copies it into the program state and the main window's status
 * bar. Both preliminar and imprimir go through escribeReporte, which gives back the name of a
 * registered report, or an empty one when it stopped. The list is read again when the window
 * becomes active.
 */
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "plataforma/gui/legibilidad.h"

#include "common/conexion.h"
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/listas_param.h"
#include "common/servicios_bd.h"
#include "formulario/logica/ayuda/temas_ayuda.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "formulario/ventanas/columnas_grilla.h"
#include "formulario/ventanas/impresion/frmimpxpag.h"
#include "formulario/ventanas/impresion/muestra_reporte.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/mensajes.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ventanas;
using plataforma::Icono;
using plataforma::Mensajes;

namespace {

// The order is shared with celdas in cargaLista and with the hidden column numbers in the
// constructor: a column moved here must move there too.
const char *const kColumnas[] = {"RUC",      "Razón Social", "Periodo", "Ejercicio", "Formulario", "N.Orden",
                                 "Fecha Envio", "Control",    "Correlativo", "Estado", "Rectifica", "Semana"};

// Entry 0 is null so that the index is the annex number, 1 to 8, as in chkanexos863.
const char *const kAnexos[] = {nullptr,
                               "Segunda categoría",
                               "Cuarta y Quinta categorìa",
                               "Renta Imponible",
                               "Determinación de la deuda",
                               "Rentas exoneradas e Inafectas",
                               "Condóminos",
                               "Fideicomisos",
                               "Dividendos Percibidos"};

void nombra(QWidget *w, const QString &diseno, const QString &accesible)
{
    plataforma::nombraControl(w, diseno, accesible);
}

// Holds the wait cursor for as long as the object lives, so an early return or an exception cannot
// leave it on.
struct CursorEspera {
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the controls, connects them and loads the list last, since the first row's selection has
// to reach filaElegida through the connections.
frmImprimir::frmImprimir(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("frmImprimir"));
    // Read once: title, columns and queries all use this copy, so a later change of gbHistorico
    // does not mix the two lists.
    historico_ = formulario::estado().gbHistorico;
    setWindowTitle(historico_ ? QStringLiteral("Imprimir Formularios enviados") : QStringLiteral("Imprimir "));
    if (historico_)
        setProperty("ayuda", formulario::ayuda::TemaDe(objectName(), QStringLiteral("enviadas")));

    auto *marcoLista = new QGroupBox(historico_ ? QStringLiteral("Declaraciones Enviadas")
                                                : QStringLiteral("Declaraciones registradas"),
                                     this);
    grdContrib = new QTableWidget(0, 12, marcoLista);
    nombra(grdContrib, QStringLiteral("grdContrib"), marcoLista->title());
    QStringList cabeceras;
    for (const char *c : kColumnas)
        cabeceras << QString::fromUtf8(c);
    grdContrib->setHorizontalHeaderLabels(cabeceras);
    grdContrib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContrib->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContrib->verticalHeader()->setVisible(false);
    grdContrib->installEventFilter(this);
    // Periodo and Estado are hidden in both lists; the stored one also hides columns 5 to 8,
    // N.Orden to Correlativo. Hidden cells are filled all the same.
    const QList<int> ocultas = historico_ ? QList<int>{2, 9} : QList<int>{2, 5, 6, 7, 8, 9};
    for (int c : ocultas)
        grdContrib->setColumnHidden(c, true);
    grdContrib->setColumnWidth(1, historico_ ? 220 : 267);
    grdContrib->setMinimumSize(historico_ ? 620 : 560, 200);
    auto *listaLayout = new QVBoxLayout(marcoLista);
    listaLayout->addWidget(grdContrib);
    connect(grdContrib, &QTableWidget::cellDoubleClicked, this, [this](int, int) { protegido([this] { preliminar(); }); });
    connect(grdContrib, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int anterior, int) {
                // The signal also comes when just the column changes; comparing rows keeps the
                // state from being written again for the same declaration.
                if (fila != anterior)
                    protegido([this, fila] { filaElegida(fila); });
            });

    auto *marcoOpciones = new QGroupBox(QStringLiteral("Opciones"), this);
    OptImp_5 = new QRadioButton(QStringLiteral("Declaración"), marcoOpciones);
    OptImp_4 = new QRadioButton(QStringLiteral("Anexo"), marcoOpciones);
    OptImp_3 = new QRadioButton(QStringLiteral("Declaración y anexo"), marcoOpciones);
    nombra(OptImp_5, QStringLiteral("OptImp_5"), OptImp_5->text());
    nombra(OptImp_4, QStringLiteral("OptImp_4"), OptImp_4->text());
    nombra(OptImp_3, QStringLiteral("OptImp_3"), OptImp_3->text());
    // Checked before the connections are made, so opcionElegida does not run for it; the annex
    // boxes are created disabled to match this choice.
    OptImp_5->setChecked(true);
    auto *opcionesLayout = new QVBoxLayout(marcoOpciones);
    for (QRadioButton *b : {OptImp_5, OptImp_4, OptImp_3}) {
        opcionesLayout->addWidget(b);
        // A change of option toggles two buttons, one off and one on; acting on the one turned on
        // runs opcionElegida once.
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                protegido([this] { opcionElegida(); });
        });
    }
    opcionesLayout->addStretch();

    auto *marcoAnexos = new QGroupBox(QStringLiteral("Anexos"), this);
    auto *anexosLayout = new QGridLayout(marcoAnexos);
    for (int i = 1; i <= 8; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(kAnexos[i]), marcoAnexos);
        nombra(c, QStringLiteral("chkanexos863_%1").arg(i), c->text());
        c->setEnabled(false);
        chkanexos863[std::size_t(i)] = c;
        // Two columns of four, filled downwards: annex 6 goes to row 1, column 1.
        anexosLayout->addWidget(c, (i - 1) % 4, (i - 1) / 4);
    }

    CmdImprimir_0 = new QPushButton(QStringLiteral("&Preliminar"), this);
    CmdImprimir_1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    CmdImprimir_2 = new QPushButton(QStringLiteral("&Salir"), this);
    nombra(CmdImprimir_0, QStringLiteral("CmdImprimir_0"), QStringLiteral("Preliminar"));
    nombra(CmdImprimir_1, QStringLiteral("CmdImprimir_1"), QStringLiteral("Imprimir"));
    nombra(CmdImprimir_2, QStringLiteral("CmdImprimir_2"), QStringLiteral("Salir"));
    // Without this a button could take Enter as the dialog's default; in the grid that key belongs
    // to eventFilter.
    for (QPushButton *b : {CmdImprimir_0, CmdImprimir_1, CmdImprimir_2})
        b->setAutoDefault(false);
    connect(CmdImprimir_0, &QPushButton::clicked, this, manejador([this] { preliminar(); }));
    connect(CmdImprimir_1, &QPushButton::clicked, this, manejador([this] { imprimir(); }));
    connect(CmdImprimir_2, &QPushButton::clicked, this, manejador([this] { accept(); }));

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdImprimir_0);
    botones->addWidget(CmdImprimir_1);
    botones->addWidget(CmdImprimir_2);
    auto *eleccion = new QHBoxLayout;
    eleccion->addWidget(marcoOpciones);
    eleccion->addWidget(marcoAnexos, 1);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(marcoLista, 1);
    todo->addLayout(eleccion);
    todo->addLayout(botones);

    protegido([this] { cargaLista(); });
}

// Replaces the rows and ends on the first one, so a caller that wants to keep its place must save
// the row before and select it after.
void frmImprimir::cargaLista()
{
    const comun::EstadoComun &comunes = comun::estado();
    // Assigned before the grid changes, because shrinking the grid can signal a new current row
    // and filaElegida then looks it up in this list.
    filas_ = impresion::listaDeclaraciones(comun::BaseAbierta(), historico_, comunes.gsUsuario, comun::TipoUsuario());
    grdContrib->setRowCount(int(filas_.size()));
    for (int i = 0; i < filas_.size(); ++i) {
        const impresion::FilaDeclaracion &f = filas_[i];
        const QString celdas[] = {f.ruc,       f.nombre,    f.periodo, f.periodoF,   f.formulario,
                                  f.norden,    f.fechaEnvio, f.control, f.correl,    f.estado,
                                  f.rectifica, QString::number(f.semana)};
        for (int c = 0; c < 12; ++c)
            grdContrib->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
    // Every column shown whole, the name at least as wide as its design width.
    GrillaAlAncho(grdContrib, ColumnasAlContenido(grdContrib, {1}));
    // A disabled grid also tells changeEvent not to read the list again.
    grdContrib->setEnabled(!filas_.isEmpty());
    if (!filas_.isEmpty())
        grdContrib->selectRow(0);
}

void frmImprimir::filaElegida(int fila)
{
    // The row is -1 when the grid has no current cell, and may lie past the end while the grid is
    // being resized.
    if (fila < 0 || fila >= filas_.size())
        return;
    const impresion::FilaDeclaracion &f = filas_[fila];
    formulario::EstadoPrograma &e = formulario::estado();
    // The main window's status bar shows the declaration of the current row.
    QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr;
    // Without a parent or a status bar in its window, this part is skipped and the program state
    // is still updated.
    if (auto *barra = principal ? principal->findChild<plataforma::BarradeEstadoKRM *>() : nullptr) {
        barra->setNumdoc(f.ruc);
        barra->setRazonsocial(f.nombre);
        barra->setPeriodo_ejercicio(e.gsPeriodo);
        barra->setFormulario(f.formulario);
    }
    e.gsRuc = f.ruc.trimmed();
    e.gsPeriodo = QStringLiteral("2008");
    e.gsRazonSocial = f.nombre.trimmed();
    e.giSemana = f.semana;
}

// Opens the annex boxes for "Anexo" and "Declaración y anexo". Going back to "Declaración" clears
// them, so a later choice of annexes starts with none ticked.
void frmImprimir::opcionElegida()
{
    const bool anexos = !OptImp_5->isChecked();
    for (int i = 1; i <= 8; ++i) {
        chkanexos863[std::size_t(i)]->setEnabled(anexos);
        if (!anexos)
            chkanexos863[std::size_t(i)]->setChecked(false);
    }
}

// Turns the controls into the report's options: "Declaración y anexo" with annexes 2 and 6 ticked
// gives declaracion and conAnexos true, and anexos true at 2 and 6.
impresion::OpcionesInforme frmImprimir::opciones() const
{
    impresion::OpcionesInforme o;
    o.declaracion = OptImp_5->isChecked() || OptImp_3->isChecked();
    o.conAnexos = OptImp_4->isChecked() || OptImp_3->isChecked();
    for (int i = 1; i <= 8; ++i)
        o.anexos[std::size_t(i)] = chkanexos863[std::size_t(i)]->isChecked();
    return o;
}

// Works in stages, each able to stop the report with an empty name: options, row, check of the
// data, layout in memory, registration. The stops tell the user why, except a missing row, which
// ends quietly. The page count is zero unless everything succeeded.
QString frmImprimir::escribeReporte(int *paginas)
{
    *paginas = 0;
    const impresion::OpcionesInforme o = opciones();
    if (o.conAnexos && !impresion::algunAnexo(o)) {
        Mensajes::mostrar(QStringLiteral("Debe seleccionar algún anexo"), QStringLiteral("Error"), Icono::Critico);
        return {};
    }
    const int fila = grdContrib->currentRow();
    if (filas_.isEmpty() || fila < 0 || fila >= filas_.size())
        return {};
    const impresion::FilaDeclaracion f = filas_[fila];   // a copy: the list is read again on activation

    // Writes the row into the state itself, adding the correlative, order number and control,
    // which filaElegida does not set.
    formulario::EstadoPrograma &e = formulario::estado();
    e.gsRuc = f.ruc.trimmed();
    e.gsPeriodo = QStringLiteral("2008");
    e.gsRazonSocial = f.nombre.trimmed();
    e.gsCorrel = f.correl;
    e.gsNroOrden = f.norden;
    e.gsControl = f.control;
    e.giSemana = f.semana;

    // Stays on through loading, layout and registration, until the function returns.
    CursorEspera espera;
    comun::ClaveDeclaracion clave;
    clave.ruc = e.gsRuc;
    clave.periodo = e.gsPeriodo;
    clave.enviada = historico_;
    clave.correl = f.correl;
    // The boxes come from the database; the name, order number, control and UIT are added by the
    // lines below and must be in place before the check.
    impresion::DeclaracionImpresa d = impresion::CargarCasillas(comun::BaseAbierta(), clave, f.semana);
    d.razonSocial = e.gsRazonSocial;
    d.nroOrden = f.norden;
    d.control = f.control;
    d.uit = comun::ValorUIT(e.gsPeriodo);
    e.gsUIT = d.uit;

    // Checked before anything is registered: a report that cannot be whole is not begun.
    const QString motivo = impresion::compruebaInforme(d, o);
    if (!motivo.isEmpty()) {
        Mensajes::mostrar(motivo, QStringLiteral("Impresión"), Icono::Critico);
        return {};
    }
    // The report is laid out whole first; only a whole report gets its number and its
    // SPOOL row, in one step.
    QByteArray contenido;
    // Lays the report out into contenido without registering it, so an incomplete one can be
    // dropped by returning.
    const impresion::ResultadoInforme r = impresion::ImprimeDeclaracionEnMemoria(comun::BaseAbierta(), d, o, contenido);
    if (!r.completo) {
        Mensajes::mostrar(r.mensaje + QStringLiteral("\nEl reporte quedó incompleto y no se mostrará ni imprimirá."),
                          QStringLiteral("Impresión"), Icono::Critico);
        return {};
    }
    QString nombre;
    // Catches ErrorEjecucion alone; another kind of exception goes on to the caller.
    try {
        nombre = comun::RegistraSpool(QStringLiteral("RP0018"), 6, e.gsRuc, contenido);
    } catch (const comun::ErrorEjecucion &fallo) {
        // The report file could not be written (a full disk, a folder that refuses it):
        // told as every other stop of the report writing.
        Mensajes::mostrar(impresion::mensajeErrorImpresion(fallo.numero(), comun::descripcionEstandar(fallo.numero())),
                          QStringLiteral("Impresión"), Icono::Critico);
        return {};
    }
    *paginas = r.paginas;
    return nombre;
}

void frmImprimir::preliminar()
{
    int paginas = 0;
    // Kept because the dialog's closing makes this window active again, which reloads the list and
    // selects its first row.
    const int fila = grdContrib->currentRow();
    const QString nombre = escribeReporte(&paginas);
    if (nombre.isEmpty())
        return;
    frmImpxPag dialogo(nombre, paginas, this);
    // Points at a dialog on this function's stack, so it holds good during exec() and is cleared
    // straight after.
    dialogoRango = &dialogo;
    dialogo.exec();
    dialogoRango = nullptr;
    if (fila >= 0 && fila < grdContrib->rowCount())
        grdContrib->selectRow(fila);
}

// Writes the report as preliminar does, but passes it straight to MuestraReporte, with no page
// dialog in between.
void frmImprimir::imprimir()
{
    int paginas = 0;
    const QString nombre = escribeReporte(&paginas);
    if (!nombre.isEmpty())
        MuestraReporte(nombre, QStringLiteral("xx"), {}, this);
}

bool frmImprimir::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on a row does what a double click does; returning true keeps the key from the grid.
    if (objeto == grdContrib && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            protegido([this] { preliminar(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmImprimir::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // Other programs may change the declarations meanwhile: the list is read again
    // whenever the window becomes active, on the same row.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && grdContrib->isEnabled()) {
        // The place is kept by row number, not by declaration: from row 4, a list cut down to
        // three rows leaves the first one selected.
        const int fila = grdContrib->currentRow();
        protegido([this] { cargaLista(); });
        if (fila >= 0 && fila < grdContrib->rowCount())
            grdContrib->selectRow(fila);
        grdContrib->setFocus();
    }
}

void frmImprimir::keyPressEvent(QKeyEvent *evento)
{
    // Dropped before QDialog sees it, since its own handling of Escape would reject the dialog.
    if (evento->key() == Qt::Key_Escape)
        return;   // leaves through Salir
    QDialog::keyPressEvent(evento);
}
