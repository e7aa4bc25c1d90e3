// FrmDetAmazonia: one beneficiary of the Amazon-region investments (box 117).
#include "common/conexion.h"
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "plataforma/gui/entrada/entrada.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// Row editor that the FrmAmazonia list opens through the factory fabricaDe returns. The
// constructor builds and registers three controls, and VentanaDetalle works with them through the
// overrides below: capturaDatos writes a row into them, entradas reads them back and
// limpiaVariables empties them.
class FrmDetAmazonia : public VentanaDetalle {
public:
    ~FrmDetAmazonia() override { plataforma::saleDePantalla(this); }
    // The description is dereferenced without a test, so DescribeDetalle must keep an entry for
    // FrmAmazonia with box 117. The list is passed twice, as the list being edited and as the
    // parent widget.
    FrmDetAmazonia(VentanaLista *lista, Modo modo, const Registro &fila)
        : VentanaDetalle(QStringLiteral("FrmDetAmazonia"),
                         std::make_unique<DetalleAsistente>(
                             comun::BaseAbierta(), *DescribeDetalle(QStringLiteral("FrmAmazonia"), QStringLiteral("117")),
                             QStringLiteral("117"), modo),
                         lista, fila, lista)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *Frame1 =
            new QGroupBox(QStringLiteral("Detalle de la promoción de la Inversión en la Amazonía - Ley 27037"), this);
        Nombra(Frame1, Frame1->title(), QStringLiteral("Frame1"));
        raiz->addWidget(Frame1);
        auto *rejilla = new QGridLayout(Frame1);
        TxtNumRUC_ = new CajaFiltrada(CajaFiltrada::Filtro::Numerico, 11, Frame1);
        Nombra(TxtNumRUC_, QStringLiteral("RUC del beneficiario"), QStringLiteral("TxtNumRUC"));
        txtNombre_ = new CajaFiltrada(CajaFiltrada::Filtro::Texto, 40, Frame1);
        txtNombre_->setMinimumWidth(360);
        plataforma::activaMayusculas(txtNombre_);
        Nombra(txtNombre_, QStringLiteral("Apellidos y nombres, denominación o razón social del beneficiario"),
               QStringLiteral("txtNombre_3"));
        TxtMtoRetenido_ = new CajaImporte(Frame1);
        TxtMtoRetenido_->fijaEnterSinCero(true);
        TxtMtoRetenido_->fijaRevisaTexto(true);
        Nombra(TxtMtoRetenido_, QStringLiteral("Monto Invertido"), QStringLiteral("TxtMtoRetenido"));
        FilaRotulada(rejilla, 0, QStringLiteral("RUC del beneficiario"), QStringLiteral("Label1_0"), TxtNumRUC_);
        FilaRotulada(rejilla, 1, QStringLiteral("Apellidos y nombres, denominación o razón social del beneficiario"),
                     QStringLiteral("Label1_1"), txtNombre_);
        FilaRotulada(rejilla, 2, QStringLiteral("Monto Invertido :"), QStringLiteral("Label1_2"), TxtMtoRetenido_);
        // The field names must match the keys in entradas and capturaDatos.
        registraCampo(QStringLiteral("num_doc_ret"), TxtNumRUC_);
        registraCampo(QStringLiteral("des_razon"), txtNombre_);
        registraCampo(QStringLiteral("mto_total"), TxtMtoRetenido_);
        plataforma::activaEnterComoTab(this);
        // Comes after the three controls are created and registered, because the overrides use
        // their pointers without checking them.
        prepara(QStringLiteral("CmdITF"), false);
    }

    // Values are returned as typed or shown; nothing is converted or checked here.
    Registro entradas() const override
    {
        return {{QStringLiteral("num_doc_ret"), TxtNumRUC_->text()},
                {QStringLiteral("des_razon"), txtNombre_->text()},
                {QStringLiteral("mto_total"), TxtMtoRetenido_->text()}};
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        TxtNumRUC_->setText(Texto(fila, QStringLiteral("num_doc_ret")));
        txtNombre_->setText(Texto(fila, QStringLiteral("des_razon")));
        // The limit is set before the amount is written, because a line edit cuts text longer than
        // its limit.
        TxtMtoRetenido_->setMaxLength(16);
        TxtMtoRetenido_->muestraImporte(Texto(fila, QStringLiteral("mto_total")));
        // The RUC of a loaded row is locked and greyed, while the name and the amount stay
        // editable.
        TxtNumRUC_->setEnabled(false);
        PintaFondo(TxtNumRUC_, ColorGris());
    }

    // Empties the values only: a RUC box that capturaDatos disabled is not enabled again here.
    void limpiaVariables() override
    {
        TxtNumRUC_->clear();
        txtNombre_->clear();
        TxtMtoRetenido_->clear();
    }

private:
    // The three controls belong to Frame1 through Qt's parent ownership, so this class never
    // deletes them.
    CajaFiltrada *TxtNumRUC_;
    CajaFiltrada *txtNombre_;
    CajaImporte *TxtMtoRetenido_;
};

} // namespace

// Matches the factory type VentanaLista expects. The editor is returned as a plain pointer, with
// the list as its parent, so the list's destruction also destroys an editor that still exists
// then.
VentanaDetalle *CreaFrmDetAmazonia(VentanaLista *lista, Modo modo, const Registro &fila)
{
    auto *w = new FrmDetAmazonia(lista, modo, fila);
    return w;
}

} // namespace ventanas::asistentes
