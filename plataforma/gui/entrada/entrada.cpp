/*
 * Applies the input rules from one filter on the application, which sees each event before the
 * widget it is meant for: returning true ends it there, and the rest goes on as usual. The special
 * treatment of Enter is kept as dynamic properties on the windows and boxes, written by
 * activaEnterComoTab and ReservaEnter and read at each key press. Text committed by an input
 * method is taken out of its event and handed to EscribeComposicion, whose key events come back
 * through this same filter and so meet its key rules.
 */
#include "plataforma/gui/entrada/entrada.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextDocument>
#include <QValidator>

#include "plataforma/cp1252.h"
#include "plataforma/gui/entrada/escritura_por_teclas.h"

namespace plataforma {

namespace {

// The first mark goes on a top-level window, the second on a single box, where it overrules the
// window's.
const char *const kEnterComoTab = "vzEnterComoTab";
const char *const kEnterPropio = "vzEnterPropio";

bool esCajaDeEntrada(QObject *o)
{
    // A read-only line edit counts as a box too; the multi-line editors below count only while
    // they can be edited.
    if (qobject_cast<QLineEdit *>(o) || qobject_cast<QAbstractSpinBox *>(o))
        return true;
    // An editable combo box takes the keys and hands them to its line edit itself.
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->isEditable();
    if (auto *t = qobject_cast<QTextEdit *>(o))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<QPlainTextEdit *>(o))
        return !t->isReadOnly();
    // The editors take their mouse events through their viewport.
    if (auto *w = qobject_cast<QWidget *>(o); w && w->parentWidget()) {
        QWidget *padre = w->parentWidget();
        if (auto *t = qobject_cast<QTextEdit *>(padre); t && t->viewport() == w)
            return !t->isReadOnly();
        if (auto *t = qobject_cast<QPlainTextEdit *>(padre); t && t->viewport() == w)
            return !t->isReadOnly();
    }
    return false;
}

bool esTeclaPegar(QKeyEvent *k)
{
    if (k->matches(QKeySequence::Paste))
        return true;
    // The Insert key of the number pad carries the keypad modifier; without dropping it,
    // Shift+Insert typed there would not be recognised.
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Insert && m == Qt::ShiftModifier) || k->key() == Qt::Key_Paste;
}

bool quiereEnterComoTab(QWidget *w)
{
    // The multi-line editors are left out, so Enter still starts a new line in them.
    if (!w || !(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)))
        return false;
    if (w->property(kEnterPropio).toBool())
        return false;
    QWidget *ventana = w->window();
    return ventana && ventana->property(kEnterComoTab).toBool();
}

bool esEnter(const QKeyEvent *k)
{
    // The Enter of the number pad comes with the keypad modifier, which must not count; with
    // Shift, Ctrl or Alt held the answer is false.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The characters of `texto` that the files can hold.
QString soloCp1252(const QString &texto)
{
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        // A character outside the basic plane comes as two halves: both go.
        if (texto.at(i).isSurrogate())
            continue;
        if (plataforma::cabeEnCp1252(texto.mid(i, 1)))
            r += texto.at(i);
    }
    return r;
}

// A character the input mask of `o` would take for a digit though it is none of 0-9 (the
// toolkit's masks take any number: "½", "²", the digits of other scripts).
bool numeroAjenoEnMascara(QObject *o, const QString &texto)
{
    // Only the text is looked at, not the place it would take in the mask: "²" is refused anywhere
    // in a masked box, and a box without a mask is not checked here.
    auto *caja = qobject_cast<QLineEdit *>(o);
    if (!caja || caja->inputMask().isEmpty())
        return false;
    for (const QChar c : texto)
        if (c.isNumber() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return true;
    return false;
}

// Never refuses a text: it rewrites it in place and accepts it, so "peña" becomes "PEÑA". The line
// edit takes over the changed string, and the cursor position is left as it came.
class ValidadorMayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

bool FiltroEntrada::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    // Qt asks with ShortcutOverride before it sends the KeyPress. The paste keys must be stopped
    // in both: the first keeps a shortcut from taking the key, the second keeps the box from
    // acting on it.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (esCajaDeEntrada(objeto) && esTeclaPegar(k)) {
            // Accepted and dropped: neither the box nor a shortcut acts on it.
            k->accept();
            return true;
        }
        // Texts that start below 32 are control characters (Enter, Tab, Backspace, Ctrl with a
        // letter) and pass this test. For the others, one character that does not fit is enough to
        // drop the whole key.
        if (evento->type() == QEvent::KeyPress && esCajaDeEntrada(objeto) && !k->text().isEmpty()
            && k->text().at(0).unicode() >= 32
            && (soloCp1252(k->text()) != k->text() || numeroAjenoEnMascara(objeto, k->text()))) {
            k->accept();
            return true;
        }
        if (evento->type() == QEvent::KeyPress && esEnter(k)) {
            // A disabled button falls through, and so does one without the focus.
            if (auto *b = qobject_cast<QPushButton *>(objeto); b && b->isEnabled() && b->hasFocus()) {
                k->accept();
                b->click();
                return true;
            }
        }
        // The modifiers are not looked at here, so Shift+Enter moves forward as well.
        if (evento->type() == QEvent::KeyPress && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && quiereEnterComoTab(qobject_cast<QWidget *>(objeto))) {
            // A combo box's list open: Enter chooses the item, as it always does.
            auto *combo = qobject_cast<QComboBox *>(objeto);
            if (!combo || !combo->view()->isVisible()) {
                // The box itself never gets this Enter, so its returnPressed signal is not
                // emitted. Boxes that need the key are marked with ReservaEnter.
                EnviaTab(QStringLiteral("TAB"));
                return true;
            }
        }
        break;
    }
    case QEvent::InputMethod:
        if (esCajaDeEntrada(objeto) || qobject_cast<QComboBox *>(objeto)) {
            // What the input method gives (a dead key's or a Compose sequence's letter) is
            // typed key by key; the text still being composed goes on to the box.
            auto *m = static_cast<QInputMethodEvent *>(evento);
            const QString texto = m->commitString();
            const int inicio = m->replacementStart();
            const int largo = m->replacementLength();
            // Nothing to commit or replace means the letter is still being composed, and the event
            // goes on unchanged.
            if (texto.isEmpty() && inicio == 0 && largo == 0)
                break;
            // The commit text must leave the event before it goes on, or the box would insert it a
            // second time. This call also resets the replacement range, which is why both numbers
            // are read first.
            m->setCommitString(QString());
            plataforma::EscribeComposicion(static_cast<QWidget *>(objeto), texto, inicio, largo);
        }
        break;
    case QEvent::ContextMenu:
        if (qobject_cast<QAbstractSpinBox *>(objeto))
            return true;   // its menu is built inside; offer none
        if (esCajaDeEntrada(objeto)) {
            QWidget *caja = qobject_cast<QWidget *>(objeto);
            // The event came to the viewport, but undo, copy and the rest belong to the editor
            // around it.
            if (auto *t = qobject_cast<QTextEdit *>(caja->parentWidget()); t && t->viewport() == caja)
                caja = t;
            if (auto *t = qobject_cast<QPlainTextEdit *>(caja->parentWidget()); t && t->viewport() == caja)
                caja = t;
            auto *e = static_cast<QContextMenuEvent *>(evento);
            QMenu *menu = menuSinPegar(caja);
            // An editable combo box counts as a box but gets no menu here; its event is swallowed
            // all the same.
            if (menu) {
                // popup() returns at once, so the menu has to delete itself; otherwise each
                // request would leave one more child on the box.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(e->globalPos());
            }
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The middle button pastes the selection on X11.
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::MiddleButton && esCajaDeEntrada(objeto))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (esCajaDeEntrada(objeto)) {
            // Ignoring the event tells the drag source that nothing is accepted here; returning
            // true keeps the box from seeing it.
            evento->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void instalaFiltroEntrada(QApplication &aplicacion)
{
    // Later calls do nothing, so the rules are not applied twice to one event. The application
    // owns the filter.
    static FiltroEntrada *filtro = nullptr;
    if (filtro)
        return;
    filtro = new FiltroEntrada(&aplicacion);
    aplicacion.installEventFilter(filtro);
}

QMenu *menuSinPegar(QWidget *caja)
{
    // As a child of the box the menu cannot outlive it, which keeps the pointers captured by the
    // actions below valid.
    auto *menu = new QMenu(caja);
    // Whether an entry is enabled is settled once, when the menu is built, so a menu must not be
    // kept for later use.
    auto entrada = [menu](const char *nombre, const QString &texto, bool activa, auto accion) {
        QAction *a = menu->addAction(texto, accion);
        a->setObjectName(QLatin1String(nombre));
        a->setEnabled(activa);
    };
    if (auto *l = qobject_cast<QLineEdit *>(caja)) {
        const bool editable = !l->isReadOnly();
        // With any other echo mode, such as a password's, cut and copy stay off: they would put
        // the hidden text on the clipboard.
        const bool visible = l->echoMode() == QLineEdit::Normal;
        entrada("edit-undo", QStringLiteral("&Deshacer"), editable && l->isUndoAvailable(), [l] { l->undo(); });
        entrada("edit-redo", QStringLiteral("&Rehacer"), editable && l->isRedoAvailable(), [l] { l->redo(); });
        menu->addSeparator();
        entrada("edit-cut", QStringLiteral("Cor&tar"), editable && visible && l->hasSelectedText(), [l] { l->cut(); });
        entrada("edit-copy", QStringLiteral("&Copiar"), visible && l->hasSelectedText(), [l] { l->copy(); });
        menu->addSeparator();
        entrada("select-all", QStringLiteral("Seleccionar &todo"), !l->text().isEmpty(), [l] { l->selectAll(); });
        return menu;
    }
    // A generic lambda, because the two editor classes have these methods in common but no base
    // class that declares them.
    auto editor = [&](auto *t) {
        const bool editable = !t->isReadOnly();
        const bool seleccion = t->textCursor().hasSelection();
        entrada("edit-undo", QStringLiteral("&Deshacer"), editable && t->document()->isUndoAvailable(),
                [t] { t->undo(); });
        entrada("edit-redo", QStringLiteral("&Rehacer"), editable && t->document()->isRedoAvailable(),
                [t] { t->redo(); });
        menu->addSeparator();
        entrada("edit-cut", QStringLiteral("Cor&tar"), editable && seleccion, [t] { t->cut(); });
        entrada("edit-copy", QStringLiteral("&Copiar"), seleccion, [t] { t->copy(); });
        menu->addSeparator();
        entrada("select-all", QStringLiteral("Seleccionar &todo"), !t->document()->isEmpty(), [t] { t->selectAll(); });
    };
    if (auto *t = qobject_cast<QTextEdit *>(caja))
        editor(t);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(caja))
        editor(t);
    else {
        delete menu;
        return nullptr;
    }
    return menu;
}

void EnviaTab(const QString &texto)
{
    // The comparison is exact: "tab" or an empty text sends nothing.
    if (texto != QLatin1String("TAB"))
        return;
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return;
    QKeyEvent presion(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent runs the whole handling before it returns, so the focus may already have moved
    // when the release is sent; the release still goes to the control that got the press.
    QApplication::sendEvent(foco, &presion);
    QApplication::sendEvent(foco, &suelta);
}

void activaEnterComoTab(QWidget *ventana)
{
    // The mark goes on the top-level window, so any control inside it may be passed, and boxes
    // added later are covered too.
    if (ventana)
        ventana->window()->setProperty(kEnterComoTab, true);
}

void ReservaEnter(QWidget *caja)
{
    if (caja)
        caja->setProperty(kEnterPropio, true);
}

void activaMayusculas(QLineEdit *caja)
{
    // A box has a single validator: this one takes the place of an earlier one, and a later
    // setValidator ends the upper-casing. The box owns it.
    if (caja)
        caja->setValidator(new ValidadorMayusculas(caja));
}

} // namespace plataforma
