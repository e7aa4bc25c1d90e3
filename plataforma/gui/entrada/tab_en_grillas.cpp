#include "plataforma/gui/entrada/tab_en_grillas.h"

#include <QApplication>
#include <QEvent>
#include <QTableView>

namespace plataforma {

namespace {

class FiltroTabEnGrillas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Settled once, when the grid is made ready to be shown for the first time.
        if (evento->type() == QEvent::Polish)
            if (auto *grilla = qobject_cast<QTableView *>(objeto))
                grilla->setTabKeyNavigation(false);
        return QObject::eventFilter(objeto, evento);
    }
};

} // namespace

void instalaTabSaleDeGrillas(QApplication &aplicacion)
{
    aplicacion.installEventFilter(new FiltroTabEnGrillas(&aplicacion));
}

} // namespace plataforma
