/*
 * Joins the arguments into one text from which tramo cuts pieces by position, and offers helpers
 * for trailing blanks and file names.
 */
#include "common/linea_comando.h"

namespace comun {

LineaComando LineaComando::desdeArgumentos(const QStringList &argumentos)
{
    return LineaComando(argumentos.join(QLatin1Char(' ')));
}

QString LineaComando::tramo(int desde, int largo) const
{
    // Positions count from 1: on "ABC 2008", tramo(5, 4) gives "2008". Past the end, mid returns a
    // null string, replaced below by an empty one.
    QString parte = texto_.mid(desde - 1, largo);
    if (parte.isNull())
        parte = QStringLiteral("");
    return parte;
}

QString sinBlancosFinales(const QString &texto)
{
    qsizetype fin = texto.size();
    while (fin > 0 && texto[fin - 1] == QLatin1Char(' '))
        --fin;
    return texto.left(fin);
}

bool nombreArchivoRechazado(const QString &nombre, const QString &otrosCaracteres)
{
    static const QString kSiempre = QStringLiteral("\\/:");
    for (const QChar c : nombre)
        if (kSiempre.contains(c) || otrosCaracteres.contains(c) || c.unicode() < 0x20)
            return true;
    // Two dots are refused anywhere, so "a..b" is too.
    return nombre.contains(QStringLiteral(".."));
}

QStringList argumentosDelPrograma(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    return argumentos;
}

} // namespace comun
