/*
 * Installs the application-wide input filters, palette, accessibility interfaces and Spanish
 * texts, once per run.
 */
#include "formulario/ventanas/preparacion.h"

#include "plataforma/gui/entrada/entrada.h"
#include "plataforma/gui/entrada/rueda_con_foco.h"
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "plataforma/gui/entrada/tab_en_grillas.h"

#include "plataforma/gui/entrada/clic_equivalente.h"
#include "plataforma/gui/accesibilidad/interfaces_accesibles.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>

namespace ventanas {

bool cargaTraduccionesQt(QApplication &aplicacion)
{
    // Owned by the application, since installTranslator does not take ownership; a failed load
    // deletes it at once.
    auto *traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QApplication::installTranslator(traductor);
    return true;
}

void preparaAplicacion(QApplication &aplicacion)
{
    static bool hecha = false;
    if (hecha)
        return;
    // Set before the work starts, so a repeated call cannot install the filters twice.
    hecha = true;
    plataforma::instalaFiltroEntrada(aplicacion);
    plataforma::instalaTeclasAccesoComoClic(aplicacion);
    plataforma::instalaTabSaleDeGrillas(aplicacion);
    plataforma::instalaRuedaConFoco(aplicacion);
    plataforma::instalaSeleccionAlEntrar(aplicacion);
    // The text of a box that cannot be typed into stays as dark as in one that can.
    QPalette paleta = QApplication::palette();
    // Copies one colour role only; the other disabled colours still look disabled.
    paleta.setColor(QPalette::Disabled, QPalette::Text, paleta.color(QPalette::Active, QPalette::Text));
    QApplication::setPalette(paleta);
    plataforma::instalaInterfacesAccesibles();
    // The result is ignored because missing translations must not stop the start.
    cargaTraduccionesQt(aplicacion);
}

} // namespace ventanas
