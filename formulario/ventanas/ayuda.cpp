/*
 * Sends a plain F1 press to the help viewer, at the topic of the window in front. An event filter
 * on the application object sees the key, settles which window counts, gets its topic from
 * TemaDeVentana and passes both to MuestraAyuda, which opens the viewer or reports the file it
 * could not open. InstalaTeclaAyuda has to run once the QApplication exists.
 */
#include "formulario/ventanas/ayuda.h"

#include "common/estado_comun.h"
#include "formulario/logica/ayuda/temas_ayuda.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/gui/visor_ayuda.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTabWidget>

namespace ventanas {

namespace {

class TeclaAyuda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad flag is masked out, so it does not spoil a plain F1; with Shift, Ctrl or Alt
        // the key goes on to the widget.
        if (tecla->key() != Qt::Key_F1 || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *w = qobject_cast<QWidget *>(objeto);
        if (!w)
            return false;   // the window system's own object; the widget gets the key next
        QWidget *ventana = w->window();
        if (qobject_cast<plataforma::VisorAyuda *>(ventana))
            return false;
        // A message box in front: the help of the window it stands over.
        if (qobject_cast<QMessageBox *>(ventana) && ventana->parentWidget())
            ventana = ventana->parentWidget()->window();
        protegido([&] { MuestraAyuda(TemaDeVentana(ventana), ventana); });
        return true;
    }
};

} // namespace

void InstalaTeclaAyuda()
{
    static TeclaAyuda *tecla = nullptr;
    // Without an application object the pointer stays null, so a later call can still install the
    // filter.
    if (tecla || !qApp)
        return;
    tecla = new TeclaAyuda(qApp);
    qApp->installEventFilter(tecla);
}

int TemaDeVentana(const QWidget *ventana)
{
    if (!ventana)
        return formulario::ayuda::kContenido;
    const QVariant propio = ventana->property("ayuda");
    if (propio.isValid())
        return propio.toInt();
    // A tab control that is missing or hidden answers -1, which keeps it apart from the first tab,
    // index 0.
    return formulario::ayuda::TemaDeTabs(ventana->objectName(), [ventana](const QString &control) {
        const auto *tabs = ventana->findChild<QTabWidget *>(control);
        return tabs && tabs->isVisibleTo(ventana) ? tabs->currentIndex() : -1;
    });
}

void MuestraAyuda(int tema, QWidget *ventana)
{
    const QString archivo = formulario::ayuda::ArchivoAyuda(comun::estado().gsRutaSistema);
    // The viewer is tried only on an existing file; if it then fails to show it, the same message
    // appears.
    if (!QFileInfo(archivo).isFile() || !plataforma::VisorAyuda::muestra(archivo, tema, ventana)) {
        // The file's name only: where the installation lies is none of the message's business.
        plataforma::Mensajes::mostrar(QStringLiteral("No se encuentra el archivo de ayuda ") +
                                          QFileInfo(archivo).fileName(),
                                      comun::Velumbra, plataforma::Icono::Critico);
    }
}

} // namespace ventanas
