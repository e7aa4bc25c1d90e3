#include "formulario/ventanas/preparacion.h"

#include "formulario/ventanas/entrada.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QLibraryInfo>
#include <QPalette>
#include <QRadioButton>
#include <QTranslator>

namespace ventanas {

namespace {

// An option button or check box as the accessibility interface sees it: pressing or
// toggling it through that interface is a click, so the window reacts as to the mouse.
class BotonMarcableAccesible : public QAccessibleWidget {
public:
    BotonMarcableAccesible(QAbstractButton *boton, QAccessible::Role rol) : QAccessibleWidget(boton, rol) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && boton()->accessibleName().isEmpty())
            return QString(boton()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = boton()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList nombres;
        if (boton()->isEnabled())
            nombres << toggleAction() << pressAction();
        return nombres + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &accion) override
    {
        if (accion == toggleAction() || accion == pressAction()) {
            if (boton()->isEnabled())
                boton()->click();
            return;
        }
        QAccessibleWidget::doAction(accion);
    }

private:
    QAbstractButton *boton() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *fabricaAccesible(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("QRadioButton"))
        return new BotonMarcableAccesible(static_cast<QRadioButton *>(objeto), QAccessible::RadioButton);
    if (clase == QLatin1String("QCheckBox"))
        return new BotonMarcableAccesible(static_cast<QCheckBox *>(objeto), QAccessible::CheckBox);
    return nullptr;
}

} // namespace

bool cargaTraduccionesQt(QApplication &aplicacion)
{
    auto *traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QApplication::installTranslator(traductor);
    return true;
}

void preparaAplicacion(QApplication &aplicacion)
{
    static bool hecha = false;
    if (hecha)
        return;
    hecha = true;
    instalaFiltroEntrada(aplicacion);
    // The text of a box that cannot be typed into stays as dark as in one that can.
    QPalette paleta = QApplication::palette();
    paleta.setColor(QPalette::Disabled, QPalette::Text, paleta.color(QPalette::Active, QPalette::Text));
    QApplication::setPalette(paleta);
    QAccessible::installFactory(fabricaAccesible);
    cargaTraduccionesQt(aplicacion);
}

} // namespace ventanas
