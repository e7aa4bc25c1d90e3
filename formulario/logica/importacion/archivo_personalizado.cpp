#include "formulario/logica/importacion/archivo_personalizado.h"

#include "plataforma/componente_utilitario.h"
#include "plataforma/cp1252.h"

#include <algorithm>

namespace formulario::importacion {

namespace {

// Only a lowercase ASCII letter or a character beyond ASCII may change in upper case.
bool cambiaEnMayusculas(char16_t u) { return u >= 0x80 || (u >= u'a' && u <= u'z'); }

} // namespace

QString KeyNombreArchivo(const QString &ruc)
{
    if (ruc.size() != 11)
        return {};
    QString complemento;
    complemento.reserve(11);
    for (QChar c : ruc) {
        const int digito = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
        complemento.append(QChar(char16_t(u'0' + 9 - digito)));
    }
    const QString k = QStringLiteral("794") + complemento;
    const QString control = plataforma::ComponenteUtilitario().CaracterControl(k);
    return control.right(1) + k;
}

QString rutaArchivo(const QString &carpeta, const QString &archivo)
{
    if (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\'))
        return carpeta + archivo;
    return carpeta + u'/' + archivo;
}

QString baseMiembros(const QString &nombreZip) { return nombreZip.left(qMax(0, nombreZip.size() - 4)); }

QString nombreMiembro(const QString &base, int n)
{
    return base + QStringLiteral(".0") + plataforma::ComponenteUtilitario().RellenaNumero(QString::number(n), 2);
}

QStringList lineasDeMiembro(const QByteArray &contenido)
{
    QStringList lineas;
    qsizetype inicio = 0;
    while (inicio < contenido.size()) {
        qsizetype fin = contenido.indexOf('\n', inicio);
        if (fin < 0)
            fin = contenido.size();
        qsizetype corte = fin;
        if (corte > inicio && contenido.at(corte - 1) == '\r')
            --corte;
        const QString linea = plataforma::desdeCp1252(QByteArrayView(contenido).sliced(inicio, corte - inicio));
        if (QStringView(linea).trimmed().isEmpty())
            break;
        lineas.append(linea);
        inicio = fin + 1;
    }
    return lineas;
}

bool CuentaPye(const QStringList &lineas, int barras)
{
    bool correcto = true;
    for (const QString &linea : lineas) {
        if (!QStringView(linea).trimmed().endsWith(u'|'))
            return false;
        if (std::count(linea.cbegin(), linea.cend(), u'|') != barras)
            correcto = false;
    }
    return correcto;
}

QStringList separaCampos(const QString &linea)
{
    QStringList campos;
    separaCampos(linea, campos);
    return campos;
}

void separaCampos(const QString &linea, QStringList &campos)
{
    // Each field ends at its bar; what follows the last bar (blanks only in a well-formed
    // line) is no field. The texts already in the list keep their room for the new ones.
    campos.reserve(kMaxCampos);
    const char16_t *inicio = reinterpret_cast<const char16_t *>(linea.constData());
    const char16_t *const fin = inicio + linea.size();
    qsizetype k = 0;
    for (const char16_t *barra = std::find(inicio, fin, u'|'); barra != fin;
         inicio = barra + 1, barra = std::find(inicio, fin, u'|'), ++k) {
        // The field without the blanks around it (those that trimmed() drops).
        const char16_t *a = inicio;
        const char16_t *b = barra;
        while (a < b && QChar::isSpace(*a))
            ++a;
        while (b > a && QChar::isSpace(b[-1]))
            --b;
        if (k == campos.size())
            campos.append(QString());
        // Copied as it is, and put in upper case only when a character of it may change.
        QString &destino = campos[k];
        if (destino.size() != b - a)
            destino.resize(b - a);
        char16_t *d = reinterpret_cast<char16_t *>(destino.data());
        bool cambia = false;
        for (; a < b; ++a, ++d) {
            cambia |= cambiaEnMayusculas(*a);
            *d = *a;
        }
        if (cambia)
            destino = std::move(destino).toUpper();
    }
    campos.resize(k);
}

QString mayusculas(QString texto)
{
    const bool yaLoEsta =
        std::none_of(texto.cbegin(), texto.cend(), [](QChar ch) { return cambiaEnMayusculas(ch.unicode()); });
    return yaLoEsta ? texto : std::move(texto).toUpper();
}

} // namespace formulario::importacion
