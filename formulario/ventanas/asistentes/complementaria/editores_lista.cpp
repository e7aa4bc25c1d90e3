/*
 * Builds the modal editors for rows of the lists on the declaration window. CreaEditorDeLista
 * reads the mode from the shared program state, collects the current grid row with filaActual when
 * a row is being modified, and hands both to the editor chosen by name. FrmRetenciones and
 * FrmExtranjero are defined here and follow one pattern: the constructor builds and registers the
 * controls, capturaDatos fills them from a row, entradas returns what they hold, and
 * limpiaVariables empties them. Field names are the link between grid columns, registered controls
 * and entries, so they must agree in all of these places.
 */
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"

#include "common/conexion.h"
#include "common/listas_param.h"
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
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "plataforma/formato.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// Used for both the foreign-investment description and the balance caption, which therefore name
// the same year. Start-up writes the same text into gsPeriodo separately, so changing one does not
// change the other.
const QString kPeriodo = QStringLiteral("2008");

// An amount in whole units: digits only; plain digits while focused, grouped after.
class CajaEntera : public QLineEdit {
public:
    explicit CajaEntera(QWidget *parent) : QLineEdit(parent)
    {
        setAlignment(Qt::AlignRight);
        // Fifteen characters hold twelve digits and three commas, as in "123,456,789,012".
        setMaxLength(15);
        plataforma::seleccionaAlEntrar(this);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const QString t = e->text();
        // Only single printable characters other than digits are dropped, so a minus sign or a
        // decimal point cannot be typed. Backspace, Enter and control combinations carry no
        // printable text and reach QLineEdit.
        if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit())
            return;
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *e) override
    {
        // The commas must go before the limit drops to 12, because a QLineEdit cuts text that
        // exceeds a new limit. "123,456,789,012" becomes "123456789012" and fits; with the limit
        // set first it would be cut to "123,456,789,".
        if (!text().isEmpty())
            setText(plataforma::Format(text(), QStringLiteral("###########0")));
        setMaxLength(12);
        QLineEdit::focusInEvent(e);
        selectAll();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        // The limit grows before the commas return: "1234567890" becomes "1,234,567,890", thirteen
        // characters, which a limit of 12 would cut.
        setMaxLength(15);
        if (!text().isEmpty())
            setText(plataforma::Format(text(), QStringLiteral("###,###,###,##0")));
        QLineEdit::focusOutEvent(e);
    }
};

// Makes the read-only field that shows the description of a chosen code. The minimum width holds
// its place while it is still empty.
QLabel *etiquetaBorde(QWidget *padre, const QString &accesible, const QString &nombre)
{
    auto *l = new QLabel(padre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(280);
    Nombra(l, accesible, nombre);
    return l;
}

// The title is trimmed for the accessible name only; the visible title keeps its spaces. The
// caller adds the frame to a layout.
QGroupBox *marco(QWidget *padre, const QString &titulo, const QString &nombre)
{
    auto *g = new QGroupBox(titulo, padre);
    Nombra(g, titulo.trimmed(), nombre);
    return g;
}

// ---- FrmRetenciones ------------------------------------------------------------------

class FrmRetenciones : public VentanaDetalle {
public:
    // Called here rather than left to the base destructor, because at this point the object is
    // still a complete FrmRetenciones and virtual calls still reach its overrides.
    ~FrmRetenciones() override { plataforma::saleDePantalla(this); }
    // The null argument stands where FrmDetAmazonia passes its VentanaLista: this editor has no
    // list window behind it, and the grid is brought up to date through the callback that
    // CreaEditorDeLista sets with fijaRefresco.
    FrmRetenciones(Modo modo, const Registro &fila, QWidget *padre)
        : VentanaDetalle(QStringLiteral("FrmRetenciones"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(), DescribeDetalleDividendo(), QString(),
                                                            modo),
                         nullptr, fila, padre)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *f = marco(this, QStringLiteral("Infomación de Dividendos Percibidos"), QStringLiteral("Frame1"));
        raiz->addWidget(f);
        auto *g = new QGridLayout(f);
        ruc_ = new CajaFiltrada(CajaFiltrada::Filtro::Numerico, 11, f);
        Nombra(ruc_, QStringLiteral("RUC"), QStringLiteral("TxtNumRUC"));
        entidad_ = new CajaFiltrada(CajaFiltrada::Filtro::Texto, 40, f);
        entidad_->setMinimumWidth(320);
        plataforma::activaMayusculas(entidad_);
        Nombra(entidad_, QStringLiteral("Razón Social"), QStringLiteral("TxtEntidad"));
        fecha_ = CajaFecha(f);
        Nombra(fecha_, QStringLiteral("Fecha de Pago del Dividendo"), QStringLiteral("MskFec_Retencion"));
        fecha_->fijaRevisionAlEnter([](const QString &f) { return FechaDividendoValida(f); },
                                    QStringLiteral("La Fecha de Pago del Dividendo no es válida"), QStringLiteral("Error"));
        distribuido_ = new CajaEntera(f);
        Nombra(distribuido_, QStringLiteral("Dividendo Percibido"), QStringLiteral("TxtMontoDistribuido"));
        retenido_ = new CajaEntera(f);
        Nombra(retenido_, QStringLiteral("Retención"), QStringLiteral("TxtMontoRetenido"));
        FilaRotulada(g, 0, QStringLiteral("RUC :"), QStringLiteral("Label1"), ruc_);
        FilaRotulada(g, 1, QStringLiteral("Razón Social"), QStringLiteral("Label2"), entidad_);
        FilaRotulada(g, 2, QStringLiteral("Fecha de Pago del Dividendo  "), QStringLiteral("Label3"), fecha_);
        FilaRotulada(g, 3, QStringLiteral("Dividendo Percibido:"), QStringLiteral("Label4"), distribuido_);
        FilaRotulada(g, 4, QStringLiteral("Retención :"), QStringLiteral("Label5"), retenido_);
        // These names are also the keys in entradas and capturaDatos and the column names
        // CreaEditorDeLista gives to filaActual. Renaming one means renaming it in all four
        // places.
        registraCampo(QStringLiteral("num_ruc"), ruc_);
        registraCampo(QStringLiteral("des_entpagadora"), entidad_);
        registraCampo(QStringLiteral("fec_retenida"), fecha_);
        registraCampo(QStringLiteral("mto_distribuido"), distribuido_);
        registraCampo(QStringLiteral("mto_retenido"), retenido_);
        // The retention follows every change of the dividend's text.
        connect(distribuido_, &QLineEdit::textChanged, this, [this](const QString &t) {
            // textChanged also fires for setText, so the rate is applied on loading and on the
            // regrouping a CajaEntera does at focus changes, not only on typing.
            retenido_->setText(RetencionDividendo(t, formulario::estado().gnTasaDividendos));
        });
        // textEdited fires for the user's typing but not for setText, so loading a row or
        // computing the retention does not mark the row as modified.
        for (QLineEdit *e : {static_cast<QLineEdit *>(ruc_), static_cast<QLineEdit *>(entidad_), static_cast<QLineEdit *>(fecha_),
                             static_cast<QLineEdit *>(distribuido_), static_cast<QLineEdit *>(retenido_)})
            connect(e, &QLineEdit::textEdited, this, [this] { marcaModificado(); });
        plataforma::activaEnterComoTab(this);
        fijaCierreTrasError(true);
        // Kept last: capturaDatos and limpiaVariables use the control pointers without checking
        // them, so nothing that may lead to them can run before the controls exist.
        prepara(QStringLiteral("CmdRetenciones"), true);
    }

    // The amounts are returned as the boxes show them, so they may carry grouping commas: "1,500"
    // is not reduced to "1500" here.
    Registro entradas() const override
    {
        return {{QStringLiteral("num_ruc"), ruc_->text()},
                {QStringLiteral("des_entpagadora"), entidad_->text()},
                {QStringLiteral("fec_retenida"), fecha_->texto()},
                {QStringLiteral("mto_distribuido"), distribuido_->text()},
                {QStringLiteral("mto_retenido"), retenido_->text()}};
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        ruc_->setText(Texto(fila, QStringLiteral("num_ruc")));
        entidad_->setText(Texto(fila, QStringLiteral("des_entpagadora")));
        fecha_->fijaTexto(Texto(fila, QStringLiteral("fec_retenida")));
        const auto muestra = [](QLineEdit *e, const QString &v) {
            // Text that is not a number, or that starts with a minus sign, leaves the box empty:
            // "1500" shows as "1,500" and "-20" as nothing.
            const bool numero = plataforma::EsNumero(v) && !v.trimmed().startsWith(QLatin1Char('-'));
            e->setText(numero ? plataforma::Format(v, QStringLiteral("###,###,###,##0")) : QString());
        };
        // The dividend first: its change computes a retention that the stored one replaces.
        muestra(distribuido_, Texto(fila, QStringLiteral("mto_distribuido")));
        muestra(retenido_, Texto(fila, QStringLiteral("mto_retenido")));
        // On a loaded row the RUC and the payment date are fixed; the name and the two amounts can
        // still be changed.
        Bloquea(ruc_, ColorGris());
        Bloquea(fecha_, ColorGris());
    }

    void limpiaVariables() override
    {
        ruc_->clear();
        entidad_->clear();
        fecha_->limpia();
        // Clearing the dividend triggers the retention calculation, so the retention is cleared
        // after it and ends up empty whatever was computed.
        distribuido_->clear();
        retenido_->clear();
    }

private:
    CajaFiltrada *ruc_;
    CajaFiltrada *entidad_;
    CajaMascara *fecha_;
    CajaEntera *distribuido_;
    CajaEntera *retenido_;
};

// ---- FrmExtranjero ---------------------------------------------------------------------

class FrmExtranjero : public VentanaDetalle {
public:
    ~FrmExtranjero() override { plataforma::saleDePantalla(this); }
    // Like FrmRetenciones it has no list window behind it. The three coded fields share one loop
    // and two parallel arrays, combos_ and etiquetas_, in which position i means the same field.
    FrmExtranjero(Modo modo, const Registro &fila, QWidget *padre)
        : VentanaDetalle(QStringLiteral("FrmExtranjero"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(), DescribeDetalleExtranjero(kPeriodo),
                                                            QString(), modo),
                         nullptr, fila, padre)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *f = marco(this, QStringLiteral("Detalle de la Inversión en el Extranjero"), QStringLiteral("Frame1"));
        raiz->addWidget(f);
        auto *v = new QVBoxLayout(f);
        auto *fe = marco(f, QStringLiteral("Nombre o Denominación de la Empresa en el Exterior"), QStringLiteral("Frame2"));
        empresa_ = new CajaFiltrada(CajaFiltrada::Filtro::Texto, 40, fe);
        empresa_->setMinimumWidth(360);
        plataforma::activaMayusculas(empresa_);
        Nombra(empresa_, QStringLiteral("Nombre o Denominación de la Empresa en el Exterior"), QStringLiteral("TxtEmpresa"));
        (new QVBoxLayout(fe))->addWidget(empresa_);
        v->addWidget(fe);
        // One row per coded field. The first two lengths shape the ComboCodigo, largoDescripcion
        // and marca go to the query that fills it, and ancho sets the width of its drop-down list.
        struct Lista {
            const char *titulo, *nombreMarco, *combo, *etiqueta, *lista;
            int largoCodigo, largoNombre, largoDescripcion, marca, ancho;
        };
        // The order is fixed: 0 is the country, 1 the post and 2 the operation, and registraCampo,
        // entradas and capturaDatos rely on these positions. The list numbers 976, 913 and 919 and
        // the code lengths 4, 2 and 2 are repeated in entradas and must match.
        const Lista listas[] = {
            {"País", "Frame3", "cboPais", "lblPais", "976", 4, 40, 30, 0, 60},
            {"Cargo, función o participación en la empresa", "Frame4", "CboCargo", "LblCargo", "913", 2, 40, 30, 0, 50},
            {"Tipo de operación realizada", "Frame5", "cboOperacion", "LblOperacion", "919", 2, 58, 55, 70, 70},
        };
        for (int i = 0; i < 3; ++i) {
            const Lista &l = listas[i];
            auto *m = marco(f, QString::fromUtf8(l.titulo), QString::fromLatin1(l.nombreMarco));
            auto *g = new QGridLayout(m);
            combos_[i] = new ComboCodigo(l.largoCodigo, 7, l.largoNombre, m);
            Nombra(combos_[i], QString::fromUtf8(l.titulo), QString::fromLatin1(l.combo));
            combos_[i]->addItems(formulario::ItemsComboParamPorCodigo(QString::fromLatin1(l.lista), QStringLiteral("*"),
                                                                      l.largoDescripcion, 1, false, l.marca));
            // Removes the choice addItems makes by itself, so a new row starts without a country,
            // post or operation.
            combos_[i]->setCurrentIndex(-1);
            AnchoListaCombo(this, combos_[i], l.ancho);
            etiquetas_[i] = etiquetaBorde(m, QStringLiteral("Descripción de ") + QString::fromUtf8(l.titulo),
                                          QString::fromLatin1(l.etiqueta));
            FilaRotulada(g, 0, QStringLiteral("Código :"), QStringLiteral("Label_%1_0").arg(i), combos_[i]);
            FilaRotulada(g, 1, QStringLiteral("Descripción :"), QStringLiteral("Label_%1_1").arg(i), etiquetas_[i]);
            v->addWidget(m);
            // The lambdas outlive this loop, so they capture copies of the pointers and not the
            // loop's own variables.
            ComboCodigo *c = combos_[i];
            QLabel *e = etiquetas_[i];
            // currentIndexChanged also fires for changes made by the program, so the description
            // follows capturaDatos and limpiaVariables. activated fires only for the user's
            // choice, which is why that signal marks the row as modified.
            connect(c, &QComboBox::currentIndexChanged, this, [c, e] { e->setText(c->nombre()); });
            connect(c, &QComboBox::activated, this, [this] { marcaModificado(); });
        }
        saldo_ = new CajaEntera(f);
        Nombra(saldo_, QStringLiteral("Saldo al 31/12/") + kPeriodo, QStringLiteral("TxtMtoSaldo"));
        auto *gs = new QGridLayout;
        FilaRotulada(gs, 0, QStringLiteral("Saldo al 31/12/") + kPeriodo + QStringLiteral(" :"), QStringLiteral("Label4"),
                     saldo_);
        v->addLayout(gs);
        // The combos are not in this loop because they report their changes through activated,
        // connected above.
        for (QLineEdit *e : {static_cast<QLineEdit *>(empresa_), static_cast<QLineEdit *>(saldo_)})
            connect(e, &QLineEdit::textEdited, this, [this] { marcaModificado(); });
        registraCampo(QStringLiteral("des_emp_ext"), empresa_);
        registraCampo(QStringLiteral("ind_pais"), combos_[0]);
        registraCampo(QStringLiteral("ind_cargo"), combos_[1]);
        registraCampo(QStringLiteral("ind_operacion"), combos_[2]);
        registraCampo(QStringLiteral("mto_saldo"), saldo_);
        plataforma::activaEnterComoTab(this);
        fijaCierreTrasError(true);
        prepara(QStringLiteral("CmdExtranjero"), true);
    }

    Registro entradas() const override
    {
        const auto codigo = [this](int i, int largo) {
            // Without a choice the code is empty; otherwise it is the start of the item's text,
            // four characters for the country and two for the others.
            return combos_[i]->currentIndex() < 0 ? QString() : combos_[i]->currentText().left(largo);
        };
        const QString pais = codigo(0, 4), cargo = codigo(1, 2), operacion = codigo(2, 2);
        const auto desc = [](const char *lista, const QString &c, int largo) {
            // A missing code gives an empty description without a lookup. The code is trimmed for
            // the lookup only, since a fixed-length cut may include padding; the entry itself
            // keeps the cut as it is.
            return c.isEmpty() ? QString() : comun::DescParam(QString::fromLatin1(lista), c.trimmed(), largo, 1);
        };
        // The last three entries match no registered control: they are descriptions looked up
        // again from the chosen codes, so that they agree with the codes returned beside them.
        return {{QStringLiteral("des_emp_ext"), empresa_->text()},
                {QStringLiteral("ind_pais"), pais},
                {QStringLiteral("ind_cargo"), cargo},
                {QStringLiteral("ind_operacion"), operacion},
                {QStringLiteral("mto_saldo"), saldo_->text()},
                {QStringLiteral("des_pais"), desc("976", pais, 60)},
                {QStringLiteral("des_cargo"), desc("913", cargo, 30)},
                {QStringLiteral("des_operacion"), desc("919", operacion, 50)}};
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        empresa_->setText(Texto(fila, QStringLiteral("des_emp_ext")));
        // A code no longer in its list leaves the list without a choice; the row is still
        // saved by the key it was stored with.
        combos_[0]->ubica(Texto(fila, QStringLiteral("ind_pais")).remove(QLatin1Char(' ')));
        combos_[1]->ubica(Texto(fila, QStringLiteral("ind_cargo")).trimmed());
        combos_[2]->ubica(Texto(fila, QStringLiteral("ind_operacion")).trimmed());
        // The stored text is shown as it is; grouping is applied when the box next loses the
        // focus.
        saldo_->setText(Texto(fila, QStringLiteral("mto_saldo")));
        // On a loaded row the company and the three codes are locked, which leaves the balance as
        // the one field to edit.
        Bloquea(empresa_, ColorGris());
        for (ComboCodigo *c : combos_)
            Bloquea(c, ColorGris());
    }

    void limpiaVariables() override
    {
        empresa_->clear();
        saldo_->clear();
        // Dropping a choice fires currentIndexChanged, so the description labels need no clearing
        // of their own.
        for (ComboCodigo *c : combos_)
            c->setCurrentIndex(-1);
    }

private:
    CajaFiltrada *empresa_;
    ComboCodigo *combos_[3] = {};
    QLabel *etiquetas_[3] = {};
    CajaEntera *saldo_;
};

} // namespace

// Declared outside the unnamed namespace because the definitions are elsewhere; inside it these
// would be different functions, local to this unit, and the calls would not link.
// CreaEditorDeLista takes ownership of the returned pointer.
VentanaDetalle *CreaEditorFideicomiso(Modo modo, const Registro &fila, QWidget *padre);
// Receives neither mode nor row, unlike the editor above, but takes the refresh callback directly.
VentanaDetalle *CreaEditorCondomino(QWidget *padre, const std::function<void()> &refresco);

namespace {

// The stored values of the current row of a grid, by column position.
Registro filaActual(QWidget *ventana, const QString &grilla, const QStringList &campos)
{
    // Stays empty when there is no window, no grid of that name, no model or no current row.
    Registro r;
    auto *vista = ventana ? ventana->findChild<QTableView *>(grilla) : nullptr;
    if (!vista || !vista->model() || !vista->currentIndex().isValid())
        return r;
    const int fila = vista->currentIndex().row();
    // Position c in campos is column c of the grid, and an empty name skips that column. The value
    // comes from Qt::UserRole, not from the displayed text, so formatting in the grid does not
    // reach the editor.
    for (int c = 0; c < campos.size(); ++c)
        if (!campos[c].isEmpty())
            r.insert(campos[c], vista->model()->index(fila, c).data(Qt::UserRole));
    return r;
}

} // namespace

std::unique_ptr<VentanaDetalle> CreaEditorDeLista(const QString &editor, QWidget *ventana,
                                                  const std::function<void()> &refresco)
{
    // Any text other than exactly "MODIFICA" means a new row. The state is read once here, so it
    // must be set before the editor is created.
    const Modo modo = formulario::estado().gsModoDetalle == QLatin1String("MODIFICA") ? Modo::Modifica : Modo::Nuevo;
    std::unique_ptr<VentanaDetalle> w;
    if (editor == QLatin1String("FrmRetenciones")) {
        const Registro fila = modo == Modo::Nuevo ? Registro{}
                                                  : filaActual(ventana, QStringLiteral("Grid_Dividendos"),
                                                               {QStringLiteral("num_ruc"), QStringLiteral("des_entpagadora"),
                                                                QStringLiteral("fec_retenida"),
                                                                QStringLiteral("mto_distribuido"),
                                                                QStringLiteral("mto_retenido")});
        w.reset(new FrmRetenciones(modo, fila, ventana));
    } else if (editor == QLatin1String("FrmExtranjero")) {
        // The three empty names skip columns 1 to 3: the company comes from column 0, the balance
        // from column 4, and the country, post and operation codes from columns 5 to 7. Moving a
        // grid column means moving its name here.
        const Registro fila =
            modo == Modo::Nuevo
                ? Registro{}
                : filaActual(ventana, QStringLiteral("Grid_Extranjero"),
                             {QStringLiteral("des_emp_ext"), {}, {}, {}, QStringLiteral("mto_saldo"),
                              QStringLiteral("ind_pais"), QStringLiteral("ind_cargo"), QStringLiteral("ind_operacion")});
        w.reset(new FrmExtranjero(modo, fila, ventana));
    } else if (editor == QLatin1String("FrmFide863")) {
        // The nine names cover columns 0 to 8 with no gaps.
        const Registro fila =
            modo == Modo::Nuevo
                ? Registro{}
                : filaActual(ventana, QStringLiteral("TDBGrid1"),
                             {QStringLiteral("tip_doc_fiduciario"), QStringLiteral("num_doc_fiduciario"),
                              QStringLiteral("tip_doc_fideicomitente"), QStringLiteral("num_doc_fideicomitente"),
                              QStringLiteral("tip_patrimonio"), QStringLiteral("des_tip_patrimonio"),
                              QStringLiteral("tip_fideicomiso"), QStringLiteral("des_tip_fideicomiso"),
                              QStringLiteral("mto_saldo")});
        w.reset(CreaEditorFideicomiso(modo, fila, ventana));
    } else if (editor == QLatin1String("frmCondominio")) {
        w.reset(CreaEditorCondomino(ventana, refresco));
    } else {
        return nullptr;
    }
    // The co-owner editor already received refresco when it was created; the others get it here.
    if (editor != QLatin1String("frmCondominio"))
        w->fijaRefresco(refresco);
    return w;
}

bool AbreEditorDeLista(const QString &editor, QWidget *ventana, const std::function<void()> &refresco)
{
    std::unique_ptr<VentanaDetalle> w = CreaEditorDeLista(editor, ventana, refresco);
    if (!w)
        return false;
    // The editor is destroyed when this function returns, after exec has ended. True means that it
    // was shown, not that a row was saved.
    w->exec();
    return true;
}

} // namespace ventanas::asistentes
