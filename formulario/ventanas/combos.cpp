#include "formulario/ventanas/combos.h"

#include "formulario/logica/combos_param.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QFontMetrics>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QWidget>

namespace ventanas {

namespace {

// Code, "  -  " and the name in 60 positions: the part of a document-type item a person reads.
constexpr int kLargoVisibleTipoDoc = 67;

class DelegadoTipoDoc : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &valor, const QLocale &) const override
    {
        return valor.toString().left(kLargoVisibleTipoDoc).trimmed();
    }
};

// The closed combo paints the same part of its chosen item.
class PinturaTipoDoc : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *combo = qobject_cast<QComboBox *>(objeto);
        if (!combo || evento->type() != QEvent::Paint)
            return false;
        QStylePainter pintor(combo);
        QStyleOptionComboBox opcion;
        opcion.initFrom(combo);
        opcion.editable = false;
        opcion.frame = combo->hasFrame();
        opcion.currentText = combo->currentText().left(kLargoVisibleTipoDoc).trimmed();
        opcion.currentIcon = combo->itemIcon(combo->currentIndex());
        opcion.iconSize = combo->iconSize();
        pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
        pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
        return true;
    }
};

void anchoLista(QComboBox *combo, int pixeles)
{
    combo->view()->setMinimumWidth(qMax(0, pixeles));
}

} // namespace

void LlenaComboParam(QComboBox *combo, const QString &lista, const QString &patron, int largo, int inicio,
                     int posicionMarca)
{
    combo->addItems(formulario::ItemsComboParam(lista, patron, largo, inicio, posicionMarca));
}

void LlenaComboParamPorCodigo(QComboBox *combo, const QString &lista, const QString &patron, int largo, int inicio,
                              bool itemBlanco, int posicionMarca)
{
    combo->clear();
    combo->addItems(formulario::ItemsComboParamPorCodigo(lista, patron, largo, inicio, itemBlanco, posicionMarca));
}

void LlenaComboParamPorDescripcion(QComboBox *combo, const QString &lista, const QString &patron, int largo,
                                   int inicio, bool itemBlanco, int posicionMarca)
{
    combo->clear();
    combo->addItems(
        formulario::ItemsComboParamPorDescripcion(lista, patron, largo, inicio, itemBlanco, posicionMarca));
}

void OcultaMarcasTipoDoc(QComboBox *combo)
{
    if (combo->property("sinMarcas").toBool())
        return;
    combo->setProperty("sinMarcas", true);
    combo->setItemDelegate(new DelegadoTipoDoc(combo));
    combo->installEventFilter(new PinturaTipoDoc(combo));
}

void LlenaComboTipoDoc(QComboBox *combo, int posicionMarca, bool itemBlanco)
{
    combo->clear();
    combo->addItems(formulario::ItemsComboTipoDoc(posicionMarca, itemBlanco));
    OcultaMarcasTipoDoc(combo);
}

void LlenaComboContribuyentes(QComboBox *combo)
{
    // Filling chooses nothing: a list that showed no taxpayer still shows none.
    const QSignalBlocker bloqueo(combo);
    const int elegido = combo->currentIndex();
    combo->addItems(formulario::ItemsContribuyentes());
    combo->setCurrentIndex(elegido);
}

void UbicaEnCombo(QComboBox *combo, const QString &codigo, int n)
{
    if (!combo || combo->count() == 0)
        return;
    const QString buscado = codigo.trimmed();
    combo->setCurrentIndex(0);
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        if (combo->itemText(i).left(qMax(n, 0)).trimmed() == buscado)
            return;
    }
}

int AnchoPromedioCaracter(const QWidget *ventana)
{
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics medidas = ventana ? ventana->fontMetrics() : QFontMetrics(QFont());
    return medidas.horizontalAdvance(letras) / 52;
}

void AjustaAnchoCombo(const QWidget *ventana, QComboBox *combo)
{
    int mayor = 0;
    for (int i = 0; i < combo->count(); ++i)
        mayor = qMax(mayor, int(combo->itemText(i).size()));
    anchoLista(combo, AnchoPromedioCaracter(ventana) * (mayor - 2));
}

void AnchoListaCombo(const QWidget *ventana, QComboBox *combo, int n)
{
    anchoLista(combo, AnchoPromedioCaracter(ventana) * (n - 2));
}

} // namespace ventanas
