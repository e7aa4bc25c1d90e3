#pragma once
// The input controls the assistant windows share: amount boxes with their formats on
// getting and losing the focus, the period box "##/2008", the date box "__/__/____", the
// order-number box, the norm-number box, code combos with the fixed item layout and
// document-type combos. Enter moves to the next control where the control allows it;
// pasting is refused by the program's input layer (plataforma/gui/entrada/entrada.h).
#include <QComboBox>
#include <QLineEdit>
#include <functional>

class QKeyEvent;
class QWheelEvent;

namespace ventanas::asistentes {

// The character code of a typed key (8 for Backspace), 0 for a key that types nothing
// (arrows, Delete, Shift, a key with Ctrl or Alt...).
int CodigoTecla(const QKeyEvent *e);

// Writes a text of the box's own and sets its limit with it: the limit only stops typing,
// it never cuts the text written.
void EscribeSinCortar(QLineEdit *caja, const QString &texto, int largo);

// Right-aligned amount box: plain digits while focused ("#0.#0"), "###,###,###0.00"
// after (0 as "0.00", an empty box stays empty); at most 10 integer digits and 2 decimals
// before Enter moves on; one decimal point.
class CajaImporte : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaImporte(QWidget *parent = nullptr);
    // An empty box becomes "0.00" when it gets the focus (else it stays empty).
    void fijaCeroAlEntrar(bool si) { ceroAlEntrar_ = si; }
    // Enter moves on only when the value is not 0 either.
    void fijaEnterSinCero(bool si) { enterSinCero_ = si; }
    // A text typed that is not a number becomes "0." (single-amount windows).
    void fijaRevisaTexto(bool si);
    // Shows an amount loaded from a row through `patron`, when it is a number not below 0.
    void muestraImporte(const QString &valor, const QString &patron = QStringLiteral("#,###,###,##0.00"));

signals:
    // The box got the focus; `valor` is what it held (before its text became plain digits).
    void foco(const QString &valor);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool ceroAlEntrar_ = true;
    bool enterSinCero_ = false;
};

// A masked box of fixed characters: texto() gives what it shows, "_" for each place not
// typed ("__/2008", "__/__/____").
class CajaMascara : public QLineEdit {
    Q_OBJECT
public:
    CajaMascara(const QString &mascara, QWidget *parent = nullptr);
    QString texto() const { return displayText(); }
    void fijaTexto(const QString &t);
    void limpia() { fijaTexto(QString()); }
    // Enter first checks the text: only when it passes does the focus move on; otherwise the
    // message is shown (under the window's caption when `titulo` is "") and the focus stays.
    void fijaRevisionAlEnter(std::function<bool(const QString &)> valida, const QString &mensaje,
                             const QString &titulo = {});

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    std::function<bool(const QString &)> valida_;
    QString mensajeInvalida_;
    QString tituloInvalida_;
};

// The tax period: only the month is typed, the year is that of the declaration.
CajaMascara *CajaPeriodo(const QString &anio, QWidget *parent = nullptr);
// A date dd/mm/yyyy.
CajaMascara *CajaFecha(QWidget *parent = nullptr);

// A text box whose keys go through a filter of the utility component, upper-cased first;
// Enter moves on. Texto: the characters of a name (with blanks).
class CajaFiltrada : public QLineEdit {
    Q_OBJECT
public:
    enum class Filtro { Numerico, NumeroNorma, Texto };
    CajaFiltrada(Filtro filtro, int largo, QWidget *parent = nullptr);
    // Once the box is full, the next key (Backspace aside) moves to the next control.
    void fijaAvanzaAlLlenarse(bool si) { avanzaAlLlenarse_ = si; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    Filtro filtro_;
    bool avanzaAlLlenarse_ = false;
};

// A full box moves on by itself: true when the key `codigo` found `caja` full (without a
// selection to replace) and the focus went to the next control.
bool AvanzaSiLlena(QLineEdit *caja, int codigo);

// The order or operation number: digits only; when left, its value without leading zeros
// ("0" for an empty box).
class CajaOrden : public CajaFiltrada {
    Q_OBJECT
public:
    explicit CajaOrden(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *e) override;
};

// A drop-down list of code-list items whose leading characters are the code. Enter moves
// on while the list is closed. The arrow keys only step through the items: a choice is
// confirmed (confirmada) by Enter, or by an item taken in the opened list (a click on it,
// Enter), once the combo shows it; the windows move the focus on there.
class ComboCodigo : public QComboBox {
    Q_OBJECT
public:
    // `largoCodigo`: the characters of an item that hold the code; the name shown beside
    // the combo is the slice [inicioNombre, inicioNombre + largoNombre) of the item, trimmed.
    ComboCodigo(int largoCodigo, int inicioNombre, int largoNombre, QWidget *parent = nullptr);
    QString codigo() const;
    QString nombre() const;
    // Selects the first item whose code equals `codigo` (numerically when `numerico`);
    // false, and nothing selected, when there is none.
    bool ubica(const QString &codigo, bool numerico = false);

    void showPopup() override;
    void hidePopup() override;

signals:
    void confirmada();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    int largoCodigo_;
    int inicioNombre_;
    int largoNombre_;
    bool listaAbierta_ = false;
    int indiceAlAbrir_ = -1;
    // The list has just closed: an item taken in it is confirmed once the combo selects it.
    bool eleccionEnLista_ = false;
};

// A combo of document types (items "06  -  name...": code 1-2, length 68-69, kind of
// number 71, length rule 73).
class ComboTipoDocumento : public ComboCodigo {
    Q_OBJECT
public:
    explicit ComboTipoDocumento(QWidget *parent = nullptr);
    int longitud() const;
    QString tipoDato() const;
};

// Accessible name and design name of a control (array elements as "name_index"); a label
// is heard by the text it shows.
void Nombra(QWidget *w, const QString &nombreAccesible, const QString &nombreDiseno);

} // namespace ventanas::asistentes
