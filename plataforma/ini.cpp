#include "plataforma/ini.h"

#include "plataforma/cp1252.h"
#include "plataforma/escritura_completa.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

// Several programs read and write the one file at the same time: a writer holds the
// file's lock from its reading to its last byte, a reader holds it shared. A lock that
// does not come within this time is given up (a reader then reads as it finds the file).
constexpr int kEsperaCerrojoMs = 10000;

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

// The file's text and how it was written: Windows-1252, or Unicode after a byte order
// mark, which a rewrite keeps.
struct Texto {
    QStringList lineas;
    QByteArray marca;   // the byte order mark, empty for Windows-1252
};

Texto decodifica(const QByteArray &bytes)
{
    Texto t;
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        t.marca = bytes.left(3);
        texto = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        t.marca = bytes.left(2);
        QStringDecoder desde(t.marca.startsWith('\xFF') ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        texto = desde(bytes.mid(2));
    } else {
        texto = desdeCp1252(bytes);
    }
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.lineas = texto.split(QLatin1Char('\n'));
    if (!t.lineas.isEmpty() && t.lineas.last().isEmpty())
        t.lineas.removeLast();
    return t;
}

QByteArray codifica(const Texto &t)
{
    const QString texto = t.lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (t.marca.isEmpty())
        return aCp1252(texto);
    if (t.marca.size() == 3)
        return t.marca + texto.toUtf8();
    QStringEncoder a(t.marca.startsWith('\xFF') ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return t.marca + QByteArray(a(texto));
}

// Takes the file's lock (LOCK_SH or LOCK_EX), waiting for at most kEsperaCerrojoMs.
bool cierra(int fd, int tipo)
{
    QDeadlineTimer plazo(kEsperaCerrojoMs);
    int pausa = 1;
    for (;;) {
        if (::flock(fd, tipo | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || plazo.hasExpired())
            return false;
        QThread::msleep(pausa);
        pausa = std::min(pausa * 2, 50);
    }
}

bool leeDesde(int fd, QByteArray *bytes)
{
    bytes->clear();
    char bloque[8192];
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(fd, bloque, sizeof bloque, pos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes->append(bloque, n);
        pos += n;
    }
}

bool escribeEn(int fd, const QByteArray &bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && escribeCompleto(fd, bytes.constData(), size_t(bytes.size())) &&
           ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
}

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool tieneSaltoDeLinea(const QString &texto)
{
    return texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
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
    QStringList lineas;
    {
        Descriptor d;
        d.fd = ::open(QFile::encodeName(rutaIni(archivo)).constData(), O_RDONLY | O_CLOEXEC);
        QByteArray bytes;
        if (d.fd >= 0) {
            cierra(d.fd, LOCK_SH);   // without the lock in time, the file is read as it stands
            if (leeDesde(d.fd, &bytes))
                lineas = decodifica(bytes).lineas;
        }
    }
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
    // A line break would end the line early and start keys or sections of its own.
    if (tieneSaltoDeLinea(seccion) || tieneSaltoDeLinea(clave) || tieneSaltoDeLinea(valor))
        return false;
    const QByteArray ruta = QFile::encodeName(rutaIni(archivo));

    // The file is rewritten in place, under its lock: its owner, group, mode and links
    // stay as they are. A file that is there but cannot be read and written is left
    // alone: rewriting it from nothing would lose every other setting of the family.
    Descriptor d;
    for (int intento = 0;; ++intento) {
        d.fd = ::open(ruta.constData(), O_RDWR | O_CLOEXEC);
        if (d.fd < 0 && errno == ENOENT)
            d.fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (d.fd < 0) {
            if (errno == EEXIST && intento < 5)
                continue;   // created meanwhile by another program: open that one
            return false;
        }
        if (!cierra(d.fd, LOCK_EX))
            return false;
        // Another program may have replaced the file between the opening and the lock.
        struct stat abierto {}, actual {};
        if (::fstat(d.fd, &abierto) == 0 && ::stat(ruta.constData(), &actual) == 0 && abierto.st_ino == actual.st_ino
            && abierto.st_dev == actual.st_dev)
            break;
        ::close(d.fd);
        d.fd = -1;
        if (intento >= 5)
            return false;
    }

    QByteArray antes;
    if (!leeDesde(d.fd, &antes))
        return false;
    Texto texto = decodifica(antes);
    QStringList &lineas = texto.lineas;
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

    const QByteArray despues = codifica(texto);
    if (despues == antes)
        return true;
    return escribeEn(d.fd, despues);
}

} // namespace plataforma
