#include "formulario/logica/importacion/archivo_personalizado.h"

#include "plataforma/componente_utilitario.h"
#include "plataforma/cp1252.h"

#include <algorithm>

namespace formulario::importacion {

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
        if (linea.count(u'|') != barras)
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
    const QChar *const texto = linea.constData();
    qsizetype inicio = 0;
    qsizetype k = 0;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (texto[i] != u'|')
            continue;
        const QStringView campo = QStringView(texto + inicio, i - inicio).trimmed();
        if (k < campos.size()) {
            QString &destino = campos[k];
            destino.resize(campo.size());
            std::copy(campo.begin(), campo.end(), destino.begin());
            destino = mayusculas(std::move(destino));
        } else {
            campos.append(mayusculas(campo.toString()));
        }
        ++k;
        inicio = i + 1;
    }
    campos.resize(k);
}

QString mayusculas(QString texto)
{
    // Only a text with a lowercase or non-ASCII letter needs the case mapping.
    const bool yaLoEsta = std::all_of(texto.cbegin(), texto.cend(), [](QChar ch) {
        return ch.unicode() < 0x80 && !(ch >= u'a' && ch <= u'z');
    });
    return yaLoEsta ? texto : std::move(texto).toUpper();
}

} // namespace formulario::importacion
