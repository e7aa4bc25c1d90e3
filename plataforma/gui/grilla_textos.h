#pragma once
// A read-only grid of texts: the cells' texts kept in one list, row after row, behind a
// plain model, whole rows chosen one at a time. A column the window hides holds no text.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

namespace plataforma {

class ModeloTextos : public QAbstractTableModel {
public:
    explicit ModeloTextos(const QStringList &titulos, QObject *padre = nullptr);

    // The rows' texts in the columns listed, row after row, columnas.size() of them a row;
    // the other columns show nothing. The rows shown before keep their places (the current
    // row and the view stay where they were).
    void pon(const QList<int> &columnas, QList<QString> celdas);
    // The text of a cell; "" outside the grid.
    QString texto(int fila, int columna) const;
    QString titulo(int columna) const { return titulos_.value(columna); }

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    QStringList titulos_;
    QList<int> lugares_;   // each column's place among a row's texts, -1 for none
    int porFila_ = 0;
    QList<QString> celdas_;
    int filas_ = 0;
};

class GrillaTextos : public QTableView {
    Q_OBJECT
public:
    GrillaTextos(const QStringList &titulos, QWidget *padre = nullptr);

    void ponFilas(const QList<int> &columnas, QList<QString> celdas) { modelo_->pon(columnas, std::move(celdas)); }
    int rowCount() const { return modelo_->rowCount(); }
    int columnCount() const { return modelo_->columnCount(); }
    QString texto(int fila, int columna) const { return modelo_->texto(fila, columna); }
    QString titulo(int columna) const { return modelo_->titulo(columna); }
    // The current row, -1 without one.
    int currentRow() const { return currentIndex().row(); }
    // Makes the cell current (its row chosen) and brings it into view.
    void setCurrentCell(int fila, int columna);

signals:
    void cellDoubleClicked(int fila, int columna);

private:
    ModeloTextos *modelo_;
};

} // namespace plataforma
