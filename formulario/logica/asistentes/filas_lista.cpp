#include "formulario/logica/asistentes/filas_lista.h"

#include "plataforma/basedatos.h"

namespace formulario::asistentes {

namespace {
const QVariant kNulo;
}

FilasLista FilasLista::lee(plataforma::Consulta &consulta, const std::function<void(FilaLeida &fila)> &completa)
{
    FilasLista l;
    const int columnas = consulta.columnas();
    for (int i = 0; i < columnas; ++i)
        l.campos_ << consulta.nombreColumna(i).toLower();
    while (consulta.siguiente()) {
        for (int i = 0; i < columnas; ++i)
            l.valores_.append(consulta.valor(i));
        // Room for the fields that `completa` added to the rows before; it computes them again.
        for (qsizetype i = columnas; i < l.campos_.size(); ++i)
            l.valores_.append(QVariant());
        ++l.filas_;
        if (completa) {
            FilaLeida fila(l, l.filas_ - 1);
            completa(fila);
        }
    }
    return l;
}

int FilasLista::indice(const QString &campo) const
{
    for (qsizetype i = 0; i < campos_.size(); ++i)
        if (campos_.at(i) == campo)
            return int(i);
    for (qsizetype i = 0; i < campos_.size(); ++i)
        if (campos_.at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const QVariant &FilasLista::valor(qsizetype fila, int indice) const
{
    if (indice < 0 || indice >= campos_.size() || fila < 0 || fila >= filas_)
        return kNulo;
    return valores_.at(fila * campos_.size() + indice);
}

Registro FilasLista::at(qsizetype fila) const
{
    Registro r;
    for (qsizetype i = 0; i < campos_.size(); ++i)
        r.insert(campos_.at(i), valor(fila, int(i)));
    return r;
}

QList<Registro> FilasLista::registros() const
{
    QList<Registro> l;
    l.reserve(filas_);
    for (qsizetype f = 0; f < filas_; ++f)
        l << at(f);
    return l;
}

int FilasLista::agregaCampo(const QString &campo)
{
    const qsizetype ancho = campos_.size();
    QList<QVariant> valores;
    valores.reserve(filas_ * (ancho + 1));
    for (qsizetype f = 0; f < filas_; ++f) {
        for (qsizetype i = 0; i < ancho; ++i)
            valores.append(std::move(valores_[f * ancho + i]));
        valores.append(QVariant());
    }
    valores_ = std::move(valores);
    campos_ << campo;
    return int(ancho);
}

QString FilaLeida::texto(const QString &campo) const
{
    const QVariant &v = filas_.valor(fila_, filas_.indice(campo));
    return v.isNull() ? QString() : v.toString();
}

void FilaLeida::inserta(const QString &campo, const QVariant &valor)
{
    int i = filas_.indice(campo);
    if (i < 0)
        i = filas_.agregaCampo(campo);
    filas_.valores_[fila_ * filas_.campos_.size() + i] = valor;
}

QString NombreConBlancos(const FilaLeida &fila)
{
    const QString partes[] = {fila.texto(QStringLiteral("des_razon")), fila.texto(QStringLiteral("des_ape_pat")),
                              fila.texto(QStringLiteral("des_ape_mat")), fila.texto(QStringLiteral("des_nombres"))};
    QString nombre;
    nombre.reserve(partes[0].size() + partes[1].size() + partes[2].size() + partes[3].size() + 2);
    nombre += partes[0];
    nombre += partes[1];
    nombre += QLatin1Char(' ');
    nombre += partes[2];
    nombre += QLatin1Char(' ');
    nombre += partes[3];
    return nombre;
}

} // namespace formulario::asistentes
