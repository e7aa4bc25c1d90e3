// frmOtrasdet: a monthly amount of a payer of boxes 106, 108, 111, 129, 130 and 131, or the
// row of a donation (519) or of the tax withheld by a bank (522).
#include "common/conexion.h"
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "plataforma/gui/entrada/entrada.h"
#include "plataforma/formato.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;
using namespace formulario::asistentes::retenciones;

namespace {

// Edits one record in two settings. Opened from a payer's header window, cab_ is set and the type,
// number and name come from that window and stay locked. Opened from the list, for the boxes
// EsCasillaFila accepts, cab_ is null and a new row has its number and name typed here. That test
// picks the boxes shown, the keys entradas() returns and the columns capturaDatos() reads, so
// these have to change together.
class FrmOtrasdet : public VentanaDetalle {
public:
    ~FrmOtrasdet() override { plataforma::saleDePantalla(this); }
    // describe() receives this while the base class is still being built. The check it builds just
    // keeps the pointer and reads casilla_ and rotulos_ when it runs, so it must not run before
    // this constructor has filled them.
    FrmOtrasdet(VentanaLista *lista, FrmRetCab *cab, Modo modo, const Registro &fila, const QString &casilla)
        : VentanaDetalle(QStringLiteral("frmOtrasdet"),
                         std::make_unique<DetalleAsistente>(comun::BaseAbierta(), describe(casilla, this), casilla, modo), lista,
                         fila, cab ? static_cast<QWidget *>(cab) : lista),
          cab_(cab), lista_(lista), casilla_(casilla)
    {
        const QString anio = formulario::estado().gsPeriodo;
        const bool esFila = EsCasillaFila(casilla);
        // Without a header the labels are asked for as for type 06. rotulos_ has to be filled
        // before the boxes are made, since their names and captions come from it.
        const QString tipoCab = cab ? cab->cabecera().tipo : QStringLiteral("06");
        rotulos_ = RotulosDe(casilla, tipoCab);

        auto *raiz = new QVBoxLayout(this);
        auto *frame1 = new QGroupBox(marco1(), this);
        Nombra(frame1, frame1->title(), QStringLiteral("Frame1"));
        raiz->addWidget(frame1);
        auto *dentro = new QVBoxLayout(frame1);
        auto *frame2 = new QGroupBox(casilla == u"519"   ? QStringLiteral("Identificación del donante")
                                     : casilla == u"129" ? QStringLiteral("Datos de Identificación del Agente de Retención")
                                                         : QStringLiteral("Identificación del pagador de la renta"),
                                     frame1);
        Nombra(frame2, frame2->title(), QStringLiteral("Frame2"));
        dentro->addWidget(frame2);
        auto *id = new QGridLayout(frame2);
        txtTipo_ = new QLineEdit(frame2);
        txtTipo_->setReadOnly(true);
        txtTipo_->setEnabled(false);
        Nombra(txtTipo_, QStringLiteral("Tipo de Documento"), QStringLiteral("txtTipo"));
        TxtNumRUC_ = new QLineEdit(frame2);
        TxtNumRUC_->setMaxLength(esFila ? 11 : 15);
        // The validator limits what is typed, not what setText puts in, so a header number that
        // has letters still shows here.
        TxtNumRUC_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtNumRUC_));
        Nombra(TxtNumRUC_, rotulos_.numero, QStringLiteral("TxtNumRUC"));
        TxtRazon_ = new CajaFiltrada(CajaFiltrada::Filtro::Texto, 40, frame2);
        TxtRazon_->fijaAvanzaAlLlenarse(true);
        TxtRazon_->setMinimumWidth(420);
        Nombra(TxtRazon_, rotulos_.nombre, QStringLiteral("TxtRazon"));
        connect(TxtRazon_, &QLineEdit::textEdited, this, [this] { marcaModificado(); });
        int f = 0;
        if (!esFila && casilla != u"130" && casilla != u"131") {
            FilaRotulada(id, f++, QStringLiteral("Tipo de Documento"), QStringLiteral("Label3"), txtTipo_);
        } else {
            txtTipo_->hide();
        }
        FilaRotulada(id, f++, rotulos_.numero, QStringLiteral("Label1_0"), TxtNumRUC_);
        FilaRotulada(id, f++, rotulos_.nombre, QStringLiteral("Label1_1"), TxtRazon_);

        auto *datos = new QGridLayout;
        MkePeriodo_ = CajaPeriodo(anio, frame1);
        Nombra(MkePeriodo_, QStringLiteral("Período tributario"), QStringLiteral("MkePeriodo"));
        MskFec_donacion_ = CajaFecha(frame1);
        Nombra(MskFec_donacion_, QStringLiteral("Fecha de la donación"), QStringLiteral("MskFec_donacion"));
        MskFec_donacion_->fijaRevisionAlEnter([](const QString &f) { return FechaDonacionValida(f, Hoy()); },
                                              QStringLiteral("La Fecha de donación no es válida"), QStringLiteral("Error"));
        TxtMtoRetenido_ = new CajaImporte(frame1);
        TxtMtoRetenido_->fijaEnterSinCero(true);
        Nombra(TxtMtoRetenido_, rotulos_.monto, QStringLiteral("TxtMtoRetenido"));
        txtTotItf_ = new QLineEdit(frame1);
        txtTotItf_->setReadOnly(true);
        txtTotItf_->setEnabled(false);
        txtTotItf_->setAlignment(Qt::AlignRight);
        Nombra(txtTotItf_, QStringLiteral("Movimiento bancario"), QStringLiteral("txtTotItf"));
        f = 0;
        if (!esFila) {
            FilaRotulada(datos, f++, QStringLiteral("Período tributario :"), QStringLiteral("Label2"), MkePeriodo_);
        } else {
            MkePeriodo_->hide();
            MkePeriodo_->setEnabled(false);
        }
        if (casilla == u"519") {
            FilaRotulada(datos, f++, QStringLiteral("Fecha de la donación"), QStringLiteral("LblFec_Donacion"),
                         MskFec_donacion_);
        } else {
            MskFec_donacion_->hide();
            MskFec_donacion_->setEnabled(false);
        }
        FilaRotulada(datos, f++, rotulos_.monto, QStringLiteral("Label1_2"), TxtMtoRetenido_);
        if (casilla == u"522") {
            FilaRotulada(datos, f++, QStringLiteral("Movimiento bancario al 31/12/") + anio, QStringLiteral("lblItf"),
                         txtTotItf_);
            // textChanged, unlike textEdited, also fires when the program sets the text, so the
            // bank movement follows a loaded or cleared amount as well as a typed one.
            connect(TxtMtoRetenido_, &QLineEdit::textChanged, this,
                    [this](const QString &t) { txtTotItf_->setText(MovimientoBancario(t)); });
        } else {
            txtTotItf_->hide();
        }
        dentro->addLayout(datos);

        // These field names are the ones entradas() uses for the same boxes; keep both places
        // alike. Boxes hidden for this casilla are registered too.
        registraCampo(QStringLiteral("periodo"), MkePeriodo_);
        registraCampo(QStringLiteral("num_doc_ret"), TxtNumRUC_);
        registraCampo(QStringLiteral("des_razon"), TxtRazon_);
        registraCampo(QStringLiteral("fec_donacion"), MskFec_donacion_);
        registraCampo(QStringLiteral("importe"), TxtMtoRetenido_);
        // textEdited fires for the user's typing and not for setText, so filling the boxes from a
        // row or a header does not mark the record as modified.
        connect(TxtNumRUC_, &QLineEdit::textEdited, this, [this] { marcaModificado(); });
        connect(TxtNumRUC_, &QLineEdit::returnPressed, this, [] { plataforma::EnviaTab(QStringLiteral("TAB")); });
        connect(TxtMtoRetenido_, &QLineEdit::textEdited, this, [this] { marcaModificado(); });

        // Identification: the header's (read-only), or typed for a new row of 519 / 522.
        TxtNumRUC_->setEnabled(false);
        TxtRazon_->setEnabled(false);
        PintaFondo(TxtNumRUC_, ColorBotonSistema());
        if (cab_) {
            const Cabecera c = cab_->cabecera();
            txtTipo_->setText(cab_->CboTipo->currentText().left(30));
            TxtNumRUC_->setText(c.numero);
            const int t = c.tipoNumero();
            // Types 6 and 80 carry one name; for the others it is put together. PEREZ, DIAZ and
            // ANA give "PEREZ DIAZ,  ANA", with two spaces after the comma.
            TxtRazon_->setText(t == 6 || t == 80 ? c.razon : c.apePat + QLatin1Char(' ') + c.apeMat + QStringLiteral(",  ") + c.nombres);
        } else if (modo == Modo::Nuevo) {
            TxtNumRUC_->setEnabled(true);
            TxtRazon_->setEnabled(true);
            PintaFondo(TxtNumRUC_, palette().color(QPalette::Base));
        }
        // Comes last because by now the boxes exist and are registered. A virtual call made while
        // this body runs already reaches this class's overrides.
        prepara(QStringLiteral("CmdITF"), false);
    }

    // Under a header the type and number are read from the header window again at each call, not
    // from the boxes shown here. That branch needs cab_ set, which holds because
    // CreaEditorRetenciones passes a null header just for the boxes EsCasillaFila accepts.
    Registro entradas() const override
    {
        Registro r{{QStringLiteral("importe"), TxtMtoRetenido_->text()}};
        if (EsCasillaFila(casilla_)) {
            r.insert(QStringLiteral("num_doc_ret"), TxtNumRUC_->text().trimmed());
            r.insert(QStringLiteral("des_razon"), TxtRazon_->text());
            r.insert(QStringLiteral("fec_donacion"), MskFec_donacion_->texto());
        } else {
            const Cabecera c = cab_->cabecera();
            r.insert(QStringLiteral("tip_doc_ret"), QString::number(c.tipoNumero()));
            r.insert(QStringLiteral("num_ruc"), c.numeroClave());
            r.insert(QStringLiteral("periodo"), MkePeriodo_->texto());
        }
        return r;
    }

protected:
    // The amount comes from mto_total for a list row and from mto_retenido for a payer's line. The
    // period of a stored line is closed after loading, so another month means another line.
    void capturaDatos(const Registro &fila) override
    {
        if (EsCasillaFila(casilla_)) {
            TxtNumRUC_->setText(Texto(fila, QStringLiteral("num_doc_ret")));
            TxtRazon_->setText(Texto(fila, QStringLiteral("des_razon")));
            PintaFondo(TxtRazon_, ColorGris());
            if (casilla_ == u"519")
                MskFec_donacion_->fijaTexto(Texto(fila, QStringLiteral("fec_donacion")));
            TxtMtoRetenido_->muestraImporte(Texto(fila, QStringLiteral("mto_total")));
        } else {
            PintaFondo(TxtNumRUC_, ColorGris());
            MkePeriodo_->fijaTexto(PeriodoEnCaja(Texto(fila, QStringLiteral("per_tri"))));
            MkePeriodo_->setEnabled(false);
            PintaFondo(MkePeriodo_, ColorGris());
            TxtMtoRetenido_->setMaxLength(16);
            TxtMtoRetenido_->muestraImporte(Texto(fila, QStringLiteral("mto_retenido")));
        }
    }

    // Under a header the number and name stay, since they belong to the payer and not to the line.
    // The period is opened again here because capturaDatos() closes it. Clearing the amount also
    // refreshes the bank movement of box 522 through textChanged.
    void limpiaVariables() override
    {
        if (EsCasillaFila(casilla_)) {
            TxtNumRUC_->clear();
            TxtRazon_->clear();
            MskFec_donacion_->limpia();
        }
        MkePeriodo_->limpia();
        MkePeriodo_->setEnabled(!EsCasillaFila(casilla_));
        TxtMtoRetenido_->clear();
    }

private:
    // Static because it is called before the object exists. The check it adds reads the taxpayer's
    // number, the date and the count of rows at the moment it runs; with no list, as under a
    // header, the count passed is 0.
    static DescripcionDetalle describe(const QString &casilla, FrmOtrasdet *v)
    {
        DescripcionDetalle d = DescribeOtras(casilla);
        d.validaPropia = [v](const Registro &e, bool nuevo) {
            return ValidaOtras(v->casilla_, e, nuevo, v->rotulos_, formulario::estado().gsRuc, v->windowTitle(),
                               v->lista_ ? long(v->lista_->filas().size()) : 0L, Hoy());
        };
        return d;
    }

    QString marco1() const
    {
        // Built once, at the first call. The texts are UTF-8 bytes, hence fromUtf8 for the
        // accents. A box missing from the table gets the same caption as 129.
        static const QHash<QString, const char *> t{
            {"106", "Detalle de otras rentas de segunda categoría"},
            {"108", "Detalle de cuarta categoría"},
            {"111", "Detalle de rentas de quinta categoría"},
            {"129", "Detalle de segunda categoría"},
            {"130", "Detalle de Impuesto Retenido sobre rentas de cuarta categoría"},
            {"131", "Detalle de Impuesto Retenido sobre rentas de quinta categoría"},
            {"519", "Detalle de las donaciones"},
            {"522", "Detalle de la Entidad Bancaria/Financiera"},
        };
        return QString::fromUtf8(t.value(casilla_, "Detalle de segunda categoría"));
    }

private:
    FrmRetCab *cab_;
    VentanaLista *lista_;
    QString casilla_;
    RotulosOtras rotulos_;
    QLineEdit *txtTipo_ = nullptr;
    QLineEdit *TxtNumRUC_ = nullptr;
    CajaFiltrada *TxtRazon_ = nullptr;
    CajaMascara *MkePeriodo_ = nullptr;
    CajaMascara *MskFec_donacion_ = nullptr;
    CajaImporte *TxtMtoRetenido_ = nullptr;
    QLineEdit *txtTotItf_ = nullptr;
};

} // namespace

// At least one of lista and cabecera must be given: the box is read from the header when there is
// one and from the list otherwise. The caller receives the window and may delete it before its
// parent does.
VentanaDetalle *CreaFrmOtrasdet(VentanaLista *lista, FrmRetCab *cabecera, Modo modo, const Registro &fila)
{
    const QString casilla = cabecera ? cabecera->casilla() : lista->logica().casilla();
    auto *v = new FrmOtrasdet(lista, cabecera, modo, fila, casilla);
    // The callback makes the header reload its lines and lock its type and number. It holds a bare
    // pointer, which stays good because the header is this window's parent and outlives it.
    if (cabecera)
        v->fijaRefresco([cabecera] { cabecera->lineaGrabada(); });
    return v;
}

} // namespace ventanas::asistentes
