#pragma once
// The writers of line-report files (archivo_reporte.h): sequential text lines with
// automatic page breaks (EscribeLinea), positioned texts (EscribePos) and rectangles
// (EscribeCuadro). They write to a device the report driver has opened and never open
// or close it themselves, or to a block of memory the driver puts in a file afterwards.
// A failing write throws comun::ErrorEjecucion.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

namespace comun {

// Writes one line (Windows-1252, CR LF) to the device; throws on a failed write.
void escribeLineaArchivo(QIODevice &destino, const QString &linea);

// The same for the plain-text files of the support programs: a control character inside
// the line is written as a blank (a CR LF of a stored name never starts a line of its
// own), and a line that is empty or holds only blanks is written as one blank.
void escribeLineaLlana(QIODevice &destino, const QString &linea);

// Lines per line-page of EscribeLinea, chosen by the report width giAncho.
struct LimitesHoja {
    int anchoMenor;   // giAncho below 83
    int anchoMayor;   // giAncho 83 or more
};
inline constexpr LimitesHoja kHojaDeclaracion{85, 83};   // the printed declaration and its annexes
inline constexpr LimitesHoja kHojaResumen{80, 44};       // the submission summary

class EscritorReporte {
public:
    explicit EscritorReporte(LimitesHoja limites = kHojaDeclaracion) : limites_(limites) {}
    ~EscritorReporte() { cierraMemoria(); }
    EscritorReporte(const EscritorReporte &) = delete;
    EscritorReporte &operator=(const EscritorReporte &) = delete;

    void abrir(QIODevice *destino)
    {
        cierraMemoria();
        destino_ = destino;
    }
    // Lines appended to `contenido`, which holds them all once the writer is opened on
    // something else or ends: a memory block cannot fail.
    void abrirEnMemoria(QByteArray *contenido)
    {
        cierraMemoria();
        destino_ = nullptr;
        memoria_ = contenido;
        usados_ = contenido->size();
    }

    // Texts are always written as texts, whatever they hold: a name or a value read from
    // the database that reads "pNuevaHoja" or begins with "<!" is drawn as it stands and
    // never becomes a page break or a tag. Tags and page breaks have calls of their own.

    // A line of sequential text: at x 10, 175 twips below the previous line, size 8.
    void EscribeLinea(const QString &texto);
    // A header tag ("<!name!>value<!/name!>"), written only while giHojaLinea is at most 1,
    // and counted as a line of the line-page.
    void EscribeEtiqueta(const QString &etiqueta);
    // The page break that opens the next page.
    void EscribeNuevaHoja();
    void EscribePos(int x, int y, const QString &texto, bool negrita, int tamano, int pagina);
    void EscribeCuadro(int x1, int y1, int x2, int y2, int pagina);
    // The cell of a listing that brings its text to `ancho` characters (cut, or filled
    // with blanks), written as EscribePos writes it, for a text of printable ASCII
    // characters (0x20 to 0x7E); false, with nothing written, for any other text.
    bool EscribePosAscii(int x, int y, QByteArrayView texto, int ancho, bool negrita, int tamano, int pagina);

    int lineasPorHoja() const { return giAncho < 83 ? limites_.anchoMenor : limites_.anchoMayor; }

    // Writer state; the report driver resets giLinea and giHojaLinea before each report.
    qint16 giLinea = 0;
    qint16 giHojaLinea = 1;
    qint16 giPosY = 0;
    qint16 giAncho = 0;
    // When set, a tag line is neither counted nor followed by a page break, so that tags
    // never end a line-page of their own (the printed declaration sets it).
    bool etiquetasSinSalto = false;

private:
    void escribe(const QString &linea);
    // One more line on the line-page; the page break when it is full.
    void cuentaLinea();
    // Writes the `bytes` bytes of a line at `linea`, and its CR LF after them (the room for
    // it follows them).
    void escribeLinea(char *linea, qsizetype bytes);
    void escribePos(int x, int y, const QString &texto, bool negrita, int tamano, int pagina);
    // Writes the line `compone` lays out at the pointer it is given (room for `maximo`
    // bytes, its CR LF included) and returns the end of: in place at the end of the
    // memory block, or on a line of its own for a device.
    template <typename Compone>
    void escribeCompuesta(qsizetype maximo, Compone compone);
    // Room for `bytes` more bytes at the end of the memory block.
    char *espacioEnMemoria(qsizetype bytes);
    void cierraMemoria();

    LimitesHoja limites_;
    QIODevice *destino_ = nullptr;
    QByteArray *memoria_ = nullptr;
    qsizetype usados_ = 0;   // bytes of the memory block written so far
};

} // namespace comun
