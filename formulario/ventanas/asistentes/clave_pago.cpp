/*
 * Builds and handles the controls that identify a payment: period, form number, order number and
 * payment date. ConstruyeClavePago creates them and returns their pointers in a ClavePago, which
 * the other functions take to read, fill, lock or clear the controls. The widgets belong to their
 * Qt parents, so a ClavePago must not be used after padre is gone.
 */
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/ventanas/asistentes/contexto_asistentes.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"

#include <QGridLayout>
#include <QGroupBox>

namespace ventanas::asistentes {

using namespace formulario::asistentes;

// Each pair in rotulos holds the label's object name first and its text second. The period goes
// into row 0 of the caller's grid, but Frame2 is only created here: the caller has to place it.
ClavePago ConstruyeClavePago(QWidget *padre, QGridLayout *periodo, const QString &casilla,
                             const QList<QPair<QString, QString>> &rotulos)
{
    ClavePago c;
    c.MkePeriodo = CajaPeriodo(PeriodoEnCurso(), padre);
    Nombra(c.MkePeriodo, QStringLiteral("Periodo tributario"), QStringLiteral("MkePeriodo"));
    FilaRotulada(periodo, 0, QStringLiteral("Periodo tributario :"), QStringLiteral("Label2"), c.MkePeriodo);

    c.Frame2 = new QGroupBox(QStringLiteral("Datos de Identificación del pago a cuenta efectuado"), padre);
    Nombra(c.Frame2, c.Frame2->title(), QStringLiteral("Frame2"));
    auto *rejilla = new QGridLayout(c.Frame2);
    // Each key is heard by the words of its label, as the window writes them.
    const auto rotulo = [&rotulos](int i, const QString &sinRotulo) {
        return i < rotulos.size() ? rotulos.at(i).second : sinRotulo;
    };
    c.CboFormulario = new ComboCodigo(4, 1, 4, c.Frame2);
    Nombra(c.CboFormulario, rotulo(0, QStringLiteral("Número de formulario")), QStringLiteral("CboFormulario"));
    c.CboFormulario->addItems(FormulariosPago(casilla));
    // Adding items to an empty combo selects the first one; -1 undoes that, so no form number is
    // proposed.
    c.CboFormulario->setCurrentIndex(-1);
    c.txtOrden = new CajaOrden(c.Frame2);
    Nombra(c.txtOrden, rotulo(1, QStringLiteral("Número de Orden o Número de Operación")), QStringLiteral("txtOrden"));
    c.MskFecPag = CajaFecha(c.Frame2);
    Nombra(c.MskFecPag, rotulo(2, QStringLiteral("Fecha de pago")), QStringLiteral("MskFecPag"));
    QWidget *controles[3] = {c.CboFormulario, c.txtOrden, c.MskFecPag};
    // With two labels, only the form and the order get a row; the date control still exists, so
    // the functions below can use it.
    for (int i = 0; i < 3 && i < rotulos.size(); ++i)
        FilaRotulada(rejilla, i, rotulos.at(i).second, rotulos.at(i).first, controles[i]);
    return c;
}

void EntradasClavePago(const ClavePago &c, Registro *e)
{
    e->insert(QStringLiteral("periodo"), c.MkePeriodo->texto());
    e->insert(QStringLiteral("num_for"), c.CboFormulario->codigo());
    e->insert(QStringLiteral("num_ord"), c.txtOrden->text());
    e->insert(QStringLiteral("fec_pago"), c.MskFecPag->texto());
}

void CapturaClavePago(const ClavePago &c, const Registro &fila)
{
    // The stored row names the period per_tri and holds it in another form than the box shows,
    // hence the conversion; EntradasClavePago hands it back as "periodo".
    c.MkePeriodo->fijaTexto(PeriodoEnCaja(Texto(fila, QStringLiteral("per_tri"))));
    c.CboFormulario->ubica(Texto(fila, QStringLiteral("num_for")));
    c.txtOrden->setText(Texto(fila, QStringLiteral("num_ord")));
    c.MskFecPag->fijaTexto(Texto(fila, QStringLiteral("fec_pago")));
}

void BloqueaClavePago(const ClavePago &c)
{
    // The payment date is left out on purpose of this list: it stays editable when the rest of the
    // key is locked.
    for (QWidget *w : {static_cast<QWidget *>(c.MkePeriodo), static_cast<QWidget *>(c.CboFormulario),
                       static_cast<QWidget *>(c.txtOrden)}) {
        w->setEnabled(false);
        PintaFondo(w, ColorGris());
    }
}

void LimpiaClavePago(const ClavePago &c)
{
    c.MkePeriodo->limpia();
    // Back to the no-choice state ConstruyeClavePago leaves.
    c.CboFormulario->setCurrentIndex(-1);
    c.txtOrden->clear();
    c.MskFecPag->limpia();
}

} // namespace ventanas::asistentes
