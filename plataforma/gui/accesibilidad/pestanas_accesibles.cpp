/*
 * Presents a tab bar as a list whose first children are its tabs and whose last are its child
 * widgets. The bar's interface makes a tab's interface when first asked for it, registers it and
 * keeps its number, so that later queries get the same one. A tab's interface holds only the bar
 * and a position, and reads everything else from the bar at each call. A press is checked when
 * asked for, deferred, then checked again before the current tab changes.
 */
#include "plataforma/gui/accesibilidad/pestanas_accesibles.h"

#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/accesibilidad/parte_accesible.h"
#include "plataforma/gui/accesibilidad/texto_accesible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace plataforma {

namespace {

// Stands for a position, not for a particular tab: with tabs A, B and C, the one at 1 describes B,
// and C once A is removed.
class PestanaAccesible : public ParteAccesible, public QAccessibleActionInterface {
public:
    PestanaAccesible(QTabBar *barra, int indice) : barra_(barra), indice_(indice) {}

    // The bar is tested first because the pointer turns null when the bar is destroyed. The count
    // is read afresh, so position 2 stops being valid when two tabs are left.
    bool isValid() const override { return barra_ && indice_ < barra_->count(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name) {
            const QString dado = barra_->accessibleTabName(indice_);
            return dado.isEmpty() ? sinMarcasDeAcceso(barra_->tabText(indice_)) : dado;
        }
        if (t == QAccessible::Description)
            return barra_->tabToolTip(indice_);
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!aLaVista())
            return QRect();
        // The bar gives the rectangle in its own coordinates and a screen reader expects those of
        // the screen; only the corner needs mapping.
        const QRect r = barra_->tabRect(indice_);
        return QRect(barra_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !aLaVista();
        s.disabled = !barra_->isEnabled() || !barra_->isTabEnabled(indice_);
        // A tab out of view gets none of these flags, even if it is the bar's current one.
        // Keyboard focus belongs to the bar, so the selected tab counts as focused while the bar
        // has it.
        if (!s.invisible) {
            s.focusable = true;
            s.selectable = !s.disabled;
            s.selected = barra_->currentIndex() == indice_;
            s.focused = s.selected && barra_->hasFocus();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the action base lies at another address than the object, and a void
        // pointer could not be adjusted afterwards.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // Only a tab one can see and click opens, as a click on it opens it.
    QStringList actionNames() const override
    {
        const QAccessible::State s = state();
        // Validity is tested apart because the state of an invalid tab has neither the invisible
        // nor the disabled flag set.
        return isValid() && !s.invisible && !s.disabled ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &accion) override
    {
        if (accion != pressAction() || !actionNames().contains(accion))
            return;
        // The deferred act takes copies of the bar's weak pointer and the position, not this
        // object, which may be deleted before it runs.
        QPointer<QTabBar> barra(barra_);
        const int indice = indice_;
        difiereActoAccesible(barra, FocoPrevio::ComoClic, [barra, indice] {
            // Tabs may have been removed, hidden or disabled since the press was accepted.
            if (indice < barra->count() && barra->isTabVisible(indice) && barra->isTabEnabled(indice))
                barra->setCurrentIndex(indice);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QWidget *duenio() const override { return barra_; }

private:
    bool aLaVista() const { return isValid() && barra_->isVisible() && barra_->isTabVisible(indice_); }

    QPointer<QTabBar> barra_;
    int indice_;
};

// The tabs, then the buttons that scroll them.
class PestanasAccesibles : public QAccessibleWidget {
public:
    explicit PestanasAccesibles(QTabBar *barra) : QAccessibleWidget(barra, QAccessible::PageTabList) {}
    void doAction(const QString &accion) override { haceAccionGenerica(barra(), accion); }
    ~PestanasAccesibles() override
    {
        // The toolkit's register owns the tab interfaces and does not remove them along with their
        // parent.
        for (QAccessible::Id id : std::as_const(pestanas_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Named by the tab shown, unless it was given a name.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && barra()->accessibleName().isEmpty() && barra()->currentIndex() >= 0)
            return pestana(barra()->currentIndex())->text(QAccessible::Name);
        return QAccessibleWidget::text(t);
    }

    // Hidden tabs are counted too, so that child numbers match the bar's own indexes. With 4 tabs
    // and 2 child widgets there are 6 children: 0 to 3 are tabs, 4 and 5 widgets.
    int childCount() const override { return barra()->count() + QAccessibleWidget::childCount(); }

    QAccessibleInterface *child(int i) const override
    {
        if (i < 0)
            return nullptr;
        if (i < barra()->count())
            return pestana(i);
        return QAccessibleWidget::child(i - barra()->count());
    }

    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        if (!hijo)
            return -1;
        // Tabs have no object of their own, by which the base class finds children, so they are
        // looked up among the registered numbers.
        if (hijo->role() == QAccessible::PageTab) {
            for (auto i = pestanas_.constBegin(); i != pestanas_.constEnd(); ++i)
                if (QAccessible::accessibleInterface(i.value()) == hijo)
                    return i.key() < barra()->count() ? i.key() : -1;
            return -1;
        }
        const int propio = QAccessibleWidget::indexOfChild(hijo);
        // A failed search must stay -1; with 4 tabs, adding the count would turn it into 3, the
        // last tab.
        return propio < 0 ? -1 : propio + barra()->count();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int indice = barra()->tabAt(barra()->mapFromGlobal(QPoint(x, y)));
        if (indice >= 0 && barra()->isTabVisible(indice))
            return pestana(indice);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    QTabBar *barra() const { return static_cast<QTabBar *>(widget()); }

    QAccessibleInterface *pestana(int indice) const
    {
        // The number is kept rather than a pointer, since the register can tell when the interface
        // behind it is gone; a new one is then made and its number replaces the old.
        if (auto hecha = pestanas_.constFind(indice); hecha != pestanas_.constEnd())
            if (QAccessibleInterface *i = QAccessible::accessibleInterface(hecha.value()))
                return i;
        auto *i = new PestanaAccesible(barra(), indice);
        pestanas_.insert(indice, QAccessible::registerAccessibleInterface(i));
        return i;
    }

    // From position to registered number; mutable because const queries fill it. Entries past the
    // last tab stay, and serve again if the bar grows back.
    mutable QHash<int, QAccessible::Id> pestanas_;
};

} // namespace

QAccessibleInterface *creaPestanasAccesibles(QTabBar *barra) { return new PestanasAccesibles(barra); }

} // namespace plataforma
