/*
 * Reads a report file, shows the pages of a range one by one and sends the same range to a
 * printer. exec() loads the file first and decides from the result whether the window opens at
 * all; after that, the tool bar moves an index through the list of previewed pages, and one
 * refresh routine brings page, label and buttons into line with it. Printing reads the file again
 * into a local object, so the reading on screen and the current page stay as they were. The page
 * widget only borrows the window's reading, which therefore has to live as long as the widget may
 * paint.
 */
#include "formulario/ventanas/impresion/frmpreview.h"

#include "common/estado_comun.h"
#include "formulario/ventanas/ayuda.h"
#include "formulario/ventanas/ubicacion.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/mensajes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ventanas {

// Hands out a reference to a single shared function, so assigning to the result replaces the
// chooser for each later print pass.
EligeImpresora &eligeImpresora()
{
    static EligeImpresora elige = [](QPrinter &impresora, QWidget *padre) {
        QPrintDialog dialogo(&impresora, padre);
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        return dialogo.exec() == QDialog::Accepted;
    };
    return elige;
}

// One page of the report, painted from its records whenever it is shown (nothing is kept
// as a picture): 17000 x 30000 twips at the screen's own size.
class PaginaReporte : public QWidget {
public:
    explicit PaginaReporte(QWidget *padre) : QWidget(padre)
    {
        setObjectName(QStringLiteral("picPrevia"));
        setAccessibleName(QStringLiteral("Página del reporte"));
        setAccessibleDescription(QStringLiteral("picPrevia"));
    }
    // Keeps the pointer, not a copy, so the reading must outlive its use here. A null reading or a
    // negative page gives a blank sheet in the background colour.
    void muestra(const comun::LecturaReporte *lectura, int pagina, unsigned fondoBgr)
    {
        lectura_ = lectura;
        pagina_ = pagina;
        // The colour has red in its lowest byte: 0xFFFFC0 gives red 0xC0, green 0xFF and blue
        // 0xFF, the same as the starting value of fondo_.
        fondo_ = QColor(int(fondoBgr & 0xFF), int((fondoBgr >> 8) & 0xFF), int((fondoBgr >> 16) & 0xFF));
        // A twip is 1/1440 inch, so this is pixels per twip. At 96 dpi it is about 0.0667, and the
        // page measures about 1133 x 2000 pixels.
        const double escala = logicalDpiX() / 1440.0;
        setFixedSize(int(17000 * escala), int(30000 * escala));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), fondo_);
        // Uses the same scale as muestra(), so that the drawing fits the fixed size of the widget.
        if (lectura_ && pagina_ >= 0)
            impresion::pintaPagina(p, *lectura_, pagina_, logicalDpiX() / 1440.0);
    }

private:
    const comun::LecturaReporte *lectura_ = nullptr;
    int pagina_ = -1;
    QColor fondo_{0xC0, 0xFF, 0xFF};
};

} // namespace ventanas

using namespace ventanas;
using plataforma::Icono;
using plataforma::Mensajes;

frmPreview::frmPreview(const impresion::RangoPaginas &rango, QWidget *parent) : QDialog(parent), rango_(rango)
{
    // The user may enlarge it to see more of a page.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("Presentación Preliminar"));
    setObjectName(QStringLiteral("frmPreview"));
    // The help topic of the print window, through the page-range dialog.
    setProperty("ayuda", TemaDeVentana(parent ? parent->window() : nullptr));

    picFondo = new QScrollArea(this);
    picFondo->setObjectName(QStringLiteral("picFondo"));
    picFondo->setAccessibleName(QStringLiteral("Páginas del reporte"));
    picFondo->setAccessibleDescription(QStringLiteral("picFondo"));
    picFondo->setBackgroundRole(QPalette::Base);
    picPrevia = new PaginaReporte(picFondo);
    picFondo->setWidget(picPrevia);

    tlbPrevia = new QToolBar(this);
    tlbPrevia->setObjectName(QStringLiteral("tlbPrevia"));
    tlbPrevia->setAccessibleName(QStringLiteral("Barra de la presentación"));
    tlbPrevia->setAccessibleDescription(QStringLiteral("tlbPrevia"));
    tlbPrevia->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one text button to the tool bar, which owns the action. An empty key sequence, as for
    // Salir, means no shortcut.
    auto accion = [this](const QString &texto, const QString &consejo, const QString &nombre, QKeySequence atajo) {
        QAction *a = tlbPrevia->addAction(texto);
        a->setObjectName(nombre);
        a->setToolTip(consejo);
        a->setShortcut(atajo);
        return a;
    };
    pagAnterior_ = accion(QStringLiteral("< Anterior"), QStringLiteral("Pag Anterior"), QStringLiteral("tlbPrevia_2"),
                          QKeySequence(Qt::Key_PageUp));
    pagSiguiente_ = accion(QStringLiteral("Siguiente >"), QStringLiteral("Pag Sgt"), QStringLiteral("tlbPrevia_3"),
                           QKeySequence(Qt::Key_PageDown));
    imprimir_ = accion(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("tlbPrevia_4"),
                       QKeySequence(QKeySequence::Print));
    salir_ = accion(QStringLiteral("Salir"), QStringLiteral("Salir"), QStringLiteral("tlbPrevia_5"), QKeySequence());
    lblPagina_ = new QLabel(this);
    lblPagina_->setObjectName(QStringLiteral("lblPagina"));
    tlbPrevia->addSeparator();
    tlbPrevia->addWidget(lblPagina_);
    // The codes -2 and -1 are steps, not page numbers; pMostrar() tells them apart from 0, which
    // goes to the first page.
    connect(pagAnterior_, &QAction::triggered, this, manejador([this] { pMostrar(-2); }));
    connect(pagSiguiente_, &QAction::triggered, this, manejador([this] { pMostrar(-1); }));
    connect(imprimir_, &QAction::triggered, this, manejador([this] { imprime(); }));
    connect(salir_, &QAction::triggered, this, manejador([this] { accept(); }));

    auto *disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(picFondo, 1);
    disposicion->addWidget(tlbPrevia);
    // A whole page wide and as tall as the screen allows.
    const double escala = logicalDpiX() / 1440.0;
    // Adds the width of the vertical scroll bar and both frame edges to the page, so that the bar
    // does not cover part of the page and force a horizontal one.
    resize(AcotadoALaPantalla(
        this, QSize(int(17000 * escala) + picFondo->verticalScrollBar()->sizeHint().width() + 2 * picFondo->frameWidth(),
                    int(30000 * escala) + tlbPrevia->sizeHint().height())));
}

// Shared by preview and print. Only the last part of the name is used, so "sub/x" is looked up as
// "x" directly in the report folder.
bool frmPreview::leeArchivo(const QString &archivo, bool paraImprimir, comun::LecturaReporte *lectura)
{
    const QString ruta = QDir(comun::estado().gsRutaRpt).filePath(QFileInfo(archivo).fileName());
    QFile f(ruta);
    // Set on each call and kept apart from the return value: a file that exists but cannot be
    // opened gives the same message, yet leaves this false, and exec() then refuses to open the
    // window.
    ausente_ = !QFileInfo(ruta).isFile();
    if (ausente_ || !f.open(QIODevice::ReadOnly)) {
        Mensajes::mostrar(QStringLiteral("Archivo Físico del Reporte no Existe"), QStringLiteral("Error al Imprimir"),
                          Icono::Critico);
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll() returns whatever it got, with no sign of failure, so a read cut short shows only
    // in error().
    if (f.error() != QFileDevice::NoError) {
        Mensajes::mostrar(QStringLiteral("No se pudo leer el archivo del reporte: ") + f.errorString(),
                          QStringLiteral("Error al Imprimir"), Icono::Critico);
        return false;
    }
    *lectura = comun::leeArchivoReporte(bytes, paraImprimir);
    // The caller's object has already been overwritten here, so after a false result its contents
    // must not be shown as a report.
    if (!lectura->completa) {
        Mensajes::mostrar(impresion::mensajeLecturaIncompleta(*lectura), QStringLiteral("Error al Imprimir"),
                          Icono::Critico);
        return false;
    }
    return true;
}

bool frmPreview::pDesencripta(const QString &archivo, const QString &tipo)
{
    if (tipo == QLatin1String("PresPrevia")) {
        leido_ = leeArchivo(archivo, false, &lectura_);
        // A failed reading leaves the list empty, which paginaMostrada() and actualiza() take as
        // no pages.
        paginas_ = leido_ ? impresion::paginasVista(lectura_, rango_) : QList<int>();
        iNroHoja = 0;
        actualiza();
        return leido_;
    }
    // The print pass keeps its own reading, apart from the preview's.
    comun::LecturaReporte lectura;
    if (!leeArchivo(archivo, true, &lectura))
        return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(QFileInfo(archivo).fileName());
    // Cancelling the choice also returns false, but without a message.
    if (!eligeImpresora()(impresora, this))
        return false;
    // The callback gives the printing routine a way to abort the job without handling the printer
    // itself.
    const impresion::ResultadoImpresion r =
        impresion::imprimeReporte(impresora, lectura, rango_, [&impresora] { impresora.abort(); });
    if (!r.correcto) {
        Mensajes::mostrar(r.mensaje, QStringLiteral("Impresión"), Icono::Critico);
        return false;
    }
    return true;
}

// sRut must be set before the call, since the file is read here, ahead of the window being shown.
int frmPreview::exec()
{
    bool leido = false;
    protegido([&] { leido = pDesencripta(sRut, QStringLiteral("PresPrevia")); });
    // A report file that is not there: after the message, the window shows an empty page.
    // A file that could not be read whole is not shown at all (the user has been told).
    if (!leido && !ausente_)
        return QDialog::Rejected;
    pMostrar(0);
    return QDialog::exec();
}

// iNroHoja is a position in paginas_, whose values are page indices in the file. With paginas_
// holding 4, 5, 6 and iNroHoja at 1, the result is 5.
int frmPreview::paginaMostrada() const
{
    return iNroHoja >= 0 && iNroHoja < paginas_.size() ? paginas_[iNroHoja] : -1;
}

// A step beyond either end changes nothing but still refreshes the window.
void frmPreview::pMostrar(int nroHoja)
{
    if (nroHoja == 0)
        iNroHoja = 0;
    else if (nroHoja == -2 && iNroHoja > 0)
        --iNroHoja;
    else if (nroHoja == -1 && iNroHoja + 1 < paginas_.size())
        ++iNroHoja;
    actualiza();
}

void frmPreview::actualiza()
{
    // leido_ guards the reading: after a failure the widget gets null and paints only the
    // background.
    picPrevia->muestra(leido_ ? &lectura_ : nullptr, paginaMostrada(), impresion::colorFondo(lectura_));
    picFondo->verticalScrollBar()->setValue(0);
    const int total = std::max<int>(1, int(paginas_.size()));
    // The first number is the page's place in the file, the other two its place in the range:
    // pages 4, 5, 6 at position 1 give "Página 6 (2 de 3)".
    lblPagina_->setText(paginas_.isEmpty() ? QStringLiteral("Sin páginas")
                                           : QStringLiteral("Página %1 (%2 de %3)")
                                                 .arg(paginaMostrada() + 1)
                                                 .arg(iNroHoja + 1)
                                                 .arg(total));
    // The same limits as in pMostrar(). A disabled action ignores its shortcut too, so Page Up
    // does nothing on the first page.
    pagAnterior_->setEnabled(iNroHoja > 0);
    pagSiguiente_->setEnabled(iNroHoja + 1 < paginas_.size());
}

void frmPreview::imprime()
{
    // Any kind other than "PresPrevia" takes the print path. The result can be dropped, because
    // failures have already been reported and a cancelled choice needs no message.
    pDesencripta(sRut, QStringLiteral("IMPRIMIR"));
}
