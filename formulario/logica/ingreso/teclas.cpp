/*
 * Decides what one key press does and returns it as a Tecla, leaving the window to act on it.
 * TeclaEnCasilla looks up the box in the catalogue and picks the filter by its class; the other
 * functions serve fields outside the catalogue. Filters come from the shared utility object, and a
 * result of 0 from them means the key is refused. Nothing is stored between calls.
 */
#include "formulario/logica/ingreso/teclas.h"

#include "common/estado_comun.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"

namespace formulario {

namespace {

using U = plataforma::ComponenteUtilitario;

const U &util() { return comun::estado().goUtilitario; }

bool esDigito(int tecla) { return tecla >= '0' && tecla <= '9'; }

// The key, or nothing when the filter refuses it.
Tecla pasaSi(int tecla, bool acepta) { return Tecla{acepta ? tecla : 0, false, false}; }

} // namespace

Tecla TeclaEnCasilla(int n, int tecla, const QString &itemTipo)
{
    const Casilla *c = BuscaCasilla(n);
    // An unknown box swallows the key: nothing enters, moves or opens.
    if (!c)
        return {};
    const bool enter = tecla == U::kEnter;
    if (c->clase == ClaseCasilla::Asistente) {
        Tecla t;
        // The digit only opens the assistant; `codigo` stays 0, so it is not typed into the box.
        t.abreAsistente = enter || esDigito(tecla);
        return t;
    }
    const int mayuscula = util().TeclaMayuscula(tecla);
    Tecla t;
    switch (c->clase) {
    case ClaseCasilla::Codigo:
        // Enter moves on only if the numeric filter refuses it. A digit that passes the filter but
        // is not 1 or 2, such as 7, does nothing.
        if (util().FiltraTeclaNumerica(mayuscula, false, 0, 0) == 0)
            t.siguiente = enter;
        else if (mayuscula == '1' || mayuscula == '2' || mayuscula == U::kRetroceso)
            t.codigo = mayuscula;
        return t;
    case ClaseCasilla::Ruc:
        t = pasaSi(mayuscula, util().FiltraTeclaNumerica(mayuscula, false, 0, 0) != 0);
        t.siguiente = enter;
        return t;
    case ClaseCasilla::Documento: {
        // Index 70 is character 71. An empty or short item gives "", which is not "0", so the
        // numeric filter applies.
        const bool alfanumerico = itemTipo.mid(70, 1) == QLatin1String("0");
        const int acepta = alfanumerico ? util().FiltraTeclaAlfanumerica(mayuscula, false, false)
                                        : util().FiltraTeclaNumerica(mayuscula, false, 0, 0);
        t = pasaSi(mayuscula, acepta != 0);
        t.siguiente = enter;
        return t;
    }
    case ClaseCasilla::Nombre:
        t = pasaSi(mayuscula, util().FiltraTeclaTexto(mayuscula, true) != 0);
        t.siguiente = enter;
        return t;
    default:
        t = pasaSi(mayuscula, util().FiltraTeclaNumerica(mayuscula, false, 0, 0) != 0);
        // Unlike the cases above, focus moves only when the filter let nothing in.
        t.siguiente = enter && t.codigo == 0;
        return t;
    }
}

Tecla TeclaEnCorreo(const QString &texto, int tecla)
{
    Tecla t;
    if (tecla == ' ')
        return t;
    // Only a second "@" stops here; the first still has to pass the text filter below.
    if (tecla == '@' && texto.contains(QLatin1Char('@')))
        return t;
    t.siguiente = tecla == U::kEnter;
    if (tecla == '_')
        t.codigo = tecla;
    else if (util().FiltraTeclaTexto(tecla, false) != 0)
        t.codigo = tecla;
    return t;
}

Tecla TeclaEnTelefono(int tecla)
{
    Tecla t = pasaSi(tecla, util().FiltraTeclaNumerica(tecla, false, 0, 0) != 0);
    t.siguiente = tecla == U::kEnter;
    return t;
}

// Enter is refused as a character but still sets `siguiente`; TeclaEnVerificador ignores it
// altogether.
Tecla TeclaEnOrden(int tecla)
{
    Tecla t = pasaSi(tecla, esDigito(tecla) || tecla == U::kRetroceso);
    t.siguiente = tecla == U::kEnter;
    return t;
}

Tecla TeclaEnVerificador(int tecla) { return pasaSi(tecla, esDigito(tecla) || tecla == U::kRetroceso); }

QString FechaNacimientoAlSalir(const QString &texto)
{
    if (util().EsFechaValida(texto, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return texto;
    return kMascaraFecha;
}

} // namespace formulario
