#include "formulario/ventanas/declaracion/rotulo_ajustado.h"

#include <QEvent>

namespace ventanas {

namespace {

// The widths a label is asked for while its page is laid out are few.
constexpr int kAnchosRecordados = 8;

} // namespace

RotuloAjustado::RotuloAjustado(const QString &texto, QWidget *padre) : QLabel(texto, padre) {}

RotuloAjustado::Medida RotuloAjustado::medidaActual() const
{
    Medida m;
    m.texto = text();
    m.ajusta = wordWrap();
    m.margen = margin();
    m.sangria = indent();
    m.alineacion = int(alignment());
    m.formato = int(textFormat());
    m.margenes = contentsMargins();
    return m;
}

int RotuloAjustado::heightForWidth(int ancho) const
{
    const Medida m = medidaActual();
    if (!(m == medida_)) {
        medida_ = m;
        alturas_.clear();
    }
    for (const auto &[a, alto] : alturas_)
        if (a == ancho)
            return alto;
    const int alto = QLabel::heightForWidth(ancho);
    if (alturas_.size() == kAnchosRecordados)
        alturas_.removeFirst();
    alturas_.append({ancho, alto});
    return alto;
}

void RotuloAjustado::changeEvent(QEvent *evento)
{
    // A new font or style measures the text anew.
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange ||
        evento->type() == QEvent::ContentsRectChange)
        alturas_.clear();
    QLabel::changeEvent(evento);
}

} // namespace ventanas
