// frmPagCtaDet: one payment on account of box 127. Forms 0116 and 0616 carry balances and
// credits applied to the payment; the row's total and its total payment follow the amounts.
#include "common/conexion.h"
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// The index ties field, label and box together and is used by number further down: 0 to 2 are the
// applied balances, 3 the payment without interest, 4 their sum, 5 the interest and 6 the total
// payment. Inserting an amount means changing the loops and calculaTotales() as well.
const char *const kCampos[7] = {"mto_sal", "mto_com", "mto_otr", "mto_sin_int", "mto_trib", "mto_int", "mto_tot_pag"};
const char *const kRotulos[7] = {"Saldo a favor aplicado", "Saldo a favor del exportador aplicado",
                                 "Otros créditos aplicados", "Pago sin Intereses", "Total", "Intereses:", "Pago Total:"};

// Two signals drive the window. A change in a typed amount runs calculaTotales(), which writes
// both totals, and a change of form runs saldosAplicados(), which opens or closes the three
// balances. entradas() hands over the payment's key and the seven amounts as texts, the computed
// ones included.
class FrmPagCtaDet : public VentanaDetalle {
public:
    ~FrmPagCtaDet() override { plataforma::saleDePantalla(this); }
    FrmPagCtaDet(VentanaLista *lista, Modo modo, const Registro &fila)
        : VentanaDetalle(QStringLiteral("frmPagCtaDet"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(),
                                                            *DescribeDetalle(QStringLiteral("frmPagCta"), QStringLiteral("127")),
                                                            QStringLiteral("127"), modo),
                         lista, fila, lista)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *frame1 = new QGroupBox(QStringLiteral("Detalle de pagos"), this);
        Nombra(frame1, frame1->title(), QStringLiteral("Frame1"));
        raiz->addWidget(frame1);
        auto *cuerpo = new QVBoxLayout(frame1);
        auto *arriba = new QGridLayout;
        cuerpo->addLayout(arriba);
        clave_ = ConstruyeClavePago(frame1, arriba, QStringLiteral("127"),
                                    {{QStringLiteral("Label1_1"), QStringLiteral("Número de Formulario")},
                                     {QStringLiteral("Label1_0"), QStringLiteral("Número de Orden o Número de Operación")},
                                     {QStringLiteral("Label5"), QStringLiteral("Fecha de Pago   ")}});
        cuerpo->addWidget(clave_.Frame2);

        auto *frame3 = new QGroupBox(QStringLiteral("Información de pagos"), frame1);
        Nombra(frame3, frame3->title(), QStringLiteral("Frame3"));
        auto *montos = new QGridLayout(frame3);
        for (int i = 0; i < 7; ++i) {
            TxtMonto_[i] = new CajaImporte(frame3);
            TxtMonto_[i]->fijaCeroAlEntrar(false);
            Nombra(TxtMonto_[i], QString::fromUtf8(kRotulos[i]).remove(QLatin1Char(':')),
                   QStringLiteral("TxtMonto_%1").arg(i));
            FilaRotulada(montos, i, QString::fromUtf8(kRotulos[i]),
                         i == 6 ? QStringLiteral("Label4") : QStringLiteral("Label6_%1").arg(i), TxtMonto_[i]);
            registraCampo(QString::fromLatin1(kCampos[i]), TxtMonto_[i]);
        }
        // Both are results of calculaTotales(), so the user cannot type in them.
        for (int i : {4, 6}) {
            TxtMonto_[i]->setEnabled(false);
            TxtMonto_[i]->setReadOnly(true);
            PintaFondo(TxtMonto_[i], ColorBotonSistema());
        }
        TxtMonto_[6]->setMaxLength(20);
        cuerpo->addWidget(frame3);

        registraCampo(QStringLiteral("periodo"), clave_.MkePeriodo);
        registraCampo(QStringLiteral("num_for"), clave_.CboFormulario);
        registraCampo(QStringLiteral("num_ord"), clave_.txtOrden);
        registraCampo(QStringLiteral("fec_pago"), clave_.MskFecPag);
        // Boxes 4 and 6 are left out: calculaTotales() writes them, and connecting them would call
        // it from inside itself.
        for (int i : {0, 1, 2, 3, 5})
            connect(TxtMonto_[i], &QLineEdit::textChanged, this, [this] { calculaTotales(); });
        // A new row opens with the three applied balances open and empty; the first choice of a
        // form applies the rule.
        connect(clave_.CboFormulario, &QComboBox::currentIndexChanged, this, [this] { saldosAplicados(true); });
        prepara(QStringLiteral("CmdITF"), false);
    }

    Registro entradas() const override
    {
        Registro e;
        EntradasClavePago(clave_, &e);
        for (int i = 0; i < 7; ++i)
            e.insert(QString::fromLatin1(kCampos[i]), TxtMonto_[i]->text());
        return e;
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        // Holds back the form box's signals until the method ends, so filling in the stored form
        // does not count as a choice and does not run saldosAplicados(true). The call with false
        // further down takes its place.
        const QSignalBlocker bloqueo(clave_.CboFormulario);
        CapturaClavePago(clave_, fila);
        for (int i = 0; i < 7; ++i)
            TxtMonto_[i]->muestraImporte(Texto(fila, QString::fromLatin1(kCampos[i])));
        // Has to follow the amounts: with a form that takes no balances it empties boxes that were
        // just filled, and the totals then follow through textChanged.
        saldosAplicados(false);
        BloqueaClavePago(clave_);
    }

    void limpiaVariables() override
    {
        // The loop stops before box 6, which calculaTotales() rewrites when the amounts it is
        // built from change.
        for (int i = 0; i < 6; ++i)
            TxtMonto_[i]->clear();
        LimpiaClavePago(clave_);
    }

private:
    // Only forms 0116 and 0616 take the applied balances; a choice empties them, loading a
    // row keeps the amounts of those two forms.
    void saldosAplicados(bool vacia)
    {
        // For a form that takes balances, a loaded 100.00 stays when vacia is false and goes when
        // it is true. For another form it goes in both cases and the box is closed, so a hidden
        // rule cannot leave an amount in the total.
        const bool con = LlevaSaldosAplicados(clave_.CboFormulario->codigo());
        for (int i = 0; i < 3; ++i) {
            TxtMonto_[i]->setEnabled(con);
            PintaFondo(TxtMonto_[i], con ? QColor(Qt::white) : ColorBotonSistema());
            if (vacia || !con)
                TxtMonto_[i]->clear();
        }
    }

    void calculaTotales()
    {
        // 100.00, 50.00, 0.00 and 200.00 add up to 350 in box 4; with 10.00 of interest box 6
        // comes to 360. Box 4 has to be written first, because box 6 reads it.
        TxtMonto_[4]->setText(SumaImportes({TxtMonto_[0]->text(), TxtMonto_[1]->text(), TxtMonto_[2]->text(),
                                            TxtMonto_[3]->text()}));
        TxtMonto_[6]->setText(SumaImportes({TxtMonto_[4]->text(), TxtMonto_[5]->text()}));
    }

    ClavePago clave_;
    CajaImporte *TxtMonto_[7] = {};
};

} // namespace

VentanaDetalle *CreaFrmPagCtaDet(VentanaLista *lista, Modo modo, const Registro &fila)
{
    return new FrmPagCtaDet(lista, modo, fila);
}

} // namespace ventanas::asistentes
