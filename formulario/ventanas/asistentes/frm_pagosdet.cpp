// frmPagosDet: one direct payment of box 128, 529 or 133. For box 133 the declared income
// goes with the payment: computed from it (payment / 0.12), or, with forms 1083 and 1683,
// typed first with the payment computed from it (income x 0.12).
#include "common/conexion.h"
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "plataforma/formato.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// The total in box 2 follows the payment and the interest. For casilla 133 the payment and the
// declared income are also tied, in a direction set by the form: when EsFormaEstandar is true the
// income is computed from the payment, otherwise the payment from the income. cambioMonto() does
// the computing, disposicion133() arranges the window to match, and cargando_ holds the computing
// back while a stored row is loaded.
class FrmPagosDet : public VentanaDetalle {
public:
    ~FrmPagosDet() override { plataforma::saleDePantalla(this); }
    FrmPagosDet(VentanaLista *lista, Modo modo, const Registro &fila, const QString &casilla)
        : VentanaDetalle(QStringLiteral("frmPagosDet"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(),
                                                            *DescribeDetalle(QStringLiteral("frmPagos"), casilla), casilla,
                                                            modo),
                         lista, fila, lista),
          casilla_(casilla)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *frame1 = new QGroupBox(QStringLiteral("Detalle de pagos"), this);
        Nombra(frame1, frame1->title(), QStringLiteral("Frame1"));
        raiz->addWidget(frame1);
        cuerpo_ = new QVBoxLayout(frame1);
        auto *arriba = new QGridLayout;
        cuerpo_->addLayout(arriba);
        clave_ = ConstruyeClavePago(frame1, arriba, casilla,
                                    {{QStringLiteral("Label1_4"), QStringLiteral("Número de formulario")},
                                     {QStringLiteral("Label1_5"), QStringLiteral("Número de Orden o Número de Operación")},
                                     {QStringLiteral("Label1_6"), QStringLiteral("Fecha de pago")}});
        cuerpo_->addWidget(clave_.Frame2);

        frame3_ = new QGroupBox(QStringLiteral("Información de pagos"), frame1);
        Nombra(frame3_, frame3_->title(), QStringLiteral("Frame3"));
        auto *montos = new QGridLayout(frame3_);
        const char *rotulos[3] = {"Pago sin intereses", "Intereses", "Pago Total:"};
        for (int i = 0; i < 4; ++i) {
            TxtMonto_[i] = new CajaImporte;
            TxtMonto_[i]->fijaCeroAlEntrar(false);
            Nombra(TxtMonto_[i], i < 3 ? QString::fromUtf8(rotulos[i]).remove(QLatin1Char(':')) : kIngresos,
                   QStringLiteral("TxtMonto_%1").arg(i));
        }
        for (int i = 0; i < 3; ++i)
            FilaRotulada(montos, i, QString::fromUtf8(rotulos[i]), QStringLiteral("Label1_%1").arg(i), TxtMonto_[i]);
        TxtMonto_[2]->setEnabled(false);
        TxtMonto_[2]->setMaxLength(20);
        PintaFondo(TxtMonto_[2], ColorBotonSistema());
        cuerpo_->addWidget(frame3_);

        // A widget of its own, so that the label and the box of the income move or hide as one.
        // For casillas other than 133 it is hidden, but the box exists, so loops over the four
        // amounts need no test.
        ingreso_ = new QWidget(frame1);
        auto *filaIngreso = new QGridLayout(ingreso_);
        filaIngreso->setContentsMargins(0, 0, 0, 0);
        TxtMonto_[3]->setParent(ingreso_);
        TxtMonto_[3]->setMaxLength(20);
        FilaRotulada(filaIngreso, 0, kIngresos, QStringLiteral("Label1_3"), TxtMonto_[3]);
        cuerpo_->addWidget(ingreso_);
        ingreso_->setVisible(casilla_ == QLatin1String("133"));

        registraCampo(QStringLiteral("periodo"), clave_.MkePeriodo);
        registraCampo(QStringLiteral("num_for"), clave_.CboFormulario);
        registraCampo(QStringLiteral("num_ord"), clave_.txtOrden);
        registraCampo(QStringLiteral("fec_pago"), clave_.MskFecPag);
        const char *campos[4] = {"mto_trib", "mto_int", "mto_tot_pag", "mto_gravado"};
        for (int i = 0; i < 4; ++i)
            registraCampo(QString::fromLatin1(campos[i]), TxtMonto_[i]);

        for (int i = 0; i < 4; ++i)
            connect(TxtMonto_[i], &QLineEdit::textChanged, this, [this, i] { cambioMonto(i); });
        connect(TxtMonto_[0], &CajaImporte::foco, this, [this](const QString &v) { pagoRecordado_ = Vale(v); });
        connect(TxtMonto_[3], &CajaImporte::foco, this, [this](const QString &v) { ingresoRecordado_ = Vale(v); });
        connect(clave_.CboFormulario, &QComboBox::currentIndexChanged, this, [this] { disposicion133(); });
        // The signal connected above has not fired yet, so the first arrangement is made by a
        // direct call.
        disposicion133();
        prepara(QStringLiteral("CmdITF"), false);
    }

    Registro entradas() const override
    {
        Registro e;
        EntradasClavePago(clave_, &e);
        const char *campos[4] = {"mto_trib", "mto_int", "mto_tot_pag", "mto_gravado"};
        for (int i = 0; i < 4; ++i)
            e.insert(QString::fromLatin1(campos[i]), TxtMonto_[i]->text());
        return e;
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        // Without this flag, loading one amount of casilla 133 would recompute another and replace
        // what was saved. The key is loaded before the amounts because a change of form can make
        // disposicion133() write 0.00 in the payment and the interest.
        cargando_ = true;
        CapturaClavePago(clave_, fila);
        TxtMonto_[0]->muestraImporte(Texto(fila, QStringLiteral("mto_trib")));
        // Taken from the box and not from the row, so that it matches the text cambioMonto() will
        // compare.
        pagoRecordado_ = Vale(TxtMonto_[0]->text());
        TxtMonto_[1]->muestraImporte(Texto(fila, QStringLiteral("mto_int")), QStringLiteral("#,###,###,##0.#0"));
        TxtMonto_[2]->muestraImporte(Texto(fila, QStringLiteral("mto_tot_pag")));
        if (casilla_ == QLatin1String("133")) {
            TxtMonto_[3]->muestraImporte(Texto(fila, QStringLiteral("mto_gravado")));
            ingresoRecordado_ = Vale(TxtMonto_[3]->text());
        }
        BloqueaClavePago(clave_);
        cargando_ = false;
    }

    void limpiaVariables() override
    {
        // The key goes first because a change of form may write zeros in the amounts, which are
        // cleared after it. cargando_ is off here, so the clearing passes through cambioMonto().
        LimpiaClavePago(clave_);
        for (CajaImporte *c : TxtMonto_)
            c->clear();
    }

private:
    // Box 133: with forms 1083 and 1683 the declared income stands above the payments and is
    // typed first, and the payment and interest start at 0.00; otherwise it stands below.
    void disposicion133()
    {
        if (casilla_ != QLatin1String("133"))
            return;
        const bool estandar = EsFormaEstandar(clave_.CboFormulario->codigo());
        // Taken out first so that indexOf() counts the places without it. If the payments are then
        // at place 2, a standard form puts the income at 3, below them; otherwise it goes in at 2,
        // above them, and pushes them to 3.
        cuerpo_->removeWidget(ingreso_);
        cuerpo_->insertWidget(cuerpo_->indexOf(frame3_) + (estandar ? 1 : 0), ingreso_);
        // Each call places its second box right after its first, so the calls follow the chain
        // from the payment date onwards.
        if (estandar) {
            setTabOrder(clave_.MskFecPag, TxtMonto_[0]);
            setTabOrder(TxtMonto_[0], TxtMonto_[1]);
            setTabOrder(TxtMonto_[1], TxtMonto_[3]);
        } else {
            setTabOrder(clave_.MskFecPag, TxtMonto_[3]);
            setTabOrder(TxtMonto_[3], TxtMonto_[0]);
            setTabOrder(TxtMonto_[0], TxtMonto_[1]);
            TxtMonto_[0]->setText(QStringLiteral("0.00"));
            TxtMonto_[1]->setText(QStringLiteral("0.00"));
        }
    }

    void cambioMonto(int i)
    {
        // This method writes box 2, whose signal then comes back here; the return ends that round.
        if (i == 2)
            return;
        // While a row loads, 133 is left alone. For the other casillas the sum is still computed,
        // but the stored total is shown after the payment and the interest and replaces it.
        const bool es133 = casilla_ == QLatin1String("133");
        if (es133 && cargando_)
            return;
        TxtMonto_[2]->setText(SumaImportes({TxtMonto_[0]->text(), TxtMonto_[1]->text()}));
        if (!es133)
            return;
        const bool estandar = EsFormaEstandar(clave_.CboFormulario->codigo());
        const QString t = TxtMonto_[i]->text();
        // For a given form just one of the two directions is open, so the income written here does
        // not compute the payment back when its own signal arrives.
        if (i == 0 && estandar) {
            // A text that changes in form but not in value, such as 1,200.00 becoming 1200.00,
            // leaves the income as it was. Another value, or a text that is no number, drops the
            // remembered one and recomputes, so going back to 1200 afterwards computes again.
            if (!plataforma::EsNumero(t) || Vale(t) != pagoRecordado_) {
                pagoRecordado_ = {};
                TxtMonto_[3]->setText(IngresoDesdePago(t));
            }
        } else if (i == 3 && !estandar) {
            // Writing the payment fires cambioMonto(0), which brings the total up to date; the sum
            // made earlier in this call still used the old payment.
            if (!plataforma::EsNumero(t) || Vale(t) != ingresoRecordado_) {
                ingresoRecordado_ = {};
                TxtMonto_[0]->setText(PagoDesdeIngreso(t));
            }
        }
    }

    const QString kIngresos = QStringLiteral("Ingresos gravados declarados");
    QString casilla_;
    ClavePago clave_;
    QVBoxLayout *cuerpo_ = nullptr;
    QGroupBox *frame3_ = nullptr;
    QWidget *ingreso_ = nullptr;
    CajaImporte *TxtMonto_[4] = {};
    bool cargando_ = false;
    plataforma::Decimal pagoRecordado_;
    plataforma::Decimal ingresoRecordado_;
};

} // namespace

VentanaDetalle *CreaFrmPagosDet(VentanaLista *lista, Modo modo, const Registro &fila)
{
    return new FrmPagosDet(lista, modo, fila, lista->logica().casilla());
}

} // namespace ventanas::asistentes
