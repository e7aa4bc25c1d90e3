#include "plataforma/gui/accesibilidad/interfaz_resguardada.h"

#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/accesibilidad/interfaz_vacia.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMultiHash>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

namespace plataforma {

namespace {

// The classes the toolkit describes (each with an interface of its own make).
bool describeElToolkit(const QString &clase)
{
    static const QSet<QString> clases{
        QStringLiteral("QLineEdit"),       QStringLiteral("QComboBox"),          QStringLiteral("QAbstractSpinBox"),
        QStringLiteral("QSpinBox"),        QStringLiteral("QDoubleSpinBox"),     QStringLiteral("QScrollBar"),
        QStringLiteral("QAbstractSlider"), QStringLiteral("QSlider"),            QStringLiteral("QToolButton"),
        QStringLiteral("QCheckBox"),       QStringLiteral("QRadioButton"),       QStringLiteral("QPushButton"),
        QStringLiteral("QAbstractButton"), QStringLiteral("QDialog"),            QStringLiteral("QMessageBox"),
        QStringLiteral("QMainWindow"),     QStringLiteral("QLabel"),             QStringLiteral("QLCDNumber"),
        QStringLiteral("QGroupBox"),       QStringLiteral("QStatusBar"),         QStringLiteral("QProgressBar"),
        QStringLiteral("QToolBar"),        QStringLiteral("QMenuBar"),           QStringLiteral("QMenu"),
        QStringLiteral("QTreeView"),       QStringLiteral("QTableView"),         QStringLiteral("QListView"),
        QStringLiteral("QTabBar"),         QStringLiteral("QSizeGrip"),          QStringLiteral("QSplitter"),
        QStringLiteral("QSplitterHandle"), QStringLiteral("QTextEdit"),          QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QTipLabel"),       QStringLiteral("QFrame"),             QStringLiteral("QStackedWidget"),
        QStringLiteral("QToolBox"),        QStringLiteral("QMdiArea"),           QStringLiteral("QMdiSubWindow"),
        QStringLiteral("QDialogButtonBox"), QStringLiteral("QDial"),             QStringLiteral("QRubberBand"),
        QStringLiteral("QTextBrowser"),    QStringLiteral("QAbstractScrollArea"), QStringLiteral("QScrollArea"),
        QStringLiteral("QCalendarWidget"), QStringLiteral("QDockWidget"),        QStringLiteral("QWidget"),
        QStringLiteral("QWindowContainer"),
    };
    return clases.contains(clase);
}

// The object whose toolkit interface is being made: the program's factory leaves it to the
// toolkit's.
QObject *enHechura = nullptr;

// The menu or menu bar that shows `accion`, and its place there.
QWidget *menuDe(QAction *accion, int *lugar)
{
    for (QObject *o : accion->associatedObjects())
        if (qobject_cast<QMenu *>(o) || qobject_cast<QMenuBar *>(o)) {
            auto *w = static_cast<QWidget *>(o);
            *lugar = int(w->actions().indexOf(accion));
            if (*lugar >= 0)
                return w;
        }
    return nullptr;
}

// Takes every interface off `objeto` and removes nothing else: the toolkit's register
// forgets an object together with any interface removed for it, so an empty interface is
// registered for no object, then shown as standing for `objeto` and removed (the interfaces
// taken off stay registered by their numbers).
void desligaDelObjeto(QObject *objeto)
{
    auto *relevo = new InterfazVacia;
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(relevo);
    relevo->representa(objeto);
    QAccessible::deleteAccessibleInterface(id);
}

// Removes the interface registered as `id` if it is still `interfaz`.
void retira(QAccessible::Id id, QAccessibleInterface *interfaz)
{
    if (QAccessible::accessibleInterface(id) == interfaz)
        QAccessible::deleteAccessibleInterface(id);
}

class InterfazResguardada;

// The guarded interfaces made for each object (an object being built may be asked for as
// one of the classes it derives from, then again once built).
QMultiHash<const QObject *, InterfazResguardada *> &hechas()
{
    static QMultiHash<const QObject *, InterfazResguardada *> h;
    return h;
}

// The toolkit's interface, guarded. It is the one interface registered for its object: the
// toolkit's own, behind it, stays registered by its number only, and goes with it, as do
// the guarded interfaces made for the object before (taken off it with the toolkit's).
class InterfazResguardada : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    InterfazResguardada(QAccessibleInterface *propia, QObject *objeto)
        : propia_(propia), idPropia_(QAccessible::uniqueId(propia)), objeto_(objeto)
    {
        for (InterfazResguardada *antes : hechas().values(objeto))
            anteriores_.append({QAccessible::uniqueId(antes), antes});
        hechas().remove(objeto);
        desligaDelObjeto(objeto);
        hechas().insert(objeto, this);
    }
    ~InterfazResguardada() override
    {
        hechas().remove(objeto_, this);
        for (const auto &[id, antes] : std::as_const(anteriores_))
            retira(id, antes);
        retira(idPropia_, propia_);
    }
    InterfazResguardada(const InterfazResguardada &) = delete;
    InterfazResguardada &operator=(const InterfazResguardada &) = delete;

    QAccessibleInterface *propia() const { return QAccessible::accessibleInterface(idPropia_) == propia_ ? propia_ : nullptr; }

    // --- What it tells: the toolkit's.
    bool isValid() const override { return propia() && propia_->isValid(); }
    QObject *object() const override { return propia() ? propia_->object() : nullptr; }
    QWindow *window() const override { return propia() ? propia_->window() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation r) const override
    {
        return propia() ? propia_->relations(r) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>{};
    }
    QAccessibleInterface *focusChild() const override { return propia() ? propia_->focusChild() : nullptr; }
    QAccessibleInterface *childAt(int x, int y) const override { return propia() ? propia_->childAt(x, y) : nullptr; }
    QAccessibleInterface *parent() const override { return propia() ? propia_->parent() : nullptr; }
    QAccessibleInterface *child(int i) const override { return propia() ? propia_->child(i) : nullptr; }
    int childCount() const override { return propia() ? propia_->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        return propia() ? propia_->indexOfChild(hijo) : -1;
    }
    QString text(QAccessible::Text t) const override { return propia() ? propia_->text(t) : QString(); }
    QRect rect() const override { return propia() ? propia_->rect() : QRect(); }
    QAccessible::Role role() const override { return propia() ? propia_->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (propia())
            s = propia_->state();
        else
            s.invalid = true;
        return s;
    }
    QColor foregroundColor() const override { return propia() ? propia_->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return propia() ? propia_->backgroundColor() : QColor(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (!propia())
            return nullptr;
        void *suya = propia_->interface_cast(t);
        if (!suya)
            return nullptr;
        switch (t) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return suya;
        }
    }

    // --- What it does: as a hand, afterwards.
    void setText(QAccessible::Text t, const QString &texto) override
    {
        if (t != QAccessible::Value) {
            if (propia())
                propia_->setText(t, texto);
            return;
        }
        actua(FocoPrevio::AlControl, true, [texto](QAccessibleInterface *i) { i->setText(QAccessible::Value, texto); });
    }

    // An item of a menu or of the menu bar offers its acts only while a hand could choose
    // it: an act that would be refused is not offered, and a screen reader asking for it is
    // answered that nothing was done.
    QStringList actionNames() const override
    {
        if (!propia() || !propia_->actionInterface())
            return {};
        if (qobject_cast<QAction *>(object()) && !admite(false))
            return {};
        return propia_->actionInterface()->actionNames();
    }
    QString localizedActionName(const QString &accion) const override
    {
        return propia() && propia_->actionInterface() ? propia_->actionInterface()->localizedActionName(accion)
                                                      : QString();
    }
    QString localizedActionDescription(const QString &accion) const override
    {
        return propia() && propia_->actionInterface() ? propia_->actionInterface()->localizedActionDescription(accion)
                                                      : QString();
    }
    QStringList keyBindingsForAction(const QString &accion) const override
    {
        return propia() && propia_->actionInterface() ? propia_->actionInterface()->keyBindingsForAction(accion)
                                                      : QStringList{};
    }
    void doAction(const QString &accion) override
    {
        if (!actionNames().contains(accion))
            return;
        // A menu item pressed is chosen in its menu as the keyboard chooses it: the menus
        // close, then it acts.
        auto *item = qobject_cast<QAction *>(object());
        if (item && accion == pressAction())
            if (QPointer<QMenu> menu = qobject_cast<QMenu *>(controlDeInterfaz(this))) {
                QPointer<QAction> elegida(item);
                actua(FocoPrevio::Ninguno, false, [menu, elegida](QAccessibleInterface *) {
                    menu->setActiveAction(elegida);
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(menu, &enter);
                });
                return;
            }
        const FocoPrevio foco = item || accion == setFocusAction() ? FocoPrevio::Ninguno : FocoPrevio::ComoClic;
        actua(foco, false, [accion](QAccessibleInterface *i) {
            if (QAccessibleActionInterface *a = i->actionInterface())
                a->doAction(accion);
        });
    }

    QVariant currentValue() const override { return valor() ? valor()->currentValue() : QVariant(); }
    QVariant maximumValue() const override { return valor() ? valor()->maximumValue() : QVariant(); }
    QVariant minimumValue() const override { return valor() ? valor()->minimumValue() : QVariant(); }
    QVariant minimumStepSize() const override { return valor() ? valor()->minimumStepSize() : QVariant(); }
    void setCurrentValue(const QVariant &v) override
    {
        actua(FocoPrevio::ComoClic, false, [v](QAccessibleInterface *i) {
            if (QAccessibleValueInterface *valor = i->valueInterface())
                valor->setCurrentValue(v);
        });
    }

    // --- Text: read as the toolkit tells it; the cursor and the selection move only where a
    // hand could move them.
    void selection(int indice, int *inicio, int *fin) const override
    {
        *inicio = *fin = 0;
        if (texto())
            texto()->selection(indice, inicio, fin);
    }
    int selectionCount() const override { return texto() ? texto()->selectionCount() : 0; }
    void addSelection(int inicio, int fin) override
    {
        if (mueveTexto())
            texto()->addSelection(inicio, fin);
    }
    void removeSelection(int indice) override
    {
        if (mueveTexto())
            texto()->removeSelection(indice);
    }
    void setSelection(int indice, int inicio, int fin) override
    {
        if (mueveTexto())
            texto()->setSelection(indice, inicio, fin);
    }
    int cursorPosition() const override { return texto() ? texto()->cursorPosition() : 0; }
    void setCursorPosition(int posicion) override
    {
        if (mueveTexto())
            texto()->setCursorPosition(posicion);
    }
    QString text(int inicio, int fin) const override { return texto() ? texto()->text(inicio, fin) : QString(); }
    QString textBeforeOffset(int posicion, QAccessible::TextBoundaryType limite, int *inicio, int *fin) const override
    {
        *inicio = *fin = -1;
        return texto() ? texto()->textBeforeOffset(posicion, limite, inicio, fin) : QString();
    }
    QString textAfterOffset(int posicion, QAccessible::TextBoundaryType limite, int *inicio, int *fin) const override
    {
        *inicio = *fin = -1;
        return texto() ? texto()->textAfterOffset(posicion, limite, inicio, fin) : QString();
    }
    QString textAtOffset(int posicion, QAccessible::TextBoundaryType limite, int *inicio, int *fin) const override
    {
        *inicio = *fin = -1;
        return texto() ? texto()->textAtOffset(posicion, limite, inicio, fin) : QString();
    }
    int characterCount() const override { return texto() ? texto()->characterCount() : 0; }
    QRect characterRect(int posicion) const override { return texto() ? texto()->characterRect(posicion) : QRect(); }
    int offsetAtPoint(const QPoint &punto) const override { return texto() ? texto()->offsetAtPoint(punto) : -1; }
    void scrollToSubstring(int inicio, int fin) override
    {
        if (mueveTexto())
            texto()->scrollToSubstring(inicio, fin);
    }
    QString attributes(int posicion, int *inicio, int *fin) const override
    {
        *inicio = *fin = posicion;
        return texto() ? texto()->attributes(posicion, inicio, fin) : QString();
    }

    void deleteText(int inicio, int fin) override
    {
        actua(FocoPrevio::AlControl, true, [inicio, fin](QAccessibleInterface *i) {
            if (QAccessibleEditableTextInterface *e = i->editableTextInterface())
                e->deleteText(inicio, fin);
        });
    }
    void insertText(int posicion, const QString &nuevo) override
    {
        actua(FocoPrevio::AlControl, true, [posicion, nuevo](QAccessibleInterface *i) {
            if (QAccessibleEditableTextInterface *e = i->editableTextInterface())
                e->insertText(posicion, nuevo);
        });
    }
    void replaceText(int inicio, int fin, const QString &nuevo) override
    {
        actua(FocoPrevio::AlControl, true, [inicio, fin, nuevo](QAccessibleInterface *i) {
            if (QAccessibleEditableTextInterface *e = i->editableTextInterface())
                e->replaceText(inicio, fin, nuevo);
        });
    }

private:
    QAccessibleValueInterface *valor() const { return propia() ? propia_->valueInterface() : nullptr; }
    QAccessibleTextInterface *texto() const { return propia() ? propia_->textInterface() : nullptr; }

    // Whether a hand could act here now: on the control, and on the item of a menu.
    bool admite(bool escribe) const
    {
        if (!propia())
            return false;
        QWidget *control = controlDeInterfaz(this);
        if (!admiteActoAccesible(control))
            return false;
        if (escribe && control->property("readOnly").toBool())
            return false;
        if (auto *item = qobject_cast<QAction *>(object()))
            return item->isEnabled() && item->isVisible();
        return true;
    }

    bool mueveTexto() const { return admite(false) && texto(); }

    // The act, on the toolkit's interface, right after the call returns and only while the
    // control (and the menu item) can take it.
    void actua(FocoPrevio foco, bool escribe, std::function<void(QAccessibleInterface *)> acto)
    {
        if (!admite(escribe))
            return;
        const QAccessible::Id yo = QAccessible::uniqueId(this);
        difiereActoAccesible(controlDeInterfaz(this), foco, [yo, escribe, acto = std::move(acto)] {
            auto *r = dynamic_cast<InterfazResguardada *>(QAccessible::accessibleInterface(yo));
            if (r && r->admite(escribe))
                acto(r->propia_);
        });
    }

    QAccessibleInterface *propia_;
    QAccessible::Id idPropia_;
    const QObject *objeto_;
    QList<QPair<QAccessible::Id, QAccessibleInterface *>> anteriores_;
};

// The toolkit's interface for `objeto`, made with the program's factory silent for it, and
// guarded: the toolkit registers its own for the object as it makes it; the guarded one
// takes its place there.
QAccessibleInterface *resguarda(QObject *objeto, const std::function<QAccessibleInterface *()> &crea)
{
    QObject *antes = enHechura;
    enHechura = objeto;
    QAccessibleInterface *propia = crea();
    enHechura = antes;
    if (!propia || propia->object() != objeto || dynamic_cast<InterfazResguardada *>(propia))
        return nullptr;
    return new InterfazResguardada(propia, objeto);
}

} // namespace

QAccessibleInterface *interfazResguardada(const QString &clase, QObject *objeto)
{
    if (!objeto || objeto == enHechura)
        return nullptr;
    if (objeto->isWidgetType())
        return describeElToolkit(clase) ? resguarda(objeto, [objeto] { return QAccessible::queryAccessibleInterface(objeto); })
                                        : nullptr;
    auto *item = qobject_cast<QAction *>(objeto);
    int lugar = -1;
    QWidget *menu = item ? menuDe(item, &lugar) : nullptr;
    auto *delMenu = menu ? dynamic_cast<InterfazResguardada *>(QAccessible::queryAccessibleInterface(menu)) : nullptr;
    if (!delMenu || !delMenu->propia())
        return nullptr;
    return resguarda(objeto, [delMenu, lugar] { return delMenu->propia()->child(lugar); });
}

} // namespace plataforma
