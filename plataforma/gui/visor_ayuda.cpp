/*
 * Shows help pages in a single window and keeps a trail of the topics visited. muestra reads the
 * file first, then creates or reuses the viewer held in gAbierto and sends it to a topic through
 * irA; the Contenido button and the links go through irA too, while atras pops the trail. Both
 * change page through muestraTema, where tema_, the page, the caption and the Atrás button are
 * brought in line.
 */
#include "plataforma/gui/visor_ayuda.h"
#include "plataforma/gui/legibilidad.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace plataforma {

namespace {

// Goes null by itself when the viewer is destroyed, whether by WA_DeleteOnClose or along with its
// parent window.
QPointer<VisorAyuda> gAbierto;

// "#t1042" -> 1042, "#contenido" -> 0; -1 for any other link.
int temaDeEnlace(const QUrl &enlace)
{
    // Only a bare fragment can name a topic; a scheme or a path marks any other link.
    if (!enlace.scheme().isEmpty() || !enlace.path().isEmpty())
        return -1;
    const QString ancla = enlace.fragment();
    if (ancla == QLatin1String("contenido"))
        return ArchivoAyuda::kContenido;
    bool ok = false;
    const int tema = ancla.startsWith(QLatin1Char('t')) ? ancla.mid(1).toInt(&ok) : -1;
    return ok ? tema : -1;
}

} // namespace

VisorAyuda *VisorAyuda::abierto() { return gAbierto; }

VisorAyuda *VisorAyuda::muestra(const QString &ruta, int tema, QWidget *ventana)
{
    ArchivoAyuda archivo;
    if (!archivo.lee(ruta))
        return nullptr;
    QWidget *propietario = ventana ? ventana->window() : nullptr;
    if (gAbierto && gAbierto->parentWidget() != propietario) {
        gAbierto->close();
        // close() only schedules the deletion, so the pointer would still be set here; clearing it
        // makes the next test build a viewer for the new owner.
        gAbierto = nullptr;
    }
    if (!gAbierto)
        gAbierto = new VisorAyuda(archivo, propietario);
    else
        gAbierto->archivo_ = archivo;
    gAbierto->irA(tema);
    gAbierto->show();
    gAbierto->raise();
    gAbierto->activateWindow();
    return gAbierto;
}

VisorAyuda::VisorAyuda(const ArchivoAyuda &archivo, QWidget *ventana) : QWidget(ventana, Qt::Window), archivo_(archivo)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("VisorAyuda"));
    setWindowTitle(QStringLiteral("Ayuda"));

    texto_ = new QTextBrowser(this);
    nombraControl(texto_, QStringLiteral("txtAyuda"), QStringLiteral("Página de ayuda"));
    // Keeps QTextBrowser from loading the link itself; anchorClicked still arrives and
    // alPulsarEnlace decides.
    texto_->setOpenLinks(false);
    connect(texto_, &QTextBrowser::anchorClicked, this, &VisorAyuda::alPulsarEnlace);

    auto boton = [this](const QString &texto, const QString &nombre, const QString &accesible) {
        auto *b = new QPushButton(texto, this);
        nombraControl(b, nombre, accesible);
        b->setAutoDefault(false);
        return b;
    };
    auto *cmdContenido = boton(QStringLiteral("&Contenido"), QStringLiteral("cmdContenido"), QStringLiteral("Contenido"));
    cmdAtras_ = boton(QStringLiteral("&Atrás"), QStringLiteral("cmdAtras"), QStringLiteral("Atrás"));
    auto *cmdCerrar = boton(QStringLiteral("C&errar"), QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"));
    connect(cmdContenido, &QPushButton::clicked, this, [this] { irA(ArchivoAyuda::kContenido); });
    connect(cmdAtras_, &QPushButton::clicked, this, &VisorAyuda::atras);
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto *atras = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(atras, &QShortcut::activated, this, &VisorAyuda::atras);

    auto *botones = new QHBoxLayout;
    botones->addWidget(cmdContenido);
    botones->addWidget(cmdAtras_);
    botones->addStretch(1);
    botones->addWidget(cmdCerrar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(botones);
    raiz->addWidget(texto_, 1);

    const QFontMetrics m(font());
    resize(m.horizontalAdvance(QLatin1Char('x')) * 80, m.lineSpacing() * 32);
}

QString VisorAyuda::texto() const { return texto_->toPlainText(); }

void VisorAyuda::irA(int tema)
{
    // Replaced before the comparison below, so an unknown topic asked for while the contents are
    // shown adds nothing to the trail.
    if (!archivo_.tieneTema(tema))
        tema = ArchivoAyuda::kContenido;
    if (tema == tema_)
        return;
    // Going from 0 to 1042 appends 0; the first page, with tema_ still -1, leaves nothing to go
    // back to.
    if (tema_ >= 0)
        historial_.append(tema_);
    muestraTema(tema);
}

void VisorAyuda::atras()
{
    if (historial_.isEmpty())
        return;
    // Not through irA, which would append the page being left and make Atrás swing between two
    // pages.
    muestraTema(historial_.takeLast());
}

void VisorAyuda::muestraTema(int tema)
{
    tema_ = tema;
    texto_->setHtml(archivo_.pagina(tema));
    const QString titulo = archivo_.titulo(tema);
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Ayuda") : QStringLiteral("Ayuda - ") + titulo);
    // Depends on historial_, so callers change the trail before calling.
    cmdAtras_->setEnabled(!historial_.isEmpty());
}

void VisorAyuda::alPulsarEnlace(const QUrl &enlace)
{
    const int tema = temaDeEnlace(enlace);
    if (tema >= 0)
        irA(tema);
}

} // namespace plataforma
