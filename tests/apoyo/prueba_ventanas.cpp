/*
 * Qt Test runs initTestCase once and then init and cleanup around each test, so the global state
 * set here never passes from one test to the next.
 */
#include "tests/apoyo/prueba_ventanas.h"

#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QApplication>
#include <QDir>
#include <utility>

namespace prueba {

PruebaVentanas::PruebaVentanas(QString filas) : filas_(std::move(filas)) {}

void PruebaVentanas::initTestCase()
{
    plataforma::Mensajes::modoPrueba();
    ventanas::preparaAplicacion(*qApp);
}

void PruebaVentanas::init()
{
    comun::estado().goBaseDatos = abrirBase(dir_, filas_, true);
    formulario::estado() = formulario::EstadoPrograma{};
    plataforma::Mensajes::limpiar();
    plataforma::Mensajes::responder({});
    // Comes last, so a derived class finds the database open and can override the state and
    // answers just reset.
    preparaCaso();
}

void PruebaVentanas::cleanup()
{
    // The database is closed before its files are deleted.
    comun::estado().goBaseDatos.reset();
    formulario::asistentes::FijaReloj({});
    QDir carpeta(dir_.path());
    for (const QFileInfo &f : carpeta.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link to a folder is removed as a link, leaving its target alone.
        if (f.isDir() && !f.isSymLink())
            QDir(f.filePath()).removeRecursively();
        else
            carpeta.remove(f.fileName());
    }
}

} // namespace prueba
