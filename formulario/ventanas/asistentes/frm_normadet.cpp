// frmNormaDet: one credit or income under a legal norm (boxes 124, 132, 539, 540).
#include "common/conexion.h"
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/combos_param.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/combos.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// Edits one norm entry for whichever box the list was opened on; the box chooses the description
// given to the base class. Type, number, year, article and amount leave through entradas under the
// same keys that capturaDatos reads, so a renamed key must change in both, and in registraCampo
// where it is registered.
class FrmNormaDet : public VentanaDetalle {
public:
    // Called here because the overrides and the child controls are still alive at this point of
    // the destruction.
    ~FrmNormaDet() override { plataforma::saleDePantalla(this); }
    FrmNormaDet(VentanaLista *lista, Modo modo, const Registro &fila, const QString &casilla)
        : VentanaDetalle(QStringLiteral("frmNormaDet"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(),
                                                            *DescribeDetalle(QStringLiteral("frmNorma"), casilla), casilla,
                                                            modo),
                         lista, fila, lista)
    {
        auto *raiz = new QVBoxLayout(this);
        auto *frame1 = new QGroupBox(QStringLiteral("Norma"), this);
        Nombra(frame1, QStringLiteral("Norma"), QStringLiteral("Frame1"));
        raiz->addWidget(frame1);
        auto *rejilla = new QGridLayout(frame1);

        // Characters 0 and 1 of an item are the code; the name is the slice from 7 up to, but not
        // including, 37.
        cboNorma_ = new ComboCodigo(2, 7, 30, frame1);
        Nombra(cboNorma_, QStringLiteral("Tipo de norma"), QStringLiteral("cboNorma"));
        cboNorma_->addItems(formulario::ItemsComboParamPorCodigo(QStringLiteral("833"), QStringLiteral("*"), 30, 1, false));
        // Filling an empty combo selects its first item, so the choice is taken away again. The
        // label's connection is made further down and does not see this change.
        cboNorma_->setCurrentIndex(-1);
        // Four characters hold the 2-character code; the name is read in lblDesNorma_ beside it.
        cboNorma_->setMinimumContentsLength(4);
        cboNorma_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        AnchoListaCombo(this, cboNorma_, 60);
        lblDesNorma_ = new QLabel(frame1);
        lblDesNorma_->setFrameShape(QFrame::Panel);
        lblDesNorma_->setFrameShadow(QFrame::Sunken);
        lblDesNorma_->setMinimumWidth(220);
        Nombra(lblDesNorma_, QStringLiteral("Nombre del tipo de norma"), QStringLiteral("lblDesNorma"));
        FilaRotulada(rejilla, 0, QStringLiteral("Tipo:"), QStringLiteral("Label3"), cboNorma_);
        rejilla->addWidget(lblDesNorma_, 0, 2);

        txtnumero_ = new CajaFiltrada(CajaFiltrada::Filtro::NumeroNorma, 15, frame1);
        Nombra(txtnumero_, QStringLiteral("Número de la norma"), QStringLiteral("txtnumero"));
        FilaRotulada(rejilla, 1, QStringLiteral("Número:"), QStringLiteral("Label4_0"), txtnumero_);
        // The year and the article of the row travel hidden from the list to the save.
        txtAnno_ = new QLineEdit(frame1);
        // In a plain QLineEdit the limit also applies to setText, so the year loaded from a row
        // holds at most 4 characters and the article at most 5.
        txtAnno_->setMaxLength(4);
        txtArt_ = new QLineEdit(frame1);
        txtArt_->setMaxLength(5);
        Nombra(txtAnno_, QStringLiteral("Año de la norma"), QStringLiteral("txtAnno"));
        Nombra(txtArt_, QStringLiteral("Artículo de la norma"), QStringLiteral("txtArt"));
        for (QWidget *w : {static_cast<QWidget *>(txtAnno_), static_cast<QWidget *>(txtArt_)}) {
            // The two boxes are in no layout, so if they were not hidden they would appear at the
            // frame's corner. Being disabled also keeps them out of the Tab order.
            w->setVisible(false);
            w->setEnabled(false);
        }

        TxtMtoRetenido_ = new CajaImporte(frame1);
        TxtMtoRetenido_->setMaxLength(15);
        TxtMtoRetenido_->fijaEnterSinCero(true);
        TxtMtoRetenido_->fijaRevisaTexto(true);
        Nombra(TxtMtoRetenido_, QStringLiteral("Monto"), QStringLiteral("TxtMtoRetenido"));
        FilaRotulada(rejilla, 2, QStringLiteral("Monto "), QStringLiteral("Label1_2"), TxtMtoRetenido_);

        // Only the three visible fields are registered; the year and the article reach the save
        // through entradas alone.
        registraCampo(QStringLiteral("tip_nor"), cboNorma_);
        registraCampo(QStringLiteral("num_nor"), txtnumero_);
        registraCampo(QStringLiteral("mto_retenido"), TxtMtoRetenido_);
        connect(cboNorma_, &QComboBox::currentIndexChanged, this,
                [this] { lblDesNorma_->setText(cboNorma_->nombre()); });
        // Reacts to the user's choice only; a type selected by capturaDatos does not count as a
        // modification.
        connect(cboNorma_, &QComboBox::activated, this, [this] { marcaModificado(); });
        // Only a new row moves on to the number: in a loaded row both the type and the number are
        // locked.
        connect(cboNorma_, &ComboCodigo::confirmada, this, [this] {
            if (nuevo() && cboNorma_->currentIndex() >= 0)
                enfoca(QStringLiteral("num_nor"));
        });
        // Left for the end because the controls, the registered fields and the connections must be
        // in place first.
        prepara(QStringLiteral("CmdITF"), false);
    }

    // The texts go out as the boxes show them, the amount with whatever format it has at that
    // moment.
    Registro entradas() const override
    {
        return {{QStringLiteral("tip_nor"), cboNorma_->codigo()},
                {QStringLiteral("num_nor"), txtnumero_->text()},
                {QStringLiteral("anno_nor"), txtAnno_->text()},
                {QStringLiteral("art_nor"), txtArt_->text()},
                {QStringLiteral("mto_retenido"), TxtMtoRetenido_->text()}};
    }

protected:
    void capturaDatos(const Registro &fila) override
    {
        txtnumero_->setText(Texto(fila, QStringLiteral("num_nor")));
        txtAnno_->setText(Texto(fila, QStringLiteral("anno_nor")));
        txtArt_->setText(Texto(fila, QStringLiteral("art_nor")));
        // Goes through the amount box's own method, not setText, so the stored value is shown in
        // its display format.
        TxtMtoRetenido_->muestraImporte(Texto(fila, QStringLiteral("mto_retenido")));
        const QString tipo = Texto(fila, QStringLiteral("tip_nor"));
        // The comparison is numeric, so a stored "1" finds an item whose code is "01". When
        // nothing matches, the label shows the stored type in place of a name.
        if (!cboNorma_->ubica(tipo, true))
            lblDesNorma_->setText(tipo);   // a type no longer listed: the row keeps it
        // Type, number, year and article identify the norm and are locked once a row is loaded;
        // the amount stays editable. The casts are needed because a braced list in a loop must
        // have a single element type.
        for (QWidget *w : {static_cast<QWidget *>(cboNorma_), static_cast<QWidget *>(txtAnno_),
                           static_cast<QWidget *>(txtArt_), static_cast<QWidget *>(txtnumero_)}) {
            w->setEnabled(false);
            PintaFondo(w, ColorBotonSistema());
        }
    }

    void limpiaVariables() override
    {
        txtAnno_->clear();
        txtArt_->clear();
        TxtMtoRetenido_->clear();
        txtnumero_->clear();
        // Dropping the selection also renews lblDesNorma_ through currentIndexChanged, so the
        // label is not cleared by hand.
        cboNorma_->setCurrentIndex(-1);
    }

private:
    // The frame is the Qt parent of these controls and deletes them; the class must not.
    ComboCodigo *cboNorma_;
    QLabel *lblDesNorma_;
    CajaFiltrada *txtnumero_;
    QLineEdit *txtAnno_;
    QLineEdit *txtArt_;
    CajaImporte *TxtMtoRetenido_;
};

} // namespace

// The box comes from the list's logic, so the list must be a valid pointer and its box one that
// DescribeDetalle knows for frmNorma.
VentanaDetalle *CreaFrmNormaDet(VentanaLista *lista, Modo modo, const Registro &fila)
{
    return new FrmNormaDet(lista, modo, fila, lista->logica().casilla());
}

} // namespace ventanas::asistentes
