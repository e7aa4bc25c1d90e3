#include "plataforma/formato.h"
#include "plataforma/importe_llano.h"

#include <QHash>
#include <QVarLengthArray>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace plataforma {

namespace {

// ---------------------------------------------------------------------------------
// Number patterns
// ---------------------------------------------------------------------------------

struct Pieza {
    enum Tipo { Opcional, Requerido, Literal, Punto } tipo;
    QString texto;   // for Literal
};

struct Seccion {
    std::vector<Pieza> piezas;
    bool agrupa = false;      // a "," between digit placeholders: thousands separators
    int enteros = 0;          // digit placeholders before the point
    int minimoEnteros = 0;    // placeholders from the leftmost "0" up to the point
    int decimales = 0;        // digit placeholders after the point
    int decimalesFijos = 0;   // up to the last "0" after the point: always shown
    bool soloCifras = false;  // placeholders and at most a point: no literal text
    bool conPunto = false;
};

// Splits a pattern into its ";" sections; quotes and "\" keep a ";" literal.
QStringList secciones(const QString &patron)
{
    QStringList r;
    QString actual;
    bool entreComillas = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == u'"')
            entreComillas = !entreComillas;
        if (!entreComillas && c == u'\\' && i + 1 < patron.size()) {
            actual += c;
            actual += patron[++i];
            continue;
        }
        if (!entreComillas && c == u';') {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    r << actual;
    return r;
}

Seccion analiza(const QString &patron)
{
    Seccion s;
    bool trasPunto = false;
    int primerRequerido = -1;   // index (among integer placeholders) of the leftmost "0"
    auto literal = [&s](const QString &t) {
        if (!s.piezas.empty() && s.piezas.back().tipo == Pieza::Literal)
            s.piezas.back().texto += t;
        else
            s.piezas.push_back({Pieza::Literal, t});
    };
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == u'#' || c == u'0') {
            const bool requerido = c == u'0';
            s.piezas.push_back({requerido ? Pieza::Requerido : Pieza::Opcional, {}});
            if (trasPunto) {
                ++s.decimales;
                if (requerido)
                    s.decimalesFijos = s.decimales;
            } else {
                if (requerido && primerRequerido < 0)
                    primerRequerido = s.enteros;
                ++s.enteros;
            }
        } else if (c == u'.' && !trasPunto) {
            trasPunto = true;
            s.piezas.push_back({Pieza::Punto, {}});
        } else if (c == u',' && !trasPunto && s.enteros > 0) {
            // After a digit placeholder a comma only asks for thousands grouping.
            s.agrupa = true;
        } else if (c == u'"') {
            int fin = patron.indexOf(u'"', i + 1);
            if (fin < 0)
                fin = patron.size();
            literal(patron.mid(i + 1, fin - i - 1));
            i = fin;
        } else if (c == u'\\' && i + 1 < patron.size()) {
            literal(QString(patron[++i]));
        } else {
            literal(QString(c));
        }
    }
    s.minimoEnteros = primerRequerido < 0 ? 0 : s.enteros - primerRequerido;
    s.conPunto = trasPunto;
    s.soloCifras = std::none_of(s.piezas.begin(), s.piezas.end(), [](const Pieza &p) { return p.tipo == Pieza::Literal; });
    return s;
}

// Characters gathered on the stack (an amount of a report line, many times over).
using Cifras = QVarLengthArray<char16_t, 48>;

void agregaNumero(Cifras &destino, std::uint64_t n)
{
    char texto[24];
    const char *fin = std::to_chars(texto, texto + sizeof texto, n).ptr;
    for (const char *c = texto; c < fin; ++c)
        destino.append(char16_t(*c));
}

// Lays a non-negative amount out on one section of a pattern.
QString aplica(const Seccion &s, Decimal magnitud)
{
    const Decimal redondeado = magnitud.redondeado(s.decimales);
    const std::uint64_t m = std::uint64_t(redondeado.unidades());
    const std::uint64_t entero = m / std::uint64_t(Decimal::kEscala);

    // The digits of the whole units ("" for none), with zeros before them up to the
    // required places.
    Cifras digitos;
    if (entero != 0)
        agregaNumero(digitos, entero);
    if (digitos.size() < s.minimoEnteros)
        digitos.insert(digitos.begin(), s.minimoEnteros - digitos.size(), u'0');

    // The decimals: all those kept, then cut to the pattern's and bare of the zeros after
    // the last required place.
    Cifras fraccion;
    if (s.decimales > 0) {
        Cifras resto;
        agregaNumero(resto, m % std::uint64_t(Decimal::kEscala));
        for (qsizetype k = resto.size(); k < Decimal::kDecimales; ++k)
            fraccion.append(u'0');
        fraccion.append(resto.constData(), resto.size());
    }
    for (int k = Decimal::kDecimales; k < s.decimales; ++k)
        fraccion.append(u'0');
    if (fraccion.size() > s.decimales)
        fraccion.resize(s.decimales);
    while (fraccion.size() > s.decimalesFijos && fraccion.back() == u'0')
        fraccion.removeLast();

    // Placeholders alone (the amounts of the listings and totals): every digit, grouped,
    // then the point and the decimals kept.
    if (s.soloCifras && (s.enteros > 0 || s.conPunto)) {
        Cifras r;
        const qsizetype n = digitos.size();
        for (qsizetype k = 0; k < n; ++k) {
            if (s.agrupa && k > 0 && (n - k) % 3 == 0)
                r.append(u',');
            r.append(digitos[k]);
        }
        if (s.conPunto) {
            r.append(u'.');
            r.append(fraccion.constData(), fraccion.size());
        }
        return QString(reinterpret_cast<const QChar *>(r.constData()), r.size());
    }

    // Integer part, right to left: each placeholder takes one digit, the leftmost one
    // takes whatever digits remain.
    int punto = 0;
    while (punto < int(s.piezas.size()) && s.piezas[punto].tipo != Pieza::Punto)
        ++punto;
    // Built from the right, backwards, and turned round at the end.
    Cifras izquierda;
    qsizetype pendientes = digitos.size();
    int marcadores = s.enteros;
    auto antepone = [&](qsizetype cuantos) {
        for (qsizetype k = 0; k < cuantos && pendientes > 0; ++k) {
            const qsizetype posicion = digitos.size() - pendientes;   // digits already written, from the right
            if (s.agrupa && posicion > 0 && posicion % 3 == 0)
                izquierda.append(u',');
            izquierda.append(digitos[pendientes - 1]);
            --pendientes;
        }
    };
    for (int i = punto - 1; i >= 0; --i) {
        const Pieza &p = s.piezas[i];
        if (p.tipo == Pieza::Literal) {
            for (qsizetype k = p.texto.size() - 1; k >= 0; --k)
                izquierda.append(p.texto[k].unicode());
            continue;
        }
        --marcadores;
        antepone(marcadores == 0 ? pendientes : 1);
    }
    if (s.enteros == 0 && punto < int(s.piezas.size()))
        antepone(pendientes);   // a pattern that starts at the point still shows the whole units
    std::reverse(izquierda.begin(), izquierda.end());

    qsizetype usados = 0;
    for (int i = punto; i < int(s.piezas.size()); ++i) {
        const Pieza &p = s.piezas[i];
        if (p.tipo == Pieza::Punto)
            izquierda.append(u'.');
        else if (p.tipo == Pieza::Literal)
            izquierda.append(reinterpret_cast<const char16_t *>(p.texto.constData()), p.texto.size());
        else if (usados < fraccion.size())
            izquierda.append(fraccion[usados++]);
    }
    return QString(reinterpret_cast<const QChar *>(izquierda.constData()), izquierda.size());
}

// ---------------------------------------------------------------------------------
// Numeric texts
// ---------------------------------------------------------------------------------

bool esBlancoVal(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads an amount text as the windows show it: blanks around, a leading or trailing
// sign or enclosing parentheses, digits with thousands commas, one decimal point.
bool leeNumero(const QString &texto, Decimal *valor)
{
    if (leeImporteLlano(texto, valor))
        return true;
    static const QRegularExpression forma(QStringLiteral(
        "^\\s*(?:([+-])\\s*)?(\\()?\\s*(\\d[\\d,]*(?:\\.\\d*)?|\\.\\d+)\\s*(\\))?\\s*(?:([+-])\\s*)?$"));
    const QRegularExpressionMatch r = forma.match(texto);
    if (!r.hasMatch())
        return false;
    const bool abre = r.capturedLength(2) > 0, cierra = r.capturedLength(4) > 0;
    const bool signoDelante = r.capturedLength(1) > 0, signoDetras = r.capturedLength(5) > 0;
    if (abre != cierra)
        return false;
    if (int(abre) + int(signoDelante) + int(signoDetras) > 1)
        return false;
    QString cifras = r.captured(3);
    cifras.remove(u',');
    Decimal d;
    if (!Decimal::desdeTexto(cifras, &d))
        return false;
    const bool negativo = abre || r.captured(1) == u"-" || r.captured(5) == u"-";
    *valor = negativo ? -d : d;
    return true;
}

} // namespace

Decimal Val(const QString &texto)
{
    Decimal llano;
    if (leeImporteLlano(texto, &llano))
        return llano;
    QVarLengthArray<char16_t, 64> cifras;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && esBlancoVal(texto[i]))
        ++i;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+'))
        cifras.append(texto[i++].unicode());
    bool punto = false;
    bool hayDigito = false;
    for (; i < n; ++i) {
        const QChar c = texto[i];
        if (esBlancoVal(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            hayDigito = true;
            cifras.append(c.unicode());
        } else if (c == u'.' && !punto) {
            punto = true;
            cifras.append(c.unicode());
        } else {
            break;
        }
    }
    if (!hayDigito)
        return Decimal();
    Decimal d;
    if (!Decimal::desdeTexto(QStringView(cifras.constData(), cifras.size()), &d))
        throw std::overflow_error("importe fuera de rango");
    return d;
}

namespace {

// A pattern split into its sections and each section analysed, once per pattern: the
// programs use a handful of patterns, each many times.
struct PatronAnalizado {
    std::vector<Seccion> secciones;
    std::vector<bool> vacias;
};

const PatronAnalizado &patronAnalizado(const QString &patron)
{
    thread_local QHash<QString, PatronAnalizado> cache;
    auto it = cache.constFind(patron);
    if (it != cache.constEnd())
        return *it;
    PatronAnalizado p;
    for (const QString &parte : secciones(patron)) {
        p.secciones.push_back(analiza(parte));
        p.vacias.push_back(parte.isEmpty());
    }
    return *cache.insert(patron, std::move(p));
}

} // namespace

QString Format(Decimal valor, const QString &patron)
{
    const PatronAnalizado &p = patronAnalizado(patron);
    const bool negativo = valor.unidades() < 0;
    const Decimal magnitud = valor.abs();

    if (p.secciones.size() >= 3 && valor.esCero() && !p.vacias[2])
        return aplica(p.secciones[2], magnitud);
    if (p.secciones.size() >= 2 && negativo && !p.vacias[1])
        return aplica(p.secciones[1], magnitud);

    const Seccion &s = p.secciones[0];
    const QString texto = aplica(s, magnitud);
    // The minus sign goes in front of everything, literals included. An amount that
    // rounds to zero on this pattern shows no sign.
    if (negativo && !magnitud.redondeado(s.decimales).esCero())
        return u'-' + texto;
    return texto;
}

QString Format(const QString &texto, const QString &patron)
{
    if (texto.isEmpty())
        return QString();
    Decimal valor;
    if (!leeNumero(texto, &valor))
        return texto;
    return Format(valor, patron);
}

bool EsNumero(const QString &texto)
{
    Decimal d;
    return leeNumero(texto, &d);
}

QDate fechaDesdeTexto(const QString &ddmmaaaa)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch r = forma.match(ddmmaaaa.trimmed());
    if (!r.hasMatch())
        return QDate();
    const QDate f(r.captured(3).toInt(), r.captured(2).toInt(), r.captured(1).toInt());
    return f.isValid() ? f : QDate();
}

QString textoDesdeFecha(const QDate &fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace plataforma
