/*
 * Maps each Campo to the member of DatosDeclaracion that holds it, so that save and opening can
 * treat option answers and texts alike as strings. opcionDe and textoDe return a pointer to the
 * member, or null when the field belongs to the other group; reading and writing both go through
 * them. Writes run inside the declaration's modifica, while CamposDeDatos shares only the reading
 * half.
 */
#include "formulario/logica/persistencia/acceso_campos_declaracion.h"

namespace formulario::persistencia {

namespace {

QString texto(const Opcion &o) { return o ? QString::number(*o) : QString(); }

// Reverses texto(): "1" gives 1, while "" or any non-number gives no answer. The index is not
// checked against the group's buttons.
Opcion opcion(const QString &v)
{
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    return ok ? Opcion(i) : std::nullopt;
}

// The return type follows the constness of `o`, so one switch serves reading and writing. It also
// requires each option member to have the type of OptRectifica.
template <class O>
auto opcionDe(O &o, Campo campo) -> decltype(&o.OptRectifica)
{
    switch (campo) {
    case Campo::Rectifica: return &o.OptRectifica;
    case Campo::Inmueble: return &o.optInmueble;
    case Campo::Por: return &o.optPor;
    case Campo::Som: return &o.optSom;
    case Campo::Elabora: return &o.OptElabora;
    case Campo::Condomino: return &o.optCondomino;
    case Campo::Exonera: return &o.optExonera;
    case Campo::Inafecta: return &o.optInafecta;
    case Campo::General: return &o.OptGeneral;
    case Campo::Extranjero: return &o.OptExtranjero;
    case Campo::Fideicomiso: return &o.OptFideicomiso;
    default: return nullptr;
    }
}

template <class D>
auto textoDe(D &d, Campo campo) -> decltype(&d.ruc)
{
    switch (campo) {
    case Campo::Ruc: return &d.ruc;
    case Campo::TotalFideicomiso: return &d.totalFideicomiso;
    case Campo::Importe: return &d.pago.importe;
    case Campo::FormaPago: return &d.pago.formapago;
    case Campo::Banco: return &d.pago.banco;
    case Campo::NumCheque: return &d.pago.numcheque;
    case Campo::Correo: return &d.correo;
    case Campo::Telefono: return &d.telefono;
    case Campo::Profesion: return &d.profesion;
    case Campo::FechaNacimiento: return &d.fechaNacimientoConyuge;
    // A new Campo needs a case here or in opcionDe; without one it reads as "" and its writes are
    // dropped.
    default: return nullptr;
    }
}

QString leeDe(const DatosDeclaracion &datos, Campo campo)
{
    if (const Opcion *o = opcionDe(datos.opciones, campo))
        return texto(*o);
    if (const QString *t = textoDe(datos, campo))
        return *t;
    return {};
}

} // namespace

QString CamposDeDeclaracion::lee(Campo campo) const { return leeDe(declaracion_.datos(), campo); }

void CamposDeDeclaracion::escribe(Campo campo, const QString &valor)
{
    declaracion_.modifica([&](DatosDeclaracion &d) {
        if (Opcion *o = opcionDe(d.opciones, campo))
            *o = opcion(valor);
        else if (QString *t = textoDe(d, campo))
            *t = valor;
    });
}

QString CamposDeDatos::lee(Campo campo) const { return leeDe(datos_, campo); }

} // namespace formulario::persistencia
