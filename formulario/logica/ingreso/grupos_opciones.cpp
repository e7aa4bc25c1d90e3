/*
 * Decides, for each yes/no question, which answer stays selected and what is enabled, emptied or
 * announced as a result. A handler typically returns early on "Si"; on "No" it may ask through
 * `confirma_`, and a refusal gives back "Si". Data live in the model's boxes and in working
 * tables, while the enabled state of the controls is kept in `controles_`, which is changed
 * through `cambia`. The window follows through the returned answer and the two signals.
 */
#include "formulario/logica/ingreso/grupos_opciones.h"

#include "common/temporales.h"
#include "formulario/logica/ingreso/listas_principales.h"
#include "plataforma/basedatos.h"
#include "plataforma/formato.h"

namespace formulario {

namespace {

using plataforma::Icono;

constexpr int kSi = 1;
constexpr int kNo = 0;

QString texto(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

GruposOpciones::GruposOpciones(ModeloDeclaracion &modelo, plataforma::BaseDatos *base, Confirma confirma, Avisa avisa,
                               QObject *parent)
    : QObject(parent), modelo_(modelo), base_(base), confirma_(std::move(confirma)), avisa_(std::move(avisa))
{
}

// A result above 0 also proves that `base_` is not null, which is why handlers dereference it
// without a test once they have found rows.
long GruposOpciones::filas(const QString &tabla) const
{
    return base_ ? comun::CuentaRegistros(*base_, tabla, QString()) : 0;
}

// The change is tried on a copy and the signal goes out only when something differs, so repeating
// an answer causes no refresh. `controles_` is assigned before the emit, so a slot that reads
// controles() gets the new state.
void GruposOpciones::cambia(const std::function<void(ControlesOpciones &)> &cambio)
{
    ControlesOpciones nuevos = controles_;
    cambio(nuevos);
    if (nuevos == controles_)
        return;
    controles_ = nuevos;
    emit controlesCambiados();
}

Respuesta GruposOpciones::optCondomino_Click(int boton)
{
    if (boton == kSi) {
        cambia([](ControlesOpciones &c) { c.listaCondominos = true; });
        return kSi;
    }
    cambia([](ControlesOpciones &c) { c.listaCondominos = false; });
    // During a load, or with no rows, there is nothing to ask: the list stays closed and "No"
    // stands.
    if (!cargado() || filas(kTablaCondominos) < 1)
        return kNo;
    if (!confirma_(texto("Ya ha registrado condóminos. Si cambia se borrará esta información. ¿Esta seguro?"),
                   Icono::Critico)) {
        // The list was already closed before the question, so a refusal has to open it again.
        cambia([](ControlesOpciones &c) { c.listaCondominos = true; });
        return kSi;
    }
    BorraSuministros(*base_);
    modelo_.bModificado = true;
    emit listaVaciada(ListaPrincipal::Condominos);
    // With boxes 100 and 102 both empty no button stays selected; if either holds something, the
    // answer remains "No".
    if (modelo_.Vacio(100) && modelo_.Vacio(102))
        return std::nullopt;
    return kNo;
}

Respuesta GruposOpciones::OptElabora_Click(int boton, const QString &ruc)
{
    if (boton == 1) {
        cambia([](ControlesOpciones &c) { c.FraLegal = false; });
        // The declarant is the taxpayer, so boxes 801 to 803 are copied to 811 to 813 and `ruc`
        // goes into 302. These writes overwrite what a representative had entered there.
        modelo_.escribir(811, modelo_.texto(801));
        modelo_.escribir(812, modelo_.texto(802));
        modelo_.escribir(813, modelo_.texto(803));
        modelo_.escribir(301, QStringLiteral("06"));
        modelo_.escribir(302, ruc);
        return boton;
    }
    // While a declaration is loading, the representative's boxes must keep their values, so
    // neither they nor the frame is touched.
    if (cargado()) {
        cambia([](ControlesOpciones &c) { c.FraLegal = true; });
        for (int n : {811, 812, 813, 302, 301})
            modelo_.escribir(n, QString());
    }
    return boton;
}

Respuesta GruposOpciones::optExonera_Click(int boton)
{
    if (boton == kSi) {
        modelo_.Habcasilla(200);
        modelo_.fijarEstado(200, true, false, Fondo::Cian);
        return kSi;
    }
    // A load leaves box 200 and its detail as they are.
    if (!cargado())
        return kNo;
    // The question comes before any change, so a refusal can return "Si" with nothing to restore.
    // An empty box 200 skips it and is only passed to Descasilla.
    if (!modelo_.Vacio(200)) {
        if (!confirma_(texto("Ya ha registrado datos en el asistente de la casilla 200. Si cambia se borrará esta "
                             "información. ¿Esta seguro?"),
                       Icono::Critico))
            return kSi;
        // The detail boxes are emptied even without a database; only the stored rows need one.
        // Calcular518 must come last, because it would otherwise still count the old values.
        for (int n = 535; n <= 539; ++n)
            modelo_.escribir(n, QString());
        if (base_)
            BorraAsis(*base_, QStringLiteral("539"));
        modelo_.Descasilla(200);
        // The total income of the year no longer counts what was emptied.
        modelo_.Calcular518();
        return kNo;
    }
    modelo_.Descasilla(200);
    return kNo;
}

Respuesta GruposOpciones::optInafecta_Click(int boton)
{
    if (boton == kSi) {
        modelo_.Habcasilla(201);
        modelo_.fijarEstado(201, true, false, Fondo::Cian);
        return kSi;
    }
    // Same path as optExonera_Click from here on, with box 201, detail boxes 530 to 534 and the
    // rows kept under "540".
    if (!modelo_.Vacio(201)) {
        if (!confirma_(texto("Ya ha registrado datos en el asistente de la casilla 201. Si cambia se borrará esta "
                             "información. ¿Esta seguro?"),
                       Icono::Critico))
            return kSi;
        for (int n = 530; n <= 534; ++n)
            modelo_.escribir(n, QString());
        if (base_)
            BorraAsis(*base_, QStringLiteral("540"));
        // Box 540 lies outside the loop above and needs its own write; for box 200 the loop up to
        // 539 already includes the box whose number is passed to BorraAsis.
        modelo_.escribir(540, QString());
        modelo_.Descasilla(201);
        // The total income of the year no longer counts what was emptied.
        modelo_.Calcular518();
        return kNo;
    }
    modelo_.Descasilla(201);
    return kNo;
}

Respuesta GruposOpciones::optInmueble_Click(int boton)
{
    // "No" is button 2 in this group, not 0; whatever is not 1 takes the disabling branch.
    if (boton == 1)
        modelo_.HabAlquiler();
    else
        modelo_.DesAlquiler();
    return boton;
}

Respuesta GruposOpciones::OptRectifica_Click(int boton)
{
    // Setting this answer during a load must not mark the declaration as modified, nor show the
    // reminder below.
    if (!modelo_.cargando())
        modelo_.bModificado = true;
    if (boton == kSi && !modelo_.cargando())
        avisa_(texto("Recuerde que debe consignar información en todas las casillas inclusive aquellas que no está "
                     "rectificando."),
               Icono::Exclamacion);
    return boton;
}

Respuesta GruposOpciones::optSom_Click(int boton)
{
    cambia([boton](ControlesOpciones &c) { c.archivoPersonalizado = boton == kSi; });
    return boton;
}

Respuesta GruposOpciones::OptExtranjero_Click(int boton)
{
    if (boton == kSi) {
        cambia([](ControlesOpciones &c) { c.extranjero = true; });
        return kSi;
    }
    // Unlike the co-owner handler, this one changes the controls last, so a refusal leaves
    // `extranjero` as it was. With no rows the answer becomes "No" without a question.
    if (filas(kTablaExtranjero) > 0) {
        if (!confirma_(texto("¿Existen Datos de Inversiones en el extranjero registradas. Si selecciona NO estas serán "
                             "eliminadas. ¿Confirma que va a eliminar los registros de inversión extranjera?"),
                       Icono::Pregunta))
            return kSi;
        BorraExtranjero(*base_);
        emit listaVaciada(ListaPrincipal::Extranjero);
    }
    cambia([](ControlesOpciones &c) { c.extranjero = false; });
    return kNo;
}

Respuesta GruposOpciones::OptFideicomiso_Click(int boton)
{
    if (boton == kSi) {
        cambia([](ControlesOpciones &c) { c.fideicomisos = true; });
        return kSi;
    }
    // Same order as OptExtranjero_Click: ask, delete the rows, announce the emptied list, then
    // disable the controls.
    if (filas(kTablaFideicomiso) > 0) {
        if (!confirma_(texto("¿Existen Datos de Inversones en Fideicomisos registrados. Si selecciona NO estas serán "
                             "eliminadas. ¿Confirma que va a eliminar los registros de Fideicomisos?"),
                       Icono::Pregunta))
            return kSi;
        BorraFideicomisos(*base_);
        emit listaVaciada(ListaPrincipal::Fideicomisos);
    }
    cambia([](ControlesOpciones &c) { c.fideicomisos = false; });
    return kNo;
}

Respuesta GruposOpciones::OptGeneral_Click(int boton)
{
    // Shared by "Si" and by a refused "No", so both leave boxes 840 to 853 in the same enabled
    // state.
    auto habilita = [this] {
        for (int n = 840; n <= 853; ++n)
            modelo_.fijarEstado(n, true, false, Fondo::Ventana);
    };
    if (boton == kSi) {
        habilita();
        return kSi;
    }
    // The total decides whether to ask, not the single boxes: when it is not above 0 the && stops
    // before the question and the boxes are emptied at once.
    if (plataforma::Val(modelo_.TxtTotal()) > plataforma::Decimal() &&
        !confirma_(texto("¿Existen Datos en información general. Si selecciona NO estas serán eliminadas. ¿Confirma "
                         "que va a eliminar los datos de información general?"),
                   Icono::Pregunta)) {
        habilita();
        return kSi;
    }
    for (int n = 840; n <= 853; ++n) {
        modelo_.escribir(n, QString());
        modelo_.fijarEstado(n, false, false, Fondo::GrisClaro);
    }
    return kNo;
}

Respuesta GruposOpciones::RevisaCondominos(Respuesta actual)
{
    // An amount in either box is enough, and the rows are then not counted. With both at 0 and two
    // co-owners listed, the frame and the answer stay as they are.
    if (modelo_.Vale(100) > 0 || modelo_.Vale(102) > 0) {
        cambia([](ControlesOpciones &c) { c.fraCondominios = true; });
        return actual;
    }
    if (filas(kTablaCondominos) != 0)
        return actual;
    cambia([](ControlesOpciones &c) { c.fraCondominios = false; });
    return std::nullopt;
}

void GruposOpciones::AbreCondominosAlCargar()
{
    // Only the frame is set here; `listaCondominos` follows the answer itself, through
    // optCondomino_Click.
    const bool abierta = modelo_.Vale(100) > 0 || modelo_.Vale(102) > 0 || filas(kTablaCondominos) > 0;
    cambia([abierta](ControlesOpciones &c) { c.fraCondominios = abierta; });
}

Respuesta GruposOpciones::TrasEliminarCondomino(Respuesta actual)
{
    if (filas(kTablaCondominos) != 0 || modelo_.Vale(100) > 0 || modelo_.Vale(102) > 0)
        return actual;
    // Both flags change in one call, so the window gets a single signal and never sees the frame
    // closed with the list still open.
    cambia([](ControlesOpciones &c) {
        c.fraCondominios = false;
        c.listaCondominos = false;
    });
    return std::nullopt;
}

} // namespace formulario
