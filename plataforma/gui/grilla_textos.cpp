/*
 * Serves a table from one flat list of texts: lugares_ translates a column of the grid into a
 * place within a row of that list, and texto is the one point where cells are read. pon swaps the
 * whole content but reports it as rows added or removed at the end plus changed texts, never as a
 * model reset, which would drop the view's current row. GrillaTextos wraps the model in a view
 * without editing.
 */
#include "plataforma/gui/grilla_textos.h"

#include <QHeaderView>

namespace plataforma {

ModeloTextos::ModeloTextos(const QStringList &titulos, QObject *padre)
    : QAbstractTableModel(padre), titulos_(titulos), lugares_(titulos.size(), -1)
{
}

void ModeloTextos::pon(const QList<int> &columnas, QList<QString> celdas)
{
    const int porFila = int(columnas.size());
    // Division drops an incomplete last row: 7 texts in 3 columns make 2 rows. No columns means no
    // rows, and avoids dividing by zero.
    const int filas = porFila ? int(celdas.size() / porFila) : 0;
    // All the fields change together, and for a new row count this must happen between the begin
    // and end calls, as Qt requires. A listed column outside the grid is skipped, though its text
    // still occupies its place in each row.
    auto cambia = [&] {
        lugares_.fill(-1);
        for (int i = 0; i < porFila; ++i)
            if (columnas.at(i) >= 0 && columnas.at(i) < lugares_.size())
                lugares_[columnas.at(i)] = i;
        porFila_ = porFila;
        celdas_ = std::move(celdas);
        filas_ = filas;
    };
    if (filas < filas_) {
        // filas_ is still the old count here: going from 5 rows to 3 removes rows 3 to 4.
        beginRemoveRows(QModelIndex(), filas, filas_ - 1);
        cambia();
        endRemoveRows();
    } else if (filas > filas_) {
        beginInsertRows(QModelIndex(), filas_, filas - 1);
        cambia();
        endInsertRows();
    } else {
        cambia();
    }
    // The rows that stayed may show other texts.
    if (filas > 0 && !titulos_.isEmpty())
        emit dataChanged(index(0, 0), index(filas - 1, int(titulos_.size()) - 1), {Qt::DisplayRole});
}

QString ModeloTextos::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= lugares_.size() || lugares_.at(columna) < 0)
        return {};
    // With columns {0, 2} listed in a grid of three, lugares_ is {0, -1, 1}, so row 3, column 2
    // reads text 3 * 2 + 1 = 7. The product is widened first so that it cannot overflow an int.
    return celdas_.at(qsizetype(fila) * porFila_ + lugares_.at(columna));
}

// A valid parent is a cell, and cells have no children in a flat table.
int ModeloTextos::rowCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloTextos::columnCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : int(titulos_.size()); }

QVariant ModeloTextos::data(const QModelIndex &indice, int rol) const
{
    if (rol != Qt::DisplayRole && rol != Qt::EditRole)
        return {};
    return texto(indice.row(), indice.column());
}

QVariant ModeloTextos::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && (rol == Qt::DisplayRole || rol == Qt::EditRole) && seccion >= 0 &&
        seccion < titulos_.size())
        return titulos_.at(seccion);
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloTextos::flags(const QModelIndex &indice) const
{
    return indice.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

GrillaTextos::GrillaTextos(const QStringList &titulos, QWidget *padre)
    : QTableView(padre), modelo_(new ModeloTextos(titulos, this))
{
    setModel(modelo_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit cellDoubleClicked(i.row(), i.column()); });
}

void GrillaTextos::setCurrentCell(int fila, int columna)
{
    setCurrentIndex(modelo_->index(fila, columna));
}

} // namespace plataforma
