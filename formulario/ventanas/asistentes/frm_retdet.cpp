// frmRetDet: one payment receipt of a payer of box 107. A new receipt leaves the window open
// for the next one; a changed receipt (its amount only) closes it.
#include "common/conexion.h"
#include "common/estado_comun.h"
#include "formulario/ventanas/ubicacion.h"
#include "common/verificaciones.h"
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/contexto_asistentes.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/combos.h"
#include "plataforma/gui/entrada/entrada.h"
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/formato.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;
using namespace formulario::asistentes::retenciones;
using plataforma::Mensajes;

namespace {

// The amount: digits and one point while typed (15 characters, 14 for a credit note);
// "###,###,##0.#0" in up to 18 once left. A limit stops typing only: it never cuts a text
// the box already holds or writes itself.
class CajaComprobante : public QLineEdit {
    // Most integer digits that can be typed before the point. The box starts at 12 and goes down
    // to 11 for type 07.
    int enteros_ = 12;

public:
    explicit CajaComprobante(QWidget *padre) : QLineEdit(padre)
    {
        setAlignment(Qt::AlignRight);
        fijaEnteros(12);
        plataforma::seleccionaAlEntrar(this);
    }
    // Can be called at any time, with or without text in the box. It swaps the validator and then
    // writes the current text again, so that the length limit matches the new digit count.
    void fijaEnteros(int n)
    {
        enteros_ = n;
        // setValidator does not free the previous validator, which would stay as a child of the
        // box after each change of type. On the first call there is none, and deleting null does
        // nothing.
        delete validator();
        // The first alternative is the typed form, with up to n digits and two decimals. The
        // second admits commas and any number of digits, so the text written on leaving the box,
        // such as "1,234.50", is also acceptable.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}(\\.[0-9]{0,2})?|[0-9,]*\\.?[0-9]{0,2}").arg(n)), this));
        // With the focus the limit is n digits plus the point and two decimals: 15 for 12 digits,
        // 14 for 11. Without it the limit is 18, the length of "999,999,999,999.00".
        EscribeSinCortar(this, text(), hasFocus() ? n + 3 : 18);
    }

protected:
    // Typed keys: digits, one point and Backspace; with the integer digits full and no point
    // yet, any typed key but Backspace (Enter too) types the point. Keys that type nothing
    // (arrows, Shift, Delete) only move or delete as in any box.
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const int codigo = enter ? 13 : CodigoTecla(e);
        if (codigo == 0) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        const QString t = text();
        // The key that triggers the point is itself lost: after "123456789012", typing 5 leaves
        // "123456789012." and the 5 must be typed again. A selection is exempt because the key is
        // going to replace it, and a comma means the length counts more than digits.
        if (codigo != plataforma::ComponenteUtilitario::kRetroceso && t.size() >= enteros_ &&
            !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(',')) && !hasSelectedText()) {
            insert(QStringLiteral("."));
            return;
        }
        // Enter moves on like the Tab key, and the loss of focus then formats the amount in
        // focusOutEvent.
        if (enter) {
            plataforma::EnviaTab(QStringLiteral("TAB"));
            return;
        }
        if (codigo == '.' && t.contains(QLatin1Char('.')))
            return;
        if (comun::estado().goUtilitario.FiltraTeclaNumerica(codigo, true) == 0)
            return;
        QLineEdit::keyPressEvent(e);
    }

    // Takes the commas out for editing, so "1,234.50" becomes "1234.50". keyPressEvent depends on
    // this, since it compares the length of the text with the digit limit and skips that test when
    // there is a comma.
    void focusInEvent(QFocusEvent *e) override
    {
        QString t = text();
        comun::QuitaComas(t);
        EscribeSinCortar(this, t, enteros_ + 3);
        selectAll();
        QLineEdit::focusInEvent(e);
    }
    // Formats the amount before the base class handles the event, so whatever reacts to
    // editingFinished finds the final text. For example, 1234.5 becomes "1,234.50".
    void focusOutEvent(QFocusEvent *e) override
    {
        QString t = text();
        // A blank box stays blank; without this test it would turn into a zero amount that nobody
        // typed.
        if (!t.trimmed().isEmpty())
            t = plataforma::Format(plataforma::Val(t.remove(QLatin1Char(','))), QStringLiteral("###,###,##0.#0"));
        EscribeSinCortar(this, t, 18);
        QLineEdit::focusOutEvent(e);
    }
};

// The series: a typed letter is upper-cased before it is filtered; digits and at most one
// "E" pass.
class CajaSerie : public QLineEdit {
public:
    explicit CajaSerie(QWidget *padre) : QLineEdit(padre) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const int codigo = CodigoTecla(e);
        if (codigo == 0 || codigo == plataforma::ComponenteUtilitario::kRetroceso) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        const auto &u = comun::estado().goUtilitario;
        const int tecla = u.TeclaMayuscula(codigo);
        // A second "E" is dropped wherever the cursor is, even when the first one is selected. The
        // point is refused here by name, apart from the numeric filter.
        if (tecla == 'E' ? text().contains(QLatin1Char('E')) : (tecla == '.' || u.FiltraTeclaNumerica(tecla, false) == 0))
            return;
        // The upper-cased character is inserted directly, because passing the event on would type
        // the letter as it came from the keyboard. insert still obeys the validator and the
        // maximum length.
        insert(QString(QChar(tecla)));
    }
};

// Works in two modes fixed at construction by nuevo_: a new receipt with its boxes open, or an
// existing one where only the amount can change. The frame has no close button and reject() is
// empty, so the window is left through salir() or a successful aceptar().
class FrmRetDet : public QDialog {
public:
    ~FrmRetDet() override { plataforma::saleDePantalla(this); }
    // The header window is the Qt parent and is read at once, so cab must not be null. The line is
    // copied into linea_, and the consultation flag is taken once, here.
    FrmRetDet(FrmRetCab *cab, bool nuevo, const Registro &linea)
        : QDialog(cab, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), cab_(cab), nuevo_(nuevo),
          linea_(linea), consulta_(cab->consulta())
    {
        // The whole caption shows in the title bar.
        ventanas::AnchoParaElTitulo(this);
        setObjectName(QStringLiteral("frmRetDet"));
        setModal(true);
        // The caption is also the title of the messages this window shows, through windowTitle().
        setWindowTitle(cab->casilla() == u"107" ? QStringLiteral("Casilla 107 - Detalle del Comprobante")
                                                : QStringLiteral("0572 - Detalle del Comprobante de Pago "));
        setProperty("ayuda", 1065);
        auto *raiz = new QVBoxLayout(this);
        raiz->setSizeConstraint(QLayout::SetFixedSize);
        auto *frame1 = new QGroupBox(this);
        Nombra(frame1, QStringLiteral("Comprobante de pago"), QStringLiteral("Frame1"));
        raiz->addWidget(frame1);
        auto *g = new QGridLayout(frame1);
        MkePeriodo = CajaPeriodo(formulario::estado().gsPeriodo, frame1);
        Nombra(MkePeriodo, QStringLiteral("Período"), QStringLiteral("MkePeriodo"));
        CmbRetencion = new ComboCodigo(2, 8, 30, frame1);
        Nombra(CmbRetencion, QStringLiteral("Tipo de CDP"), QStringLiteral("CmbRetencion"));
        CmbRetencion->addItems(ItemsTiposComprobante(comun::BaseAbierta()));
        // Adding items to an empty combo selects the first one, so the selection is undone. The
        // change signal is not connected yet, and tipoElegido does not run for this.
        CmbRetencion->setCurrentIndex(-1);
        AnchoListaCombo(this, CmbRetencion, 40);
        lbltip = new QLabel(frame1);
        lbltip->setMinimumWidth(220);
        Nombra(lbltip, QStringLiteral("Descripción del tipo"), QStringLiteral("lbltip"));
        TxtSerOri = new CajaSerie(frame1);
        TxtSerOri->setMaxLength(4);
        TxtSerOri->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*E?[0-9]*")), TxtSerOri));
        Nombra(TxtSerOri, QStringLiteral("Serie CDP"), QStringLiteral("TxtSerOri"));
        txtNumOri = new QLineEdit(frame1);
        txtNumOri->setMaxLength(8);
        txtNumOri->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNumOri));
        Nombra(txtNumOri, QStringLiteral("Nro. de CDP"), QStringLiteral("txtNumOri"));
        mskFecEmiOri = CajaFecha(frame1);
        Nombra(mskFecEmiOri, QStringLiteral("Fecha de emisión"), QStringLiteral("mskFecEmiOri"));
        // Hoy() is called at each check, not once when the window is built, so a window left open
        // past midnight uses the new day.
        mskFecEmiOri->fijaRevisionAlEnter([](const QString &f) { return FechaEmisionValida(f, Hoy()); },
                                          QStringLiteral("La fecha de emisión no es válida "));
        txtImporte = new CajaComprobante(frame1);
        Nombra(txtImporte, QStringLiteral("Ingreso Atribuido"), QStringLiteral("txtImporte"));
        FilaRotulada(g, 0, QStringLiteral("Período:"), QStringLiteral("Label6"), MkePeriodo);
        FilaRotulada(g, 1, QStringLiteral("Tipo de CDP :"), QStringLiteral("Label5"), CmbRetencion);
        g->addWidget(lbltip, 1, 2);
        FilaRotulada(g, 2, QStringLiteral("Serie CDP:"), QStringLiteral("Label3"), TxtSerOri);
        FilaRotulada(g, 3, QStringLiteral("Nro. de CDP:"), QStringLiteral("Label1"), txtNumOri);
        FilaRotulada(g, 4, QStringLiteral("Fecha de emisión:"), QStringLiteral("Label2"), mskFecEmiOri);
        FilaRotulada(g, 5, QStringLiteral("Ingreso Atribuido:"), QStringLiteral("Label4"), txtImporte);
        auto *botones = new QHBoxLayout;
        botones->addStretch(1);
        const char *textos[2] = {"&Aceptar", "&Salir"};
        const char *accesibles[2] = {"Aceptar", "Salir"};
        for (int i = 0; i < 2; ++i) {
            cmddetalle[i] = new QPushButton(QString::fromLatin1(textos[i]), this);
            // In a dialog, Enter would otherwise press an auto-default button. Here Enter has to
            // move from box to box, not save the receipt.
            cmddetalle[i]->setAutoDefault(false);
            Nombra(cmddetalle[i], QString::fromLatin1(accesibles[i]), QStringLiteral("cmddetalle_%1").arg(i));
            botones->addWidget(cmddetalle[i]);
        }
        raiz->addLayout(botones);
        connect(cmddetalle[0], &QPushButton::clicked, this, manejador([this] { aceptar(); }));
        connect(cmddetalle[1], &QPushButton::clicked, this, manejador([this] { salir(); }));

        // From here on, any change of the selection runs tipoElegido, including those made further
        // down in this constructor. That marks the window as modified, which is why modificado_ is
        // cleared at the end.
        connect(CmbRetencion, &QComboBox::currentIndexChanged, this, [this] { protegido([this] { tipoElegido(); }); });
        // A confirmed type goes on to the series (the type again when none is chosen).
        connect(CmbRetencion, &ComboCodigo::confirmada, this, [this] {
            if (!nuevo_)
                return;
            if (lbltip->text().isEmpty()) {
                if (CmbRetencion->isEnabled())
                    CmbRetencion->setFocus();
            } else if (TxtSerOri->isEnabled()) {
                TxtSerOri->setFocus();
            }
        });
        // textEdited is raised by the user's editing and not by setText, so filling the boxes from
        // the record or padding them does not count as a change.
        for (QLineEdit *t : {TxtSerOri, txtNumOri, static_cast<QLineEdit *>(mskFecEmiOri), static_cast<QLineEdit *>(txtImporte)})
            connect(t, &QLineEdit::textEdited, this, [this] { modificado_ = true; });
        // setText sends the cursor to the end, so its position is saved and put back; otherwise,
        // correcting a character in the middle would make the next one land at the end. setText
        // does not raise textEdited, so the handler does not call itself.
        connect(TxtSerOri, &QLineEdit::textEdited, this, [this](const QString &s) {
            const int pos = TxtSerOri->cursorPosition();
            TxtSerOri->setText(s.toUpper());
            TxtSerOri->setCursorPosition(pos);
        });
        connect(TxtSerOri, &QLineEdit::returnPressed, this, [this] {
            if (TxtSerOri->text().trimmed().isEmpty())
                comun::MsgError(QStringLiteral("Debe ingresar el Número de Serie"), windowTitle());
            else
                plataforma::EnviaTab(QStringLiteral("TAB"));
        });
        connect(txtNumOri, &QLineEdit::returnPressed, this, [this] {
            if (txtNumOri->text().trimmed().isEmpty())
                comun::MsgError(QStringLiteral("Debe ingresar el número del comprobante de pago"), windowTitle());
            else
                plataforma::EnviaTab(QStringLiteral("TAB"));
        });
        connect(txtImporte, &QLineEdit::returnPressed, this, [] { plataforma::EnviaTab(QStringLiteral("TAB")); });
        // Leaving a box pads what it holds. The box also loses the focus while the window is
        // being destroyed, so the handler reaches the box alone, never the window.
        connect(TxtSerOri, &QLineEdit::editingFinished, TxtSerOri,
                [caja = TxtSerOri] { caja->setText(SerieAlSalir(caja->text())); });
        connect(txtNumOri, &QLineEdit::editingFinished, txtNumOri,
                [caja = txtNumOri] { caja->setText(NumeroAlSalir(caja->text())); });

        if (consulta_) {
            cmddetalle[0]->setEnabled(false);
            mskFecEmiOri->setEnabled(false);
            txtImporte->setEnabled(false);
        }
        // Header type 99 means the receipt carries no type, series, number or date; those boxes
        // are kept empty and locked in both modes.
        const bool sinDocumento = cab_->cabecera().tipoNumero() == 99;
        if (nuevo_) {
            if (sinDocumento)
                bloqueaSinDocumento(ColorGris());
        } else {
            // tipoElegido returns before setting the digit limit when the receipt is not new, so
            // the 11 digits of type 07 are set here. toInt reads "07" as 7.
            if (Texto(linea_, QStringLiteral("tip_cp")).toInt() == 7)
                txtImporte->fijaEnteros(11);
            MkePeriodo->fijaTexto(PeriodoEnCaja(Texto(linea_, QStringLiteral("per_tri"))));
            MkePeriodo->setEnabled(false);
            CmbRetencion->ubica(Texto(linea_, QStringLiteral("tip_cp")), true);
            Bloquea(CmbRetencion, ColorGris());
            TxtSerOri->setText(Texto(linea_, QStringLiteral("num_serie_cp")));
            txtNumOri->setText(Texto(linea_, QStringLiteral("num_cp")));
            mskFecEmiOri->fijaTexto(Texto(linea_, QStringLiteral("fec_emision_cp")));
            const plataforma::Decimal v = plataforma::Val(Texto(linea_, QStringLiteral("mto_imp_cp")));
            // The amount is shown without its sign, because the validator accepts no minus: -150.5
            // appears as "150.50".
            txtImporte->setText(plataforma::Format(v < plataforma::Decimal() ? -v : v, QStringLiteral("#########0.#0")));
            // The fields that identify the receipt stay fixed when it is changed, and only the
            // amount is left open.
            for (QWidget *w : {static_cast<QWidget *>(MkePeriodo), static_cast<QWidget *>(TxtSerOri),
                               static_cast<QWidget *>(txtNumOri), static_cast<QWidget *>(mskFecEmiOri)}) {
                w->setEnabled(false);
                PintaFondo(w, ColorGris());
            }
            if (sinDocumento) {
                // Clearing the selection also empties lbltip through tipoElegido.
                CmbRetencion->setCurrentIndex(-1);
                TxtSerOri->clear();
                txtNumOri->clear();
                mskFecEmiOri->limpia();
            }
            if (consulta_)
                txtImporte->setEnabled(false);
        }
        modificado_ = false;
    }

    // Validates, saves, tells the header window and then either clears the boxes or closes.
    // Returns true only when the receipt was saved; on any other result the window stays open with
    // its contents as they were.
    bool aceptar()
    {
        if (consulta_)
            return false;
        plataforma::BaseDatos &base = comun::BaseAbierta();
        const Cabecera c = cab_->cabecera();
        // With no type selected, the code goes as an empty string. Otherwise it is the first two
        // characters of the item, such as "07".
        const Comprobante cp{MkePeriodo->texto(), CmbRetencion->currentIndex() < 0 ? QString() : CmbRetencion->currentText().left(2),
                             TxtSerOri->text(), txtNumOri->text(), mskFecEmiOri->texto(), txtImporte->text()};
        if (const auto r = ValidaComprobante(base, c, cp, nuevo_, windowTitle(), Hoy())) {
            for (const Aviso &a : r->avisos)
                Mensajes::mostrar(a.texto, a.titulo, a.icono);
            // foco is an object name, searched through all the nested widgets. A name that is not
            // found, or a disabled box, leaves the focus where it is.
            QWidget *foco = findChild<QWidget *>(r->foco);
            if (r->mueveFoco && foco && foco->isEnabled())
                foco->setFocus();
            return false;
        }
        const ResultadoGrabado g = GrabaComprobante(base, c, cp, nuevo_, linea_);
        if (g.estado != ResultadoGrabado::Grabado) {
            // Reported; what was typed stays, nothing acts as if it had been saved.
            formulario::MensajeErrorDAO(g.numero, g.texto, true);
            return false;
        }
        Mensajes::mostrar(DetalleAsistente::kGrabado, windowTitle(), plataforma::Icono::Informacion);
        // The header window is told while this one is still open, so it can take in the saved line
        // before the boxes are cleared or the dialog ends.
        cab_->lineaGrabada();
        modificado_ = false;
        if (nuevo_)
            limpiaTextos();
        else
            done(QDialog::Accepted);
        return true;
    }

    // Asks only when there are unsaved changes and the window is not in consultation mode. Cancel
    // goes back to the boxes, and No closes without saving.
    void salir()
    {
        if (!consulta_ && modificado_) {
            const plataforma::Respuesta r =
                Mensajes::mostrar(QStringLiteral("¿La información ha sido modificada, desea guardar los cambios?"),
                                  windowTitle(), plataforma::Icono::Pregunta, plataforma::Botones::SiNoCancelar,
                                  plataforma::Respuesta::Si);
            if (r == plataforma::Respuesta::Cancelar)
                return;
            if (r == plataforma::Respuesta::Si) {
                // aceptar() decides what happens next: a changed receipt closes the window there,
                // while a new one, or a failed validation, leaves it open.
                aceptar();
                return;
            }
        }
        modificado_ = false;
        done(QDialog::Rejected);
    }

    // Esc would call this and close the dialog without the question in salir(). Closing goes
    // through done() instead, which does not depend on reject().
    void reject() override {}

private:
    // Runs at each change of selection, by the user or by code. For an existing receipt it only
    // refreshes the description; for a new one it also sets the digit limit and opens or locks the
    // boxes.
    void tipoElegido()
    {
        modificado_ = true;
        // In each item the code takes the first two characters and the description starts at
        // position 7, counted from zero, with up to 30 characters.
        lbltip->setText(CmbRetencion->currentText().mid(7, 30).trimmed());
        if (!nuevo_)
            return;
        // No selection, as when limpiaTextos resets the combo: the limit and the state of the
        // boxes stay as they are.
        if (lbltip->text().isEmpty())
            return;
        const QString codigo = CmbRetencion->currentText().left(2);
        if (codigo == u"07") {
            txtImporte->fijaEnteros(11);
            // Fifteen characters means 12 integer digits, which no longer fit the limit of 11.
            // 99999999999.00 has 14 and stays, while 100000000000.00 has 15 and is cleared.
            if (plataforma::Format(plataforma::Val(QString(txtImporte->text()).remove(QLatin1Char(','))),
                                   QStringLiteral("###########0.#0"))
                    .size()
                >= 15)
                txtImporte->clear();
        } else {
            txtImporte->fijaEnteros(12);
        }
        if (codigo == u"99") {
            // Passing a colour other than ColorGris() keeps the combo enabled, so the user can
            // still choose another type.
            bloqueaSinDocumento(ColorBotonSistema());
            txtImporte->clear();
        } else {
            // Undoes the lock that a previous choice of "99" may have left.
            for (QWidget *w : {static_cast<QWidget *>(txtNumOri), static_cast<QWidget *>(TxtSerOri),
                               static_cast<QWidget *>(mskFecEmiOri)}) {
                w->setEnabled(true);
                PintaFondo(w, palette().color(QPalette::Base));
            }
        }
    }

    // Empties and locks the number, series and date. The colour also selects the scope: with
    // ColorGris() the type combo is locked too, with another colour it is left alone. The two
    // colours used by the callers must therefore differ.
    void bloqueaSinDocumento(const QColor &color)
    {
        for (QWidget *w : {static_cast<QWidget *>(CmbRetencion), static_cast<QWidget *>(txtNumOri),
                           static_cast<QWidget *>(TxtSerOri), static_cast<QWidget *>(mskFecEmiOri)}) {
            if (w == CmbRetencion && color != ColorGris())
                continue;
            w->setEnabled(false);
            PintaFondo(w, color);
        }
        txtNumOri->clear();
        TxtSerOri->clear();
        mskFecEmiOri->limpia();
    }

    // Prepares the window for the next new receipt after a save.
    void limpiaTextos()
    {
        CmbRetencion->setCurrentIndex(-1);
        lbltip->clear();
        TxtSerOri->clear();
        txtNumOri->clear();
        txtImporte->clear();
        mskFecEmiOri->limpia();
        MkePeriodo->limpia();
        for (QWidget *w : {static_cast<QWidget *>(TxtSerOri), static_cast<QWidget *>(txtNumOri),
                           static_cast<QWidget *>(mskFecEmiOri)}) {
            w->setEnabled(true);
            PintaFondo(w, palette().color(QPalette::Base));
        }
        if (MkePeriodo->isEnabled())
            MkePeriodo->setFocus();
        // Has to come after the loop that enables the boxes, which would otherwise undo this lock.
        if (cab_->cabecera().tipoNumero() == 99)
            bloqueaSinDocumento(ColorGris());
        // Goes last, because resetting the combo above runs tipoElegido, which sets the flag.
        modificado_ = false;
    }

    // Header window and Qt parent, which outlives this dialog; its cabecera() is asked again at
    // each use.
    FrmRetCab *cab_;
    bool nuevo_;
    // Own copy of the line received; it fills the boxes of an existing receipt and is handed to
    // GrabaComprobante when saving.
    Registro linea_;
    bool consulta_;
    // True when there is something salir() must ask about. It is set by typing or by a change of
    // type, and cleared after loading, saving or clearing.
    bool modificado_ = false;
    CajaMascara *MkePeriodo = nullptr;
    ComboCodigo *CmbRetencion = nullptr;
    QLabel *lbltip = nullptr;
    QLineEdit *TxtSerOri = nullptr;
    QLineEdit *txtNumOri = nullptr;
    CajaMascara *mskFecEmiOri = nullptr;
    CajaComprobante *txtImporte = nullptr;
    // Index 0 accepts and index 1 leaves.
    QPushButton *cmddetalle[2] = {};
};

} // namespace

// Returns the dialog without showing it. It belongs to cabecera, which must not be null, and
// closing it only hides it: it is destroyed with its parent unless the caller deletes it sooner.
QDialog *CreaFrmRetDet(FrmRetCab *cabecera, bool nuevo, const Registro &linea)
{
    return new FrmRetDet(cabecera, nuevo, linea);
}

} // namespace ventanas::asistentes
