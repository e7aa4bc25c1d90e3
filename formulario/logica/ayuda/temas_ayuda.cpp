#include "formulario/logica/ayuda/temas_ayuda.h"

namespace formulario::ayuda {

namespace {

// The inner tab controls of the declaration window come before its outer one: the inner tab
// shown decides for outer tabs 1 and 3.
constexpr TemaVentana kMapa[] = {
    {"MDIFrm", "", -1, 1039},
    {"Frm0941", "SSTab2", 0, 1066},   // Primera categoría
    {"Frm0941", "SSTab2", 1, 1067},   // Segunda categoría
    {"Frm0941", "SSTab2", 2, 1065},   // Cuarta y Quinta categoría
    {"Frm0941", "SSTab2", 3, 1064},   // Renta imponible
    {"Frm0941", "SSTab3", 0, 1068},   // Datos Contri./Rep. Legal /Cónyuge
    {"Frm0941", "SSTab3", 1, 1059},   // Otros ingresos
    {"Frm0941", "SSTab3", 2, 1007},   // Alquileres pagados / Condóminos
    {"Frm0941", "SSTab3", 3, 1053},   // Inversión Fideicomiso
    {"Frm0941", "SSTab3", 4, 1045},   // Dividendos Percibidos
    {"Frm0941", "tab0388", 0, 1049},  // Identificación
    {"Frm0941", "tab0388", 1, 1066},  // Determinación de la renta imponible (its inner tab decides)
    {"Frm0941", "tab0388", 2, 1042},  // Determinación de la deuda
    {"Frm0941", "tab0388", 3, 1068},  // Información complementaria (its inner tab decides)
    {"frmImprimir", "enviadas", -1, 1041},
    {"frmModFor", "enviadas", -1, 1041},
    {"frmSombra", "", -1, 1049},
};

} // namespace

std::span<const TemaVentana> TemasVentanas() { return kMapa; }

int TemaDe(const QString &ventana, const QString &modo)
{
    for (const TemaVentana &t : kMapa)
        if (ventana == QLatin1String(t.ventana) && modo == QLatin1String(t.control) && t.indice < 0)
            return t.tema;
    return kContenido;
}

int TemaDeTabs(const QString &ventana, const std::function<int(const QString &control)> &pestana)
{
    for (const TemaVentana &t : kMapa) {
        if (ventana != QLatin1String(t.ventana) || t.indice < 0)
            continue;
        if (pestana(QLatin1String(t.control)) == t.indice)
            return t.tema;
    }
    return TemaDe(ventana);
}

QString ArchivoAyuda(const QString &rutaSistema) { return rutaSistema + QStringLiteral("0794/VZ794"); }

} // namespace formulario::ayuda
