#include "formulario/logica/declaracion/catalogo_casillas.h"

#include <QHash>
#include <initializer_list>

namespace formulario {

namespace {

struct Fila {
    int numero;
    ClaseCasilla clase;
    Contenedor contenedor;
    const char *descripcion;
};

using C = ClaseCasilla;
using K = Contenedor;

// Every control of the window that holds a box, with its kind, place and caption.
constexpr Fila kFilas[] = {
    // Income by category.
    {100, C::Derivada, K::Ingresos, "Rentas de primera categoría declaradas"},
    {102, C::Asistente, K::Ingresos, "Renta ficta y otras rentas de primera categoría"},
    {501, C::Derivada, K::Ingresos, "Renta bruta de primera categoría"},
    {502, C::Derivada, K::Ingresos, "Deducción 20%"},
    {503, C::Derivada, K::Ingresos, "Renta neta de primera categoría"},
    {105, C::Oculta, K::Ingresos, "Otras rentas de segunda categoría"},
    {106, C::Asistente, K::Ingresos, "Rentas de segunda categoría"},
    {520, C::Asistente, K::Ingresos, "Ganancias de capital"},
    {504, C::Derivada, K::Ingresos, "Renta bruta de segunda categoría"},
    {505, C::Derivada, K::Ingresos, "Deducción 10%"},
    {506, C::Derivada, K::Ingresos, "Renta neta de segunda categoría"},
    {107, C::Asistente, K::Ingresos, "Rentas de cuarta categoría por trabajo independiente"},
    {507, C::Derivada, K::Ingresos, "Deducción (20% de la casilla 107 con tope)"},
    {508, C::Derivada, K::Ingresos, "Renta neta por trabajo independiente"},
    {108, C::Asistente, K::Ingresos, "Rentas de cuarta categoría como director, síndico o consejero"},
    {110, C::Oculta, K::Ingresos, "Pérdidas de cuarta categoría"},
    {509, C::Derivada, K::Ingresos, "Total rentas de cuarta categoría"},
    {111, C::Asistente, K::Ingresos, "Rentas de quinta categoría"},
    {510, C::Derivada, K::Ingresos, "Total rentas de cuarta y quinta categoría"},
    {511, C::Derivada, K::Ingresos, "Deducción de 7 UIT"},
    {512, C::Derivada, K::Ingresos, "Renta neta de cuarta y quinta categoría"},
    {113, C::Derivada, K::Ingresos, "Renta neta global"},
    {519, C::Asistente, K::Ingresos, "Impuesto a las transacciones financieras"},
    {522, C::Asistente, K::Ingresos, "Donaciones"},
    {514, C::Derivada, K::Ingresos, "Subtotal"},
    {114, C::Importe, K::Ingresos, "Pérdidas de primera categoría"},
    {523, C::Derivada, K::Ingresos, "Pérdidas de capital"},
    {513, C::Derivada, K::Ingresos, "Subtotal"},
    {116, C::Importe, K::Ingresos, "Renta neta de fuente extranjera"},
    {115, C::Asistente, K::Ingresos, "Pérdidas de ejercicios anteriores"},
    {528, C::Derivada, K::Ingresos, "Subtotal"},
    {117, C::Asistente, K::Ingresos, "Inversión en la Amazonía"},
    {515, C::Derivada, K::Ingresos, "Renta imponible"},
    // Tax and credits without refund.
    {120, C::Derivada, K::Deuda1, "Impuesto resultante"},
    {122, C::Asistente, K::Deuda1, "Crédito por rentas de fuente extranjera"},
    {124, C::Asistente, K::Deuda1, "Otros créditos sin derecho a devolución"},
    {516, C::Derivada, K::Deuda1, "Impuesto menos créditos sin derecho a devolución"},
    // Credits with refund.
    {125, C::Asistente, K::Deuda2, "Saldo a favor de ejercicios anteriores"},
    {127, C::Asistente, K::Deuda2, "Pagos a cuenta"},
    {128, C::Asistente, K::Deuda2, "Pagos directos de cuarta categoría"},
    {129, C::Asistente, K::Deuda2, "Retenciones de cuarta categoría"},
    {130, C::Asistente, K::Deuda2, "Retenciones de quinta categoría"},
    {131, C::Asistente, K::Deuda2, "Retenciones de segunda categoría"},
    {132, C::Asistente, K::Deuda2, "Otros créditos con derecho a devolución"},
    {133, C::Asistente, K::Deuda2, "Pagos directos de primera categoría"},
    {529, C::Asistente, K::Deuda2, "Pagos directos de ganancias de capital"},
    // Balance and amount to pay.
    {141, C::Derivada, K::Deuda3, "Saldo a favor del contribuyente"},
    {140, C::Codigo, K::Deuda3, "Devolución (1) o aplicación contra pagos futuros (2)"},
    {142, C::Derivada, K::Deuda3, "Saldo a favor del fisco"},
    {144, C::Importe, K::Deuda3, "Aplicación del saldo a favor"},
    {145, C::Importe, K::Deuda3, "Intereses moratorios"},
    {146, C::Derivada, K::Deuda3, "Total deuda tributaria"},
    {180, C::Importe, K::Deuda3, "Importe a pagar"},
    // Basic data.
    {801, C::Nombre, K::DatosBasicos, "Apellido paterno"},
    {802, C::Nombre, K::DatosBasicos, "Apellido materno"},
    {803, C::Nombre, K::DatosBasicos, "Nombres"},
    // Other income.
    {200, C::Asistente, K::OtrosIngresos, "Rentas exoneradas"},
    {201, C::Asistente, K::OtrosIngresos, "Rentas inafectas"},
    {203, C::Importe, K::OtrosIngresos, "Otros ingresos"},
    {518, C::Derivada, K::OtrosIngresos, "Total ingresos del ejercicio"},
    {118, C::Oculta, K::Dividendos, "Dividendos percibidos"},
    // Amazon-region investment.
    {817, C::Nombre, K::Amazonia, "Beneficiario 1"},
    {229, C::Ruc, K::Amazonia, "RUC del beneficiario 1"},
    {231, C::Importe, K::Amazonia, "Monto invertido 1"},
    {818, C::Nombre, K::Amazonia, "Beneficiario 2"},
    {230, C::Ruc, K::Amazonia, "RUC del beneficiario 2"},
    {232, C::Importe, K::Amazonia, "Monto invertido 2"},
    // Rent lines.
    {204, C::TipoDoc, K::Alquiler, "Tipo de documento del arrendador 1"},
    {208, C::Documento, K::Alquiler, "Número de documento del arrendador 1"},
    {819, C::Nombre, K::Alquiler, "Arrendador 1"},
    {212, C::Importe, K::Alquiler, "Monto pagado al arrendador 1"},
    {205, C::TipoDoc, K::Alquiler, "Tipo de documento del arrendador 2"},
    {209, C::Documento, K::Alquiler, "Número de documento del arrendador 2"},
    {820, C::Nombre, K::Alquiler, "Arrendador 2"},
    {213, C::Importe, K::Alquiler, "Monto pagado al arrendador 2"},
    {206, C::TipoDoc, K::Alquiler, "Tipo de documento del arrendador 3"},
    {211, C::Documento, K::Alquiler, "Número de documento del arrendador 3"},
    {821, C::Nombre, K::Alquiler, "Arrendador 3"},
    {214, C::Importe, K::Alquiler, "Monto pagado al arrendador 3"},
    // Fourth-category payers.
    {224, C::TipoDoc, K::Cuarta, "Tipo de documento del pagador 1"},
    {215, C::Documento, K::Cuarta, "Número de documento del pagador 1"},
    {822, C::Nombre, K::Cuarta, "Pagador 1"},
    {220, C::Importe, K::Cuarta, "Monto recibido del pagador 1"},
    {225, C::TipoDoc, K::Cuarta, "Tipo de documento del pagador 2"},
    {217, C::Documento, K::Cuarta, "Número de documento del pagador 2"},
    {823, C::Nombre, K::Cuarta, "Pagador 2"},
    {221, C::Importe, K::Cuarta, "Monto recibido del pagador 2"},
    {226, C::TipoDoc, K::Cuarta, "Tipo de documento del pagador 3"},
    {218, C::Documento, K::Cuarta, "Número de documento del pagador 3"},
    {824, C::Nombre, K::Cuarta, "Pagador 3"},
    {222, C::Importe, K::Cuarta, "Monto recibido del pagador 3"},
    {227, C::TipoDoc, K::Cuarta, "Tipo de documento del pagador 4"},
    {219, C::Documento, K::Cuarta, "Número de documento del pagador 4"},
    {825, C::Nombre, K::Cuarta, "Pagador 4"},
    {223, C::Importe, K::Cuarta, "Monto recibido del pagador 4"},
    // Spouse.
    {235, C::TipoDoc, K::Conyuge, "Tipo de documento"},
    {236, C::Documento, K::Conyuge, "Número de documento"},
    {814, C::Nombre, K::Conyuge, "Apellido paterno"},
    {815, C::Nombre, K::Conyuge, "Apellido materno"},
    {890, C::Nombre, K::Conyuge, "Nombres"},
    // Declarant or legal representative.
    {301, C::TipoDoc, K::Declarante, "Tipo de documento"},
    {302, C::Documento, K::Declarante, "Número de documento"},
    {811, C::Nombre, K::Declarante, "Apellido paterno"},
    {812, C::Nombre, K::Declarante, "Apellido materno"},
    {813, C::Nombre, K::Declarante, "Nombres"},
    {555, C::Oculta, K::Complementaria, "Pérdidas de ejercicios anteriores (parte)"},
    // Parts of the boxes that break into parts.
    {524, C::Oculta, K::Partes, "Ganancias de capital (parte)"},
    {550, C::Oculta, K::Partes, "Ganancias de capital (parte)"},
    {551, C::Oculta, K::Partes, "Ganancias de capital (parte)"},
    {526, C::Oculta, K::Partes, "Pérdidas de ejercicios anteriores (parte)"},
    {527, C::Oculta, K::Partes, "Pérdidas de ejercicios anteriores (parte)"},
    {562, C::Oculta, K::Partes, "Pérdidas de ejercicios anteriores (parte)"},
    {530, C::Oculta, K::Partes, "Rentas inafectas (parte 1)"},
    {531, C::Oculta, K::Partes, "Rentas inafectas (parte 2)"},
    {532, C::Oculta, K::Partes, "Rentas inafectas (parte 3)"},
    {533, C::Oculta, K::Partes, "Rentas inafectas (parte 4)"},
    {534, C::Oculta, K::Partes, "Rentas inafectas (parte 5)"},
    {540, C::Oculta, K::Partes, "Rentas inafectas por norma legal"},
    {535, C::Oculta, K::Partes, "Rentas exoneradas (parte 1)"},
    {536, C::Oculta, K::Partes, "Rentas exoneradas (parte 2)"},
    {537, C::Oculta, K::Partes, "Rentas exoneradas (parte 3)"},
    {538, C::Oculta, K::Partes, "Rentas exoneradas (parte 4)"},
    {539, C::Oculta, K::Partes, "Rentas exoneradas por norma legal"},
    {557, C::Oculta, K::Partes, "Renta ficta (parte)"},
    {558, C::Oculta, K::Partes, "Renta ficta (parte)"},
    {563, C::Oculta, K::Partes, "Saldo a favor de ejercicios anteriores (parte)"},
    {564, C::Oculta, K::Partes, "Saldo a favor de ejercicios anteriores (parte)"},
    {565, C::Oculta, K::Partes, "Saldo a favor de ejercicios anteriores (parte)"},
    {541, C::SinValor, K::Partes, ""},
    {816, C::SinValor, K::Partes, ""},
    {827, C::SinValor, K::Partes, ""},
    {829, C::SinValor, K::Partes, ""},
    {831, C::SinValor, K::Partes, ""},
    {832, C::SinValor, K::Partes, ""},
    {833, C::SinValor, K::Partes, ""},
    {834, C::SinValor, K::Partes, ""},
    {835, C::SinValor, K::Partes, ""},
    {886, C::SinValor, K::Partes, ""},
    {891, C::SinValor, K::Partes, ""},
    {892, C::SinValor, K::Partes, ""},
    // Patrimony.
    {840, C::Importe, K::Patrimonial1, "Patrimonio 1"},
    {841, C::Importe, K::Patrimonial1, "Patrimonio 2"},
    {842, C::Importe, K::Patrimonial1, "Patrimonio 3"},
    {843, C::Importe, K::Patrimonial1, "Patrimonio 4"},
    {844, C::Importe, K::Patrimonial1, "Patrimonio 5"},
    {845, C::Importe, K::Patrimonial1, "Patrimonio 6"},
    {846, C::Importe, K::Patrimonial1, "Patrimonio 7"},
    {847, C::Importe, K::Patrimonial2, "Patrimonio 8"},
    {848, C::Importe, K::Patrimonial2, "Patrimonio 9"},
    {849, C::Importe, K::Patrimonial2, "Patrimonio 10"},
    {850, C::Importe, K::Patrimonial2, "Patrimonio 11"},
    {851, C::Importe, K::Patrimonial2, "Patrimonio 12"},
    {852, C::Importe, K::Patrimonial2, "Patrimonio 13"},
    {853, C::Importe, K::Patrimonial2, "Otros bienes"},
};

bool en(int n, std::initializer_list<int> lista)
{
    for (int x : lista)
        if (x == n)
            return true;
    return false;
}

bool entre(int n, int desde, int hasta) { return n >= desde && n <= hasta; }

Presentacion presentacionDe(int n, ClaseCasilla clase)
{
    if (clase == C::TipoDoc || clase == C::SinValor || clase == C::Documento || clase == C::Nombre)
        return Presentacion::Texto;
    if (en(n, {102, 105, 106, 107, 108, 111, 116, 145, 520}))
        return Presentacion::Ingreso;
    if (n == 115)
        return Presentacion::Perdidas;
    if (en(n, {110, 114, 117, 122, 124, 125, 127, 128, 129, 130, 131, 132, 133, 144, 519, 522, 523, 529}))
        return Presentacion::Deduccion;
    if (n == 140)
        return Presentacion::Codigo;
    if (n == 180)
        return Presentacion::Pago;
    if (n == 229 || n == 230)
        return Presentacion::Ruc;
    return Presentacion::Comun;
}

int longitudDe(int n, Presentacion p)
{
    if (en(n, {208, 209, 211, 236, 302}))
        return 12;
    if (en(n, {215, 217, 218, 219, 229, 230}))
        return 11;
    if (entre(n, 817, 825))
        return 30;
    if (entre(n, 801, 803) || entre(n, 811, 815) || entre(n, 827, 835) || entre(n, 890, 892))
        return 15;
    switch (p) {
    case Presentacion::Codigo: return 1;
    case Presentacion::Ingreso:
    case Presentacion::Deduccion:
    case Presentacion::Perdidas:
    case Presentacion::Pago: return 17;
    case Presentacion::Comun: return 15;
    default: return 0;
    }
}

void formatosDe(Casilla &c)
{
    switch (c.presentacion) {
    case Presentacion::Ingreso:
        c.formatoConFoco = "##########";
        c.formatoSinFoco = "#,###,###,##0";
        break;
    case Presentacion::Deduccion:
    case Presentacion::Perdidas:
        c.formatoConFoco = "###########0";
        c.formatoSinFoco = "(#,###,###,##0)";
        break;
    case Presentacion::Pago:
    case Presentacion::Comun:
        c.formatoConFoco = "###########0";
        c.formatoSinFoco = "###,###,###,##0";
        break;
    default:
        break;
    }
}

const char *asistenteDe(int n)
{
    if (n == 102) return "frmFicta";
    if (en(n, {106, 107, 108, 111, 129, 130, 131, 519, 522})) return "frmRet";
    if (n == 115) return "FrmPerdidas";
    if (n == 117) return "FrmAmazonia";
    if (n == 122) return "frmFext";
    if (n == 124 || n == 132) return "frmNorma";
    if (n == 125) return "frmEjercicioAnt";
    if (n == 127) return "frmPagCta";
    if (en(n, {128, 133, 529})) return "frmPagos";
    if (n == 200) return "FrmExoneradas";
    if (n == 201) return "FrmInafectas";
    if (n == 520) return "frmGanancias";
    return nullptr;
}

bool esAbsoluto(int n)
{
    return en(n, {110, 114, 115, 117, 122, 124, 125, 127, 128, 129, 130, 131, 132, 133, 141, 144,
                  502, 505, 507, 511, 519, 522, 523, 529});
}

int tipoDocumentoDe(int n)
{
    switch (n) {
    case 208: return 204;
    case 209: return 205;
    case 211: return 206;
    case 215: return 224;
    case 217: return 225;
    case 218: return 226;
    case 219: return 227;
    case 236: return 235;
    case 302: return 301;
    default: return 0;
    }
}

void guardadoDe(Casilla &c, bool enLista)
{
    const int n = c.numero;
    if (c.clase == C::SinValor) {
        c.guardado = Guardado::Ninguno;
    } else if (c.clase == C::TipoDoc) {
        c.guardado = Guardado::CodigoTipo;
    } else if (entre(n, 817, 825)) {
        c.guardado = Guardado::NombreLargo;
        c.segundaMitad = n == 818 ? 891 : n == 820 ? 892 : n + 10;
    } else if (en(n, {208, 209, 211, 215, 217, 218, 219, 229, 230, 236, 302}) || entre(n, 815, 835)) {
        c.guardado = Guardado::Texto;
    } else if (enLista || entre(n, 811, 814) || n == 890) {
        c.guardado = Guardado::Numerico;
    }
}

struct Indice {
    QList<Casilla> casillas;
    QHash<int, int> posicion;
};

const Indice &indice()
{
    static const Indice i = [] {
        Indice r;
        const QList<int> &lista = ListaCasillas();
        for (const Fila &f : kFilas) {
            Casilla c;
            c.numero = f.numero;
            c.clase = f.clase;
            c.contenedor = f.contenedor;
            c.descripcion = f.descripcion;
            c.presentacion = presentacionDe(f.numero, f.clase);
            c.longitud = longitudDe(f.numero, c.presentacion);
            formatosDe(c);
            c.absoluto = esAbsoluto(f.numero);
            c.asistente = asistenteDe(f.numero);
            c.tipoDocumento = tipoDocumentoDe(f.numero);
            guardadoDe(c, lista.contains(f.numero));
            r.posicion.insert(c.numero, r.casillas.size());
            r.casillas.append(c);
        }
        return r;
    }();
    return i;
}

} // namespace

const QList<Casilla> &Catalogo() { return indice().casillas; }

const Casilla *BuscaCasilla(int n)
{
    const Indice &i = indice();
    auto it = i.posicion.constFind(n);
    return it == i.posicion.constEnd() ? nullptr : &i.casillas[*it];
}

const QList<int> &ListaCasillas()
{
    static const QList<int> lista{
        100, 102, 501, 502, 503, 105, 106, 504, 505, 506, 107, 507, 508, 108, 110, 509, 111, 510, 511, 512,
        113, 519, 114, 115, 513, 116, 514, 117, 118, 515, 120, 122, 124, 516, 125, 127, 128, 129, 130, 131,
        132, 133, 140, 141, 142, 144, 145, 146, 180, 229, 230, 231, 232, 200, 201, 203, 518, 208, 209, 211,
        212, 213, 214, 215, 217, 218, 219, 220, 221, 222, 223, 302, 236, 801, 802, 803, 520, 522, 523, 524,
        562, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540, 840, 841, 842, 843,
        844, 845, 846, 847, 848, 849, 850, 851, 852, 853, 550, 551, 555, 557, 558, 563, 564, 565};
    return lista;
}

int LongitudConFoco(const Casilla &c)
{
    switch (c.presentacion) {
    case Presentacion::Codigo: return 1;
    case Presentacion::Pago: return 13;
    case Presentacion::Ruc: return 11;
    case Presentacion::Texto: return c.longitud;
    default: return c.numero == 200 || c.numero == 201 ? c.longitud : 12;
    }
}

int LongitudSinFoco(const Casilla &c)
{
    switch (c.presentacion) {
    case Presentacion::Ingreso:
    case Presentacion::Deduccion:
    case Presentacion::Perdidas:
    case Presentacion::Pago: return 17;
    case Presentacion::Codigo: return 1;
    case Presentacion::Ruc: return 11;
    case Presentacion::Texto: return c.longitud;
    default: return 15;
    }
}

QString TextoCasilla(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString NombreAccesible(int n) { return QStringLiteral("Casilla ") + TextoCasilla(n); }

const QList<int> &CasillasAmazonia()
{
    static const QList<int> l{817, 818, 229, 230, 231, 232};
    return l;
}

const QList<int> &CasillasCuarta()
{
    static const QList<int> l{822, 823, 824, 825, 215, 217, 218, 219, 220, 221, 222, 223};
    return l;
}

const QList<int> &CombosCuarta()
{
    static const QList<int> l{224, 225, 226, 227};
    return l;
}

const QList<int> &CasillasAlquiler()
{
    static const QList<int> l{819, 820, 821, 208, 209, 211, 212, 213, 214};
    return l;
}

const QList<int> &CombosAlquiler()
{
    static const QList<int> l{204, 205, 206};
    return l;
}

} // namespace formulario
