/*
 * Shows a list of inconsistencies in a read-only text box and prints the same list on request. The
 * constructor keeps the lines in lineas_, fills the box and sizes the dialog to the longest line
 * within the limits of the screen. RepInconsist lays those lines out again for paper, so the
 * printout does not depend on what the box shows or how wide it is.
 */
#include "formulario/ventanas/validacion/frmconsist.h"
#include "plataforma/gui/legibilidad.h"

#include "formulario/logica/impresion/informe_declaracion.h"
#include "formulario/logica/impresion/pintor_reporte.h"
#include "formulario/logica/validacion/listado_impreso.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/ubicacion.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTime>
#include <QVBoxLayout>

using namespace ventanas;
using plataforma::Icono;
using plataforma::Mensajes;

namespace {

void nombra(QWidget *w, const QString &nombre, const QString &accesible)
{
    plataforma::nombraControl(w, nombre, accesible);
}

// The hourglass while it lives.
struct RelojDeArena {
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena()
    {
        QApplication::restoreOverrideCursor();
        // Lets the restored pointer and pending repaints appear before the next step, which may be
        // a message box. Other pending events are handled here too.
        QApplication::processEvents();
    }
};

} // namespace

// The lines are copied, so the caller's list may go away while the dialog is open. One override
// pointer left by the caller is also removed here, before the user has to work in the window.
FrmConsist::FrmConsist(const QStringList &lineas, QWidget *parent) : QDialog(parent), lineas_(lineas)
{
    setObjectName(QStringLiteral("FrmConsist"));
    setWindowTitle(QStringLiteral("Inconsistencias detectadas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *Label1 = new QLabel(QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"), this);
    nombra(Label1, QStringLiteral("Label1"), Label1->text());

    TxtPreliminar = new QPlainTextEdit(this);
    nombra(TxtPreliminar, QStringLiteral("TxtPreliminar"), QStringLiteral("Inconsistencias"));
    TxtPreliminar->setReadOnly(true);
    TxtPreliminar->setFrameShape(QFrame::NoFrame);
    TxtPreliminar->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtPreliminar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtPreliminar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fuente(impresion::kFuenteReporte);
    // If the report font is not installed, the hint asks for another fixed-width one, so columns
    // made with spaces still line up.
    fuente.setStyleHint(QFont::Monospace);
    fuente.setFixedPitch(true);
    fuente.setPointSizeF(8.25);
    TxtPreliminar->setFont(fuente);
    // 520 by 172 pixels at 96 dots per inch.
    TxtPreliminar->setMinimumSize(twipsAPixelesX(7800, this), twipsAPixelesY(2580, this));

    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    nombra(cmdImprimir, QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir"));
    CmdGrabar = new QPushButton(QStringLiteral("&Aceptar"), this);
    nombra(CmdGrabar, QStringLiteral("CmdGrabar"), QStringLiteral("Aceptar"));
    // Enter accepts the dialog; printing needs its own button or access key.
    CmdGrabar->setDefault(true);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(CmdGrabar);
    auto *disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Label1);
    disposicion->addWidget(TxtPreliminar, 1);
    disposicion->addLayout(botones);

    connect(cmdImprimir, &QPushButton::clicked, this, manejador([this] { RepInconsist(); }));
    connect(CmdGrabar, &QPushButton::clicked, this, [this] { accept(); });

    // Load: every line, each ended as in the file.
    QApplication::restoreOverrideCursor();
    QString texto;
    // The last line also ends in a break, so the text closes with an empty line.
    for (const QString &linea : lineas_)
        texto += linea + QLatin1Char('\n');
    TxtPreliminar->setPlainText(texto);
    // As wide as its longest line, so that no line is cut, and never smaller than its
    // design; no more than the screen holds (the text scrolls then). The user may enlarge it.
    int ancho = 0;
    // Measured with the box's own font, as the dialog's would give other widths.
    const QFontMetrics medida(TxtPreliminar->font());
    for (const QString &linea : TxtPreliminar->toPlainText().split(QLatin1Char('\n')))
        ancho = std::max(ancho, medida.horizontalAdvance(linea));
    // Width taken by everything beside the text: the vertical scroll bar, the document and layout
    // margins, and 8 pixels to spare.
    const int extra = TxtPreliminar->verticalScrollBar()->sizeHint().width() + 4 * TxtPreliminar->document()->documentMargin()
                      + 2 * disposicion->contentsMargins().left() + 8;
    // The largest of three widths wins, then the screen limits it. At 96 dots per inch the design
    // is 550 by 275 pixels; a longest line of 900 with an extra of 60 asks for 960, and a free
    // area 800 wide cuts that to 784.
    const QSize tamano = AcotadoALaPantalla(this, QSize(std::max({sizeHint().width(), twipsAPixelesX(8250, this), ancho + extra}),
                                                       std::max(sizeHint().height(), twipsAPixelesY(4125, this))));
    // The minimum never exceeds the size just computed; a fixed 550 would push the dialog past a
    // narrower screen.
    setMinimumSize(std::min(tamano.width(), twipsAPixelesX(8250, this)), std::min(tamano.height(), twipsAPixelesY(4125, this)));
    resize(tamano);
    setSizeGripEnabled(true);
    // 25 pixels from the left and 129 from the top at 96 dots per inch; the next call pulls the
    // window back if it would stick out.
    move(twipsAPixelesX(375, this), twipsAPixelesY(1935, this));
    DentroDeLaPantalla(this);
}

// Returns true only when the whole list went to the printer. A false from the printer choice ends
// quietly, while a printing error is shown in a box.
bool FrmConsist::RepInconsist()
{
    // Always returns false, so a failure can be shown and returned in one statement.
    const auto falla = [](const QString &mensaje) {
        Mensajes::mostrar(mensaje, QStringLiteral("Impresión"), Icono::Critico);
        return false;
    };
    // Every box is shown once the hourglass is gone.
    QString fecha, hora;
    {
        // Date and time are taken before the printer is chosen, so the printout bears the moment
        // of the request and not the one when the dialog closed.
        RelojDeArena reloj;
        // The date as the program writes every date, whatever the machine's locale.
        fecha = plataforma::textoDesdeFecha(QDate::currentDate());
        hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    }
    QPrinter impresora(QPrinter::HighResolution);
    // Puts the origin at the corner of the paper, not of the printable area, so the layout has to
    // provide its own margins.
    impresora.setFullPage(true);
    impresora.setDocName(QStringLiteral("Inconsistencias detectadas"));
    if (!eligeImpresora()(impresora, this))
        return false;
    QString mensaje;
    {
        RelojDeArena reloj;
        // An empty message means success; any other text is the error to show.
        mensaje = formulario::validacion::ImprimeListado(impresora,
                                                         formulario::validacion::DisponeListado(lineas_, fecha, hora));
        // Tells the printer to drop the run begun, since the list is incomplete.
        if (!mensaje.isEmpty())
            impresora.abort();
    }
    // Tested outside the block because the hourglass is only removed when `reloj` is destroyed at
    // its end.
    if (!mensaje.isEmpty())
        return falla(mensaje);
    return true;
}
