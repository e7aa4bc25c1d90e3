/*
 * Builds the records of a report file and reads such a file back. On the writing side each
 * function takes the place to write at and returns the place just past its last byte, so the calls
 * chain in field order; no terminator is added, and the length is the returned pointer minus the
 * start. On the reading side leeArchivoReporte decodes the bytes, cuts them into lines, gets each
 * keyword from palabraClave and fills a LineaReporte. A field that cannot be read throws Fallo,
 * which ends the reading but keeps the lines before it.
 */
#include "common/archivo_reporte.h"
#include "plataforma/cp1252.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <limits>

namespace comun {

namespace {

// The control characters: U+0000 to U+001F and U+007F to U+009F (general category Cc).
bool esControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// The text with every character `quita` picks turned into a blank; shared, not copied, when
// there is none (nearly every cell of a listing).
template <typename Quita>
QString conBlancos(const QString &texto, Quita quita)
{
    if (std::none_of(texto.cbegin(), texto.cend(), quita))
        return texto;
    QString limpio = texto;
    for (QChar &c : limpio)
        if (quita(c))
            c = QLatin1Char(' ');
    return limpio;
}

// Writes a whole number and a "|" at `destino`, the number in plain decimal digits as
// QString::number writes it; where the writing ends.
char *campo(char *destino, int n)
{
    // Eleven characters hold the longest int, -2147483648, so to_chars cannot run out of room;
    // with its "|" a field takes at most 12 bytes.
    destino = std::to_chars(destino, destino + 11, n).ptr;
    *destino++ = '|';
    return destino;
}

char *copia(char *destino, std::string_view texto)
{
    std::memcpy(destino, texto.data(), texto.size());
    return destino + qsizetype(texto.size());
}

} // namespace

QString textoSinControles(const QString &texto)
{
    return conBlancos(texto, esControl);
}

namespace {

// What a positioned text writes before its text, and after it.
char *antesDelTexto(char *d, int x, int y) { return campo(campo(copia(d, "pPos|"), x), y); }

char *despuesDelTexto(char *d, bool negrita, int tamano, int pagina)
{
    d = copia(d, negrita ? std::string_view("|True|") : std::string_view("|False|"));
    return campo(campo(d, tamano), pagina);
}

} // namespace

// Each UTF-16 unit of the text gives exactly one byte, so the text takes texto.size() bytes. The
// rest takes at most 60: 5 for the keyword, 7 for "|False|" and 12 for each of the four numbers.
char *escribeLineaPos(char *d, int x, int y, const QString &texto, bool negrita, int tamano, int pagina)
{
    // Written once for every cell of a listing: byte by byte, in place.
    d = antesDelTexto(d, x, y);
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // DEL (0x7F) goes to the other branch, where esControl blanks it.
        if (u >= 0x20 && u < 0x7F)
            *d++ = u == u'|' ? ' ' : char(u);
        else
            *d++ = esControl(c) ? ' ' : plataforma::byteCp1252(u);
    }
    return despuesDelTexto(d, negrita, tamano, pagina);
}

char *escribeLineaPosAscii(char *d, int x, int y, QByteArrayView texto, int ancho, bool negrita, int tamano,
                           int pagina)
{
    d = antesDelTexto(d, x, y);
    // A negative ancho counts as 0 and writes no text. With ancho 6, "AB|C" becomes "AB C" and two
    // blanks; with ancho 2 only "AB" is written.
    const qsizetype n = std::min(texto.size(), qsizetype(std::max(ancho, 0)));
    for (qsizetype i = 0; i < n; ++i)
        *d++ = texto[i] == '|' ? ' ' : texto[i];
    if (n < ancho) {
        std::memset(d, ' ', std::size_t(ancho - n));
        d += ancho - n;
    }
    return despuesDelTexto(d, negrita, tamano, pagina);
}

char *escribeLineaCuadro(char *d, int x1, int y1, int x2, int y2, int pagina)
{
    d = copia(d, "pCuadro|");
    for (const int n : {x1, y1, x2, y2, pagina})
        d = campo(d, n);
    return d;
}

namespace {

// Thrown by the field readers and caught in leeArchivoReporte, which passes motivo on in its
// result instead of throwing.
struct Fallo {
    QString motivo;
};

// The keyword: up to the first "|" (excluded), "!>" (included) or "aHoja" (included).
QString palabraClave(const QString &linea, int *resto)
{
    // The marker that ends first wins, which is why each test compares with the fin found so far:
    // in "pPos|1|2|a!>b|" the bar sets fin to 4, and the "!>" behind it is ignored. An opening
    // font tag ends at 8, so its value starts at 8. Without any marker the whole line is the
    // keyword.
    int fin = linea.size();
    int siguiente = linea.size();
    const int barra = linea.indexOf(QLatin1Char('|'));
    if (barra >= 0 && barra < fin) {
        fin = barra;
        siguiente = barra + 1;
    }
    const int etiqueta = linea.indexOf(QStringLiteral("!>"));
    if (etiqueta >= 0 && etiqueta + 2 <= fin) {
        fin = etiqueta + 2;
        siguiente = fin;
    }
    const int hoja = linea.indexOf(QStringLiteral("aHoja"));
    if (hoja >= 0 && hoja + 5 <= fin) {
        fin = hoja + 5;
        siguiente = fin;
    }
    *resto = siguiente;
    return linea.left(fin).trimmed();
}

// The leading whole number of a field; blank or empty reads 0; it must fit 16 bits.
int numero(const QString &campo)
{
    int i = 0;
    while (i < campo.size() && campo[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < campo.size() && (campo[i] == QLatin1Char('-') || campo[i] == QLatin1Char('+'))) {
        negativo = campo[i] == QLatin1Char('-');
        ++i;
    }
    long long valor = 0;
    // The stop above 100000 keeps a long run of digits from overflowing valor; a value that large
    // is refused by the range test anyway. Reading ends at the first character that is not a
    // digit, so "12pt" gives 12 and "abc" gives 0.
    for (; i < campo.size() && campo[i].isDigit(); ++i) {
        valor = valor * 10 + campo[i].digitValue();
        if (valor > 100000)
            break;
    }
    if (negativo)
        valor = -valor;
    if (valor < std::numeric_limits<qint16>::min() || valor > std::numeric_limits<qint16>::max())
        throw Fallo{QStringLiteral("número fuera de 16 bits: ") + campo};
    return int(valor);
}

// Unlike in numero, an empty field has no default here: it throws.
bool booleano(const QString &campo)
{
    const QString t = campo.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw Fallo{QStringLiteral("valor lógico no válido: ") + campo};
}

// The next `cuantos` fields, each up to its "|".
QStringList campos(const QString &linea, int desde, int cuantos)
{
    QStringList lista;
    int pos = desde;
    for (int n = 0; n < cuantos; ++n) {
        // The last field needs its "|" too, so a record cut short fails here; whatever follows the
        // last field asked for is ignored.
        const int barra = linea.indexOf(QLatin1Char('|'), pos);
        if (barra < 0)
            throw Fallo{QStringLiteral("faltan separadores")};
        lista.append(linea.mid(pos, barra - pos));
        pos = barra + 1;
    }
    return lista;
}

// Value of a tag: between the opening tag and the first closing tag that follows.
QString valorEtiqueta(const QString &linea, int desde, const QString &nombre, bool *cerrada)
{
    const int cierre = linea.indexOf(QStringLiteral("<!/") + nombre + QStringLiteral("!>"), desde);
    *cerrada = cierre >= 0;
    // Without a closing tag the value is the rest of the line, and the caller decides whether that
    // is fatal.
    return *cerrada ? linea.mid(desde, cierre - desde) : linea.mid(desde);
}

void leeRegistro(LineaReporte &l, const QString &linea, int resto)
{
    switch (l.tipo) {
    case TipoLinea::Pos:
    case TipoLinea::PosVertical: {
        // A "|" left inside the text would shift the fields: with "a|b" as text, c[2] is "a" and
        // booleano gets "b" and throws.
        const QStringList c = campos(linea, resto, 6);
        l.x = numero(c[0]);
        l.y = numero(c[1]);
        l.texto = c[2];
        l.negrita = booleano(c[3]);
        l.tamano = numero(c[4]);
        l.pagina = numero(c[5]);
        break;
    }
    case TipoLinea::Cuadro: {
        const QStringList c = campos(linea, resto, 5);
        l.x = numero(c[0]);
        l.y = numero(c[1]);
        l.x2 = numero(c[2]);
        l.y2 = numero(c[3]);
        l.pagina = numero(c[4]);
        break;
    }
    default:
        break;
    }
}

} // namespace

LecturaReporte leeArchivoReporte(const QByteArray &bytes, bool paraImprimir)
{
    LecturaReporte lectura;
    QString texto = plataforma::desdeCp1252(bytes);
    // Lines ended by a bare LF are accepted as well.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();

    for (int i = 0; i < lineas.size(); ++i) {
        const QString &linea = lineas[i];
        int resto = 0;
        const QString clave = palabraClave(linea, &resto);
        LineaReporte l;
        // Skipped lines count too, so the number is the line's place in the file.
        l.numeroLinea = i + 1;
        QString nombreEtiqueta;
        if (clave == QLatin1String("<!font!>")) {
            l.tipo = TipoLinea::Fuente;
            nombreEtiqueta = QStringLiteral("font");
        } else if (clave == QLatin1String("<!nHojas!>")) {
            l.tipo = TipoLinea::NumeroHojas;
            nombreEtiqueta = QStringLiteral("nHojas");
        } else if (clave == QLatin1String("<!Orientacion!>")) {
            l.tipo = TipoLinea::Orientacion;
            nombreEtiqueta = QStringLiteral("Orientacion");
        } else if (clave == QLatin1String("<!Color!>")) {
            l.tipo = TipoLinea::Color;
            nombreEtiqueta = QStringLiteral("Color");
        } else if (clave == kPos) {
            l.tipo = TipoLinea::Pos;
        } else if (clave == kCuadro) {
            l.tipo = TipoLinea::Cuadro;
        } else if (clave == kPosVerti) {
            l.tipo = TipoLinea::PosVertical;
        } else if (clave == kNuevaHoja) {
            l.tipo = TipoLinea::NuevaHoja;
        } else {
            continue;   // unknown keyword: skipped
        }
        try {
            if (!nombreEtiqueta.isEmpty()) {
                l.valor = valorEtiqueta(linea, resto, nombreEtiqueta, &l.cerrada);
                // An unclosed nHojas is never fatal: the line is kept, with cerrada false.
                const bool fatal = l.tipo == TipoLinea::Fuente || l.tipo == TipoLinea::Color
                                   || (paraImprimir && l.tipo == TipoLinea::Orientacion);
                if (!l.cerrada && fatal)
                    throw Fallo{QStringLiteral("etiqueta sin cierre")};
                if (l.tipo == TipoLinea::Orientacion)
                    l.valor = l.valor.trimmed();
                if (l.tipo == TipoLinea::Color) {
                    // The last character is dropped as the closing "&": "&H0000FF&" gives
                    // "&H0000FF", and the digits after "&H" give 255, pure red in BGR order.
                    QString hex = l.valor.left(l.valor.size() - 1).trimmed();
                    l.valor = hex;
                    if (!hex.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
                        throw Fallo{QStringLiteral("color no válido")};
                    bool ok = false;
                    l.colorBgr = hex.mid(2).toUInt(&ok, 16);
                    if (!ok)
                        throw Fallo{QStringLiteral("color no válido")};
                }
            } else {
                leeRegistro(l, linea, resto);
            }
        } catch (const Fallo &f) {
            // The failing line is not appended, even if some of its fields were already filled;
            // lineaError points to it.
            lectura.completa = false;
            lectura.lineaError = i + 1;
            lectura.motivo = f.motivo;
            return lectura;
        }
        lectura.lineas.append(l);
    }
    return lectura;
}

} // namespace comun
