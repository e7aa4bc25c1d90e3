#pragma once
// A label that measures its height for a width once: the layouts of a page ask a label
// that wraps its text its height for the same widths many times while the page is built
// and shown, and each answer lays the text out again. It answers as a QLabel does
// (and is one to every other part of the program and to assistive technology); what it
// measured holds while the text, the font, the style and the margins stay as they were.
#include <QLabel>
#include <QList>
#include <QPair>

namespace ventanas {

class RotuloAjustado : public QLabel {
public:
    explicit RotuloAjustado(const QString &texto = QString(), QWidget *padre = nullptr);

    int heightForWidth(int ancho) const override;

protected:
    void changeEvent(QEvent *evento) override;

private:
    // What the height depends on besides the width.
    struct Medida {
        QString texto;
        bool ajusta = false;
        int margen = 0, sangria = 0, alineacion = 0, formato = 0;
        QMargins margenes;
        bool operator==(const Medida &) const = default;
    };
    Medida medidaActual() const;

    mutable Medida medida_;
    mutable QList<QPair<int, int>> alturas_;   // width, height
};

} // namespace ventanas
