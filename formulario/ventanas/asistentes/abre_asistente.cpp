/*
 * Finds and runs the assistant window of a declaration box. AbreAsistenteDeCasilla takes the
 * window's name from the box catalogue and tries three sources in order: a breakdown window, a
 * list window from CreaAsistente, and last the placeholder from CreaAsistentePendiente.
 * CreaAsistente needs both a list description and a row-editor factory for the name, and gives
 * null when either is missing, which is what leads on to the placeholder. The declaration model is
 * passed along by reference and must outlive the windows built on it.
 */
#include "formulario/ventanas/asistentes/abre_asistente.h"

#include "common/conexion.h"
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/contexto_asistentes.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/desgloses/ventana_desglose.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/protegido.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

namespace {

// An unknown name gives an empty factory, which CreaAsistente tests for. The comparison is
// case-sensitive, so "frmRet" and "FrmAmazonia" must be spelled as the catalogue gives them.
VentanaLista::FabricaDetalle fabricaDe(const QString &ventana)
{
    if (ventana == QLatin1String("frmFext"))
        return CreaFrmFextdet;
    if (ventana == QLatin1String("frmNorma"))
        return CreaFrmNormaDet;
    if (ventana == QLatin1String("frmPagos"))
        return CreaFrmPagosDet;
    if (ventana == QLatin1String("frmPagCta"))
        return CreaFrmPagCtaDet;
    if (ventana == QLatin1String("frmRet"))
        return CreaEditorRetenciones;
    if (ventana == QLatin1String("FrmAmazonia"))
        return CreaFrmDetAmazonia;
    return {};
}

// Captions of the assistants still to come.
QString tituloPendiente(const QString &ventana, int n)
{
    // Keyed by box, because the one window frmRet serves several boxes and its name alone cannot
    // give the caption.
    static const QHash<int, const char *> retenciones{
        {106, "Casilla 106 - Otras Rentas de Segunda Categoría"},
        {107, "Casilla 107 - Renta bruta obtenida por el ejercicio individual (Profesión,arte,ciencia u oficio)"},
        {108, "Casilla 108 - Otras rentas de cuarta categoría"},
        {111, "Casilla 111 - Total Rentas de Quinta Categoría"},
        {129, "Casilla 129 - Impuesto retenido sobre Rentas de Segunda categoría"},
        {130, "Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría"},
        {131, "Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría"},
        {519, "Casilla 519 - Donaciones - Hasta el 10% de la casilla 528"},
        {522, "Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194"},
    };
    // FrmAmazonia also has a factory in fabricaDe, so AbreAsistenteDeCasilla needs its caption
    // here only if no list description is found for it.
    static const QHash<QString, const char *> otras{
        {QStringLiteral("FrmExoneradas"), "Casilla 200 - Rentas exoneradas"},
        {QStringLiteral("FrmInafectas"), "Casilla 201 - Rentas Inafectas"},
        {QStringLiteral("FrmPerdidas"), "Pérdidas de Ejercicios anteriores"},
        {QStringLiteral("frmGanancias"), "Ganancia de Capital Neta"},
        {QStringLiteral("frmEjercicioAnt"), "Detalle Casilla 125"},
        {QStringLiteral("frmFicta"), "Detalle Casilla 102"},
        {QStringLiteral("FrmAmazonia"), "Casilla  117- Promoción de la Inversión en la Amazonía - Ley 27037"},
    };
    // A frmRet box outside the first table falls through both lookups and ends with the box's
    // accessible name.
    if (ventana == QLatin1String("frmRet") && retenciones.contains(n))
        return QString::fromUtf8(retenciones.value(n));
    if (otras.contains(ventana))
        return QString::fromUtf8(otras.value(ventana));
    return formulario::NombreAccesible(n);
}

} // namespace

std::unique_ptr<VentanaLista> CreaAsistente(const QString &ventana, const QString &casilla,
                                            formulario::ModeloDeclaracion &modelo, QWidget *padre,
                                            std::function<void(const QHash<int, QString> &)> alEntregar)
{
    // A blank box means the one the window is tied to; a given box is used trimmed, so " 539 " and
    // "539" open the same list.
    const QString c = casilla.trimmed().isEmpty() ? CasillaFija(ventana) : casilla.trimmed();
    // The explicit std::optional gives both branches of the conditional one type, so the test
    // below covers them alike.
    const auto descripcion = ventana == QLatin1String("frmRet") && (retenciones::EsCasillaPagador(c) || retenciones::EsCasillaFila(c))
                                 ? std::optional<DescripcionLista>(retenciones::DescribePagadores(c))
                                 : DescribeLista(ventana, c);
    const auto fabrica = fabricaDe(ventana);
    if (!descripcion || !fabrica)
        return nullptr;
    // The flag before padre is true if either VistaEnviada() or the model's soloLectura() is, so
    // one of them is enough.
    auto lista = std::make_unique<VentanaLista>(ventana, std::make_unique<ListaAsistente>(comun::BaseAbierta(), *descripcion, c),
                                                fabrica, &modelo, VistaEnviada() || modelo.soloLectura(), padre);
    // Set after construction, so nothing the constructor does can reach this callback.
    lista->alEntregar = std::move(alEntregar);
    return lista;
}

std::unique_ptr<QDialog> CreaAsistentePendiente(const QString &ventana, int n, QWidget *padre)
{
    // CustomizeWindowHint drops the default title-bar buttons, leaving Salir and Escape to close
    // it. The dialog has both a Qt parent and a unique_ptr, so the pointer must be released before
    // padre is destroyed.
    auto d = std::make_unique<QDialog>(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setObjectName(ventana);
    d->setWindowTitle(tituloPendiente(ventana, n));
    auto *raiz = new QVBoxLayout(d.get());
    // The dialog takes the size its layout asks for and cannot be resized.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    auto *texto = new QLabel(QStringLiteral("El detalle de esta casilla aún no está disponible."), d.get());
    texto->setObjectName(QStringLiteral("lblPendiente"));
    raiz->addWidget(texto);
    auto *salir = new QPushButton(QStringLiteral("&Salir"), d.get());
    Nombra(salir, QStringLiteral("Salir"), QStringLiteral("CmdSalir"));
    QObject::connect(salir, &QPushButton::clicked, d.get(), &QDialog::accept);
    raiz->addWidget(salir, 0, Qt::AlignRight);
    return d;
}

bool AbreAsistenteDeCasilla(int n, formulario::ModeloDeclaracion &modelo, QWidget *padre)
{
    const formulario::Casilla *c = formulario::BuscaCasilla(n);
    // False covers an unknown box as well as one without an assistant. Past this point the result
    // is true, even when only the placeholder is shown.
    if (!c || c->asistente == formulario::Asistente::Ninguno)
        return false;
    const QString ventana = QString::fromLatin1(formulario::NombreAsistente(c->asistente));
    if (AbreDesglose(ventana, modelo, padre))
        return true;
    // A window tied to one box works on that box whichever box n opened it; only a window without
    // a fixed box takes its box from n.
    const QString fija = CasillaFija(ventana);
    if (auto lista = CreaAsistente(ventana, fija.isEmpty() ? formulario::TextoCasilla(n) : fija, modelo, padre)) {
        lista->exec();
        return true;
    }
    // The temporary pointer lives to the end of this statement, so the dialog exists for the whole
    // of exec and is destroyed right after it.
    CreaAsistentePendiente(ventana, n, padre)->exec();
    return true;
}

} // namespace ventanas::asistentes
