/*
 * Shows one code list as a two-column table that cannot be edited. The constructor builds the grid
 * and the button and then runs Form_Load, which picks the list from gbytConsulta, so that value
 * must be set before the object is created. Form_Load leaves the grid disabled when the list has
 * no rows, and showEvent reads that state to decide whether the grid takes the focus.
 */
#include "formulario/ventanas/frmbancos.h"

#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/consultas_codigos.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/gui/legibilidad.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ventanas;

frmBancos::frmBancos(QWidget *parent) : QDialog(parent)
{
    // CustomizeWindowHint turns off the default title bar buttons, so with the title hint alone
    // the window has no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Consultas"));
    grdBancos = new QTableWidget(0, 2, this);
    plataforma::nombraControl(grdBancos, QStringLiteral("grdBancos"), windowTitle());
    grdBancos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBancos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBancos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBancos->verticalHeader()->setVisible(false);
    CmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    plataforma::nombraControl(CmdSalir, QStringLiteral("CmdSalir"), QStringLiteral("Salir"));
    CmdSalir->setAutoDefault(false);   // not the default button: Enter in the grid does not close
    CmdSalir->setMinimumSize(twipsAPixelesX(1245, this), twipsAPixelesY(375, this));

    // The list at its place of the form, growing with the window when the user enlarges it.
    auto *disposicion = new QVBoxLayout(this);
    // Measures are in twips, 1440 to the inch: 300 twips are 20 pixels at 96 dots per inch.
    disposicion->setContentsMargins(twipsAPixelesX(300, this), twipsAPixelesY(225, this), twipsAPixelesX(450, this),
                                    twipsAPixelesY(225, this));
    disposicion->addWidget(grdBancos, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdSalir);
    disposicion->addLayout(botones);
    connect(CmdSalir, &QPushButton::clicked, this, manejador([this] { accept(); }));
    protegido([this] { Form_Load(); });
}

void frmBancos::Form_Load()
{
    // Opens at the form's size; the user may make it larger, never smaller than its content.
    setMinimumSize(twipsAPixelesX(7065, this), twipsAPixelesY(4140, this));
    resize(minimumSize());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back on every way out of the function, an exception from the
    // query included.
    struct Cursor {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } restaura;

    const auto tipo = static_cast<formulario::TipoConsulta>(formulario::estado().gbytConsulta);
    const formulario::ConsultaCodigos consulta = formulario::DescribeConsulta(tipo);
    setWindowTitle(consulta.titulo);
    // The list is heard by the caption that says which list it is.
    grdBancos->setAccessibleName(consulta.titulo);
    grdBancos->setHorizontalHeaderLabels({consulta.columnaCodigo, consulta.columnaDescripcion});
    // The UIT list keeps a set width for its second column and aligns it right; in the other lists
    // the last column takes the spare width.
    const bool esUIT = tipo == formulario::TipoConsulta::UIT;
    if (esUIT)
        grdBancos->setColumnWidth(1, twipsAPixelesX(1500, this));
    else
        grdBancos->horizontalHeader()->setStretchLastSection(true);

    const QList<formulario::FilaConsulta> filas = formulario::FilasConsulta(tipo);
    // The rows must exist before setItem is called for them; the table then owns the items and
    // deletes them.
    grdBancos->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        auto *codigo = new QTableWidgetItem(filas[i].codigo);
        auto *descripcion = new QTableWidgetItem(filas[i].descripcion);
        if (esUIT)
            descripcion->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdBancos->setItem(i, 0, codigo);
        grdBancos->setItem(i, 1, descripcion);
    }
    grdBancos->setEnabled(!filas.isEmpty());
    if (!filas.isEmpty())
        grdBancos->setCurrentCell(0, 0);
}

void frmBancos::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (grdBancos->isEnabled())
        grdBancos->setFocus();
}

void frmBancos::keyPressEvent(QKeyEvent *evento)
{
    // Accepted and not passed on, because QDialog answers Escape with reject(), which would close
    // the window.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
