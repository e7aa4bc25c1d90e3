#pragma once
// The line-report file: one drawing instruction per line, Windows-1252, every line ended
// by CR LF. The programs that lay a report out only append lines (escritor_reporte.h);
// the preview reads them back with leeArchivoReporte and draws them.
//
//   <!name!>value<!/name!>                 header tag (font, nHojas, Orientacion, Color)
//   pPos|x|y|text|bold|size|page|          positioned text (twips, points, page from 0)
//   pCuadro|x1|y1|x2|y2|page|              rectangle
//   pPosVerti|x|y|text|bold|size|page|     vertical text (read, never written)
//   pNuevaHoja                             page break
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace comun {

inline const QString kNuevaHoja = QStringLiteral("pNuevaHoja");
inline const QString kPos = QStringLiteral("pPos");
inline const QString kCuadro = QStringLiteral("pCuadro");
inline const QString kPosVerti = QStringLiteral("pPosVerti");
inline const QByteArray kFinLinea = QByteArrayLiteral("\r\n");
// Vertical distance between the characters of a vertical text, twips.
inline constexpr int kPasoVertical = 190;

// A field of a file written for the outside: every control character (NUL, TAB, CR, LF,
// ESC, DEL, the C1 controls, ...) becomes a blank, whatever the database held.
QString textoSinControles(const QString &texto);

// A positioned text or a rectangle as written to the file (Windows-1252, every control
// character and every "|" of the text a blank, since a "|" would split the record when
// read back), without the CR LF, written at `destino`, which has room for
// kRegistroMaximo bytes more than the text has characters; where the writing ends.
inline constexpr qsizetype kRegistroMaximo = 72;
// The same for a text of printable ASCII characters (0x20 to 0x7E), cut or filled with
// blanks to `ancho` characters; `destino` has room for kRegistroMaximo bytes more than
// `ancho`.
char *escribeLineaPosAscii(char *destino, int x, int y, QByteArrayView texto, int ancho, bool negrita, int tamano,
                           int pagina);
char *escribeLineaPos(char *destino, int x, int y, const QString &texto, bool negrita, int tamano, int pagina);
char *escribeLineaCuadro(char *destino, int x1, int y1, int x2, int y2, int pagina);

// ---------------------------------------------------------------- reading

enum class TipoLinea { Fuente, NumeroHojas, Orientacion, Color, Pos, Cuadro, PosVertical, NuevaHoja };

struct LineaReporte {
    TipoLinea tipo = TipoLinea::Pos;
    int numeroLinea = 0;      // from 1, in the file
    // Tags.
    QString valor;            // Orientacion trimmed; Color as written, without its closing "&"
    bool cerrada = true;      // the tag had its closing tag
    unsigned colorBgr = 0;    // Color: 00BBGGRR
    // Records.
    int x = 0, y = 0, x2 = 0, y2 = 0;
    QString texto;
    bool negrita = false;
    int tamano = 0;
    int pagina = 0;
};

struct LecturaReporte {
    QList<LineaReporte> lineas;   // lines of unknown keyword are left out
    bool completa = true;         // false: the rest of the file from lineaError is unreadable
    int lineaError = 0;
    QString motivo;
};

// Reads a whole file's bytes. `paraImprimir`: an Orientacion tag without its closing tag
// also ends the readable part (the printer acts on it; the preview ignores it).
LecturaReporte leeArchivoReporte(const QByteArray &bytes, bool paraImprimir = false);

} // namespace comun
