#include "formulario/logica/asistentes/pagos.h"

#include "plataforma/formato.h"

namespace formulario::asistentes {

using plataforma::Decimal;

namespace {
const QString kDosDecimales = QStringLiteral("###,###,###,##0.#0");
const Decimal kTasa = Decimal::desdeUnidades(1200);   // 0.12
} // namespace

QStringList FormulariosPago(const QString &casilla)
{
    const QString c = casilla.trimmed();
    if (c == QLatin1String("133"))
        return {"0196", "1052", "1073", "1083", "1252", "1260", "1262", "1273", "1648", "1660", "1661", "1662", "1672",
                "1683"};
    if (c == QLatin1String("529"))
        return {"0196", "1052", "1073", "1252", "1260", "1262", "1273", "1648", "1660", "1661", "1662", "1672"};
    if (c == QLatin1String("128"))
        return {"1052", "1073", "1252", "1260", "1262", "1273", "1648", "1660", "1661", "1662", "1672"};
    if (c == QLatin1String("127"))
        return {"0116", "0196", "0616", "1052", "1073", "1252", "1260", "1262", "1273", "1648", "1660", "1661", "1662",
                "1672"};
    return {};
}

bool EsFormaEstandar(const QString &forma)
{
    const QString f = forma.trimmed();
    return f != QLatin1String("1083") && f != QLatin1String("1683");
}

bool LlevaSaldosAplicados(const QString &forma)
{
    const QString f = forma.trimmed();
    return f == QLatin1String("0116") || f == QLatin1String("0616");
}

Decimal Vale(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Decimal();
    try {
        return plataforma::Val(plataforma::Format(texto, QStringLiteral("##############0.#0"))).abs();
    } catch (const std::overflow_error &) {
        return Decimal();
    }
}

QString SumaImportes(const QStringList &textos)
{
    bool todos = true;
    Decimal suma;
    for (const QString &t : textos) {
        if (!t.trimmed().isEmpty())
            todos = false;
        suma += Vale(t);
    }
    return todos ? QString() : plataforma::Format(suma, kDosDecimales);
}

QString IngresoDesdePago(const QString &pago)
{
    if (pago.trimmed().isEmpty())
        return {};
    return plataforma::Format(Vale(pago) / kTasa, kDosDecimales);
}

QString PagoDesdeIngreso(const QString &ingreso)
{
    if (ingreso.trimmed().isEmpty())
        return {};
    return plataforma::Format(Vale(ingreso) * kTasa, kDosDecimales);
}

QString NormalizaOrden(const QString &orden)
{
    try {
        return plataforma::Val(orden).truncado().texto();
    } catch (const std::overflow_error &) {
        return orden.trimmed();
    }
}

QString PeriodoMesAnio(const QString &perTri) { return perTri.mid(4, 2) + perTri.mid(0, 4); }

QString PeriodoEnCaja(const QString &perTri) { return perTri.mid(4, 2) + QLatin1Char('/') + perTri.mid(0, 4); }

} // namespace formulario::asistentes
