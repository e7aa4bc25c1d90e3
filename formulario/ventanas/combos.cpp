/*
 * Fills combo boxes with coded items, finds items by code and keeps the marks that end some items
 * out of sight. The items stay whole in the combo, so code that reads currentText still gets the
 * marks. DelegadoVisible trims what the open list paints, and PinturaVisible does the same for the
 * closed box and sizes the list to the trimmed texts.
 */
#include "formulario/ventanas/combos.h"

#include "formulario/logica/combos_param.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QWidget>
#include <algorithm>

namespace ventanas {

namespace {

// Code, "  -  " and the name in 60 positions: the part of a document-type item a person reads.
constexpr int kLargoVisibleTipoDoc = 67;
// A taxpayer item ends with the lengths of the three name parts, two digits each.
constexpr int kLargoMarcasContribuyente = 6;

using ParteVisible = QString (*)(const QString &);

QString visibleTipoDoc(const QString &item) { return item.left(kLargoVisibleTipoDoc).trimmed(); }
// The cut is limited to the item's size, so an item shorter than the six digits gives an empty
// text.
QString visibleContribuyente(const QString &item) { return item.chopped(qMin(item.size(), qsizetype(kLargoMarcasContribuyente))).trimmed(); }

// Changes only the text painted for an item in the open list; the model's data keep the marks.
class DelegadoVisible : public QStyledItemDelegate {
public:
    DelegadoVisible(ParteVisible visible, QObject *parent) : QStyledItemDelegate(parent), visible_(visible) {}
    QString displayText(const QVariant &valor, const QLocale &) const override { return visible_(valor.toString()); }

private:
    ParteVisible visible_;
};

// The closed combo paints the same part of its chosen item; the open list is as wide as the
// parts shown need (and as the width asked for the list), not as the whole items.
class PinturaVisible : public QObject {
public:
    PinturaVisible(ParteVisible visible, QComboBox *combo) : QObject(combo), visible_(visible), combo_(combo)
    {
        combo->installEventFilter(this);
        // The open list lives in a window of its own, whose Show event does not pass through the
        // combo, so it needs the filter too.
        combo->view()->window()->installEventFilter(this);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Returning true keeps the combo's own paint from running afterwards and drawing the whole
        // item over this one.
        if (objeto == combo_ && evento->type() == QEvent::Paint) {
            pinta();
            return true;
        }
        // The filter sits on two objects, so one that is not the combo is the list's window. Its
        // width is worked out at each opening, with the items of that moment.
        if (objeto != combo_ && evento->type() == QEvent::Show)
            anchoDeLaLista(combo_->view()->window());
        return false;
    }

private:
    void pinta()
    {
        QStylePainter pintor(combo_);
        QStyleOptionComboBox opcion;
        opcion.initFrom(combo_);
        opcion.editable = false;
        opcion.frame = combo_->hasFrame();
        // The one value that differs from what the combo would paint for itself.
        opcion.currentText = visible_(combo_->currentText());
        opcion.currentIcon = combo_->itemIcon(combo_->currentIndex());
        opcion.iconSize = combo_->iconSize();
        pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
        pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
    }

    void anchoDeLaLista(QWidget *lista)
    {
        int texto = 0;
        for (int i = 0; i < combo_->count(); ++i)
            texto = qMax(texto, combo_->fontMetrics().horizontalAdvance(visible_(combo_->itemText(i))));
        QStyleOptionComboBox opcion;
        opcion.initFrom(combo_);
        opcion.editable = false;
        opcion.frame = combo_->hasFrame();
        // The style adds the frame and the arrow to the text's width. The height of 0 does not
        // matter, since only the width is used.
        int ancho = combo_->style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, QSize(texto, 0), combo_).width();
        if (combo_->view()->verticalScrollBar()->isVisible())
            ancho += combo_->view()->verticalScrollBar()->width();
        // The list's minimum hint brings in the width that anchoLista set on the view, so the list
        // is never narrower than that or than the combo.
        ancho = std::max({ancho, combo_->width(), lista->minimumSizeHint().width()});
        QRect lugar = lista->geometry();
        if (lugar.width() == ancho)
            return;
        lugar.setWidth(ancho);
        // Under the combo, within the screen.
        lugar.moveLeft(combo_->mapToGlobal(QPoint(0, 0)).x());
        if (const QScreen *pantalla = combo_->screen()) {
            const QRect libre = pantalla->availableGeometry();
            // The width is cut first, so the moves below can bring the whole list inside. With a
            // screen from 0 to 1365, a list of 300 under a combo at 1200 would end at 1499; it is
            // moved to end at 1365 and starts at 1066.
            lugar.setWidth(qMin(lugar.width(), libre.width()));
            if (lugar.right() > libre.right())
                lugar.moveRight(libre.right());
            if (lugar.left() < libre.left())
                lugar.moveLeft(libre.left());
        }
        lista->setGeometry(lugar);
    }

    ParteVisible visible_;
    QComboBox *combo_;
};

// A combo whose items carry marks after the part a person reads shows that part only.
void ocultaMarcas(QComboBox *combo, ParteVisible visible)
{
    // LlenaComboTipoDoc can run again on the same combo; the property keeps a second call from
    // adding another delegate and another filter.
    if (combo->property("sinMarcas").toBool())
        return;
    combo->setProperty("sinMarcas", true);
    combo->setItemDelegate(new DelegadoVisible(visible, combo));
    new PinturaVisible(visible, combo);
}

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

void OcultaMarcasTipoDoc(QComboBox *combo) { ocultaMarcas(combo, visibleTipoDoc); }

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
    // Adding items to an empty combo makes the first one current, so the index, -1 in a new list,
    // is kept and put back while the signals are blocked.
    const int elegido = combo->currentIndex();
    combo->addItems(formulario::ItemsContribuyentes());
    combo->setCurrentIndex(elegido);
    ocultaMarcas(combo, visibleContribuyente);
}

void UbicaEnCombo(QComboBox *combo, const QString &codigo, int n)
{
    if (!combo || combo->count() == 0)
        return;
    const QString buscado = codigo.trimmed();
    combo->setCurrentIndex(0);
    for (int i = 0; i < combo->count(); ++i) {
        // Each step changes the current item for real, so handlers of currentIndexChanged run for
        // the items passed on the way. A negative n compares an empty text, which matches only an
        // empty code.
        combo->setCurrentIndex(i);
        if (combo->itemText(i).left(qMax(n, 0)).trimmed() == buscado)
            return;
    }
}

int AnchoPromedioCaracter(const QWidget *ventana)
{
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics medidas = ventana ? ventana->fontMetrics() : QFontMetrics(QFont());
    // The string has 52 letters; the division drops the fraction of a pixel.
    return medidas.horizontalAdvance(letras) / 52;
}

void AnchoListaCombo(const QWidget *ventana, QComboBox *combo, int n)
{
    // With letters of 7 pixels, n = 60 asks for 7 * 58 = 406. An n below 2 gives a negative width,
    // which anchoLista turns into 0.
    anchoLista(combo, AnchoPromedioCaracter(ventana) * (n - 2));
}

} // namespace ventanas
