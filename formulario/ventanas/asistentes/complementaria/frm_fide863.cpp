// FrmFide863 (one trust investment) and frmCondominio (co-owners entered one after another).
#include "common/conexion.h"
#include "common/servicios_bd.h"
#include "formulario/logica/asistentes/complementaria/complementaria.h"
#include "formulario/logica/combos_param.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/ingreso/listas_principales.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/combos.h"
#include "plataforma/gui/entrada/entrada.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// Feeds both the description handed to the detail and the balance caption, so the window and its
// detail cannot show different years.
const QString kPeriodo = QStringLiteral("2008");

// A document number: digits only for the types whose numbers are numeric, letters and digits
// (upper-cased) for the others.
class CajaDocumento : public QLineEdit {
public:
    explicit CajaDocumento(int largo, QWidget *parent) : QLineEdit(parent) { setMaxLength(largo); }
    // Affects later keys only; text already in the box is not checked again. Both windows
    // therefore clear the number whenever the type, and with it this rule, changes.
    void fijaNumerico(bool si) { numerico_ = si; }
    // Once full, the next key (Backspace aside) moves on by itself.
    void fijaAvanzaAlLlenarse(bool si) { avanza_ = si; }

protected:
    // Keys without a printable character, such as arrows, Backspace and control combinations, skip
    // the filter and reach QLineEdit unchanged. Text set by the program does not pass here at all.
    void keyPressEvent(QKeyEvent *e) override
    {
        // The key that finds the box full is used up by the move: it is neither added here nor
        // typed in the next control.
        if (avanza_ && AvanzaSiLlena(this, CodigoTecla(e)))
            return;
        const QString t = e->text();
        if (t.size() == 1 && t.at(0).isPrint()) {
            const QChar c = t.at(0).toUpper();
            // The limit of 128 keeps letters to plain A to Z. An ñ, for example, is upper-cased to
            // Ñ, whose code is 209, and is refused.
            const bool vale = numerico_ ? c.isDigit() : (c.isDigit() || (c.isLetter() && c.unicode() < 128));
            if (!vale)
                return;
            if (c != t.at(0)) {
                // QLineEdit inserts the text the event carries, so a lower-case letter needs a new
                // event: "a" arrives as an event with "A". The key and modifiers stay those of the
                // real key.
                QKeyEvent mayuscula(e->type(), e->key(), e->modifiers(), QString(c));
                QLineEdit::keyPressEvent(&mayuscula);
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    bool numerico_ = true;
    bool avanza_ = false;
};

// The box that shows the name of the chosen type is as wide as the longest name.
void anchoNombreTipo(QLineEdit *caja, const ComboTipoDocumento *tipos)
{
    const QFontMetrics medidas = caja->fontMetrics();
    int mayor = 0;
    // This slice has to match ComboTipoDocumento::nombre(), which starts at column 8 counted from
    // one and takes 60 characters. If the columns of the list change, both places must change.
    for (int i = 0; i < tipos->count(); ++i)
        mayor = qMax(mayor, medidas.horizontalAdvance(tipos->itemText(i).mid(7, 60).trimmed()));
    // Two average characters and 8 pixels leave room for the frame and margins. With an empty list
    // only this margin is set.
    caja->setMinimumWidth(mayor + 2 * medidas.averageCharWidth() + 8);
}

QLineEdit *caja(QWidget *padre, const QString &accesible, const QString &nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setMaxLength(largo);
    Nombra(e, accesible, nombre);
    return e;
}

// Edits one row. The constructor builds the controls and registers each under its column name;
// capturaDatos fills them from a row, entradas reads them back under the same names, and
// limpiaVariables empties them. Choosing a type or class resets the box that depends on it, and
// this fixes the order in which values can be loaded.
class FrmFide863 : public VentanaDetalle {
public:
    // Called here and not left to a base class, because at this point the object is still a
    // complete FrmFide863: its arrays and child controls exist, so a slot that runs during the
    // call finds them alive.
    ~FrmFide863() override { plataforma::saleDePantalla(this); }
    // The row and the parent go to the base class, and the mode goes to the detail. The body then
    // works in a fixed order: create controls, fill lists, connect signals, register fields, and
    // call prepara at the end.
    FrmFide863(Modo modo, const Registro &fila, QWidget *padre)
        : VentanaDetalle(QStringLiteral("FrmFide863"),
                         std::make_unique<DetalleAsistente>(
                             comun::BaseAbierta(),
                             DescribeDetalleFideicomiso(formulario::estado().gsRuc, kPeriodo, comun::DescripcionError(1),
                                                        comun::DescripcionError(9)),
                             QString(), modo),
                         nullptr, fila, padre)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *f = new QGroupBox(QStringLiteral("Detalle de la Inversión en  Fideicomisos"), this);
        Nombra(f, QStringLiteral("Detalle de la Inversión en Fideicomisos"), QStringLiteral("Frame1"));
        raiz->addWidget(f);
        auto *v = new QVBoxLayout(f);
        // The two parties.
        const char *partes[2] = {"Fiduciario", "Fideicomitente"};
        const char *combos[2] = {"cboFiduciario", "CboFideicomitente"};
        const char *descs[2] = {"txtDescDoc", "txtDescDoc1"};
        const char *numeros[2] = {"TxtNumDoc", "TxtNumDoc1"};
        // Pass 0 builds the Fiduciario and pass 1 the Fideicomitente. The lambdas capture i by
        // value, so each keeps its own party after the loop ends.
        for (int i = 0; i < 2; ++i) {
            const QString parte = QString::fromLatin1(partes[i]);
            auto *m = new QGroupBox(parte, f);
            Nombra(m, parte, QStringLiteral("fra%1").arg(parte));
            auto *g = new QGridLayout(m);
            tipo_[i] = new ComboTipoDocumento(m);
            Nombra(tipo_[i], QStringLiteral("Tipo de documento del ") + parte, QString::fromLatin1(combos[i]));
            tipo_[i]->addItems(formulario::ItemsComboTipoDoc(96, false));
            // A QComboBox that is not editable selects its first item when an empty list is
            // filled. Going back to -1 makes the window start with no type chosen, and as nothing
            // is connected yet, no handler runs.
            tipo_[i]->setCurrentIndex(-1);
            AnchoListaCombo(this, tipo_[i], 40);
            descDoc_[i] = caja(m, QStringLiteral("Nombre del tipo de documento del ") + parte, QString::fromLatin1(descs[i]), 60);
            descDoc_[i]->setReadOnly(true);
            // Without focus the box is left out of the Tab order, so Tab goes from the type
            // straight to the number.
            descDoc_[i]->setFocusPolicy(Qt::NoFocus);
            // Must follow addItems, since the width is measured from the names in the list.
            anchoNombreTipo(descDoc_[i], tipo_[i]);
            PintaFondo(descDoc_[i], ColorBotonSistema());
            // The limit of 8 holds until a type is chosen; the type's own length then replaces it.
            numero_[i] = new CajaDocumento(8, m);
            numero_[i]->setAlignment(Qt::AlignRight);
            Nombra(numero_[i], QStringLiteral("Número de documento del ") + parte, QString::fromLatin1(numeros[i]));
            FilaRotulada(g, 0, QStringLiteral("Tipo Documento :"), QStringLiteral("LblTipo_%1").arg(i), tipo_[i]);
            g->addWidget(descDoc_[i], 0, 2);
            FilaRotulada(g, 1, QStringLiteral("Número de Documento :"), QStringLiteral("LblNumero_%1").arg(i), numero_[i]);
            v->addWidget(m);
            // Runs for the user's choice and also when capturaDatos sets the type. It empties the
            // number, because the old one was typed under another type's length and rules, so a
            // number has to be written after its type.
            connect(tipo_[i], &QComboBox::currentIndexChanged, this, [this, i] {
                descDoc_[i]->setText(tipo_[i]->nombre());
                numero_[i]->clear();
                // A type whose length reads as 0 still gets a limit of 1, as a limit of 0 would
                // let nothing be typed. With no type chosen the previous limit stays.
                if (tipo_[i]->currentIndex() >= 0)
                    numero_[i]->setMaxLength(qMax(1, tipo_[i]->longitud()));
                // Kind of number 5: digits only; any other kind, and no type, letters too.
                numero_[i]->fijaNumerico(tipo_[i]->currentIndex() >= 0 && tipo_[i]->tipoDato() == QLatin1String("5"));
            });
            // activated comes only from the user's action, unlike currentIndexChanged, so loading
            // or clearing the window does not mark the row as changed.
            connect(tipo_[i], &QComboBox::activated, this, [this] { marcaModificado(); });
            // Focus jumps to the number only in a new row with a type chosen. In other modes a
            // confirmed type leaves the focus where it is.
            connect(tipo_[i], &ComboCodigo::confirmada, this, [this, i] {
                if (nuevo() && numero_[i]->isEnabled() && tipo_[i]->currentIndex() >= 0)
                    numero_[i]->setFocus();
            });
            // textEdited is not sent for setText or clear, so only typing counts as a change.
            connect(numero_[i], &QLineEdit::textEdited, this, [this] { marcaModificado(); });
        }
        // Patrimony and trust types.
        const char *titulos[2] = {"Tipo de Patrimonio", "Tipo de Fideicomiso"};
        const char *nombres[2] = {"CboPatrimonio", "cboFideicomiso"};
        const char *etiquetas[2] = {"LblPatrimonio", "LblFideicomiso"};
        // Pass 0 is the patrimony and pass 1 the trust type. Each pairs a code list with a label
        // for its name and a box for a free description.
        for (int i = 0; i < 2; ++i) {
            const QString titulo = QString::fromLatin1(titulos[i]);
            auto *m = new QGroupBox(titulo, f);
            Nombra(m, titulo, QStringLiteral("fraTipo_%1").arg(i));
            auto *g = new QGridLayout(m);
            // One character of code, then a name that starts at column 7 and runs for up to 72
            // characters. The items added below must keep to these columns, or codigo() and
            // nombre() would cut them in the wrong place.
            clase_[i] = new ComboCodigo(1, 7, 72, m);
            Nombra(clase_[i], titulo, QString::fromLatin1(nombres[i]));
            clase_[i]->addItems(i == 0 ? formulario::ItemsComboParamPorCodigo(QStringLiteral("678"), QStringLiteral("*"),
                                                                              65, 1, false, 70)
                                       : formulario::ItemsComboParamPorDescripcion(QStringLiteral("679"),
                                                                                   QStringLiteral("*"), 50, 1, false));
            clase_[i]->setCurrentIndex(-1);
            AnchoListaCombo(this, clase_[i], i == 0 ? 85 : 70);
            etiqueta_[i] = new QLabel(m);
            etiqueta_[i]->setFrameShape(QFrame::Panel);
            etiqueta_[i]->setFrameShadow(QFrame::Sunken);
            etiqueta_[i]->setMinimumWidth(300);
            Nombra(etiqueta_[i], QStringLiteral("Descripción del ") + titulo, QString::fromLatin1(etiquetas[i]));
            otros_[i] = new CajaFiltrada(CajaFiltrada::Filtro::Texto, 40, m);
            Nombra(otros_[i], QStringLiteral("Descripción de otro ") + titulo, QStringLiteral("txtDesOtros_%1").arg(i));
            plataforma::activaMayusculas(otros_[i]);
            FilaRotulada(g, 0, QStringLiteral("Código :"), QStringLiteral("LblCodigo_%1").arg(i), clase_[i]);
            FilaRotulada(g, 1, QStringLiteral("Descripción :"), QStringLiteral("LblDescripcion_%1").arg(i), etiqueta_[i]);
            g->addWidget(otros_[i], 2, 1);
            v->addWidget(m);
            // Connected only once the label and the description box exist, since the handler
            // writes to both.
            connect(clase_[i], &QComboBox::currentIndexChanged, this, [this, i] { alElegirClase(i); });
            // A changed description is a change of the row.
            connect(otros_[i], &QLineEdit::textEdited, this, [this] { marcaModificado(); });
            // The list was set to -1 before the connection, so no signal has prepared the
            // description box. This call gives it its starting state: disabled, grey and empty.
            alElegirClase(i);
        }
        auto *ms = new QGroupBox(QStringLiteral("Saldo al 31/12/") + kPeriodo, f);
        Nombra(ms, ms->title(), QStringLiteral("fraSaldo"));
        saldo_ = new CajaImporte(ms);
        // With this on, Enter does not leave the box while the amount is zero.
        saldo_->fijaEnterSinCero(true);
        // Text that stops being a number is replaced at once by "0.", including text written by
        // the program.
        saldo_->fijaRevisaTexto(true);
        Nombra(saldo_, QStringLiteral("Saldo al 31/12/") + kPeriodo, QStringLiteral("TxtMtoSaldo"));
        (new QVBoxLayout(ms))->addWidget(saldo_);
        v->addWidget(ms);
        // A changed balance is a change of the row.
        connect(saldo_, &QLineEdit::textEdited, this, [this] { marcaModificado(); });

        // These names are the same keys that entradas returns and capturaDatos reads. A column
        // that is renamed or added has to be changed in all three places.
        registraCampo(QStringLiteral("tip_doc_fiduciario"), tipo_[0]);
        registraCampo(QStringLiteral("num_doc_fiduciario"), numero_[0]);
        registraCampo(QStringLiteral("tip_doc_fideicomitente"), tipo_[1]);
        registraCampo(QStringLiteral("num_doc_fideicomitente"), numero_[1]);
        registraCampo(QStringLiteral("tip_patrimonio"), clase_[0]);
        registraCampo(QStringLiteral("tip_fideicomiso"), clase_[1]);
        registraCampo(QStringLiteral("des_tip_patrimonio"), otros_[0]);
        registraCampo(QStringLiteral("des_tip_fideicomiso"), otros_[1]);
        registraCampo(QStringLiteral("mto_saldo"), saldo_);
        plataforma::activaEnterComoTab(this);
        fijaCierreTrasError(true);
        // Comes last, when each control has been built, connected and registered.
        prepara(QStringLiteral("CmdFideicomiso"), true);
    }

    Registro entradas() const override
    {
        // Values go out as the boxes show them. A list with no choice gives an empty code, and the
        // balance may carry grouping commas, as in "1,234.50", because CajaImporte formats it when
        // focus leaves.
        return {{QStringLiteral("tip_doc_fiduciario"), tipo_[0]->codigo()},
                {QStringLiteral("num_doc_fiduciario"), numero_[0]->text()},
                {QStringLiteral("tip_doc_fideicomitente"), tipo_[1]->codigo()},
                {QStringLiteral("num_doc_fideicomitente"), numero_[1]->text()},
                {QStringLiteral("tip_patrimonio"), clase_[0]->codigo()},
                {QStringLiteral("tip_fideicomiso"), clase_[1]->codigo()},
                {QStringLiteral("des_tip_patrimonio"), otros_[0]->text()},
                {QStringLiteral("des_tip_fideicomiso"), otros_[1]->text()},
                {QStringLiteral("mto_saldo"), saldo_->text()}};
    }

protected:
    // The order matters: each type goes before its number and each class before its description,
    // because choosing a type or class clears the dependent box.
    void capturaDatos(const Registro &fila) override
    {
        // The codes are compared as numbers, so "6" in the row finds "06" in the list. The class
        // codes further down are compared as text.
        tipo_[0]->ubica(Texto(fila, QStringLiteral("tip_doc_fiduciario")), true);
        tipo_[1]->ubica(Texto(fila, QStringLiteral("tip_doc_fideicomitente")), true);
        numero_[1]->setText(Texto(fila, QStringLiteral("num_doc_fideicomitente")));
        clase_[0]->ubica(Texto(fila, QStringLiteral("tip_patrimonio")).trimmed());
        clase_[1]->ubica(Texto(fila, QStringLiteral("tip_fideicomiso")).trimmed());
        // Safe from the type handler only because tipo_[0] was placed first; written earlier, the
        // number would be wiped by it.
        numero_[0]->setText(Texto(fila, QStringLiteral("num_doc_fiduciario")));
        // The text stays only if the class placed above is "7". For another class the box has just
        // been disabled, yet a text stored in the row is still shown.
        otros_[0]->setText(Texto(fila, QStringLiteral("des_tip_patrimonio")));
        otros_[1]->setText(Texto(fila, QStringLiteral("des_tip_fideicomiso")));
        // Set before the text because QLineEdit applies its limit to setText too.
        saldo_->setMaxLength(15);
        saldo_->setText(Texto(fila, QStringLiteral("mto_saldo")));
        // Parties, numbers and classes are locked once loaded. The balance and the two
        // descriptions are left out of this list, and a description stays open only when its class
        // is "7".
        for (QWidget *w : {static_cast<QWidget *>(tipo_[0]), static_cast<QWidget *>(tipo_[1]),
                           static_cast<QWidget *>(clase_[0]), static_cast<QWidget *>(clase_[1]),
                           static_cast<QWidget *>(numero_[0]), static_cast<QWidget *>(numero_[1])})
            Bloquea(w, ColorGris());
    }

    // Setting a list that is already at -1 sends no signal, so its handler would not empty the
    // dependent boxes. The explicit clears cover that case.
    void limpiaVariables() override
    {
        for (int i = 0; i < 2; ++i) {
            tipo_[i]->setCurrentIndex(-1);
            clase_[i]->setCurrentIndex(-1);
            numero_[i]->clear();
            otros_[i]->clear();
        }
        saldo_->clear();
    }

private:
    // Class "7" is the one that takes a free description. Going from "7" to another code disables
    // the box and erases its text, so entradas does not return a description typed for the earlier
    // choice.
    void alElegirClase(int i)
    {
        etiqueta_[i]->setText(clase_[i]->nombre());
        const bool otro = clase_[i]->codigo() == QLatin1String("7");
        otros_[i]->setEnabled(otro);
        // The colour is set by hand to go with the enabled state: the normal base colour when
        // open, the button colour when closed.
        PintaFondo(otros_[i], otro ? palette().color(QPalette::Base) : ColorBotonSistema());
        if (!otro)
            otros_[i]->clear();
    }

    // In tipo_, descDoc_ and numero_, index 0 is the Fiduciario and 1 the Fideicomitente. The
    // controls are children of the group boxes, which delete them.
    ComboTipoDocumento *tipo_[2] = {};
    QLineEdit *descDoc_[2] = {};
    CajaDocumento *numero_[2] = {};
    // In clase_, etiqueta_ and otros_, index 0 is the patrimony and 1 the trust type.
    ComboCodigo *clase_[2] = {};
    QLabel *etiqueta_[2] = {};
    CajaFiltrada *otros_[2] = {};
    CajaImporte *saldo_;
};

// ---- frmCondominio ------------------------------------------------------------------------

class FrmCondominio : public VentanaDetalle {
public:
    ~FrmCondominio() override { plataforma::saleDePantalla(this); }
    // Opens in new mode with an empty row, since this window only adds. The callback is moved into
    // its member before the body runs, so it is in place when trasGrabar is registered.
    FrmCondominio(QWidget *padre, std::function<void()> refresco)
        : VentanaDetalle(QStringLiteral("frmCondominio"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(),
                                                            DescribeDetalleCondomino(formulario::estado().gsRuc),
                                                            QString(), Modo::Nuevo),
                         nullptr, {}, padre),
          refrescoLista_(std::move(refresco))
    {
        auto *raiz = new QVBoxLayout(this);
        auto *f = new QGroupBox(this);
        f->setObjectName(QStringLiteral("Frame1"));
        raiz->addWidget(f);
        auto *g = new QGridLayout(f);
        tipo_ = new ComboTipoDocumento(f);
        Nombra(tipo_, QStringLiteral("Tipo de Documento"), QStringLiteral("CboTipo"));
        tipo_->addItems(formulario::ItemsComboTipoDoc(96, false));
        tipo_->setCurrentIndex(-1);
        AnchoListaCombo(this, tipo_, 40);
        desc_ = new QLineEdit(f);
        desc_->setReadOnly(true);
        desc_->setFocusPolicy(Qt::NoFocus);
        anchoNombreTipo(desc_, tipo_);
        Nombra(desc_, QStringLiteral("Nombre del tipo de documento"), QStringLiteral("txtDescDoc1"));
        numero_ = new CajaDocumento(15, f);
        // Together with the length set by the type, this lets a complete number lead on to the
        // next control without Enter or Tab.
        numero_->fijaAvanzaAlLlenarse(true);
        Nombra(numero_, QStringLiteral("Número de Documento"), QStringLiteral("TxtNumRUC"));
        FilaRotulada(g, 0, QStringLiteral("Tipo de Documento"), QStringLiteral("Label1"), tipo_);
        g->addWidget(desc_, 0, 2);
        FilaRotulada(g, 1, QStringLiteral("Número de Documento"), QStringLiteral("Label2"), numero_);
        // The length is set before the number is emptied and the box opens only when a code is
        // chosen. With a length of 11 the limit becomes 11; with no type, or a length of 0, it is
        // 8.
        connect(tipo_, &QComboBox::currentIndexChanged, this, [this] {
            desc_->setText(tipo_->nombre());
            const int largo = tipo_->currentIndex() < 0 ? 0 : tipo_->longitud();
            numero_->setMaxLength(largo > 0 ? largo : 8);
            numero_->setEnabled(!tipo_->codigo().isEmpty());
            // Kind of number 0: letters and digits; any other kind, and no type, digits only.
            numero_->fijaNumerico(tipo_->currentIndex() < 0 || tipo_->tipoDato() != QLatin1String("0"));
            numero_->clear();
        });
        connect(tipo_, &ComboCodigo::confirmada, this, [this] {
            // A disabled box cannot take focus, so confirming an empty choice leaves the focus on
            // the list.
            if (numero_->isEnabled())
                numero_->setFocus();
        });
        connect(numero_, &QLineEdit::textEdited, this, [this] { marcaModificado(); });
        registraCampo(QStringLiteral("tip_doc_con"), tipo_);
        registraCampo(QStringLiteral("num_ruc"), numero_);
        fijaRefresco([this] { trasGrabar(); });
        plataforma::activaEnterComoTab(this);
        prepara(QStringLiteral("cmddetalle"), false);
    }

    Registro entradas() const override
    {
        return {{QStringLiteral("tip_doc_con"), tipo_->codigo()}, {QStringLiteral("num_ruc"), numero_->text()}};
    }

protected:
    // Nothing to load: the constructor passes an empty row and the mode is new.
    void capturaDatos(const Registro &) override {}
    void limpiaVariables() override
    {
        numero_->clear();
        tipo_->setCurrentIndex(-1);
        // Needed when the list is already at -1: no signal is sent then, and the handler that
        // disables the number does not run.
        numero_->setEnabled(false);
    }

private:
    // After each co-owner: the list on the declaration window follows, and the window closes
    // once the list holds the most it may.
    void trasGrabar()
    {
        // Calling an empty std::function throws, and a caller may pass none.
        if (refrescoLista_)
            refrescoLista_();
        // The count comes from the database and not from the list on screen. The test is "at
        // least", so a count already beyond the maximum closes the window too.
        if (formulario::NumSuministros(comun::BaseAbierta()) >= formulario::kMaximoCondominos) {
            plataforma::Mensajes::mostrar(kLimiteCondominos, windowTitle(), plataforma::Icono::Critico);
            done(QDialog::Accepted);
        }
    }

    ComboTipoDocumento *tipo_;
    QLineEdit *desc_;
    CajaDocumento *numero_;
    // May be empty. Whatever it captures has to live as long as this window, since it is called
    // after each co-owner.
    std::function<void()> refrescoLista_;
};

} // namespace

// The window is created with new and given padre as its Qt parent, which deletes it if it still
// exists then. With no parent the caller has to delete it.
VentanaDetalle *CreaEditorFideicomiso(Modo modo, const Registro &fila, QWidget *padre)
{
    return new FrmFide863(modo, fila, padre);
}

// Takes no mode or row, as this editor only adds. The callback is copied into the window, so the
// caller's own object need not outlive the call; ownership follows padre.
VentanaDetalle *CreaEditorCondomino(QWidget *padre, const std::function<void()> &refresco)
{
    return new FrmCondominio(padre, refresco);
}

} // namespace ventanas::asistentes
