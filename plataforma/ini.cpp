#include "plataforma/ini.h"
#include "plataforma/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace plataforma {

namespace {

bool esSeccion(const QString &linea, QString *nombre)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int fin = t.indexOf(QLatin1Char(']'));
    *nombre = (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
    return true;
}

bool esClave(const QString &linea, const QString &clave, QString *valor)
{
    const int igual = linea.indexOf(QLatin1Char('='));
    if (igual < 0 || linea.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (linea.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) != 0)
        return false;
    *valor = linea.mid(igual + 1).trimmed();
    return true;
}

QStringList lineasDe(const QString &ruta, bool *existe)
{
    QFile f(ruta);
    *existe = f.open(QIODevice::ReadOnly);
    if (!*existe)
        return {};
    QString texto = desdeCp1252(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

} // namespace

QString carpetaWindows()
{
    QString carpeta = qEnvironmentVariable("WINDIR");
    if (carpeta.isEmpty())
        carpeta = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (carpeta.isEmpty())
        carpeta = QDir::homePath() + QStringLiteral("/.config");
    return carpeta;
}

QString rutaIni(const QString &archivo)
{
    if (archivo.contains(QLatin1Char('/')))
        return archivo;
    return QDir(carpetaWindows()).filePath(archivo);
}

QString leePerfil(const QString &archivo, const QString &seccion, const QString &clave, const QString &porDefecto,
                  int tamano)
{
    bool existe = false;
    const QStringList lineas = lineasDe(rutaIni(archivo), &existe);
    QString valor = porDefecto;
    bool dentro = false;
    for (const QString &linea : lineas) {
        QString nombre;
        if (esSeccion(linea, &nombre)) {
            if (dentro)
                break;
            dentro = nombre.compare(seccion, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString encontrado;
        if (dentro && esClave(linea, clave, &encontrado)) {
            // A value written between quotes comes back without them.
            if (encontrado.size() >= 2 && encontrado.startsWith(QLatin1Char('"')) && encontrado.endsWith(QLatin1Char('"')))
                encontrado = encontrado.mid(1, encontrado.size() - 2);
            valor = encontrado;
            break;
        }
    }
    return valor.left(tamano - 1);
}

bool escribePerfil(const QString &archivo, const QString &seccion, const QString &clave, const QString &valor)
{
    const QString ruta = rutaIni(archivo);
    bool existe = false;
    QStringList lineas = lineasDe(ruta, &existe);
    // A file that is there but cannot be read is left alone: rewriting it from nothing
    // would lose every other setting of the family.
    if (!existe && QFileInfo::exists(ruta))
        return false;
    const QString nueva = clave + QLatin1Char('=') + valor;

    int inicio = -1;   // line of the section's header
    int ultima = -1;   // last non-blank line of the section
    int clavePos = -1;
    for (int i = 0; i < lineas.size(); ++i) {
        QString nombre;
        if (esSeccion(lineas.at(i), &nombre)) {
            if (inicio >= 0)
                break;
            if (nombre.compare(seccion, Qt::CaseInsensitive) == 0)
                inicio = ultima = i;
            continue;
        }
        if (inicio < 0)
            continue;
        QString v;
        if (esClave(lineas.at(i), clave, &v)) {
            clavePos = i;
            break;
        }
        if (!lineas.at(i).trimmed().isEmpty())
            ultima = i;
    }
    if (clavePos >= 0)
        lineas[clavePos] = nueva;
    else if (inicio >= 0)
        lineas.insert(ultima + 1, nueva);
    else
        lineas << QLatin1Char('[') + seccion + QLatin1Char(']') << nueva;

    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(aCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

} // namespace plataforma
