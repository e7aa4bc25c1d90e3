/*
 * Pulls the visible text out of a PDF by pattern matching instead of a real parser, so it handles
 * only the plain layout the patterns spell out: generation 0 objects, hexadecimal strings and
 * two-byte glyph codes. The file is first cut into numbered objects with their streams inflated.
 * Font names are then tied to glyph maps and the page list is gathered, and lastly each page's
 * drawing operators are replayed to collect its lines. A separate function swaps the print
 * dialog's hook so that a window under test prints to a file.
 */
#include "tests/apoyo/pdf_prueba.h"

#include "formulario/ventanas/impresion/frmpreview.h"

#include <QFile>
#include <QHash>
#include <QPrinter>
#include <QRegularExpression>

#include <array>

namespace prueba {

namespace {

// One numbered object of the file; flujo stays empty when the object has no stream.
struct Objeto {
    QString diccionario;
    QByteArray flujo;   // the stream, inflated
};

using Matriz = std::array<double, 6>;   // a b c d e f

// Points are row vectors, so the order of the arguments matters. Moving by (10, 20) and then
// applying {2, 0, 0, 2, 5, 5} gives the translation (10*2+5, 20*2+5) = (25, 45).
Matriz por(const Matriz &m, const Matriz &n)   // m applied first, then n
{
    return {m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

QByteArray infla(const QByteArray &datos)
{
    // qUncompress wants the inflated size first (big-endian); a generous bound will do.
    const quint32 tope = quint32(datos.size()) * 64 + 65536;
    // For 1000 bytes of data the bound is 64000 + 65536 = 129536, or 0x0001FA00, written as the
    // bytes 00 01 FA 00.
    QByteArray conTamano(4, '\0');
    conTamano[0] = char(tope >> 24);
    conTamano[1] = char(tope >> 16);
    conTamano[2] = char(tope >> 8);
    conTamano[3] = char(tope);
    return qUncompress(conTamano + datos);
}

QHash<int, Objeto> objetos(const QByteArray &pdf)
{
    QHash<int, Objeto> r;
    static const QRegularExpression inicio(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 turns each byte into one character and back, so positions in the text are byte
    // positions and binary streams survive the round trip.
    const QString texto = QString::fromLatin1(pdf);
    auto it = inicio.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype desde = m.capturedEnd();
        const qsizetype fin = texto.indexOf(QStringLiteral("endobj"), desde);
        if (fin < 0)
            break;
        const QString cuerpo = texto.mid(desde, fin - desde);
        Objeto o;
        const qsizetype flujo = cuerpo.indexOf(QStringLiteral("stream"));
        o.diccionario = flujo < 0 ? cuerpo : cuerpo.left(flujo);
        if (flujo >= 0) {
            // Six is the length of "stream". The line end after the keyword, CR LF or LF alone, is
            // not data and must be skipped, or the zlib header would not come first.
            qsizetype a = flujo + 6;
            if (cuerpo.mid(a, 1) == QLatin1String("\r"))
                ++a;
            if (cuerpo.mid(a, 1) == QLatin1String("\n"))
                ++a;
            // The last "endstream" is taken, so that the same letters occurring by chance within
            // the data do not cut it short.
            const qsizetype b = cuerpo.lastIndexOf(QStringLiteral("endstream"));
            QByteArray datos = cuerpo.mid(a, b - a).toLatin1();
            // Streams without this filter are kept as they stand.
            if (o.diccionario.contains(QLatin1String("/FlateDecode")))
                datos = infla(datos);
            o.flujo = datos;
        }
        r.insert(m.captured(1).toInt(), o);
    }
    return r;
}

// A ToUnicode map: glyph code -> text.
QHash<uint, QString> mapaUnicode(const QByteArray &cmap)
{
    QHash<uint, QString> r;
    const QString t = QString::fromLatin1(cmap);
    auto hex = [](const QString &h) { return h.toUInt(nullptr, 16); };
    // The blocks run over several lines, hence the dot that matches line ends; the lazy match
    // closes each block at its own end mark.
    static const QRegularExpression bloqueChar(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bloqueRango(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression par(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression rango(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression elemento(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (auto b = bloqueChar.globalMatch(t); b.hasNext();)
        for (auto p = par.globalMatch(b.next().captured(1)); p.hasNext();) {
            const auto m = p.next();
            r.insert(hex(m.captured(1)), QString(QChar(char16_t(hex(m.captured(2))))));
        }
    for (auto b = bloqueRango.globalMatch(t); b.hasNext();)
        for (auto p = rango.globalMatch(b.next().captured(1)); p.hasNext();) {
            const auto m = p.next();
            const uint desde = hex(m.captured(1)), hasta = hex(m.captured(2));
            const QString destino = m.captured(3);
            if (destino.startsWith(QLatin1Char('['))) {
                // An array names one text per code: <0003> <0005> [<0041> <0058> <0043>] maps 3 to
                // A, 4 to X and 5 to C. The loop stops at the shorter of the range and the array.
                uint c = desde;
                for (auto e = elemento.globalMatch(destino); e.hasNext() && c <= hasta; ++c)
                    r.insert(c, QString(QChar(char16_t(hex(e.next().captured(1))))));
            } else {
                // A single destination counts up along with the code: <0010> <0012> <0061> maps
                // 0x10 to a, 0x11 to b and 0x12 to c.
                const uint u = hex(destino.mid(1, destino.size() - 2));
                for (uint c = desde; c <= hasta; ++c)
                    r.insert(c, QString(QChar(char16_t(u + (c - desde)))));
            }
        }
    return r;
}

// The lines of a page's content stream, given the fonts' maps, within a page of w x h points.
QStringList lineas(const QByteArray &contenido, const QHash<QString, QHash<uint, QString>> &fuentes, double w, double h)
{
    // A token is a hexadecimal string, a name with its slash, or a run of other characters;
    // brackets and blanks only separate.
    static const QRegularExpression ficha(QStringLiteral("<[0-9A-Fa-f]*>|/[^\\s/<>\\[\\]()]+|[^\\s/<>\\[\\]()]+"));
    QStringList r;
    QList<Matriz> pila;
    // ctm takes user space to the page, tlm takes text space to user space; a text's place on the
    // sheet needs both.
    Matriz ctm{1, 0, 0, 1, 0, 0}, tlm = ctm;
    QStringList operandos;
    const QHash<uint, QString> *fuente = nullptr;
    QString linea;
    bool dentro = true;
    // Operand i of the last six, since an operator's operands come before it; numero(4) and
    // numero(5) are the translation.
    auto numero = [&](int i) { return operandos.value(operandos.size() - 6 + i).toDouble(); };
    for (auto it = ficha.globalMatch(QString::fromLatin1(contenido)); it.hasNext();) {
        const QString t = it.next().captured(0);
        const QChar c = t.at(0);
        // Operands pile up here until a token that is not one arrives, which is taken as the
        // operator that uses them.
        if (c == QLatin1Char('<') || c == QLatin1Char('/') || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            operandos << t;
            continue;
        }
        if (t == QLatin1String("q")) {
            // Only the matrix is saved and restored; the font in use carries on across q and Q.
            pila << ctm;
        } else if (t == QLatin1String("Q")) {
            if (!pila.isEmpty())
                ctm = pila.takeLast();
        } else if (t == QLatin1String("cm") && operandos.size() >= 6) {
            // The new matrix goes first and the current one after it, as cm changes the
            // coordinates of what is drawn from then on.
            ctm = por({numero(0), numero(1), numero(2), numero(3), numero(4), numero(5)}, ctm);
        } else if (t == QLatin1String("BT")) {
            tlm = {1, 0, 0, 1, 0, 0};
            linea.clear();
            dentro = true;
        } else if (t == QLatin1String("Tm") && operandos.size() >= 6) {
            tlm = {numero(0), numero(1), numero(2), numero(3), numero(4), numero(5)};
        } else if (t == QLatin1String("Td") && operandos.size() >= 2) {
            // Td moves within the current text coordinates, so a scale or flip set by Tm applies
            // to the shift too.
            tlm = por({1, 0, 0, 1, operandos[operandos.size() - 2].toDouble(), operandos.last().toDouble()}, tlm);
        } else if (t == QLatin1String("Tf") && operandos.size() >= 2) {
            // The name loses its slash, "/F7" becoming "F7", to match the keys of fuentes. An
            // unknown font leaves a null pointer, and Tj then adds nothing.
            const auto f = fuentes.constFind(operandos[operandos.size() - 2].mid(1));
            fuente = f == fuentes.cend() ? nullptr : &*f;
        } else if (t == QLatin1String("Tj") && !operandos.isEmpty() && fuente) {
            const Matriz m = por(tlm, ctm);
            // The test is on the point where each Tj starts, edges included. One start outside the
            // page discards the whole text up to ET.
            if (m[4] < 0 || m[4] > w || m[5] < 0 || m[5] > h)
                dentro = false;
            const QString hex = operandos.last().mid(1, operandos.last().size() - 2);
            // Four hexadecimal digits make one glyph code: <00240025> is read as 0x24 and 0x25.
            for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                const QString s = fuente->value(hex.mid(i, 4).toUInt(nullptr, 16));
                // A code without a text, or with a control character, counts as a blank, which
                // simplified() later merges with its neighbours.
                linea += s.isEmpty() || s.at(0) < QLatin1Char(' ') ? QStringLiteral(" ") : s;
            }
        } else if (t == QLatin1String("ET")) {
            if (dentro && !linea.simplified().isEmpty())
                r << linea.simplified();
        }
        // Operators not handled above also use up their operands; left in the list, they would
        // pass for those of the next one.
        operandos.clear();
    }
    return r;
}

} // namespace

QList<QStringList> textosPdf(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QHash<int, Objeto> todos = objetos(f.readAll());
    static const QRegularExpression aUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression nombreFuente(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression hijos(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression referencia(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression caja(QStringLiteral("/MediaBox\\s*\\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    static const QRegularExpression contenido(QStringLiteral("/Contents (\\d+) 0 R"));
    QHash<QString, QHash<uint, QString>> fuentes;
    QList<int> paginas;
    // The hash has no useful order, so fonts and pages are gathered from every object before any
    // page is read.
    for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
        // "/F7 12 0 R" leads to object 12, whose "/ToUnicode 13 0 R" leads to the map in the
        // stream of object 13. The maps are kept by name for the whole document, so a name must
        // mean the same font on all pages.
        for (auto n = nombreFuente.globalMatch(it->diccionario); n.hasNext();) {
            const auto m = n.next();
            const auto u = aUnicode.match(todos.value(m.captured(2).toInt()).diccionario);
            if (u.hasMatch())
                fuentes.insert(m.captured(1), mapaUnicode(todos.value(u.captured(1).toInt()).flujo));
        }
        // Page order comes from the Kids array: [5 0 R 9 0 R] gives page 5, then page 9.
        if (it->diccionario.contains(QLatin1String("/Type /Pages")))
            for (auto r = referencia.globalMatch(hijos.match(it->diccionario).captured(1)); r.hasNext();)
                paginas << r.next().captured(1).toInt();
    }
    QList<QStringList> r;
    for (int p : paginas) {
        const QString d = todos.value(p).diccionario;
        const auto mc = caja.match(d);
        // The size is read from the page's own dictionary. Without a match it is 0 x 0, and nearly
        // any text then falls outside.
        r << lineas(todos.value(contenido.match(d).captured(1).toInt()).flujo, fuentes, mc.captured(1).toDouble(),
                    mc.captured(2).toDouble());
    }
    return r;
}

void imprimeEnPdf(const QString &ruta)
{
    // The path is captured by value because the hook outlives this call; it stays in force until
    // another is assigned.
    ventanas::eligeImpresora() = [ruta](QPrinter &impresora, QWidget *) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        return true;
    };
}

} // namespace prueba
