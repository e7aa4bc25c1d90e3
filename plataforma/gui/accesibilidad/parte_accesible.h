#pragma once
// A part of a widget that has no widget of its own (a column heading, a cell, a tab), as
// assistive technology sees it: a leaf whose parent is the widget, in the widget's window.
#include <QAccessible>
#include <QWidget>
#include <QWindow>

namespace plataforma {

class ParteAccesible : public QAccessibleInterface {
public:
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        const QWidget *w = duenio();
        return w ? w->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(duenio()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    // The widget the part belongs to; null once it is gone.
    virtual QWidget *duenio() const = 0;
};

} // namespace plataforma
