#pragma once
// A help file of the programs: one HTML document whose pages are its sections, each with the
// id "t" and its topic number (<section id="t1039">…</section>); the section "contenido" is
// the contents. In a browser the whole document reads from top to bottom; the program's
// help viewer shows one page at a time.
#include <QHash>
#include <QString>

namespace plataforma {

class ArchivoAyuda {
public:
    // Reads the file (UTF-8); false when it cannot be read or holds no page.
    bool lee(const QString &ruta);
    // Takes the document itself.
    bool leeTexto(const QString &html);

    bool tieneTema(int tema) const { return paginas_.contains(tema); }
    // The page of a topic, a document of its own (the file's head and that section); the
    // contents for topic 0 and for a topic the file has no page for.
    QString pagina(int tema) const;
    // The first heading of a page, as plain text ("" when absent).
    QString titulo(int tema) const;

    static constexpr int kContenido = 0;

private:
    QString cabecera_;
    QHash<int, QString> paginas_;   // topic -> section; the contents under kContenido
};

} // namespace plataforma
