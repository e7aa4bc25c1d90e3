/*
 * Checks texts, lays them out to a width, filters single keys and shows a message box. The methods
 * keep no state between calls, so they need no order. Fixed-form dates and periods are cut into
 * digit groups by ValorCifras, whose -1 becomes a refusal, and both check-digit rules end in
 * digitoModulo11. EsTextoValido passes each character through FiltraTeclaTexto, so a change to
 * that filter also changes which names are accepted.
 */
#include "plataforma/componente_utilitario.h"
#include "plataforma/cp1252.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"

#include <QFileInfo>

namespace plataforma {

int ValorCifras(QStringView texto, qsizetype desde, qsizetype cuantas)
{
    int v = 0;
    for (qsizetype i = desde; i < desde + cuantas; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

namespace {

bool esDigito(int c) { return c >= '0' && c <= '9'; }
bool esLetraAscii(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letters of names: ASCII, and the accented letters, Ñ, Ü and Ç of Windows-1252.
bool esLetraNombre(int c)
{
    static const QString acentuadas = QStringLiteral("ÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÑÇáéíóúàèìòùâêîôûäëïöüñç");
    // The upper bound comes before the cast to 16 bits: without it a code such as 0x100F1 would
    // fold onto 0xF1 and pass as ñ.
    return esLetraAscii(c) || (c > 0x7F && c <= 0xFFFF && acentuadas.contains(QChar(char16_t(c))));
}

bool esSignoNombre(int c)
{
    static const QString signos = QStringLiteral(".,-&'\"/#()°ºª@:;+!?¿¡%*");
    return c > 0 && c <= 0xFFFF && signos.contains(QChar(char16_t(c)));
}

// 11 - sum mod 11, where 10 gives 0 and 11 gives 1.
int digitoModulo11(int suma)
{
    // The remainder runs from 0 to 10, so d runs from 1 to 11 and two values need mapping to one
    // digit: a sum of 12 leaves 1 and gives 10, hence 0; a sum of 22 leaves 0 and gives 11, hence
    // 1.
    const int d = 11 - suma % 11;
    return d == 10 ? 0 : d == 11 ? 1 : d;
}

// Turns "mm/yyyy" into a running count of months, so that periods compare as plain integers:
// "03/2024" gives 2024 * 12 + 2 = 24290. On refusal *meses keeps its value.
bool periodoDesdeTexto(const QString &texto, int *meses)
{
    const QString t = texto.trimmed();
    if (t.size() != 7 || t[2] != u'/')
        return false;
    const int mes = ValorCifras(t, 0, 2);
    const int anio = ValorCifras(t, 3, 4);
    if (anio < 0 || mes < 1 || mes > 12)
        return false;
    *meses = anio * 12 + mes - 1;
    return true;
}

// The date of an exact "dd/mm/yyyy" of ASCII digits; a null date for anything else.
QDate fechaExacta(const QString &f)
{
    if (f.size() != 10 || f[2] != u'/' || f[5] != u'/')
        return QDate();
    const int dia = ValorCifras(f, 0, 2);
    const int mes = ValorCifras(f, 3, 2);
    const int anio = ValorCifras(f, 6, 4);
    if (dia < 0 || mes < 0 || anio < 0)
        return QDate();
    // QDate knows the length of each month, so "31/02/2024" passes the digit checks and is refused
    // here.
    const QDate d(anio, mes, dia);
    return d.isValid() ? d : QDate();
}

} // namespace

bool ComponenteUtilitario::ExisteArchivo(const QString &ruta) const
{
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

bool ComponenteUtilitario::EsRucValido(const QString &ruc) const
{
    if (ruc.size() != 11)
        return false;
    for (QChar c : ruc)
        if (!esDigito(c.unicode()))
            return false;
    const QStringView prefijo = QStringView(ruc).left(2);
    if (prefijo != u"10" && prefijo != u"15" && prefijo != u"16" && prefijo != u"17" && prefijo != u"20")
        return false;
    static constexpr int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (ruc[i].unicode() - '0') * pesos[i];
    return digitoModulo11(suma) == ruc[10].unicode() - '0';
}

QString ComponenteUtilitario::CaracterControl(const QString &digitos) const
{
    // For "123" the sum is 3*2 + 2*3 + 1*4 = 16, which leaves 5 and gives "6". An empty text sums
    // 0 and gives "1".
    int suma = 0;
    int peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        const int c = digitos[i].unicode();
        if (esDigito(c))
            suma += (c - '0') * peso;
        // The weight advances for characters that are not digits too, so a separator shifts the
        // weights of what stands to its left.
        peso = peso == 7 ? 2 : peso + 1;
    }
    return QString(QChar(char16_t('0' + digitoModulo11(suma))));
}

QString ComponenteUtilitario::AjustaTexto(const QString &texto, int ancho) const
{
    return texto.leftJustified(ancho, u' ', false);
}

QString ComponenteUtilitario::RellenaTexto(const QString &texto, int ancho, const QString &relleno) const
{
    const QChar c = relleno.isEmpty() ? QChar(u' ') : relleno.at(0);
    return texto.leftJustified(ancho, c, true);
}

QString ComponenteUtilitario::RellenaNumero(const QString &texto, int ancho, const QString &relleno) const
{
    const QChar c = relleno.isEmpty() ? QChar(u'0') : relleno.at(0);
    return texto.trimmed().rightJustified(ancho, c, false);
}

bool ComponenteUtilitario::EsFechaValida(const QString &fecha, const QString &inferior, const QString &superior) const
{
    // fechaDesdeTexto is laxer than fechaExacta: a bound may have surrounding blanks or a
    // one-digit day or month, while the date under test needs its exact ten characters.
    const QDate desde = fechaDesdeTexto(inferior);
    const QDate hasta = fechaDesdeTexto(superior);
    if (!desde.isValid() || !hasta.isValid())
        return false;
    return EsFechaValida(fecha, desde, hasta);
}

bool ComponenteUtilitario::EsFechaValida(const QString &fecha, const QDate &inferior, const QDate &superior) const
{
    const QDate f = fechaExacta(fecha);
    return f.isValid() && inferior.isValid() && superior.isValid() && f >= inferior && f <= superior;
}

bool ComponenteUtilitario::EsPeriodoValido(const QString &periodo, const QString &inferior, const QDate &superior) const
{
    int meses = 0, desde = 0;
    if (!periodoDesdeTexto(periodo, &meses) || !periodoDesdeTexto(inferior, &desde) || !superior.isValid())
        return false;
    // Same count of months as periodoDesdeTexto, so the day of superior does not matter:
    // 15/03/2024 gives 24290, and "04/2024", at 24291, is refused.
    const int hasta = superior.year() * 12 + superior.month() - 1;
    return meses >= desde && meses <= hasta;
}

bool ComponenteUtilitario::EsAlfanumerico(const QString &texto, int, int) const
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!esDigito(c.unicode()) && !esLetraAscii(c.unicode()))
            return false;
    return true;
}

bool ComponenteUtilitario::EsNumerico(const QString &texto, bool conDecimal, int, int) const
{
    int digitos = 0, puntos = 0;
    for (QChar c : texto) {
        if (esDigito(c.unicode()))
            ++digitos;
        else if (c == u'.' && conDecimal)
            ++puntos;
        else
            return false;
    }
    // Needing a digit also refuses the empty text and a lone point.
    return digitos > 0 && puntos <= 1;
}

bool ComponenteUtilitario::EsTextoValido(const QString &texto, bool conBlanco) const
{
    if (texto.isEmpty())
        return false;
    // Backspace passes the filter as a key but is not content, so it is refused before the filter
    // is asked.
    for (QChar c : texto)
        if (c.unicode() == kRetroceso || FiltraTeclaTexto(c.unicode(), conBlanco) == 0)
            return false;
    return true;
}

int ComponenteUtilitario::FiltraTeclaNumerica(int tecla, bool conDecimal, int, int) const
{
    // A filter sees one key and not the text typed so far, so a second point passes here;
    // EsNumerico refuses it in the whole text.
    if (tecla == kRetroceso || esDigito(tecla) || (conDecimal && tecla == '.'))
        return tecla;
    return 0;
}

int ComponenteUtilitario::FiltraTeclaAlfanumerica(int tecla, bool numeroNorma, bool conBlanco) const
{
    if (tecla == kRetroceso || esDigito(tecla) || esLetraAscii(tecla))
        return tecla;
    if (numeroNorma && (tecla == '-' || tecla == '/' || tecla == '.'))
        return tecla;
    if (conBlanco && tecla == ' ')
        return tecla;
    return 0;
}

int ComponenteUtilitario::FiltraTeclaTexto(int tecla, bool conBlanco) const
{
    if (tecla == kRetroceso || esDigito(tecla) || esLetraNombre(tecla) || (conBlanco && tecla == ' ') ||
        esSignoNombre(tecla))
        return tecla;
    return 0;
}

int ComponenteUtilitario::TeclaMayuscula(int tecla) const
{
    if (tecla <= 0 || tecla > 0xFFFF)
        return tecla;
    const QChar mayuscula = QChar(char16_t(tecla)).toUpper();
    // Only a capital that the family's files can hold.
    if (aCp1252(QString(mayuscula)) == "?")
        return tecla;
    // The result is the Unicode code and not the Windows-1252 byte: ÿ (255) gives 376.
    return mayuscula.unicode();
}

int ComponenteUtilitario::MuestraMensaje(const QString &mensaje, const QString &titulo, int tipo, int, int) const
{
    Icono icono = Icono::Ninguno;
    switch (tipo) {
    case kMensajeError: icono = Icono::Critico; break;
    case kMensajeAdvertencia: icono = Icono::Exclamacion; break;
    case kMensajePregunta: icono = Icono::Pregunta; break;
    case kMensajeGrabado: icono = Icono::Informacion; break;
    default: break;
    }
    Mensajes::mostrar(mensaje, titulo, icono, Botones::Aceptar);
    // The box has a single button, so there is no choice to report.
    return 1;
}

} // namespace plataforma
