#include "formulario/logica/importacion/validacion_linea.h"

#include "common/verificaciones.h"
#include "plataforma/formato.h"

#include <algorithm>
#include <stdexcept>

namespace formulario::importacion {

namespace {

// Payment forms accepted for direct payments of box 529 (A) and of box 133 (B), and for
// payments on account of box 127 (C).
const QStringList kFormasA = {"1062", "1262", "1662", "1073", "1273", "1052", "1252",
                              "1260", "0196", "1660", "1661", "1672", "1648"};
const QStringList kFormasB = {"1683", "1062", "1262", "1073", "1273", "1052", "1252", "1083",
                              "1660", "1661", "1662", "1260", "0196", "1672", "1648"};
const QStringList kFormasC = {"1062", "1662", "1073", "1273", "1052", "1252", "1260", "1262",
                              "0196", "1660", "1661", "1672", "0116", "0616", "1648"};

// Periods as months since the year 0: January to December 2008.
constexpr int kMesDesde = 2008 * 12;
constexpr int kMesHasta = 2008 * 12 + 11;
const QDate kFechaDesde(1900, 1, 1);
const QDate kFechaSeries(2008, 10, 20);

bool esTipoDocumento(const QString &t)
{
    return t == u"0" || t == u"00" || t == u"6" || t == u"06";
}

bool esRucTipo(const QString &t) { return t == u"6" || t == u"06"; }
bool esOtroTipo(const QString &t) { return t == u"0" || t == u"00"; }

// Months since the year 0 of a "yyyymm" field; -1 unless it is six digits with a month
// from 1 to 12.
int meses(QStringView aaaamm)
{
    if (aaaamm.size() != 6)
        return -1;
    const int anio = plataforma::ValorCifras(aaaamm, 0, 4);
    const int mes = plataforma::ValorCifras(aaaamm, 4, 2);
    if (anio < 0 || mes < 1 || mes > 12)
        return -1;
    return anio * 12 + mes - 1;
}

// The date of a "yyyymmdd" field, read from its first eight characters (what follows
// them does not count); a null date unless they are digits of a real date.
QDate fechaDeCampo(QStringView aaaammdd)
{
    if (aaaammdd.size() < 8)
        return QDate();
    const int anio = plataforma::ValorCifras(aaaammdd, 0, 4);
    const int mes = plataforma::ValorCifras(aaaammdd, 4, 2);
    const int dia = plataforma::ValorCifras(aaaammdd, 6, 2);
    if (anio < 0 || mes < 0 || dia < 0)
        return QDate();
    const QDate f(anio, mes, dia);
    return f.isValid() ? f : QDate();
}

// True when every digit of a text of digits and points is 0: the amount it reads is zero.
bool soloCeros(QStringView cifras)
{
    return std::all_of(cifras.begin(), cifras.end(), [](QChar c) { return c == u'0' || c == u'.'; });
}

} // namespace

ValidadorLinea::ValidadorLinea(const QString &ruc, const QDate &hoy) : ruc_(ruc), hoy_(hoy) {}

bool ValidadorLinea::ValImporta(int grupo, const QString &casilla, QStringList &campos) const
{
    try {
        switch (grupo) {
        case 1: return campos.size() >= 6 && grupo1(casilla, campos);
        case 2: return campos.size() >= 5 && grupo2(casilla, campos);
        case 3: return campos.size() >= 9 && grupo3(campos);
        case 4: return campos.size() >= 9 && grupo4(campos);
        default: return false;
        }
    } catch (const std::exception &) {
        return false;   // a value that cannot be read refuses the line
    }
}

bool ValidadorLinea::Valida_Decimal_S(const QString &valor, int enteros, int decimales)
{
    if (decimales == 0)
        decimales = 2;
    if (valor.isEmpty())
        return true;
    const qsizetype punto = valor.indexOf(u'.');
    if (punto > enteros)
        return false;
    if (punto >= 0)
        return valor.size() - punto - 1 <= decimales;
    return valor.size() <= enteros;
}

bool ValidadorLinea::periodo(const QString &campo) const
{
    const int m = meses(campo);
    return m >= kMesDesde && m <= kMesHasta;
}

bool ValidadorLinea::fecha(const QString &campo) const
{
    const QDate f = fechaDeCampo(campo);
    return f.isValid() && hoy_.isValid() && f >= kFechaDesde && f <= hoy_;
}

bool ValidadorLinea::numeroOrden(const QString &campo) const
{
    return !campo.isEmpty() && campo.size() <= 10 && util_.EsNumerico(campo, false) && !soloCeros(campo);
}

bool ValidadorLinea::nombre(const QString &campo) const
{
    const QString t = campo.trimmed();
    return util_.EsTextoValido(t, true) && !t.isEmpty() && t.size() <= 40;
}

bool ValidadorLinea::NumValor(QString &campo, bool vacio, bool esCero) const
{
    // A blank amount passes where one may be missing (it reads as "0.00").
    if (QStringView(campo).trimmed().isEmpty())
        return vacio;
    // Thousands commas are dropped before the amount is read ("1,200.00" is 1200.00).
    if (campo.contains(u','))
        comun::QuitaComas(campo);
    // Left with digits and at most one point, the amount is zero when all its digits are.
    if (!util_.EsNumerico(campo, true))
        return false;
    if (!esCero && soloCeros(campo))
        return false;
    return Valida_Decimal_S(campo, 10, 2);
}

bool ValidadorLinea::tipoPagador(QStringList &c) const
{
    if ((c[0] == u"06" && c[1].size() == 11) || c[0] == u"6") {
        if (!util_.EsRucValido(c[1].trimmed()))
            c[0] = QStringLiteral("80");
        return true;
    }
    if (!(c[0] == u"0" || (c[0] == u"00" && c[1].size() == 8)))
        return false;
    if (util_.EsNumerico(c[1].trimmed(), false))
        c[0] = QStringLiteral("80");
    return true;
}

bool ValidadorLinea::grupo1(const QString &casilla, QStringList &c) const
{
    return periodo(c[0]) && (casilla == u"133" ? kFormasB : kFormasA).contains(QStringView(c[1]).trimmed()) &&
           numeroOrden(c[2]) && fecha(c[3]) && NumValor(c[4], false, false) && NumValor(c[5], true, true);
}

bool ValidadorLinea::grupo2(const QString &casilla, QStringList &c) const
{
    if (!esTipoDocumento(c[0]))
        return false;
    if (casilla != u"108" && !(c[1].size() == 11 && util_.EsRucValido(c[1].trimmed())))
        return false;
    if (QStringView(c[1]).trimmed() == ruc_)
        return false;
    if (casilla == u"108" && !tipoPagador(c))
        return false;
    if (!nombre(c[2]))
        return false;
    if (casilla != u"522" && !periodo(c[3]))
        return false;
    return NumValor(c[4], false, false);
}

bool ValidadorLinea::grupo3(QStringList &c) const
{
    if (!esTipoDocumento(c[0]))
        return false;
    if (esRucTipo(c[0]) && c[1].size() != 11)
        return false;
    if (esOtroTipo(c[0]) && c[1].size() != 8)
        return false;
    if (!tipoPagador(c))
        return false;
    if (QStringView(c[1]).trimmed() == ruc_ || !nombre(c[2]))
        return false;
    if (!periodo(c[3]))
        return false;
    if (plataforma::EsNumero(c[4])) {
        const QString t = c[4].trimmed();
        if (t != u"7" && t != u"07" && t != u"2" && t != u"02")
            return false;
    }
    if (c[5].size() != 4)
        return false;
    if (c[6].size() > 8 || !plataforma::EsNumero(c[6]))
        return false;
    if (!fecha(c[7]) || QStringView(c[7]).left(6).toLongLong() > c[3].toLongLong())
        return false;
    const QDate emision = fechaDeCampo(c[7]);
    if (emision < kFechaSeries) {
        if (!util_.EsNumerico(c[5], false))
            return false;
    } else if (c[5].contains(u'E') && !c[5].startsWith(u'E')) {
        return false;
    }
    return NumValor(c[8], false, false);
}

bool ValidadorLinea::grupo4(QStringList &c) const
{
    if (!periodo(c[0]) || !kFormasC.contains(QStringView(c[1]).trimmed()) || !numeroOrden(c[2]) || !fecha(c[3]))
        return false;
    const QString forma = c[1].trimmed();
    if (forma == u"0116" || forma == u"0616") {
        if (c[7].trimmed().isEmpty())
            c[7] = QStringLiteral("0");
        return NumValor(c[4], true, true) && NumValor(c[5], true, true) && NumValor(c[6], true, true) &&
               NumValor(c[7], false, true) && NumValor(c[8], true, true);
    }
    c[4].clear();
    c[5].clear();
    c[6].clear();
    return NumValor(c[7], false, false) && NumValor(c[8], true, true);
}

} // namespace formulario::importacion
