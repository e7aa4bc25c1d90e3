#pragma once
// An interface that describes nothing: no longer valid, with no window, place, text or
// relatives. It is registered only for what its registration does to the toolkit's register
// of interfaces (the number it is given, or, shown as standing for an object and removed, the
// object forgotten there).
#include <QAccessible>

namespace plataforma {

class InterfazVacia : public QAccessibleInterface {
public:
    // The object it stands for, as the register sees it once it is removed.
    void representa(QObject *objeto) { objeto_ = objeto; }

    bool isValid() const override { return false; }
    QObject *object() const override { return objeto_; }
    QWindow *window() const override { return nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = true;
        return s;
    }

private:
    QObject *objeto_ = nullptr;
};

} // namespace plataforma
