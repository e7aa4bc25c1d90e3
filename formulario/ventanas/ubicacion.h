#pragma once
// Sizes and places of windows given in twips (1440 to the inch), converted at the
// resolution of the screen the window is on.
class QSize;
class QWidget;

namespace ventanas {

int twipsAPixelesX(int twips, const QWidget *referencia = nullptr);
int twipsAPixelesY(int twips, const QWidget *referencia = nullptr);
int pixelesATwipsX(int pixeles, const QWidget *referencia = nullptr);
int pixelesATwipsY(int pixeles, const QWidget *referencia = nullptr);

// UbicaFormulario: normal state, then left, top (outer edge), height and width (frame
// included), all in twips.
void UbicaFormulario(QWidget *ventana, int izquierda, int arriba, int alto, int ancho);

// Moves a window, and shrinks it if need be, so that the whole of it (title bar included)
// lies on the free area of its screen.
void DentroDeLaPantalla(QWidget *ventana);

// A window's size no larger than the free area of its screen holds with the frame around it.
QSize AcotadoALaPantalla(const QWidget *ventana, const QSize &tamano);

// The width a window needs for its whole caption in the title bar (its icon and buttons
// included).
int AnchoDelTitulo(const QWidget *ventana);
// Keeps a window at least that wide, whenever it is shown or its caption changes.
void AnchoParaElTitulo(QWidget *ventana);

// CentraFormulario: left = whole part of (main width - window width) / 2, top =
// (main height - window height) / 2, both as screen positions; the main window's own
// position is not added.
void CentraFormulario(const QWidget *principal, QWidget *ventana);

// Outer size (frame included) of a window, in pixels.
int anchoExterior(const QWidget *ventana);
int altoExterior(const QWidget *ventana);

// CierraFormularios: closes every visible window that belongs to the main window;
// errors are ignored and a window that refuses to close is left open.
void CierraFormularios(QWidget *principal);

} // namespace ventanas
