/*
 * Cuts a help document into its head and its numbered sections with regular expressions and builds
 * single pages from them. lee fetches the bytes and hands them to leeTexto, which fills the head
 * and the page table that pagina and titulo read afterwards.
 */
#include "plataforma/archivo_ayuda.h"

#include <QFile>
#include <QRegularExpression>

namespace plataforma {

bool ArchivoAyuda::lee(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    return leeTexto(QString::fromUtf8(bytes));
}

bool ArchivoAyuda::leeTexto(const QString &html)
{
    // A new load discards the old one entirely, even when the new document turns out to have no
    // page.
    cabecera_.clear();
    paginas_.clear();
    static const QRegularExpression cabecera(QStringLiteral("<head>(.*?)</head>"),
                                             QRegularExpression::DotMatchesEverythingOption
                                                 | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression seccion(QStringLiteral("<section\\s+id=\"(t\\d+|contenido)\"[^>]*>(.*?)</section>"),
                                            QRegularExpression::DotMatchesEverythingOption
                                                | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch c = cabecera.match(html);
    if (c.hasMatch())
        cabecera_ = c.captured(1);
    auto it = seccion.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString id = m.captured(1);
        const int tema = id == QLatin1String("contenido") ? kContenido : id.mid(1).toInt();
        // The first section with a given number stays; a later duplicate is passed over.
        if (!paginas_.contains(tema))
            paginas_.insert(tema, m.captured(2));
    }
    return !paginas_.isEmpty();
}

QString ArchivoAyuda::pagina(int tema) const
{
    // A topic without a page falls back to the contents, and without contents to an empty body.
    const QString cuerpo = paginas_.value(tema, paginas_.value(kContenido));
    return QStringLiteral("<html><head>") + cabecera_ + QStringLiteral("</head><body>") + cuerpo +
           QStringLiteral("</body></html>");
}

QString ArchivoAyuda::titulo(int tema) const
{
    static const QRegularExpression encabezado(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                               QRegularExpression::DotMatchesEverythingOption
                                                   | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    const QRegularExpressionMatch m = encabezado.match(paginas_.value(tema, paginas_.value(kContenido)));
    if (!m.hasMatch())
        return {};
    QString t = m.captured(1);
    // Inner tags go first; simplified then joins the line breaks and runs of blanks that remain
    // into single spaces.
    t.remove(marcas);
    return t.simplified();
}

} // namespace plataforma
