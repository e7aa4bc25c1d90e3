/*
 * Puts the global state behind the assistants' windows into a known condition and takes part of it
 * down again. Preparing opens a database with the code lists and then sets the declaration, the
 * clock and the message boxes; a test that already has a connection can repeat just the second
 * part. Since this state is shared by the whole process, each preparation should be paired with
 * terminaAsistentes.
 */
#include "tests/apoyo/asistentes_prueba.h"

#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QDate>
#include <QDialog>
#include <QtTest>
#include <memory>

namespace prueba {

void preparaAsistentes(const QTemporaryDir &carpeta, const QString &ruc)
{
    comun::estado().goBaseDatos = abrirBase(carpeta, {}, true);
    declaracionDeAsistentes(ruc);
}

void declaracionDeAsistentes(const QString &ruc)
{
    formulario::estado().gbEnviada = false;
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    // An empty `ruc` keeps the taxpayer set before.
    if (!ruc.isEmpty())
        formulario::estado().gsRuc = ruc;
    formulario::asistentes::FijaReloj([] { return QDate(2009, 3, 15); });
    plataforma::Mensajes::limpiar();
    plataforma::Mensajes::responder({});
}

// The period and the taxpayer keep their values; only the connection, the clock and the sent mark
// are reset.
void terminaAsistentes()
{
    comun::estado().goBaseDatos.reset();
    formulario::asistentes::FijaReloj({});
    formulario::estado().gbEnviada = false;
}

void conComprobanteNuevo(formulario::ModeloDeclaracion &modelo, const std::function<void(QDialog *)> &accion)
{
    using namespace ventanas::asistentes;
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo, nullptr);
    // Each window is the parent of the next, and the locals are destroyed in reverse order: the
    // editor goes before `cab`, and `cab` before the list, so no parent deletes a child that is
    // still owned here.
    FrmRetCab cab(lista.get(), true, {});
    // A failed QVERIFY returns from this helper only: the test is marked failed and goes on,
    // without `accion` having run.
    QVERIFY(cab.CboTipo->ubica(QStringLiteral("01")));
    std::unique_ptr<QDialog> d(CreaFrmRetDet(&cab, true, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    accion(d.get());
}

} // namespace prueba
