#include "plataforma/gui/accesibilidad/vista_accesible.h"

#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/accesibilidad/parte_accesible.h"
#include "plataforma/gui/accesibilidad/texto_accesible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QLoggingCategory>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace plataforma {

namespace {

// The heading of the columns: that of a grid or a tree; a list has none.
QHeaderView *cabeceraDe(const QAbstractItemView *vista)
{
    if (auto *grilla = qobject_cast<const QTableView *>(vista))
        return grilla->horizontalHeader();
    if (auto *arbol = qobject_cast<const QTreeView *>(vista))
        return arbol->header();
    return nullptr;
}

bool cabeceraALaVista(const QAbstractItemView *vista)
{
    const QHeaderView *cabecera = cabeceraDe(vista);
    return cabecera && !cabecera->isHidden();
}

// The item becomes the current one as a click on it makes it, right after the screen
// reader's call; nothing while the view takes no hand's act.
bool eligeComoClic(QAbstractItemView *vista, const QModelIndex &indice)
{
    QPointer<QAbstractItemView> v(vista);
    QPersistentModelIndex item(indice);
    return difiereActoAccesible(vista, FocoPrevio::ComoClic, [v, item] {
        if (item.isValid() && item.model() == v->model())
            v->setCurrentIndex(item);
    });
}

// The model's columns on show, in the order shown.
QList<int> columnasALaVista(const QAbstractItemView *vista)
{
    if (auto *lista = qobject_cast<const QListView *>(vista))
        return {lista->modelColumn()};
    QList<int> columnas;
    if (const QHeaderView *cabecera = cabeceraDe(vista))
        for (int visual = 0; visual < cabecera->count(); ++visual) {
            const int columna = cabecera->logicalIndex(visual);
            if (!cabecera->isSectionHidden(columna))
                columnas.append(columna);
        }
    return columnas;
}

// The rows on show, in the order shown: those of a grid or a list that are not hidden, the
// rows of the open branches of a tree. A grid that hides and moves none of its rows (long
// lists of payers among them) is read straight from its model; the others are listed.
class FilasALaVista {
public:
    explicit FilasALaVista(const QAbstractItemView *vista) : modelo_(vista->model()), raiz_(vista->rootIndex())
    {
        if (!modelo_)
            return;
        if (auto *grilla = qobject_cast<const QTableView *>(vista)) {
            const QHeaderView *lateral = grilla->verticalHeader();
            if (lateral->hiddenSectionCount() == 0 && !lateral->sectionsMoved()) {
                directas_ = modelo_->rowCount(raiz_);
                return;
            }
            for (int visual = 0; visual < modelo_->rowCount(raiz_); ++visual) {
                const int fila = lateral->logicalIndex(visual);
                if (fila >= 0 && !grilla->isRowHidden(fila))
                    lista_.append(modelo_->index(fila, 0, raiz_));
            }
        } else if (auto *arbol = qobject_cast<const QTreeView *>(vista)) {
            delArbol(arbol, raiz_);
        } else if (auto *lista = qobject_cast<const QListView *>(vista)) {
            for (int fila = 0; fila < modelo_->rowCount(raiz_); ++fila)
                if (!lista->isRowHidden(fila))
                    lista_.append(modelo_->index(fila, lista->modelColumn(), raiz_));
        }
    }

    int cuantas() const { return directas_ >= 0 ? directas_ : int(lista_.size()); }

    // An index of the k-th row on show.
    QModelIndex fila(int k) const
    {
        if (k < 0 || k >= cuantas())
            return QModelIndex();
        return directas_ >= 0 ? modelo_->index(k, 0, raiz_) : lista_.at(k);
    }

    // The place among the rows on show of the row of the index; -1 when it is not on show.
    int lugar(const QModelIndex &indice) const
    {
        if (!indice.isValid() || indice.model() != modelo_)
            return -1;
        if (directas_ >= 0)
            return indice.parent() == raiz_ && indice.row() < directas_ ? indice.row() : -1;
        for (int k = 0; k < lista_.size(); ++k)
            if (lista_.at(k).row() == indice.row() && lista_.at(k).parent() == indice.parent())
                return k;
        return -1;
    }

private:
    void delArbol(const QTreeView *arbol, const QModelIndex &padre)
    {
        for (int fila = 0; fila < modelo_->rowCount(padre); ++fila) {
            if (arbol->isRowHidden(fila, padre))
                continue;
            const QModelIndex indice = modelo_->index(fila, 0, padre);
            lista_.append(indice);
            if (arbol->isExpanded(indice))
                delArbol(arbol, indice);
        }
    }

    const QAbstractItemModel *modelo_;
    QModelIndex raiz_;
    int directas_ = -1;
    QList<QModelIndex> lista_;
};

// The items on show, as the screen reader walks them: the column headings when the view
// shows them, then row by row the items of the columns on show.
struct Disposicion {
    explicit Disposicion(const QAbstractItemView *vista)
        : columnas(columnasALaVista(vista)), filas(vista), cabeceras(cabeceraALaVista(vista) ? int(columnas.size()) : 0)
    {
    }
    int hijos() const { return cabeceras + filas.cuantas() * int(columnas.size()); }
    int lugar(int fila, int columna) const { return cabeceras + fila * int(columnas.size()) + columna; }
    // The item of a row on show in a column on show.
    QModelIndex item(int fila, int columna) const
    {
        const QModelIndex f = filas.fila(fila);
        return f.isValid() && columna >= 0 && columna < columnas.size() ? f.sibling(f.row(), columnas.at(columna))
                                                                         : QModelIndex();
    }

    QList<int> columnas;
    FilasALaVista filas;
    int cabeceras;
};

QString textoDeCabecera(const QAbstractItemView *vista, int seccion)
{
    const QAbstractItemModel *modelo = vista->model();
    const QString accesible = modelo->headerData(seccion, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    if (!accesible.isEmpty())
        return accesible;
    return modelo->headerData(seccion, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
}

class VistaAccesible;
VistaAccesible *vistaAccesibleDe(const QAbstractItemView *vista);

// The heading of one column on show.
class CabeceraAccesible : public ParteAccesible {
public:
    CabeceraAccesible(QAbstractItemView *vista, int seccion) : vista_(vista), seccion_(seccion) {}

    bool isValid() const override
    {
        return vista_ && vista_->model() && seccion_ < vista_->model()->columnCount(vista_->rootIndex());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return textoDeCabecera(vista_, seccion_);
        if (t == QAccessible::Description)
            return vista_->model()->headerData(seccion_, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QHeaderView *cabecera = isValid() ? cabeceraDe(vista_) : nullptr;
        if (!cabecera || !cabecera->isVisible() || cabecera->isSectionHidden(seccion_))
            return QRect();
        const QPoint origen = cabecera->mapToGlobal(QPoint(cabecera->sectionViewportPosition(seccion_), 0));
        return QRect(origen, QSize(cabecera->sectionSize(seccion_), cabecera->height()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QHeaderView *cabecera = isValid() ? cabeceraDe(vista_) : nullptr;
        s.invisible = !cabecera || !cabecera->isVisible() || cabecera->isSectionHidden(seccion_);
        s.disabled = !vista_ || !vista_->isEnabled();
        return s;
    }

    int seccion() const { return seccion_; }

protected:
    QWidget *duenio() const override { return vista_; }

private:
    QPointer<QAbstractItemView> vista_;
    int seccion_;
};

// One item on show: a cell of a grid, an item of a list or a row of a tree.
class CeldaAccesible : public ParteAccesible,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    CeldaAccesible(QAbstractItemView *vista, const QModelIndex &indice, QAccessible::Role rol)
        : vista_(vista), indice_(indice), rol_(rol)
    {
    }

    bool isValid() const override { return vista_ && indice_.isValid() && indice_.model() == vista_->model(); }
    QAccessible::Role role() const override { return rol_; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return textoMostrado(vista_, indice_);
        if (t == QAccessible::Description)
            return indice_.data(Qt::AccessibleDescriptionRole).toString();
        return QString();
    }
    // The views of the program are read only: nothing is typed into an item from outside.
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid() || !vista_->isVisible())
            return QRect();
        QRect r = vista_->visualRect(indice_);
        if (r.isNull())
            return r;
        r.translate(vista_->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QRect visible(vista_->viewport()->mapToGlobal(QPoint(0, 0)), vista_->viewport()->size());
        s.invisible = !vista_->isVisible() || !visible.intersects(rect());
        const Qt::ItemFlags marcas = indice_.flags();
        s.disabled = !vista_->isEnabled() || !(marcas & Qt::ItemIsEnabled);
        if (marcas & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            s.multiSelectable = vista_->selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = vista_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        s.selected = isSelected();
        s.focused = vista_->currentIndex() == QModelIndex(indice_);
        s.checked = indice_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (auto *arbol = qobject_cast<const QTreeView *>(vista_.data())) {
            s.expandable = arbol->model()->hasChildren(indice_);
            s.expanded = arbol->isExpanded(indice_);
            s.collapsed = s.expandable && !s.expanded;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    bool isSelected() const override
    {
        return isValid() && vista_->selectionModel() && vista_->selectionModel()->isSelected(indice_);
    }
    QAccessibleInterface *table() const override { return parent(); }

    // Choosing the item makes it the current one, as a click would.
    QStringList actionNames() const override
    {
        if (isValid() && vista_->isEnabled() && (indice_.flags() & Qt::ItemIsSelectable)
            && vista_->selectionMode() != QAbstractItemView::NoSelection)
            return {toggleAction()};
        return {};
    }
    void doAction(const QString &accion) override
    {
        if (accion == toggleAction() && actionNames().contains(accion))
            eligeComoClic(vista_, indice_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const QPersistentModelIndex &indice() const { return indice_; }

protected:
    QWidget *duenio() const override { return vista_; }

private:
    QPointer<QAbstractItemView> vista_;
    QPersistentModelIndex indice_;
    QAccessible::Role rol_;
};

class VistaAccesible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    VistaAccesible(QAbstractItemView *vista, QAccessible::Role rol) : QAccessibleWidget(vista, rol) {}
    ~VistaAccesible() override { olvidaHijos(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The open list of a combo box belongs to the combo box, not to the frame around it.
    QAccessibleInterface *parent() const override
    {
        QObject *padre = vista()->parent();
        if (padre && qstrcmp(padre->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return QAccessible::queryAccessibleInterface(padre->parent());
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return vista()->model() ? Disposicion(vista()).hijos() : 0; }

    QAccessibleInterface *child(int i) const override
    {
        if (!vista()->model() || i < 0)
            return nullptr;
        const Disposicion d(vista());
        if (i < d.cabeceras)
            return cabecera(d.columnas.at(i));
        i -= d.cabeceras;
        const int columnas = int(d.columnas.size());
        if (columnas == 0 || i >= d.filas.cuantas() * columnas)
            return nullptr;
        return celda(d.item(i / columnas, i % columnas));
    }

    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        if (!hijo || !vista()->model() || hijo->parent() != this)
            return -1;
        const Disposicion d(vista());
        if (auto *cabecera = dynamic_cast<const CabeceraAccesible *>(hijo))
            return d.cabeceras ? int(d.columnas.indexOf(cabecera->seccion())) : -1;
        if (auto *celda = dynamic_cast<const CeldaAccesible *>(hijo))
            return lugarEn(d, celda->indice());
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex indice = vista()->indexAt(vista()->viewport()->mapFromGlobal(QPoint(x, y)));
        return indice.isValid() && lugarEn(Disposicion(vista()), indice) >= 0 ? celda(indice) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex actual = vista()->currentIndex();
        return actual.isValid() && lugarEn(Disposicion(vista()), actual) >= 0 ? celda(actual) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = vista()->selectionMode() == QAbstractItemView::MultiSelection;
        s.extSelectable = vista()->selectionMode() == QAbstractItemView::ExtendedSelection;
        return s;
    }

    // --- The table the screen reader walks by rows and columns on show.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }

    QAccessibleInterface *cellAt(int fila, int columna) const override
    {
        const QModelIndex indice = Disposicion(vista()).item(fila, columna);
        return indice.isValid() ? celda(indice) : nullptr;
    }

    // A column is described by the caption its heading shows; without a heading on show,
    // by the name of the view.
    QString columnDescription(int columna) const override
    {
        const QList<int> columnas = columnasALaVista(vista());
        if (!vista()->model() || columna < 0 || columna >= columnas.size())
            return QString();
        if (!cabeceraALaVista(vista()))
            return text(QAccessible::Name);
        return textoDeCabecera(vista(), columnas.at(columna));
    }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override { return int(columnasALaVista(vista()).size()); }
    int rowCount() const override { return FilasALaVista(vista()).cuantas(); }

    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> elegidas;
        if (!vista()->selectionModel())
            return elegidas;
        const Disposicion d(vista());
        for (const QModelIndex &i : vista()->selectionModel()->selectedIndexes())
            if (lugarEn(d, i) >= 0)
                elegidas.append(celda(i));
        return elegidas;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> elegidas;
        const QList<int> columnas = columnasALaVista(vista());
        for (int c = 0; c < columnas.size(); ++c)
            if (isColumnSelected(c))
                elegidas.append(c);
        return elegidas;
    }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedRows() const override
    {
        QList<int> elegidas;
        if (!vista()->selectionModel())
            return elegidas;
        const FilasALaVista filas(vista());
        for (const QModelIndex &i : vista()->selectionModel()->selectedRows(columnasALaVista(vista()).value(0)))
            if (const int f = filas.lugar(i); f >= 0)
                elegidas.append(f);
        std::sort(elegidas.begin(), elegidas.end());
        return elegidas;
    }
    bool isColumnSelected(int columna) const override
    {
        const QList<int> columnas = columnasALaVista(vista());
        return vista()->selectionModel() && columna >= 0 && columna < columnas.size()
               && vista()->selectionModel()->isColumnSelected(columnas.at(columna), vista()->rootIndex());
    }
    bool isRowSelected(int fila) const override { return selectedRows().contains(fila); }

    // Choosing a row makes it the current one, as a click on its first column on show would.
    bool selectRow(int fila) override
    {
        const QModelIndex indice = Disposicion(vista()).item(fila, 0);
        if (!indice.isValid() || vista()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        return eligeComoClic(vista(), indice);
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void doAction(const QString &accion) override { haceAccionGenerica(vista(), accion); }

    // Rows or columns come, go or are sorted: an item still in the model stays the object the
    // screen reader holds (a folder told to have the focus keeps being heard while other
    // folders load or come around it), found from then on at its new place; the others, and
    // the headings, are made again when asked for.
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        QHash<QModelIndex, QAccessible::Id> quedan;
        for (QAccessible::Id id : std::as_const(celdas_)) {
            auto *i = static_cast<CeldaAccesible *>(QAccessible::accessibleInterface(id));
            if (i && i->isValid() && !quedan.contains(QModelIndex(i->indice())))
                quedan.insert(QModelIndex(i->indice()), id);
            else
                QAccessible::deleteAccessibleInterface(id);
        }
        celdas_.swap(quedan);
        for (QAccessible::Id id : std::as_const(cabeceras_))
            QAccessible::deleteAccessibleInterface(id);
        cabeceras_.clear();
    }

    // The place among the items on show of the item a view reports by its place among all
    // the model's items (the focus goes to the current item); an item of a column not on
    // show counts as the first column on show of its row. -1: not on show.
    int lugarDeAviso(QAccessible::Event tipo, int lugarEnElModelo) const
    {
        const Disposicion d(vista());
        QModelIndex indice = tipo == QAccessible::Focus ? vista()->currentIndex()
                                                          : indiceEnElModelo(lugarEnElModelo);
        if (!indice.isValid() || d.columnas.isEmpty())
            return -1;
        if (!d.columnas.contains(indice.column()))
            indice = indice.sibling(indice.row(), d.columnas.first());
        return lugarEn(d, indice);
    }

private:
    QAbstractItemView *vista() const { return static_cast<QAbstractItemView *>(widget()); }

    static int lugarEn(const Disposicion &d, const QModelIndex &indice)
    {
        const int columna = int(d.columnas.indexOf(indice.column()));
        const int fila = columna < 0 ? -1 : d.filas.lugar(indice);
        return fila < 0 ? -1 : d.lugar(fila, columna);
    }

    // The item at a place among all the model's items as the views count them: a grid
    // counts its corner, its column headings and its row headings; a tree its headings and
    // the open rows; a list its rows on show.
    QModelIndex indiceEnElModelo(int lugar) const
    {
        const QAbstractItemModel *modelo = vista()->model();
        if (!modelo || lugar < 0)
            return QModelIndex();
        const QModelIndex raiz = vista()->rootIndex();
        const int columnas = modelo->columnCount(raiz);
        if (qobject_cast<const QTableView *>(vista())) {
            const int fila = lugar / (columnas + 1) - 1;
            const int columna = lugar % (columnas + 1) - 1;
            return fila < 0 || columna < 0 ? QModelIndex() : modelo->index(fila, columna, raiz);
        }
        if (qobject_cast<const QTreeView *>(vista())) {
            if (columnas == 0)
                return QModelIndex();
            const QModelIndex fila = FilasALaVista(vista()).fila(lugar / columnas - 1);
            return fila.isValid() ? fila.sibling(fila.row(), lugar % columnas) : QModelIndex();
        }
        return FilasALaVista(vista()).fila(lugar);
    }

    QAccessible::Role rolDeCelda() const
    {
        if (role() == QAccessible::Tree)
            return QAccessible::TreeItem;
        if (role() == QAccessible::List)
            return QAccessible::ListItem;
        return QAccessible::Cell;
    }

    QAccessibleInterface *celda(const QModelIndex &indice) const
    {
        if (auto hecha = celdas_.constFind(indice); hecha != celdas_.constEnd()) {
            auto *i = static_cast<CeldaAccesible *>(QAccessible::accessibleInterface(hecha.value()));
            if (i && i->isValid() && QModelIndex(i->indice()) == indice)
                return i;
            QAccessible::deleteAccessibleInterface(hecha.value());
            celdas_.remove(indice);
        }
        auto *i = new CeldaAccesible(vista(), indice, rolDeCelda());
        celdas_.insert(indice, QAccessible::registerAccessibleInterface(i));
        return i;
    }

    QAccessibleInterface *cabecera(int seccion) const
    {
        if (auto hecha = cabeceras_.constFind(seccion); hecha != cabeceras_.constEnd()) {
            if (QAccessibleInterface *i = QAccessible::accessibleInterface(hecha.value()); i && i->isValid())
                return i;
            QAccessible::deleteAccessibleInterface(hecha.value());
            cabeceras_.remove(seccion);
        }
        auto *i = new CabeceraAccesible(vista(), seccion);
        cabeceras_.insert(seccion, QAccessible::registerAccessibleInterface(i));
        return i;
    }

    void olvidaHijos()
    {
        for (QAccessible::Id id : std::as_const(celdas_))
            QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : std::as_const(cabeceras_))
            QAccessible::deleteAccessibleInterface(id);
        celdas_.clear();
        cabeceras_.clear();
    }

    friend class CeldaAccesible;

    mutable QHash<QModelIndex, QAccessible::Id> celdas_;
    mutable QHash<int, QAccessible::Id> cabeceras_;
};

VistaAccesible *vistaAccesibleDe(const QAbstractItemView *vista)
{
    return dynamic_cast<VistaAccesible *>(QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView *>(vista)));
}

QList<QAccessibleInterface *> CeldaAccesible::columnHeaderCells() const
{
    VistaAccesible *v = isValid() && cabeceraALaVista(vista_) ? vistaAccesibleDe(vista_) : nullptr;
    if (!v)
        return {};
    return {v->cabecera(indice_.column())};
}

int CeldaAccesible::columnIndex() const
{
    return isValid() ? int(columnasALaVista(vista_).indexOf(indice_.column())) : -1;
}

int CeldaAccesible::rowIndex() const { return isValid() ? FilasALaVista(vista_).lugar(indice_) : -1; }

void avisa(QAccessibleEvent *aviso);

// Passes the notice on to the desktop's accessibility bus.
void reenvia(QAccessibleEvent *aviso)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(aviso);
    QAccessible::installUpdateHandler(avisa);
}

void avisa(QAccessibleEvent *aviso)
{
    if (aviso->child() >= 0)
        if (auto *vista = qobject_cast<QAbstractItemView *>(aviso->object()))
            if (VistaAccesible *v = vistaAccesibleDe(vista)) {
                const int lugar = v->lugarDeAviso(aviso->type(), aviso->child());
                // A notice about an item no longer on show is not passed on.
                if (lugar < 0 && aviso->type() != QAccessible::Focus)
                    return;
                aviso->setChild(lugar);
            }
    reenvia(aviso);
}

QLoggingCategory::CategoryFilter filtroAnterior = nullptr;

// Before a notice reaches avisa, the toolkit looks the item up by the view's own place, which
// may lie beyond the items on show, and warns about it; the place is then put right by avisa.
void callaAvisosDeLugar(QLoggingCategory *categoria)
{
    if (filtroAnterior)
        filtroAnterior(categoria);
    if (qstrcmp(categoria->categoryName(), "qt.accessibility.core") == 0)
        categoria->setEnabled(QtWarningMsg, false);
}

} // namespace

QAccessibleInterface *creaVistaAccesible(QAbstractItemView *vista)
{
    if (qobject_cast<QTableView *>(vista))
        return new VistaAccesible(vista, QAccessible::Table);
    if (qobject_cast<QTreeView *>(vista))
        return new VistaAccesible(vista, QAccessible::Tree);
    if (qobject_cast<QListView *>(vista))
        return new VistaAccesible(vista, QAccessible::List);
    return nullptr;
}

void instalaAvisosDeVistas()
{
    QAccessible::installUpdateHandler(avisa);
    filtroAnterior = QLoggingCategory::installFilter(callaAvisosDeLugar);
}

} // namespace plataforma
