/*
 * Gives a screen reader the text, cursor and selection of a QLineEdit and lets it edit them. Reads
 * are answered from the box's current state, with nothing cached. Cursor and selection changes run
 * at once if the control admits them, while insertions, deletions and a new value all pass through
 * replaceText, which queues the typing. An edit is therefore not yet visible to a read made right
 * after it in the same call. When the echo mode is not Normal, the calls that read characters
 * return nothing and the value is masked.
 */
#include "plataforma/gui/accesibilidad/caja_texto_accesible.h"

#include "plataforma/gui/accesibilidad/acto_accesible.h"
#include "plataforma/gui/entrada/escritura_por_teclas.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

namespace plataforma {

namespace {

class CajaTextoAccesible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit CajaTextoAccesible(QLineEdit *caja) : QAccessibleWidget(caja, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast to the exact base matters: each base sits at its own address inside the object,
        // and a bare this passed as void* would be read as the wrong interface.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        QString texto;
        if (t == QAccessible::Value) {
            // Normal gives the text itself, and the masked modes give one asterisk per character,
            // so "abcd" is heard as "****". NoEcho matches neither branch and leaves the answer to
            // the base class.
            if (caja()->echoMode() == QLineEdit::Normal)
                texto = caja()->text();
            else if (caja()->echoMode() != QLineEdit::NoEcho)
                texto = QString(caja()->text().size(), QLatin1Char('*'));
        }
        if (texto.isEmpty())
            texto = QAccessibleWidget::text(t);
        // The placeholder serves as the description only when the base class has none.
        if (texto.isEmpty() && t == QAccessible::Description)
            texto = caja()->placeholderText();
        return texto;
    }

    void setText(QAccessible::Text t, const QString &texto) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, texto);
            return;
        }
        // The range 0 to largo() makes replaceText treat this as a change of the whole text, even
        // if the length changes when the box takes the focus.
        replaceText(0, largo(), texto);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (caja()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (caja()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    // --- Text ---
    void selection(int indice, int *inicio, int *fin) const override
    {
        *inicio = *fin = 0;
        // A line edit has at most one selection, so 0 is the only valid index; any other reports
        // an empty range.
        if (indice != 0 || !caja()->hasSelectedText())
            return;
        *inicio = caja()->selectionStart();
        *fin = *inicio + int(caja()->selectedText().size());
    }
    int selectionCount() const override { return caja()->hasSelectedText() ? 1 : 0; }
    // The cursor and the selection move only where a hand could move them.
    void addSelection(int inicio, int fin) override { setSelection(0, inicio, fin); }
    void removeSelection(int indice) override
    {
        if (indice == 0 && admiteActoAccesible(caja()))
            caja()->deselect();
    }
    void setSelection(int indice, int inicio, int fin) override
    {
        // QLineEdit wants a length, not an end: inicio 2 and fin 5 select 3 characters. Unlike the
        // edits, this is not queued.
        if (indice == 0 && admiteActoAccesible(caja()))
            caja()->setSelection(inicio, fin - inicio);
    }
    int cursorPosition() const override { return caja()->cursorPosition(); }
    void setCursorPosition(int posicion) override
    {
        if (admiteActoAccesible(caja()))
            caja()->setCursorPosition(posicion);
    }
    QString text(int inicio, int fin) const override
    {
        // A reversed range has to stop here, because mid() takes a length of -1 as everything up
        // to the end.
        if (inicio > fin || caja()->echoMode() != QLineEdit::Normal)
            return {};
        return caja()->text().mid(inicio, fin - inicio);
    }
    QString textBeforeOffset(int posicion, QAccessible::TextBoundaryType limite, int *inicio, int *fin) const override
    {
        if (oculto(inicio, fin))
            return {};
        // The toolkit's default finds the word, sentence or line through this class's own text()
        // and characterCount().
        return QAccessibleTextInterface::textBeforeOffset(enCursor(posicion), limite, inicio, fin);
    }
    QString textAfterOffset(int posicion, QAccessible::TextBoundaryType limite, int *inicio, int *fin) const override
    {
        if (oculto(inicio, fin))
            return {};
        return QAccessibleTextInterface::textAfterOffset(enCursor(posicion), limite, inicio, fin);
    }
    QString textAtOffset(int posicion, QAccessible::TextBoundaryType limite, int *inicio, int *fin) const override
    {
        if (oculto(inicio, fin))
            return {};
        return QAccessibleTextInterface::textAtOffset(enCursor(posicion), limite, inicio, fin);
    }
    int characterCount() const override { return int(caja()->text().size()); }
    QRect characterRect(int posicion) const override
    {
        // Empty for a masked box as well as for a position past the end, so neither gets a
        // rectangle.
        const QString c = text(posicion, posicion + 1);
        if (c.isEmpty())
            return {};
        // The characters stand on one line: measured from the cursor's place.
        const QFontMetrics medidas(caja()->font());
        const QString t = caja()->displayText();
        const QRect cursor = caja()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor's x already includes scrolling and margins, so only the difference between
        // the two text widths is added. With characters 7 pixels wide, the cursor after the third
        // one at x = 25 and posicion 1, the result is 25 + 7 - 21 = 11.
        const int x = cursor.x() + medidas.horizontalAdvance(t.left(posicion)) -
                      medidas.horizontalAdvance(t.left(caja()->cursorPosition()));
        QRect r(x, cursor.y(), medidas.horizontalAdvance(c), medidas.height());
        // Accessibility rectangles are in screen coordinates, not in those of the box.
        r.moveTo(caja()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint &punto) const override { return caja()->cursorPositionAt(caja()->mapFromGlobal(punto)); }
    void scrollToSubstring(int inicio, int fin) override
    {
        // The end comes first and the start last, so that the start stays in view when the stretch
        // is wider than the box. The cursor is left at inicio.
        setCursorPosition(fin);
        setCursorPosition(inicio);
    }
    QString attributes(int posicion, int *inicio, int *fin) const override
    {
        *inicio = *fin = posicion;
        return {};
    }

    // --- Edits: typed into the box, right after the screen reader's call ---
    void deleteText(int inicio, int fin) override { replaceText(inicio, fin, QString()); }
    // An insertion is the replacement of an empty range.
    void insertText(int posicion, const QString &texto) override { replaceText(posicion, posicion, texto); }
    void replaceText(int inicio, int fin, const QString &texto) override
    {
        QPointer<QLineEdit> c(caja());
        // Checked before anything is queued, so a box that refuses text does not even get the
        // focus.
        if (!TomaTextoAjeno(c))
            return;
        // The box takes the focus first, as a box being typed into has it (with what it shows
        // while focused); the places are read after that: the whole text stays the whole.
        const bool todo = inicio <= 0 && fin >= largo();
        difiereActoAccesible(c, FocoPrevio::AlControl, [c, inicio, fin, todo, texto] {
            // Measured again inside the queued act. If the box shows "1,500.00" at the time of the
            // call and "1500" once focused, a whole replacement ends at 4, not at 8. A partial
            // range keeps the fin it was asked with.
            const int hasta = todo ? int(qMax(c->text().size(), c->displayText().size())) : fin;
            ReemplazaPorTeclas(c, inicio, hasta, texto);
        });
    }

    void doAction(const QString &accion) override { haceAccionGenerica(caja(), accion); }

private:
    QLineEdit *caja() const { return static_cast<QLineEdit *>(object()); }
    // The longer of the stored and the shown text, since the two can differ, for instance under an
    // input mask.
    int largo() const { return int(qMax(caja()->text().size(), caja()->displayText().size())); }
    // A position of -2 stands for the cursor; other values pass unchanged.
    int enCursor(int posicion) const { return posicion == -2 ? cursorPosition() : posicion; }
    // When the text is masked, also sets both offsets to -1, so callers can return at once with
    // their outputs filled in.
    bool oculto(int *inicio, int *fin) const
    {
        if (caja()->echoMode() == QLineEdit::Normal)
            return false;
        *inicio = *fin = -1;
        return true;
    }
};

} // namespace

QAccessibleInterface *CreaCajaTextoAccesible(QLineEdit *caja) { return new CajaTextoAccesible(caja); }

} // namespace plataforma
