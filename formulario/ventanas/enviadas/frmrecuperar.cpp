/*
 * Shows one sent declaration in greyed boxes and, on request, puts it back as the stored
 * declaration of its period. The constructor copies the chosen row into fila_ and fills the boxes
 * from it. CmdGrabar_Click builds the key from both, asks first when that taxpayer and period
 * already hold a declaration, and hands the work to RecuperaDeclaracion. The wait cursor covers
 * the database work and is lifted around each message box, so every restore there is paired with a
 * new set.
 */
#include "formulario/ventanas/enviadas/frmrecuperar.h"

#include "common/conexion.h"
#include "common/verificaciones.h"
#include "formulario/logica/enviadas/recuperacion.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using plataforma::Icono;
using plataforma::Mensajes;

namespace {

// Qt keeps override cursors on a stack, so each set needs one restore. The destructor gives it
// back on every exit, exceptions included.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

FrmRecuperar::FrmRecuperar(const formulario::enviadas::FilaEnvio &fila, QWidget *parent)
    : QDialog(parent), fila_(fila)
{
    CursorEspera reloj;
    setObjectName(QStringLiteral("FrmRecuperar"));
    // With CustomizeWindowHint, Qt adds just the decorations named here, so the title bar comes
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Recuperar Declaración"));

    auto *marco = new QGroupBox(QStringLiteral("Datos Origen"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto *campos = new QFormLayout(marco);
    auto caja = [&](const char *nombre, const QString &etiqueta, const QString &texto) {
        auto *t = new QLineEdit(texto.trimmed(), marco);
        t->setObjectName(QLatin1String(nombre));
        // Drops the " :" at the end of the label, so "RUC :" is announced as "RUC". Each label
        // passed in must end in those two characters.
        t->setAccessibleName(etiqueta.left(etiqueta.size() - 2));
        t->setAccessibleDescription(QLatin1String(nombre));
        t->setReadOnly(true);
        t->setEnabled(false);
        // Disabled but readable: black on white.
        QPalette p = t->palette();
        for (QPalette::ColorGroup g : {QPalette::Disabled, QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Base, Qt::white);
            p.setColor(g, QPalette::Text, Qt::black);
        }
        t->setPalette(p);
        t->setMinimumWidth(ventanas::twipsAPixelesX(4300, this));
        auto *l = new QLabel(etiqueta, marco);
        l->setBuddy(t);
        campos->addRow(l, t);
        return t;
    };
    TxtRuc = caja("TxtRuc", QStringLiteral("RUC :"), fila.ruc);
    TxtRazon = caja("TxtRazon", QStringLiteral("Razon Social :"), fila.nombre);
    TxtNOrden = caja("TxtNOrden", QStringLiteral("Nro de Orden :"), fila.norden);
    TxtFechaE = caja("TxtFechaE", QStringLiteral("Fecha de Envío :"), fila.fechaEnvio);

    CmdGrabar = new QPushButton(QStringLiteral("&Recuperar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("&Salir"), this);
    CmdGrabar->setObjectName(QStringLiteral("CmdGrabar"));
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdGrabar->setAccessibleName(QStringLiteral("Recuperar"));
    CmdCancelar->setAccessibleName(QStringLiteral("Salir"));
    CmdGrabar->setAccessibleDescription(QStringLiteral("CmdGrabar"));
    CmdCancelar->setAccessibleDescription(QStringLiteral("CmdCancelar"));
    // QDialog makes its push buttons auto-default, and Enter would then start the recovery without
    // a deliberate click.
    CmdGrabar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    connect(CmdGrabar, &QPushButton::clicked, this, [this] { CmdGrabar_Click(); });
    // Closes with Accepted whether or not anything was recovered, so the dialog's result doesn't
    // tell the caller if the declaration changed.
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { accept(); });

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdGrabar);
    botones->addWidget(CmdCancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(botones);
}

void FrmRecuperar::CmdGrabar_Click()
{
    const QString titulo = windowTitle();
    try {
        CursorEspera reloj;
        comun::ClaveDeclaracion clave = fila_.clave();
        // The period and the rest of the key come from the row; the RUC is taken from its box,
        // without surrounding blanks.
        clave.ruc = TxtRuc->text().trimmed();
        plataforma::BaseDatos &base = comun::BaseAbierta();
        bool seguir = true;
        if (formulario::enviadas::HayDeclaracionGuardada(base, clave.ruc, clave.periodo)) {
            // Lifts the cursor set by reloj while the user answers; it is set again below before
            // the recovery starts.
            QApplication::restoreOverrideCursor();
            seguir = Mensajes::mostrar(QStringLiteral("Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?"),
                                       QStringLiteral("Recuperar"), Icono::Pregunta, plataforma::Botones::SiNo,
                                       plataforma::Respuesta::Si)
                     == plataforma::Respuesta::Si;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // Answering No short-circuits the call, so nothing is written and the message below says
        // that nothing was recovered.
        const bool hecha = seguir && formulario::enviadas::RecuperaDeclaracion(base, clave).hecha;
        QApplication::restoreOverrideCursor();
        Mensajes::mostrar(hecha ? QStringLiteral("Se termino de recuperar la información satisfactoriamente.")
                                : QStringLiteral("No se recupero la información."),
                          titulo, Icono::Exclamacion);
        // Leaves one cursor on the stack for the destructor of reloj to remove. If the recovery
        // throws, reloj has already restored it when the catch block runs.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } catch (const std::exception &e) {
        // Nothing was changed: the recovery is undone whole.
        comun::ReportaErrorTecnico(e, titulo);
    }
}

void FrmRecuperar::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events can come again, for instance after the window was minimised. Centring once keeps
    // the place where the user moved it.
    if (!centrada_) {
        centrada_ = true;
        if (MDIFrm *principal = MDIFrm::principal())
            ventanas::CentraFormulario(principal, this);
    }
}

void FrmRecuperar::keyPressEvent(QKeyEvent *evento)
{
    // QDialog would close the window with Rejected on Escape.
    if (evento->key() == Qt::Key_Escape)
        return;   // leaves through Salir
    QDialog::keyPressEvent(evento);
}
