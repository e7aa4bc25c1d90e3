#include "formulario/logica/asistentes/lista.h"

#include <QRegularExpression>

#include "common/tablas.h"
#include "common/temporales.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/basedatos.h"
#include "plataforma/formato.h"

#include <algorithm>
#include <optional>

namespace formulario::asistentes {

using plataforma::Decimal;

const QString ListaAsistente::kTotalDemasiadoGrande =
    QStringLiteral("El total es demasiado grande. Debe modificar alguno de los montos. ");
const QString ListaAsistente::kPreguntaBorrado =
    QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada");

QString Texto(const Registro &r, const QString &campo)
{
    // Most callers name the field in lower case already: no copy for them.
    const bool minusculas = std::none_of(campo.cbegin(), campo.cend(), [](QChar c) { return c.isUpper(); });
    const auto it = r.constFind(minusculas ? campo : campo.toLower());
    return it == r.cend() || it->isNull() ? QString() : it->toString();
}

namespace {

const QString kMiles = QStringLiteral("###,###,###,##0");

// A total label read back as a number (its commas are thousands separators).
Decimal valorEtiqueta(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char(','));
    return plataforma::Val(t);
}

const comun::FamiliaTabla &familia(const QString &tabla)
{
    const comun::FamiliaTabla *f = comun::familiaDeTabla(tabla);
    if (!f)
        throw plataforma::ErrorMotor(plataforma::kTablaNoEncontrada,
                                     QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return *f;
}

QString columna(const comun::FamiliaTabla &f, const QString &nombre)
{
    const QString c = comun::nombreColumna(f, nombre);
    if (c.isEmpty())
        throw plataforma::ErrorMotor(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(nombre));
    return c;
}

} // namespace

ListaAsistente::ListaAsistente(plataforma::BaseDatos &base, DescripcionLista descripcion, QString casilla)
    : base_(base), d_(std::move(descripcion)), casilla_(std::move(casilla))
{
    if (!d_.listaCodigos.isEmpty()) {
        plataforma::Consulta c = base_.consulta(
            QStringLiteral("SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = ?"), {d_.listaCodigos});
        while (c.siguiente()) {
            const qint64 codigo = plataforma::Val(c.texto(0)).entero();
            if (!nombres_.contains(codigo))
                nombres_.insert(codigo, c.texto(1).left(20));
        }
    }
}

RotulosLista ListaAsistente::rotulos() const { return d_.rotulos ? d_.rotulos(casilla_) : RotulosLista{}; }

QString ListaAsistente::filtro() const { return d_.porCasilla ? casilla_ : QString(); }

FilasLista ListaAsistente::leeFilas() const
{
    const comun::FamiliaTabla &f = familia(d_.tabla);
    // The table in its own order, without its key's index: through the index every row
    // would be looked up in the table and then sorted back into that order.
    QString sql = QStringLiteral("SELECT * FROM %1 NOT INDEXED").arg(comun::identificador(QLatin1String(f.trabajo)));
    QVariantList parametros;
    if (d_.porCasilla) {
        sql += QStringLiteral(" WHERE CASILLA = ?");
        parametros << casilla_;
    }
    sql += QStringLiteral(" ORDER BY rowid");
    plataforma::Transaccion lectura(base_, plataforma::Escribe::Propias);
    plataforma::Consulta c = base_.consulta(sql, parametros);
    return FilasLista::lee(c, d_.completaFila);
}

QString ListaAsistente::textoCelda(const Registro &fila, int i) const
{
    if (i < 0 || i >= d_.columnas.size())
        return {};
    return textoCelda(Texto(fila, d_.columnas.at(i).campo), i);
}

QString ListaAsistente::textoCelda(const QString &valor, int i) const
{
    if (i < 0 || i >= d_.columnas.size())
        return {};
    const ColumnaLista &col = d_.columnas.at(i);
    if (i == 0 && !d_.listaCodigos.isEmpty()) {
        const auto it = nombres_.constFind(plataforma::Val(valor).entero());
        if (it != nombres_.cend() && !valor.trimmed().isEmpty())
            return it.value();
        return valor;
    }
    if (col.patron.isEmpty())
        return valor;
    return plataforma::Format(valor, col.patron);
}

long ListaAsistente::cuenta() const { return comun::CuentaRegistros(base_, d_.tabla, filtro()); }

QString ListaAsistente::textoCuenta() const
{
    const long n = cuenta();
    return n == 0 ? QString() : QStringLiteral("Cantidad de registros: %1").arg(n);
}

QString ListaAsistente::textoTotal() const
{
    return cuenta() == 0 ? QString() : textoSuma();
}

QString ListaAsistente::textoSuma() const
{
    const QString suma = d_.suma ? d_.suma(base_, casilla_) : comun::SumaCampoTabla(base_, d_.tabla, d_.columnaTotal, filtro());
    return plataforma::Format(plataforma::Val(suma), kMiles);
}

QString ListaAsistente::textoTotal2() const
{
    if (d_.columnaTotal2.isEmpty())
        return {};
    return plataforma::Format(plataforma::Val(comun::SumaCampoTabla(base_, d_.tabla, d_.columnaTotal2, filtro())),
                              kMiles);
}

int ListaAsistente::elimina(const Registro &fila)
{
    if (d_.eliminaFila)
        return d_.eliminaFila(base_, casilla_, fila);
    const comun::FamiliaTabla &f = familia(d_.tabla);
    QStringList condiciones;
    QVariantList parametros;
    if (d_.porCasilla) {
        condiciones << QStringLiteral("CASILLA = ?");
        parametros << casilla_;
    }
    for (const QString &c : d_.claveBorrado) {
        condiciones << comun::identificador(columna(f, c)) + QStringLiteral(" = ?");
        parametros << fila.value(c.toLower());
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(comun::identificador(QLatin1String(f.trabajo)), condiciones.join(QStringLiteral(" AND ")));
    return base_.ejecutar(sql, parametros);
}

std::optional<QHash<int, QString>> ListaAsistente::entregas(const DescripcionLista &d, int casilla,
                                                            const QString &textoTotal, const QString &textoTotal2)
{
    const Decimal total = valorEtiqueta(textoTotal);
    if (plataforma::Format(total, d.patronMedida).size() > 15)
        return std::nullopt;
    QHash<int, QString> escritos;
    const bool sinFilas = textoTotal.trimmed().isEmpty();
    for (const Entrega &e : d.entregas) {
        const int n = e.casilla == 0 ? casilla : e.casilla;
        const QString fuente = e.total == 0 ? textoTotal : textoTotal2;
        QString texto = sinFilas ? QString() : plataforma::Format(valorEtiqueta(fuente), e.patron);
        // A zero total through a pattern of "#" only shows no digits: the box stays empty
        // rather than holding a lone pair of parentheses.
        if (!texto.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            texto.clear();
        escritos.insert(n, texto);
    }
    return escritos;
}

bool ListaAsistente::entrega(ModeloDeclaracion &modelo, QHash<int, QString> *escritos) const
{
    const auto textos = entregas(d_, casilla_.toInt(), textoTotal(), textoTotal2());
    if (!textos)
        return false;
    for (const Entrega &e : d_.entregas) {
        const int n = e.casilla == 0 ? casilla_.toInt() : e.casilla;
        modelo.escribir(n, textos->value(n));
    }
    if (escritos)
        *escritos = *textos;
    return true;
}

} // namespace formulario::asistentes
