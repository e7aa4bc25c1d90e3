/*
 * Loads a query's rows into flat storage and reads them back as values, texts or records. The cell
 * of a field stands at row * campos_.size() + position, so celdas_ must hold filas_ *
 * campos_.size() cells whenever a row is used; lee and agregaCampo keep this true. Cells hold
 * offsets and not pointers, because textos_ and valores_ grow during the read. While lee runs, its
 * callback can read and extend the newest row through FilaLeida, which finds fields with a small
 * cache.
 */
#include "formulario/logica/asistentes/filas_lista.h"

#include "plataforma/basedatos.h"

#include <array>

namespace formulario::asistentes {

namespace {
// The cache is scanned from its start on each lookup, so the limit keeps that scan short.
constexpr qsizetype kVistosMaximo = 32;
}

FilasLista FilasLista::lee(plataforma::Consulta &consulta, const std::function<void(FilaLeida &fila)> &completa)
{
    FilasLista l;
    const int columnas = consulta.columnas();
    for (int i = 0; i < columnas; ++i)
        l.campos_ << consulta.nombreColumna(i).toLower();
    // Each row is stored whole before completa sees it. The FilaLeida refers to the local list, so
    // completa must not keep it after returning.
    while (consulta.siguiente()) {
        for (int i = 0; i < columnas; ++i) {
            Celda c;
            if (const std::optional<QByteArrayView> t = consulta.textoUtf8(i)) {
                c.clase = Clase::Texto;
                c.posicion = qsizetype(l.textos_.size());
                c.largo = qint32(t->size());
                l.textos_.append(t->data(), std::size_t(t->size()));
            } else {
                // Whole numbers stay in their cells, without a value of their own.
                const QVariant v = consulta.valor(i);
                if (v.typeId() == QMetaType::LongLong) {
                    c.clase = Clase::Entero;
                    c.posicion = v.toLongLong();
                } else {
                    l.pon(c, v);
                }
            }
            l.celdas_.append(c);
        }
        // Room for the fields that `completa` added to the rows before; it computes them again.
        l.celdas_.resize(l.celdas_.size() + l.campos_.size() - columnas);
        // Counted before completa runs, because celda refuses a row number that is not below
        // filas_.
        ++l.filas_;
        if (completa) {
            FilaLeida fila(l, l.filas_ - 1);
            completa(fila);
        }
    }
    return l;
}

// Two passes, so that an exact match wins over one that differs only in case.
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

// A name that is not found is remembered too, as -1, which is why agregaCampo has to empty the
// cache.
int FilasLista::indiceRepetido(const QString &campo) const
{
    // The texts kept here hold their characters alive: the same address and length is the
    // same text.
    for (const auto &[visto, i] : vistos_)
        if (visto.constData() == campo.constData() && visto.size() == campo.size())
            return i;
    const int i = indice(campo);
    // A name made anew for every row is not worth keeping.
    if (vistos_.size() < kVistosMaximo)
        vistos_.append({campo, i});
    return i;
}

// With 3 fields, row 2 and position 1 give cell 7. The pointer is good only until celdas_ grows or
// is rebuilt.
const FilasLista::Celda *FilasLista::celda(qsizetype fila, int indice) const
{
    if (indice < 0 || indice >= campos_.size() || fila < 0 || fila >= filas_)
        return nullptr;
    return &celdas_.at(fila * campos_.size() + indice);
}

QVariant FilasLista::valor(qsizetype fila, int indice) const
{
    const Celda *c = celda(fila, indice);
    if (!c || c->clase == Clase::Nulo)
        return {};
    if (c->clase == Clase::Valor)
        return valores_.at(c->posicion);
    if (c->clase == Clase::Entero)
        return QVariant(qlonglong(c->posicion));
    return QString::fromUtf8(textos_.data() + c->posicion, c->largo);
}

QString FilasLista::texto(qsizetype fila, int indice) const
{
    const Celda *c = celda(fila, indice);
    if (!c || c->clase == Clase::Nulo)
        return {};
    if (c->clase == Clase::Texto)
        return QString::fromUtf8(textos_.data() + c->posicion, c->largo);
    if (c->clase == Clase::Entero) {
        // Codes and types are small numbers that come row after row: their texts are made once.
        static const std::array<QString, 128> pequenos = [] {
            std::array<QString, 128> t;
            for (std::size_t n = 0; n < t.size(); ++n)
                t[n] = QString::number(n);
            return t;
        }();
        // Values from 0 to 127 return a shared copy from the table; -1 or 128 is converted anew.
        return c->posicion >= 0 && c->posicion < qsizetype(pequenos.size()) ? pequenos[std::size_t(c->posicion)]
                                                                            : QString::number(c->posicion);
    }
    // A value can be valid as a QVariant and still be null, so it is tested here as well and reads
    // as "".
    const QVariant &v = valores_.at(c->posicion);
    return v.isNull() ? QString() : v.toString();
}

// A row out of range gives every field with a NULL value, so first() on an empty list still
// returns a record with the field names.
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

void FilasLista::pon(Celda &celda, const QVariant &valor)
{
    if (!valor.isValid()) {
        celda = Celda{};
        return;
    }
    if (celda.clase != Clase::Valor && valor.typeId() == QMetaType::LongLong) {
        celda = Celda{valor.toLongLong(), 0, Clase::Entero};
        return;
    }
    // A cell that already owns a place in valores_ reuses it, even for a whole number, so repeated
    // changes do not lengthen the list.
    if (celda.clase == Clase::Valor) {
        valores_[celda.posicion] = valor;
        return;
    }
    celda.clase = Clase::Valor;
    celda.posicion = valores_.size();
    celda.largo = 0;
    valores_.append(valor);
}

// The start is taken before the append. Bytes of a text that the cell held earlier stay in textos_
// unused.
void FilasLista::ponTexto(Celda &celda, QByteArrayView utf8)
{
    celda = Celda{qint64(textos_.size()), qint32(utf8.size()), Clase::Texto};
    textos_.append(utf8.data(), std::size_t(utf8.size()));
}

// Rebuilds the cells with one more at the end of each row, so existing positions stay valid: 2
// rows of 3 fields become 8 cells and the new field gets position 3. The cost grows with the rows
// already read, so a field is cheapest to add on the first row.
int FilasLista::agregaCampo(const QString &campo)
{
    const qsizetype ancho = campos_.size();
    QList<Celda> celdas;
    celdas.reserve(filas_ * (ancho + 1));
    for (qsizetype f = 0; f < filas_; ++f) {
        for (qsizetype i = 0; i < ancho; ++i)
            celdas.append(celdas_.at(f * ancho + i));
        celdas.append(Celda{});
    }
    celdas_ = std::move(celdas);
    campos_ << campo;
    // A remembered -1 for this name would make the next row add the same field again.
    vistos_.clear();
    return int(ancho);
}

QString FilaLeida::texto(const QString &campo) const { return filas_.texto(fila_, filas_.indiceRepetido(campo)); }

std::optional<QByteArrayView> FilaLeida::textoUtf8(const QString &campo) const
{
    const FilasLista::Celda *c = filas_.celda(fila_, filas_.indiceRepetido(campo));
    // NULL gives an empty view and not nothing, so a caller joining texts can go on without a
    // special case.
    if (!c || c->clase == FilasLista::Clase::Nulo)
        return QByteArrayView();
    if (c->clase != FilasLista::Clase::Texto)
        return std::nullopt;
    return QByteArrayView(filas_.textos_.data() + c->posicion, c->largo);
}

void FilaLeida::inserta(const QString &campo, const QVariant &valor)
{
    int i = filas_.indiceRepetido(campo);
    if (i < 0)
        i = filas_.agregaCampo(campo);
    // The cell is located after agregaCampo, which replaces celdas_ and widens the rows; an
    // earlier reference or offset would be wrong.
    filas_.pon(filas_.celdas_[fila_ * filas_.campos_.size() + i], valor);
}

void FilaLeida::insertaTexto(const QString &campo, QByteArrayView utf8)
{
    int i = filas_.indiceRepetido(campo);
    if (i < 0)
        i = filas_.agregaCampo(campo);
    filas_.ponTexto(filas_.celdas_[fila_ * filas_.campos_.size() + i], utf8);
}

// Both blanks are added even around empty parts, and none follows des_razon: surnames "A" and "B"
// with name "C" give "A B C", while a row with only des_razon "X" gives "X" and two blanks.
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

void InsertaNombreConBlancos(FilaLeida &fila, const QString &campo)
{
    // Static names keep the same characters in memory from row to row, which is what lets
    // indiceRepetido recognise them.
    static const QString campos[] = {QStringLiteral("des_razon"), QStringLiteral("des_ape_pat"),
                                     QStringLiteral("des_ape_mat"), QStringLiteral("des_nombres")};
    std::optional<QByteArrayView> partes[4];
    for (int i = 0; i < 4; ++i) {
        partes[i] = fila.textoUtf8(campos[i]);
        // A part held as a number is written as its text would be.
        if (!partes[i]) {
            fila.inserta(campo, NombreConBlancos(fila));
            return;
        }
    }
    // The parts are joined apart from the rows' texts, which the new text then joins.
    thread_local QByteArray nombre;
    nombre.clear();
    nombre.append(*partes[0]).append(*partes[1]).append(' ').append(*partes[2]).append(' ').append(*partes[3]);
    // Must give the same text as NombreConBlancos, which the branch above uses for other rows of
    // the same list.
    fila.insertaTexto(campo, nombre);
}

} // namespace formulario::asistentes
