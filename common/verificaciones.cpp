/*
 * Shows message boxes, turns exceptions into the text those boxes carry, and checks amounts,
 * dates, e-mail addresses and document numbers typed as text. An exception goes through
 * ReportaErrorTecnico, which takes its number and text and lets TextoErrorDAO choose a fixed
 * sentence or the general technical one. ValidaDigitos wraps CabenDigitos and adds the box and the
 * changes to the caller's variables. Several functions take their argument by reference and alter
 * it besides returning a result, so callers must expect their own variable to change.
 */
#include "common/verificaciones.h"
#include "common/estado_comun.h"
#include "common/error_ejecucion.h"
#include "common/listas_param.h"
#include "plataforma/error_motor.h"
#include "plataforma/formato.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace comun {

namespace {

// The number at the start of a text, digits only; 0 when it starts with anything else.
int numeroInicial(const QString &texto)
{
    int n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
        // Stopping here keeps a long run of digits from overflowing int: n is at most 100000
        // before a step, so it never passes 1000009.
        if (n > 100000)
            break;
    }
    return n;
}

bool esLetra(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }
bool esSeparador(QChar c) { return c == u'_' || c == u'-' || c == u'.' || c == u'@'; }

} // namespace

void MsgError(const QString &mensaje, const QString &titulo)
{
    plataforma::Mensajes::mostrar(mensaje, titulo, plataforma::Icono::Critico);
}

void MsgInfo(const QString &mensaje, const QString &titulo)
{
    plataforma::Mensajes::mostrar(mensaje, titulo, plataforma::Icono::Informacion);
}

QString TextoErrorTecnico(int numero, const QString &texto)
{
    return QStringLiteral("Error tecnico:  %1\n%2\nIntente nuevamente por favor.").arg(numero).arg(texto);
}

QString TextoErrorDAO(int numero, const QString &texto)
{
    switch (numero) {
    case 3020: return QStringLiteral("Registro ha sido eliminado por otro usuario");
    case 3022: return QStringLiteral("Registro ya existe lo ingresaron en ese momento");
    case 3167: return QStringLiteral("Registro ha sido modificado o eliminado por otro usuario");
    case 3186: return QStringLiteral("No puede grabarlo. Actualmente bloqueado");
    case 3197: return QStringLiteral("La data ha cambiado");
    case 3260: return QStringLiteral("Registro bloqueado. Intente luego");
    default: return TextoErrorTecnico(numero, texto);
    }
}

void MensajeErrorDAO(int numero, const QString &texto)
{
    if (numero <= 0)
        return;
    plataforma::Mensajes::mostrar(TextoErrorDAO(numero, texto), QStringLiteral("Mensaje"),
                                  plataforma::Icono::Informacion);
}

QString TextoDeError(const std::exception &error)
{
    // The casts are on pointers, so a type that does not match gives null and the next one is
    // tried.
    if (const auto *e = dynamic_cast<const plataforma::ErrorMotor *>(&error))
        return e->texto();
    // For these types what() is passed over in favour of the standard text of the number; the word
    // AvanzaPos throws with, for instance, does not reach the box.
    if (dynamic_cast<const ErrorEjecucion *>(&error) || dynamic_cast<const std::overflow_error *>(&error) ||
        dynamic_cast<const std::bad_alloc *>(&error))
        return descripcionEstandar(NumeroDeError(error));
    const QString texto = QString::fromUtf8(error.what());
    return texto.isEmpty() ? descripcionEstandar(NumeroDeError(error)) : texto;
}

void ReportaErrorTecnico(const std::exception &error, const QString &titulo, plataforma::Icono icono)
{
    // Unlike MensajeErrorDAO, this does not filter on the number, so a box appears for every
    // exception.
    plataforma::Mensajes::mostrar(TextoErrorDAO(NumeroDeError(error), TextoDeError(error)), titulo, icono);
}

QString SinComas(QString &monto)
{
    monto.remove(QLatin1Char(','));
    // The trimmed copy serves only the comparison. "1,234.50" comes back as "1234.50", while ","
    // gives "0.00" and leaves the caller's text empty, because the default is returned and not
    // stored.
    const QString t = monto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("."))
        return QStringLiteral("0.00");
    return monto;
}

QString QuitaComas(QString &texto)
{
    texto.remove(QLatin1Char(','));
    return texto;
}

QString AvanzaPos(qint16 &posicion, qint16 paso)
{
    // Adding in int lets the range test see the true sum: 32767 plus 1 is 32768 here, where qint16
    // could not hold it. The throw comes before the assignment, so `posicion` keeps its value.
    const int suma = int(posicion) + int(paso);
    if (suma > std::numeric_limits<qint16>::max() || suma < std::numeric_limits<qint16>::min())
        throw std::overflow_error("Desbordamiento");
    posicion = qint16(suma);
    return QString::number(suma);
}

bool ValidaDigitos(QString &monto, int maxEnteros, int &maxDecimales, const QString &contexto)
{
    if (maxDecimales == 0)
        maxDecimales = 2;
    // This stands before the empty-text case, so an amount that reads as zero fails here with the
    // text unchanged.
    if (contexto == QLatin1String("NOTAS") && plataforma::Val(monto).esCero())
        return false;
    if (monto.isEmpty()) {
        monto = QStringLiteral("0.00");
        return true;
    }
    const bool cabe = CabenDigitos(monto, maxEnteros, maxDecimales);
    if (!cabe)
        MsgError(TextoDigitos(maxEnteros, maxDecimales), QStringLiteral("Validación"));
    return cabe;
}

bool CabenDigitos(const QString &monto, int maxEnteros, int maxDecimales)
{
    if (maxDecimales == 0)
        maxDecimales = 2;
    // Characters are counted, not digits, so a sign takes up one of the integer places. With
    // limits 3 and 2, "123.45" has its point at 3 and 6 - 3 - 1 = 2 decimals and fits; "1234" and
    // "-123" do not.
    const qsizetype punto = monto.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return monto.size() <= maxEnteros;
    return punto <= maxEnteros && monto.size() - punto - 1 <= maxDecimales;
}

QString TextoDigitos(int maxEnteros, int maxDecimales)
{
    return QStringLiteral("Registre como máximo %1 enteros y %2 decimales").arg(maxEnteros).arg(maxDecimales);
}

bool FechaMenorIgualHoy(const QString &fecha, const QDate &hoy)
{
    // The parts are cut at fixed places, so day and month need two characters each: "05/03/2024"
    // gives 5, 3 and 2024. An empty text reads as year 0 and therefore counts as not after today.
    const int dia = numeroInicial(fecha.mid(0, 2));
    const int mes = numeroInicial(fecha.mid(3, 2));
    const int anio = numeroInicial(fecha.right(4));
    // Month and day matter only when the larger parts are equal; 31/12 of last year must pass
    // whatever today's month is.
    if (anio != hoy.year())
        return anio < hoy.year();
    if (mes != hoy.month())
        return mes < hoy.month();
    return dia <= hoy.day();
}

bool ValidaCorreo(const QString &correo)
{
    // Only the blanks around the address are not part of it (a no-break space is); letters
    // are judged in either case, as ASCII letters only.
    qsizetype desde = 0, hasta = correo.size();
    while (desde < hasta && correo[desde] == u' ')
        ++desde;
    while (hasta > desde && correo[hasta - 1] == u' ')
        --hasta;
    const QString t = correo.mid(desde, hasta - desde);
    if (t.isEmpty())
        return false;
    qsizetype arroba = -1;
    qsizetype ultimaMarca = -1;   // the "@" or the last "." after it
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!esLetra(c) && !esDigito(c) && !esSeparador(c))
            return false;
        // Any two neighbouring separators fail, mixed ones such as ".@" included.
        if (esSeparador(c) && i > 0 && esSeparador(t[i - 1]))
            return false;
        if (c == u'@') {
            if (arroba >= 0)
                return false;
            arroba = ultimaMarca = i;
            continue;
        }
        // Before the "@" every permitted character will do; the tests below apply to the domain
        // alone.
        if (arroba < 0)
            continue;
        if (c == u'.') {
            if (i - ultimaMarca < 3)
                return false;
            ultimaMarca = i;
        } else if (!esLetra(c)) {
            return false;
        }
    }
    const qsizetype ultimoPunto = t.lastIndexOf(QLatin1Char('.'));
    // Without any point `ultimoPunto` is -1, so this also refuses a domain with no point, and
    // "a.b@com", whose only point precedes the "@".
    if (arroba < 0 || ultimoPunto < arroba)
        return false;
    const qsizetype final = t.size() - ultimoPunto - 1;
    return final == 2 || final == 3;
}

bool ValidaNumeroDocumento(const QString &tipo, const QString &numero)
{
    const QString n = numero.trimmed();
    if (tipo.trimmed().isEmpty() || n.isEmpty())
        return false;
    // The type is reduced to a whole number first, so "06" and "6" look for the same entry.
    const QString codigo = plataforma::Val(tipo).truncado().texto();
    const QString registro = DescParam(QStringLiteral("044"), codigo, 130, 1);
    if (registro.isEmpty())
        return false;
    // The entry is a record with fixed columns, and mid() counts from 0: indexes 45, 127 and 129
    // are positions 46, 128 and 130.
    const qint64 longitud = plataforma::Val(registro.mid(45, 2)).entero();
    const bool exacta = !plataforma::Val(registro.mid(129, 1)).esCero();
    const bool soloDigitos = !plataforma::Val(registro.mid(127, 1)).esCero();
    // With a length of 8, a number of 7 characters passes only when the exact flag is zero. The
    // trimmed number is measured, so outer blanks do not count.
    const bool largoBien = exacta ? n.size() == longitud : n.size() <= longitud;
    const bool contenidoBien = soloDigitos ? estado().goUtilitario.EsNumerico(n) : estado().goUtilitario.EsAlfanumerico(n);
    return largoBien && contenidoBien;
}

} // namespace comun
