/*
 * Supplies the input controls the assistant windows share: amount, masked, filtered and coded-list
 * boxes. The amount and filtered boxes turn a key into a code with CodigoTecla and let the shared
 * utility object filter it before it enters the text. Amounts are read through leeNumero, which
 * drops grouping commas, so a formatted text can be read again when focus returns. Enter moves on
 * by sending a Tab, after the box's own check where it has one. The lists cut code and name from
 * fixed columns and emit confirmada when a choice is final.
 */
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/combos.h"

#include "common/estado_comun.h"
#include "common/verificaciones.h"
#include "formulario/logica/asistentes/pagos.h"
#include "plataforma/gui/entrada/entrada.h"
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/formato.h"
#include "plataforma/gui/legibilidad.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace ventanas::asistentes {

namespace {

const plataforma::ComponenteUtilitario &utilitario() { return comun::estado().goUtilitario; }

bool esEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool blanco(const QString &t) { return t.trimmed().isEmpty(); }

// "1,234.50" is read as 1234.50. A number too large for Decimal gives a default Decimal, so the
// exception does not escape into an event handler.
plataforma::Decimal leeNumero(const QString &t)
{
    QString s = t;
    s.remove(QLatin1Char(','));
    try {
        return plataforma::Val(s);
    } catch (const std::overflow_error &) {
        return {};
    }
}

} // namespace

// Returns 0 for a key that types no character, which callers hand to QLineEdit so that arrows and
// shortcuts keep working. "a" gives 97; Left and Ctrl+C give 0. Backspace has its own code so
// callers can let it through.
int CodigoTecla(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Backspace)
        return plataforma::ComponenteUtilitario::kRetroceso;
    const QString t = e->text();
    if (t.size() != 1 || t.at(0).unicode() < 32 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    return t.at(0).unicode();
}

// The limit is widened first because setText cuts at the limit in force: with largo 13, a text of
// 15 characters sets it to 15. An equal text is not written again, which leaves the cursor alone.
void EscribeSinCortar(QLineEdit *caja, const QString &texto, int largo)
{
    caja->setMaxLength(qMax(largo, int(texto.size())));
    if (texto != caja->text())
        caja->setText(texto);
}

// True means the key has been used and the caller must stop. Selected text counts as room, since
// the key would replace it. With a limit of 8 and 8 characters typed, a "5" sends Tab; with 7
// characters it returns false.
bool AvanzaSiLlena(QLineEdit *caja, int codigo)
{
    if (codigo == 0 || codigo == plataforma::ComponenteUtilitario::kRetroceso || caja->hasSelectedText()
        || caja->text().size() < caja->maxLength())
        return false;
    plataforma::EnviaTab(QStringLiteral("TAB"));
    return true;
}

// ---- CajaImporte ----------------------------------------------------------------------

CajaImporte::CajaImporte(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(16);
    plataforma::seleccionaAlEntrar(this);
}

// The check can be turned on but not off: false simply returns. Each call with true adds another
// connection, so one call per box is enough.
void CajaImporte::fijaRevisaTexto(bool si)
{
    if (!si)
        return;
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!blanco(t) && !plataforma::EsNumero(t)) {
            // Blocks the textChanged that the correction would send, which would run this handler
            // again. Other listeners are not told of the "0." either.
            const QSignalBlocker b(this);
            setText(QStringLiteral("0."));
            // Leaves the cursor after the point, so the next digits typed are decimals.
            setCursorPosition(2);
        }
    });
}

// A blank, non-numeric or negative value is ignored and the box keeps what it showed.
void CajaImporte::muestraImporte(const QString &valor, const QString &patron)
{
    if (blanco(valor) || !plataforma::EsNumero(valor) || leeNumero(valor) < plataforma::Decimal())
        return;
    const QString t = plataforma::Format(valor, patron);
    setMaxLength(qMax(16, int(t.size())));
    setText(t);
}

void CajaImporte::focusInEvent(QFocusEvent *e)
{
    // Listeners get the text as it was before the reformatting below.
    emit foco(text());
    QString t = text();
    if (blanco(t)) {
        if (ceroAlEntrar_)
            t = QStringLiteral("0.00");
    } else if (plataforma::EsNumero(t)) {
        // Shows a plain amount for editing: the commas go, and so does a minus sign.
        t = plataforma::Format(leeNumero(t).redondeado(3).abs(), QStringLiteral("#0.#0"));
    }
    // The limit stops typing; it never cuts the amount the box shows.
    EscribeSinCortar(this, t, 13);
    QLineEdit::focusInEvent(e);
    // Done after the base handler, which may set its own selection, so that the first key typed
    // replaces the whole amount.
    selectAll();
}

// Puts the amount in its display form: 1234.5 becomes "1,234.50", text that is not a number
// becomes "0.00", and a blank box stays blank.
void CajaImporte::focusOutEvent(QFocusEvent *e)
{
    QString t = text();
    if (!blanco(t) && !plataforma::EsNumero(t))
        t = QStringLiteral("0.00");
    if (!blanco(t)) {
        const plataforma::Decimal v = leeNumero(t);
        t = v.esCero() ? QStringLiteral("0.00") : plataforma::Format(v, QStringLiteral("###,###,###0.00"));
    }
    // The box never cuts an amount it shows.
    setMaxLength(qMax(16, int(t.size())));
    if (t != text())
        setText(t);
    QLineEdit::focusOutEvent(e);
}

void CajaImporte::keyPressEvent(QKeyEvent *e)
{
    // Enter is used up here whether or not it moves on. The check works on copies, so the text in
    // the box is not altered by it.
    if (esEnter(e)) {
        QString t = text();
        int decimales = 2;
        if (comun::ValidaDigitos(t, 10, decimales) && (!enterSinCero_ || !leeNumero(text()).esCero()))
            plataforma::EnviaTab(QStringLiteral("TAB"));
        return;
    }
    const int codigo = CodigoTecla(e);
    if (codigo == 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // An amount has one decimal point; a second is dropped before the filter sees it.
    if (codigo == '.' && text().contains(QLatin1Char('.')))
        return;
    if (utilitario().FiltraTeclaNumerica(codigo, true) == 0)
        return;
    QLineEdit::keyPressEvent(e);
}

// ---- CajaMascara ------------------------------------------------------------------------

CajaMascara::CajaMascara(const QString &mascara, QWidget *parent) : QLineEdit(parent)
{
    // The part after the semicolon makes the underscore the sign for a position not yet filled.
    setInputMask(mascara + QStringLiteral(";_"));
}

void CajaMascara::fijaTexto(const QString &t)
{
    setText(t);
}

// Without a check, Enter simply moves on. With one, a refused text keeps the focus and shows the
// message, under the window's title if titulo is empty.
void CajaMascara::fijaRevisionAlEnter(std::function<bool(const QString &)> valida, const QString &mensaje,
                                      const QString &titulo)
{
    valida_ = std::move(valida);
    mensajeInvalida_ = mensaje;
    tituloInvalida_ = titulo;
    plataforma::ReservaEnter(this);
}

void CajaMascara::keyPressEvent(QKeyEvent *e)
{
    if (esEnter(e)) {
        if (!valida_ || valida_(texto()))
            plataforma::EnviaTab(QStringLiteral("TAB"));
        else
            comun::MsgError(mensajeInvalida_, tituloInvalida_.isEmpty() ? window()->windowTitle() : tituloInvalida_);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CajaMascara::focusInEvent(QFocusEvent *e)
{
    // The base handler goes first because it may select text or move the cursor; typing then
    // starts at the first position of the mask.
    QLineEdit::focusInEvent(e);
    deselect();
    setCursorPosition(0);
}

CajaMascara *CajaPeriodo(const QString &anio, QWidget *parent)
{
    QString fija;
    // The backslash makes each character of the year fixed text. Otherwise the 0 in a year would
    // be a mask sign for a digit: "2008" becomes \2\0\0\8.
    for (const QChar c : anio)
        fija += QLatin1Char('\\') + c;
    return new CajaMascara(QStringLiteral("00/") + fija, parent);
}

CajaMascara *CajaFecha(QWidget *parent) { return new CajaMascara(QStringLiteral("00/00/0000"), parent); }

// ---- CajaFiltrada and CajaOrden ------------------------------------------------------------

CajaFiltrada::CajaFiltrada(Filtro filtro, int largo, QWidget *parent) : QLineEdit(parent), filtro_(filtro)
{
    setMaxLength(largo);
}

void CajaFiltrada::keyPressEvent(QKeyEvent *e)
{
    if (esEnter(e)) {
        plataforma::EnviaTab(QStringLiteral("TAB"));
        return;
    }
    int codigo = CodigoTecla(e);
    if (avanzaAlLlenarse_ && AvanzaSiLlena(this, codigo))
        return;
    if (codigo == 0 || codigo == plataforma::ComponenteUtilitario::kRetroceso) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Upper-casing precedes the filter, so the filter judges the same character that will be
    // inserted.
    codigo = utilitario().TeclaMayuscula(codigo);
    switch (filtro_) {
    case Filtro::Numerico: codigo = utilitario().FiltraTeclaNumerica(codigo, false); break;
    case Filtro::NumeroNorma: codigo = utilitario().FiltraTeclaAlfanumerica(codigo, true, false); break;
    case Filtro::Texto: codigo = utilitario().FiltraTeclaTexto(codigo, true); break;
    }
    if (codigo != 0)
        insert(QString(QChar(codigo)));
}

CajaOrden::CajaOrden(QWidget *parent) : CajaFiltrada(Filtro::Numerico, 10, parent) {}

void CajaOrden::focusOutEvent(QFocusEvent *e)
{
    // The order number is normalised on leaving, before the base handler reports that editing has
    // finished.
    const QString t = formulario::asistentes::NormalizaOrden(text());
    if (t != text())
        setText(t);
    CajaFiltrada::focusOutEvent(e);
}

// ---- ComboCodigo ------------------------------------------------------------------------------

ComboCodigo::ComboCodigo(int largoCodigo, int inicioNombre, int largoNombre, QWidget *parent)
    : QComboBox(parent), largoCodigo_(largoCodigo), inicioNombre_(inicioNombre), largoNombre_(largoNombre)
{
    setEditable(false);
    // An item taken in the list becomes the choice only once the list has closed.
    connect(this, &QComboBox::activated, this, [this] {
        // The flag is set by hidePopup and used once, so a selection made without the list does
        // not emit confirmada here.
        if (eleccionEnLista_) {
            eleccionEnLista_ = false;
            emit confirmada();
        }
    });
}

QString ComboCodigo::codigo() const
{
    return currentIndex() < 0 ? QString() : currentText().left(largoCodigo_).trimmed();
}

QString ComboCodigo::nombre() const
{
    // The start column counts from one and mid() from zero: a start of 8 reads from index 7.
    return currentIndex() < 0 ? QString() : currentText().mid(inicioNombre_ - 1, largoNombre_).trimmed();
}

// The first match wins. Compared as numbers, "6" finds "06" and a blank never matches. If nothing
// matches, the choice is removed and false returned, so an earlier choice does not remain.
bool ComboCodigo::ubica(const QString &codigo, bool numerico)
{
    const QString buscado = codigo.trimmed();
    for (int i = 0; i < count(); ++i) {
        const QString c = itemText(i).left(largoCodigo_).trimmed();
        const bool igual = numerico ? (!blanco(c) && !blanco(buscado) && leeNumero(c) == leeNumero(buscado))
                                    : c == buscado;
        if (igual) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}

void ComboCodigo::showPopup()
{
    listaAbierta_ = true;
    eleccionEnLista_ = false;
    indiceAlAbrir_ = currentIndex();
    QComboBox::showPopup();
}

void ComboCodigo::hidePopup()
{
    QComboBox::hidePopup();
    // Qt may call hidePopup with no list open; without this test such a call could confirm a
    // choice.
    if (!listaAbierta_)
        return;
    listaAbierta_ = false;
    // A click on an item or Enter in the list selects the item right after the list closes,
    // and activated() confirms it then. A choice already made while the list was open is
    // confirmed now; a list closed without one (Escape, a click elsewhere) confirms nothing.
    if (currentIndex() != indiceAlAbrir_)
        emit confirmada();
    else
        eleccionEnLista_ = true;
}

void ComboCodigo::wheelEvent(QWheelEvent *e)
{
    // A list closed with Escape leaves the flag set. Without this reset, a change made later with
    // the wheel would be confirmed as if taken from the list. The key handler does the same.
    eleccionEnLista_ = false;
    QComboBox::wheelEvent(e);
}

void ComboCodigo::keyPressEvent(QKeyEvent *e)
{
    eleccionEnLista_ = false;
    if (esEnter(e) && !view()->isVisible()) {
        emit confirmada();
        // A slot of confirmada may already have moved the focus, as the document windows do; a Tab
        // then would skip a control.
        if (hasFocus())
            plataforma::EnviaTab(QStringLiteral("TAB"));
        return;
    }
    QComboBox::keyPressEvent(e);
}

ComboTipoDocumento::ComboTipoDocumento(QWidget *parent) : ComboCodigo(2, 8, 60, parent)
{
    ventanas::OcultaMarcasTipoDoc(this);
}

int ComboTipoDocumento::longitud() const
{
    // The length stands in two characters at index 67, right after the 60-character name that
    // starts at index 7.
    return currentIndex() < 0 ? 0 : int(leeNumero(currentText().mid(67, 2)).entero());
}

QString ComboTipoDocumento::tipoDato() const { return currentIndex() < 0 ? QString() : currentText().mid(70, 1); }


void Nombra(QWidget *w, const QString &nombreAccesible, const QString &nombreDiseno)
{
    plataforma::nombraControl(w, nombreDiseno, nombreAccesible);
}

} // namespace ventanas::asistentes
