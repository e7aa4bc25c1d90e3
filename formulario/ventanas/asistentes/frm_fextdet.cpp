// frmFextdet: the tax paid abroad in one country (box 122).
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/combos_param.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/combos.h"
#include "common/conexion.h"
#include "plataforma/gui/legibilidad.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// Edits one country and its amount. The keys cod_pais and mto_retenido tie the parts together: the
// constructor registers the controls under them, capturaDatos reads them from a row and entradas
// gives them back, so a key must be changed in all three.
class FrmFextdet : public VentanaDetalle {
public:
    // Called from this destructor, while the overrides and the child controls still exist; in a
    // base destructor the overrides would be gone.
    ~FrmFextdet() override { plataforma::saleDePantalla(this); }
    // The detail is described under the list's name, frmFext, while the window itself is called
    // frmFextdet.
    FrmFextdet(VentanaLista *lista, Modo modo, const Registro &fila)
        : VentanaDetalle(QStringLiteral("frmFextdet"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(),
                                                            *DescribeDetalle(QStringLiteral("frmFext"), QStringLiteral("122")),
                                                            QStringLiteral("122"), modo),
                         lista, fila, lista)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *fra001 = new QGroupBox(QStringLiteral("Detalle del Impuesto a la Renta de fuente extranjera"), this);
        Nombra(fra001, fra001->title(), QStringLiteral("fra001"));
        raiz->addWidget(fra001);
        auto *dentro = new QVBoxLayout(fra001);
        auto *frame2 = new QGroupBox(QStringLiteral("País"), fra001);
        Nombra(frame2, QStringLiteral("País"), QStringLiteral("Frame2"));
        dentro->addWidget(frame2);
        auto *rejilla = new QGridLayout(frame2);

        // Characters 0 to 3 of an item are the code and the slice from 7 up to, but not including,
        // 47 is the name shown in lblPais_.
        cboPais_ = new ComboCodigo(4, 7, 40, frame2);
        Nombra(cboPais_, QStringLiteral("País o territorio"), QStringLiteral("cboPais"));
        cboPais_->addItems(formulario::ItemsComboSinCodigo(QStringLiteral("976"), QStringLiteral("*"), 60, 1,
                                                           QStringLiteral("9589")));
        // A combo selects its first item when an empty list is filled; without this the first
        // country would look chosen.
        cboPais_->setCurrentIndex(-1);
        // The closed combo only needs room for the 4-character code, as the name has its own
        // label; the long items must not widen it.
        cboPais_->setMinimumContentsLength(6);
        cboPais_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        AnchoListaCombo(this, cboPais_, 60);
        lblPais_ = new QLabel(frame2);
        lblPais_->setFrameShape(QFrame::Panel);
        lblPais_->setFrameShadow(QFrame::Sunken);
        lblPais_->setMinimumWidth(300);
        Nombra(lblPais_, QStringLiteral("Nombre del país"), QStringLiteral("lblPais"));
        FilaRotulada(rejilla, 0, QStringLiteral("Código :"), QStringLiteral("Label7"), cboPais_);
        FilaRotulada(rejilla, 1, QStringLiteral("Descripción :"), QStringLiteral("Label1_2"), lblPais_);

        auto *montos = new QGridLayout;
        TxtMtoSaldo_ = new CajaImporte(fra001);
        // Twelve characters are enough to type 999999999.99.
        TxtMtoSaldo_->setMaxLength(12);
        TxtMtoSaldo_->fijaEnterSinCero(true);
        TxtMtoSaldo_->fijaRevisaTexto(true);
        Nombra(TxtMtoSaldo_, QStringLiteral("Monto del Impuesto"), QStringLiteral("TxtMtoSaldo"));
        FilaRotulada(montos, 0, QStringLiteral("Monto del Impuesto:"), QStringLiteral("Label4"), TxtMtoSaldo_);
        // montos has no parent widget while FilaRotulada fills it, so its caption is created
        // without one; adding the layout here places the caption in fra001.
        dentro->addLayout(montos);

        registraCampo(QStringLiteral("cod_pais"), cboPais_);
        registraCampo(QStringLiteral("mto_retenido"), TxtMtoSaldo_);
        connect(cboPais_, &QComboBox::currentIndexChanged, this, [this] { lblPais_->setText(cboPais_->nombre()); });
        // activated comes only from the user's choice, whereas currentIndexChanged also comes from
        // code. Loading a row thus renews the name without marking the window as modified.
        connect(cboPais_, &QComboBox::activated, this, [this] { marcaModificado(); });
        connect(cboPais_, &ComboCodigo::confirmada, this, [this] {
            if (nuevo() && cboPais_->currentIndex() >= 0)
                enfoca(QStringLiteral("mto_retenido"));
        });
        // Comes last, when the controls exist and the fields are registered.
        prepara(QStringLiteral("CmdExtranjero"), true);
    }

    Registro entradas() const override
    {
        return {{QStringLiteral("cod_pais"), cboPais_->codigo()}, {QStringLiteral("mto_retenido"), TxtMtoSaldo_->text()}};
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        const QString codigo = Texto(fila, QStringLiteral("cod_pais"));
        // A match fills the label through currentIndexChanged. The code is written after ubica has
        // dropped the selection, so that signal cannot overwrite it.
        if (!cboPais_->ubica(codigo))
            lblPais_->setText(codigo);   // a code no longer listed: the row keeps it
        TxtMtoSaldo_->muestraImporte(Texto(fila, QStringLiteral("mto_retenido")));
        // The country is the key of a loaded row: only the amount stays open to change.
        Bloquea(cboPais_, ColorGris());
    }

    void limpiaVariables() override
    {
        cboPais_->setCurrentIndex(-1);
        TxtMtoSaldo_->clear();
    }

private:
    // The controls belong to their Qt parents, which delete them; these pointers are just for
    // access.
    ComboCodigo *cboPais_;
    QLabel *lblPais_;
    CajaImporte *TxtMtoSaldo_;
};

} // namespace

VentanaDetalle *CreaFrmFextdet(VentanaLista *lista, Modo modo, const Registro &fila)
{
    return new FrmFextdet(lista, modo, fila);
}

QLabel *FilaRotulada(QGridLayout *rejilla, int fila, const QString &rotulo, const QString &nombreRotulo, QWidget *control)
{
    // The parent is null when the grid is not yet placed in a window; the caption then gets its
    // parent once the grid is added to a placed layout.
    auto *l = new QLabel(rotulo, rejilla->parentWidget());
    l->setObjectName(nombreRotulo);
    l->setAccessibleDescription(nombreRotulo);
    l->setBuddy(control);
    rejilla->addWidget(l, fila, 0);
    rejilla->addWidget(control, fila, 1);
    return l;
}

void PintaFondo(QWidget *w, const QColor &color)
{
    plataforma::fondoLegible(w, color, true);
}

void Bloquea(QWidget *w, const QColor &color)
{
    w->setEnabled(false);
    PintaFondo(w, color);
}

// Read at each call, so it follows the application's palette at that moment.
QColor ColorBotonSistema() { return QApplication::palette().color(QPalette::Button); }
QColor ColorGris() { return QColor(192, 192, 192); }

} // namespace ventanas::asistentes
