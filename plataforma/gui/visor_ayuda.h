#pragma once
// The help viewer: a window of the program that shows one page of a help file at a time
// (plataforma/archivo_ayuda.h), follows the links between pages, and goes back. It needs no
// network and no other program. One viewer at a time, beside the window it was opened from.
#include "plataforma/archivo_ayuda.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace plataforma {

class VisorAyuda : public QWidget {
    Q_OBJECT
public:
    // Shows topic `tema` of the help file at `ruta` (the contents for 0 or a topic the file has
    // no page for) in the viewer, opened beside `ventana` when it is not open there yet. Null
    // when the file cannot be read.
    static VisorAyuda *muestra(const QString &ruta, int tema, QWidget *ventana);
    // The viewer open now, or null.
    static VisorAyuda *abierto();

    // The topic shown (0 the contents).
    int tema() const { return tema_; }
    // The text of the page shown.
    QString texto() const;

    void irA(int tema);
    void atras();

private:
    VisorAyuda(const ArchivoAyuda &archivo, QWidget *ventana);
    ~VisorAyuda() override { saleDePantalla(this); }
    void alPulsarEnlace(const QUrl &enlace);
    // Shows the page of `tema` (one the file has), its title in the caption.
    void muestraTema(int tema);

    ArchivoAyuda archivo_;
    int tema_ = -1;
    QList<int> historial_;
    QTextBrowser *texto_;
    QPushButton *cmdAtras_;
};

} // namespace plataforma
