/*
 * Describes the boxes of the declaration window in one constant table and answers questions about
 * them by box number. The first call that needs the table copies it into a list with an index from
 * number to position; later calls share that read-only copy. Callers walk the rows with Catalogo
 * or fetch one with BuscaCasilla, then pass it to EsImporte or the two length functions, which
 * decide from its class or presentation. The number lists are written by hand, not derived from
 * the table, so adding, moving or removing a box means checking both.
 */
#include "formulario/logica/declaracion/catalogo_casillas.h"

#include <QHash>

namespace formulario {

namespace {

using C = ClaseCasilla;
using P = Presentacion;
using K = Contenedor;
using A = Asistente;
using G = Guardado;

// Patterns of the amounts while focused and after the focus leaves.
constexpr const char *kSin = "";
// Ten digit places and no 0 place: by the usual meaning of these signs a zero amount comes out as
// empty text. The rows that use it are those of presentation Ingreso, and each pairs it with
// kMiles, which ends in a 0 place. A zero is therefore blank while the box has the focus and "0"
// afterwards.
constexpr const char *kCifras = "##########";
// Twelve places, the last of them a 0, so a zero amount stays visible as "0". There are no
// separators while the box has the focus: 1234567 reads "1234567" here and "1,234,567" once
// kMiles15 applies. Twelve is also the default length that LongitudConFoco gives to amounts.
constexpr const char *kEntero = "###########0";
// A # place shows nothing when its digit is missing, and the separators in front of the first
// digit go with it, so 2500 reads "2,500". The number of places does not cut a longer amount; the
// length of what can be typed has to come from LongitudConFoco.
constexpr const char *kMiles = "#,###,###,##0";
// The parentheses are plain characters of the pattern, not a section for negative numbers: a
// positive 1500 reads "(1,500)" and zero reads "(0)". The rows that use it, of presentation
// Deduccion or Perdidas, also have the absolute column set. The reverse does not hold: 502, 505,
// 507, 511 and 141 are absolute but go through kMiles15 and show no parentheses.
constexpr const char *kNegativo = "(#,###,###,##0)";
// Twelve digits and three separators make 15 characters, which is the table length of the rows of
// presentation Comun. Box 180 uses this pattern too, but with presentation Pago and length 17.
constexpr const char *kMiles15 = "###,###,###,##0";

// Every control of the window that holds a box, with all its attributes. Columns: number, kind,
// presentation, length, pattern focused, pattern unfocused, absolute, container, assistant,
// saving, second half, document-type combo, caption.
constexpr Casilla kCasillas[] = {
    // Income by category.
    {100, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Información de rentas por predios o bienes muebles ó inmuebles arrendados o subarrendados declarados a QUIRA. (Detalle en la casilla 133)"},
    {102, C::Asistente, P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::frmFicta,        G::Numerico,    0,   0,   "Información adicional de predios o bienes muebles arrendados, subarrendados o cedidos (gratuitamente a precio no determinado) no declarados a QUIRA"},
    {501, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Total renta bruta   Cas. 100 + Cas. 102"},
    {502, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Deducción   (20% del monto calculado en la casilla 501)"},
    {503, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "TOTAL RENTA DE PRIMERA CATEGORIA   Cas. 501 - Cas. 502"},
    {105, C::Oculta,    P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Otras rentas de segunda categoría"},
    {106, C::Asistente, P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::frmRet,          G::Numerico,    0,   0,   "Otras rentas de segunda categoría"},
    {520, C::Asistente, P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::frmGanancias,    G::Numerico,    0,   0,   "Ganancia de capital neta"},
    {504, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Total renta bruta   Cas. 520 + Cas. 106"},
    {505, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Deducción   (10% del monto calculado en la casilla 504)"},
    {506, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "TOTAL RENTA DE SEGUNDA CATEGORIA   Cas. 504 - Cas. 505"},
    {107, C::Asistente, P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::frmRet,          G::Numerico,    0,   0,   "Renta bruta obtenida por el ejercicio individual (Profesión, arte, ciencia u oficio)"},
    {507, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Deducción (20% del monto consignado en la casilla 107)"},
    {508, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Renta neta obtenida por ejercic. individual (Profesión,arte,ciencia u oficio) Cas.107 - Cas.507"},
    {108, C::Asistente, P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::frmRet,          G::Numerico,    0,   0,   "Otras rentas de cuarta categoría"},
    {110, C::Oculta,    P::Deduccion, 17, kEntero, kNegativo, true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas de cuarta categoría"},
    {509, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "TOTAL RENTAS DE CUARTA CATEGORIA   (Cas. 508 + Cas. 108)"},
    {111, C::Asistente, P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::frmRet,          G::Numerico,    0,   0,   "TOTAL RENTAS DE QUINTA CATEGORIA"},
    {510, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "TOTAL RENTAS DE CUARTA Y QUINTA CATEGORIA   Cas. 509 + Cas. 111"},
    {511, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Deducción de 7 UIT   (Hasta el límite calculado de la casilla 510)"},
    {512, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "TOTAL RENTA NETA DE CUARTA Y QUINTA CATEGORIA   Cas. 510 - Cas. 511"},
    {113, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Renta neta global (Renta neta de fuente peruana) (Cas. 503 + Cas. 506 + Cas. 512)"},
    {519, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Ingresos,       A::frmRet,          G::Numerico,    0,   0,   "Donaciones - Hasta el 10% de la casilla 528"},
    {522, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Ingresos,       A::frmRet,          G::Numerico,    0,   0,   "ITF (Hasta renta neta global de fuente peruana sin 5ta Categoría)"},
    {514, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "SUBTOTAL   Cas. 113 - ( Cas. 522 + Cas 519 )"},
    {114, C::Importe,   P::Deduccion, 17, kEntero, kNegativo, true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas extraordinarias de primera categoría"},
    {523, C::Derivada,  P::Deduccion, 17, kEntero, kNegativo, true,  K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas de Capital Segunda Categoría - Enajenación Inmuebles"},
    {513, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Subtotal (Cas. 514 - Cas. 114 - Cas. 523)"},
    {116, C::Importe,   P::Ingreso,   17, kCifras, kMiles,    false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Renta neta de fuente extranjera"},
    {115, C::Asistente, P::Perdidas,  17, kEntero, kNegativo, true,  K::Ingresos,       A::FrmPerdidas,     G::Numerico,    0,   0,   "Pérdidas de ejercicios anteriores"},
    {528, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "Subtotal (Cas. 513 + Cas. 116 - Cas. 115)"},
    {117, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Ingresos,       A::FrmAmazonia,     G::Numerico,    0,   0,   "Promoción de la Inversión en la Amazonía-Ley 27037 (Hasta el 20% de casilla 528)"},
    {515, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Ingresos,       A::Ninguno,         G::Numerico,    0,   0,   "TOTAL RENTA IMPONIBLE   Cas. 528 - Cas. 117"},
    // Tax and credits without refund.
    {120, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Deuda1,         A::Ninguno,         G::Numerico,    0,   0,   "Impuesto a la renta según escala"},
    {122, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda1,         A::frmFext,         G::Numerico,    0,   0,   "Crédito por Impuesto a la Renta de fuente extranjera"},
    {124, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda1,         A::frmNorma,        G::Numerico,    0,   0,   "Otros créditos sin derecho a devolución"},
    {516, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Deuda1,         A::Ninguno,         G::Numerico,    0,   0,   "SUB TOTAL   Cas. 120 - (Cas. 122 + 124)"},
    // Credits with refund.
    {125, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmEjercicioAnt, G::Numerico,    0,   0,   "Saldo a favor del ejercicio anterior"},
    {127, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmPagCta,       G::Numerico,    0,   0,   "Pago directo del Impuesto a la Renta de cuarta categoría"},
    {128, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmPagos,        G::Numerico,    0,   0,   "Pago directo del Impuesto a la Renta de quinta categoría"},
    {129, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmRet,          G::Numerico,    0,   0,   "Impuesto retenido sobre rentas de segunda categoría"},
    {130, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmRet,          G::Numerico,    0,   0,   "Impuesto retenido sobre rentas de cuarta categoría"},
    {131, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmRet,          G::Numerico,    0,   0,   "Impuesto retenido sobre rentas de quinta categoría"},
    {132, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmNorma,        G::Numerico,    0,   0,   "Otros créditos con derecho a devolución"},
    {133, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmPagos,        G::Numerico,    0,   0,   "Pago directo del Impuesto a la Renta de primera categoría"},
    {529, C::Asistente, P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda2,         A::frmPagos,        G::Numerico,    0,   0,   "Pago directo del Impuesto a la Renta de segunda categoría"},
    // Balance and amount to pay.
    {141, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  true,  K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "Saldo por regularizar a favor del contribuyente"},
    {140, C::Codigo,    P::Codigo,    1,  kSin,    kSin,      false, K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "1. Devolución  2. Aplicación contra futuros pagos a cuenta y/o regularización"},
    {142, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "Saldo por regularizar a favor del fisco"},
    {144, C::Importe,   P::Deduccion, 17, kEntero, kNegativo, true,  K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "Pagos contra el saldo a favor del fisco, realizados antes de la presentación de este formulario"},
    {145, C::Importe,   P::Ingreso,   17, kCifras, kMiles,    false, K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "Interés moratorio"},
    {146, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "Saldo de la deuda tributaria   (Cas. 142 - Cas. 144) + Cas. 145"},
    {180, C::Importe,   P::Pago,      17, kEntero, kMiles15,  false, K::Deuda3,         A::Ninguno,         G::Numerico,    0,   0,   "IMPORTE A PAGAR"},
    // Basic data.
    {801, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::DatosBasicos,   A::Ninguno,         G::Numerico,    0,   0,   "Apellido paterno"},
    {802, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::DatosBasicos,   A::Ninguno,         G::Numerico,    0,   0,   "Apellido materno"},
    {803, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::DatosBasicos,   A::Ninguno,         G::Numerico,    0,   0,   "Nombres"},
    // Other income.
    {200, C::Asistente, P::Comun,     15, kEntero, kMiles15,  false, K::OtrosIngresos,  A::FrmExoneradas,   G::Numerico,    0,   0,   "Rentas exoneradas"},
    {201, C::Asistente, P::Comun,     15, kEntero, kMiles15,  false, K::OtrosIngresos,  A::FrmInafectas,    G::Numerico,    0,   0,   "Rentas inafectas"},
    {203, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::OtrosIngresos,  A::Ninguno,         G::Numerico,    0,   0,   "Otros ingresos"},
    {518, C::Derivada,  P::Comun,     15, kEntero, kMiles15,  false, K::OtrosIngresos,  A::Ninguno,         G::Numerico,    0,   0,   "Total ingresos del ejercicio"},
    {118, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Dividendos,     A::Ninguno,         G::Numerico,    0,   0,   "Dividendos percibidos"},
    // Amazon-region investment.
    {817, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Amazonia,       A::Ninguno,         G::NombreLargo, 827, 0,   "Beneficiario 1"},
    {229, C::Ruc,       P::Ruc,       11, kSin,    kSin,      false, K::Amazonia,       A::Ninguno,         G::Texto,       0,   0,   "RUC del beneficiario 1"},
    {231, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Amazonia,       A::Ninguno,         G::Numerico,    0,   0,   "Monto invertido 1"},
    {818, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Amazonia,       A::Ninguno,         G::NombreLargo, 891, 0,   "Beneficiario 2"},
    {230, C::Ruc,       P::Ruc,       11, kSin,    kSin,      false, K::Amazonia,       A::Ninguno,         G::Texto,       0,   0,   "RUC del beneficiario 2"},
    {232, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Amazonia,       A::Ninguno,         G::Numerico,    0,   0,   "Monto invertido 2"},
    // Rent lines.
    {204, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del arrendador 1"},
    {208, C::Documento, P::Texto,     12, kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::Texto,       0,   204, "Número de documento del arrendador 1"},
    {819, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::NombreLargo, 829, 0,   "Arrendador 1"},
    {212, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Alquiler,       A::Ninguno,         G::Numerico,    0,   0,   "Monto pagado al arrendador 1"},
    {205, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del arrendador 2"},
    {209, C::Documento, P::Texto,     12, kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::Texto,       0,   205, "Número de documento del arrendador 2"},
    {820, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::NombreLargo, 892, 0,   "Arrendador 2"},
    {213, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Alquiler,       A::Ninguno,         G::Numerico,    0,   0,   "Monto pagado al arrendador 2"},
    {206, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del arrendador 3"},
    {211, C::Documento, P::Texto,     12, kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::Texto,       0,   206, "Número de documento del arrendador 3"},
    {821, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Alquiler,       A::Ninguno,         G::NombreLargo, 831, 0,   "Arrendador 3"},
    {214, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Alquiler,       A::Ninguno,         G::Numerico,    0,   0,   "Monto pagado al arrendador 3"},
    // Fourth-category payers.
    {224, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del pagador 1"},
    {215, C::Documento, P::Texto,     11, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::Texto,       0,   224, "Número de documento del pagador 1"},
    {822, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::NombreLargo, 832, 0,   "Pagador 1"},
    {220, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Cuarta,         A::Ninguno,         G::Numerico,    0,   0,   "Monto recibido del pagador 1"},
    {225, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del pagador 2"},
    {217, C::Documento, P::Texto,     11, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::Texto,       0,   225, "Número de documento del pagador 2"},
    {823, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::NombreLargo, 833, 0,   "Pagador 2"},
    {221, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Cuarta,         A::Ninguno,         G::Numerico,    0,   0,   "Monto recibido del pagador 2"},
    {226, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del pagador 3"},
    {218, C::Documento, P::Texto,     11, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::Texto,       0,   226, "Número de documento del pagador 3"},
    {824, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::NombreLargo, 834, 0,   "Pagador 3"},
    {222, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Cuarta,         A::Ninguno,         G::Numerico,    0,   0,   "Monto recibido del pagador 3"},
    {227, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento del pagador 4"},
    {219, C::Documento, P::Texto,     11, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::Texto,       0,   227, "Número de documento del pagador 4"},
    {825, C::Nombre,    P::Texto,     30, kSin,    kSin,      false, K::Cuarta,         A::Ninguno,         G::NombreLargo, 835, 0,   "Pagador 4"},
    {223, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Cuarta,         A::Ninguno,         G::Numerico,    0,   0,   "Monto recibido del pagador 4"},
    // Spouse.
    {235, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Conyuge,        A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento"},
    {236, C::Documento, P::Texto,     12, kSin,    kSin,      false, K::Conyuge,        A::Ninguno,         G::Texto,       0,   235, "Número de documento"},
    {814, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::Conyuge,        A::Ninguno,         G::Numerico,    0,   0,   "Apellido paterno"},
    {815, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::Conyuge,        A::Ninguno,         G::Texto,       0,   0,   "Apellido materno"},
    {890, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::Conyuge,        A::Ninguno,         G::Numerico,    0,   0,   "Nombres"},
    // Declarant or legal representative.
    {301, C::TipoDoc,   P::Texto,     0,  kSin,    kSin,      false, K::Declarante,     A::Ninguno,         G::CodigoTipo,  0,   0,   "Tipo de documento"},
    {302, C::Documento, P::Texto,     12, kSin,    kSin,      false, K::Declarante,     A::Ninguno,         G::Texto,       0,   301, "Número de documento"},
    {811, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::Declarante,     A::Ninguno,         G::Numerico,    0,   0,   "Apellido paterno"},
    {812, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::Declarante,     A::Ninguno,         G::Numerico,    0,   0,   "Apellido materno"},
    {813, C::Nombre,    P::Texto,     15, kSin,    kSin,      false, K::Declarante,     A::Ninguno,         G::Numerico,    0,   0,   "Nombres"},
    {555, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Complementaria, A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas de ejercicios anteriores (parte)"},
    // Parts of the boxes that break into parts.
    {524, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Ganancias de capital (parte)"},
    {550, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Ganancia de capital neta: valor de enajenación de inmuebles (parte)"},
    {551, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Ganancia de capital neta: costo computable de inmuebles (parte)"},
    {526, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas de ejercicios anteriores (parte)"},
    {527, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas de ejercicios anteriores (parte)"},
    {562, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Pérdidas de ejercicios anteriores (parte)"},
    {530, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas inafectas (parte 1)"},
    {531, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas inafectas (parte 2)"},
    {532, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas inafectas (parte 3)"},
    {533, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas inafectas (parte 4)"},
    {534, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas inafectas (parte 5)"},
    {540, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas inafectas por norma legal"},
    {535, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas exoneradas (parte 1)"},
    {536, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas exoneradas (parte 2)"},
    {537, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas exoneradas (parte 3)"},
    {538, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas exoneradas (parte 4)"},
    {539, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Rentas exoneradas por norma legal"},
    {557, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Información adicional de predios: renta bruta de bienes arrendados no declarados (parte)"},
    {558, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Información adicional de predios: cesión gratuita, renta ficta (parte)"},
    {563, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Saldo a favor del ejercicio anterior (parte)"},
    {564, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Saldo a favor del ejercicio anterior (parte)"},
    {565, C::Oculta,    P::Comun,     15, kEntero, kMiles15,  false, K::Partes,         A::Ninguno,         G::Numerico,    0,   0,   "Saldo a favor del ejercicio anterior (parte)"},
    {541, C::SinValor,  P::Texto,     0,  kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {816, C::SinValor,  P::Texto,     0,  kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {827, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {829, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {831, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {832, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {833, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {834, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {835, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {886, C::SinValor,  P::Texto,     0,  kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {891, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    {892, C::SinValor,  P::Texto,     15, kSin,    kSin,      false, K::Partes,         A::Ninguno,         G::Ninguno,     0,   0,   ""},
    // Patrimony.
    {840, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 1"},
    {841, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 2"},
    {842, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 3"},
    {843, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 4"},
    {844, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 5"},
    {845, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 6"},
    {846, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial1,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 7"},
    {847, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 8"},
    {848, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 9"},
    {849, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 10"},
    {850, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 11"},
    {851, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 12"},
    {852, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Patrimonio 13"},
    {853, C::Importe,   P::Comun,     15, kEntero, kMiles15,  false, K::Patrimonial2,   A::Ninguno,         G::Numerico,    0,   0,   "Otros bienes"},
};

// The rows in table order and, for each box number, the position of its row in that list. Both
// members must be filled together, and nothing may sort, insert or remove rows afterwards, or the
// positions would lead to other boxes. A position stays right while the list grows and moves its
// rows in memory; a pointer taken during the filling would not.
struct Indice {
    QList<Casilla> casillas;
    QHash<int, int> posicion;
};

// Builds the index on the first call and returns the same object from then on. A local static is
// initialised once even when several threads arrive together, and it does not depend on the order
// in which globals of different files are set up. The reference is const, so reading the list
// through it does not detach the shared data, and the addresses of its rows stay valid until the
// statics are destroyed at exit.
const Indice &indice()
{
    static const Indice i = [] {
        Indice r;
        for (const Casilla &c : kCasillas) {
            // The size is read before the row is appended, so it is the position the row is about
            // to take: box 100 gets 0, box 102 gets 1 and box 501 gets 2. With the two statements
            // swapped, every position would be one too high and the last would lie past the end.
            // Box numbers must be unique in the table: insert replaces an earlier entry, so a
            // repeated number would leave two rows in the list with only the later one reachable
            // by lookup.
            r.posicion.insert(c.numero, r.casillas.size());
            r.casillas.append(c);
        }
        return r;
    }();
    return i;
}

} // namespace

// Gives the enumerator's own spelling, with its mixture of "frm" and "Frm", so a comparison by
// name has to respect case. The result is a string literal that the caller does not own and must
// not free. The name does not identify a box: frmRet serves 106, 107, 108, 111, 519, 522, 129, 130
// and 131, frmPagos serves 128, 133 and 529, so the box number has to travel with it.
const char *NombreAsistente(Asistente a)
{
    // There is no default label, so a compiler that checks switches over enums can report a new
    // enumerator that has no case here. Adding one would silence that.
    switch (a) {
    case Asistente::Ninguno: return "";
    case Asistente::frmFicta: return "frmFicta";
    case Asistente::frmRet: return "frmRet";
    case Asistente::FrmPerdidas: return "FrmPerdidas";
    case Asistente::FrmAmazonia: return "FrmAmazonia";
    case Asistente::frmFext: return "frmFext";
    case Asistente::frmNorma: return "frmNorma";
    case Asistente::frmEjercicioAnt: return "frmEjercicioAnt";
    case Asistente::frmPagCta: return "frmPagCta";
    case Asistente::frmPagos: return "frmPagos";
    case Asistente::FrmExoneradas: return "FrmExoneradas";
    case Asistente::FrmInafectas: return "FrmInafectas";
    case Asistente::frmGanancias: return "frmGanancias";
    }
    // Reached by a value outside the cases above, such as one cast from a number; it then reads
    // the same as Ninguno.
    return "";
}

// Returns the shared list itself, in table order, which follows the sections of the window and not
// the numbers: 520 stands between 106 and 504. Rows of class SinValor are included, so a loop that
// works with values has to test the class of each row, for instance with EsImporte for amounts.
const QList<Casilla> &Catalogo() { return indice().casillas; }

// Finds a box by number through the hash, without walking the rows. A number that has no row, such
// as 999, gives nullptr, so test the result before reading it. A result that is not null says only
// that the row exists: 541 and 827 are found although their class is SinValor and their saving is
// Ninguno. The pointer leads into the shared list and must not be deleted.
const Casilla *BuscaCasilla(int n)
{
    const Indice &i = indice();
    auto it = i.posicion.constFind(n);
    // The iterator yields the stored position and not the row, hence the second step into the
    // list. Both come from the same Indice, so a position that was found is within the list.
    return it == i.posicion.constEnd() ? nullptr : &i.casillas[*it];
}

// Each number here has a row in the table, but the table has more: the document-type combos, the
// SinValor rows and the names other than 801, 802 and 803 are left out. The rows for which
// EsImporte is true are all in, along with code 140, the document numbers and the RUCs. No number
// appears twice, so a loop over the list meets each box once.
const QList<int> &ListaCasillas()
{
    // The order is the list's own, neither numeric nor that of the table: 115 comes before 513
    // here and after it there, and 520 follows 803. Keep it when editing unless the callers are
    // known not to depend on it. Nothing ties this list to kCasillas, so a new amount box has to
    // be added here by hand as well.
    static const QList<int> lista{
        100, 102, 501, 502, 503, 105, 106, 504, 505, 506, 107, 507, 508, 108, 110, 509, 111, 510, 511, 512,
        113, 519, 114, 115, 513, 116, 514, 117, 118, 515, 120, 122, 124, 516, 125, 127, 128, 129, 130, 131,
        132, 133, 140, 141, 142, 144, 145, 146, 180, 229, 230, 231, 232, 200, 201, 203, 518, 208, 209, 211,
        212, 213, 214, 215, 217, 218, 219, 220, 221, 222, 223, 302, 236, 801, 802, 803, 520, 522, 523, 524,
        562, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540, 840, 841, 842, 843,
        844, 845, 846, 847, 848, 849, 850, 851, 852, 853, 550, 551, 555, 557, 558, 563, 564, 565};
    return lista;
}

// Decides by class because the other columns do not separate amounts from the rest: names 801 to
// 803 and code 140 are saved as Numerico and still are not amounts. Computed boxes and hidden
// parts do count. So 501 (Derivada) and 524 (Oculta) give true, while 229 (Ruc) and 208
// (Documento) give false.
bool EsImporte(const Casilla &c)
{
    switch (c.clase) {
    case ClaseCasilla::Asistente:
    case ClaseCasilla::Derivada:
    case ClaseCasilla::Importe:
    case ClaseCasilla::Oculta: return true;
    // Nombre, Documento, TipoDoc, Ruc, Codigo and SinValor end here. A class added later would do
    // so too, without a warning for the missing case, so a new class of amounts needs its own
    // label above.
    default: return false;
    }
}

// Length of the text while the box has the focus, when an amount is bare digits. It follows the
// presentation and uses the length column of the table only for Texto rows and for boxes 200 and
// 201. Box 102, for example, has 17 in the table but gets 12 here, and 17 from LongitudSinFoco.
// The two functions go with the two patterns of a row, so a caller that switches the pattern has
// to switch the length as well.
int LongitudConFoco(const Casilla &c)
{
    switch (c.presentacion) {
    case Presentacion::Codigo: return 1;
    // Box 180 is the one row with this presentation. It gets 13 digits here, one more than the
    // default below, in place of the 17 of its length column.
    case Presentacion::Pago: return 13;
    case Presentacion::Ruc: return 11;
    // Text lengths differ from row to row: 801 has 15, 817 has 30, 208 has 12 and 215 has 11. The
    // document-type combos have 0, which would admit no text at all if it were applied as an input
    // limit.
    case Presentacion::Texto: return c.longitud;
    // Ingreso, Deduccion, Perdidas and Comun reach this line. The || binds tighter than the ?:, so
    // the test covers both numbers: 200 and 201 keep the 15 of their rows, while 203, with the
    // same presentation and the same table length, gets 12. A presentation added later would also
    // land here and be given 12.
    default: return c.numero == 200 || c.numero == 201 ? c.longitud : 12;
    }
}

// Length of the text once the focus has left and the pattern has added its signs. The 12 digits of
// a Deduccion box take 3 separators and 2 parentheses, 17 characters in all: 123456789012 becomes
// "(123,456,789,012)". A limit left at the focused 12 would be too short for that text, so the
// longer length has to be in force before the formatted amount is shown.
int LongitudSinFoco(const Casilla &c)
{
    switch (c.presentacion) {
    case Presentacion::Ingreso:
    case Presentacion::Deduccion:
    case Presentacion::Perdidas:
    // For Pago the sum is different: 13 digits and 4 separators also make 17, without parentheses,
    // as in "1,234,567,890,123". Ingreso has no parentheses either, so its 12 digits need only 15
    // of the 17.
    case Presentacion::Pago: return 17;
    case Presentacion::Codigo: return 1;
    case Presentacion::Ruc: return 11;
    case Presentacion::Texto: return c.longitud;
    // Of the presentations in the table only Comun arrives here. The constants of this function
    // agree with the length column in every row, but the column itself is read only for Texto. A
    // new length for an amount, a code or a RUC therefore has to be changed in the table and here.
    default: return 15;
    }
}

// Pads with zeros on the left to three digits: 7 becomes "007" and 102 stays "102". The numbers in
// the table already have three digits, so the padding matters only for others. A longer number is
// not cut: 1234 stays "1234".
QString TextoCasilla(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// Builds on TextoCasilla so that the number is written the same way in both texts: 102 gives
// "Casilla 102". It uses the number alone and does not look for a row, so a number that the table
// does not have gets a name as well.
QString NombreAccesible(int n) { return QStringLiteral("Casilla ") + TextoCasilla(n); }

// The boxes of container Amazonia grouped by kind: two names, two RUCs, two amounts. The
// beneficiary at position i has the RUC at i + 2 and the amount at i + 4, so the first is 817, 229
// and 231 and the second 818, 230 and 232. The number of a name's second half has to be read from
// its row: 817 has 827, but 818 has 891, so adding 10 would not do.
const QList<int> &CasillasAmazonia()
{
    static const QList<int> l{817, 818, 229, 230, 231, 232};
    return l;
}

// Names, document numbers and amounts of the four payers, four of each in payer order: name i,
// document i + 4 and amount i + 8 belong together, so payer 2 is 823, 217 and 221. The document
// numbers are not consecutive, as 215 is followed by 217, and must be taken from the list instead
// of counted up. The document-type combos of the same container are only in CombosCuarta, so code
// that handles the whole section needs both lists.
const QList<int> &CasillasCuarta()
{
    static const QList<int> l{822, 823, 824, 825, 215, 217, 218, 219, 220, 221, 222, 223};
    return l;
}

// In payer order, so the combo at i goes with the document at i + 4 of CasillasCuarta. The table
// states the same link from the other side, in the combo column of the Documento rows: 215 names
// 224, 217 names 225, 218 names 226 and 219 names 227. Reordering one list alone would pair a
// document number with another payer's type.
const QList<int> &CombosCuarta()
{
    static const QList<int> l{224, 225, 226, 227};
    return l;
}

// Three landlords, grouped by kind like the lists above but with a step of 3: name i, document i +
// 3, amount i + 6. Landlord 3 is 821, 211 and 214. The step is 4 for the payers and 2 for the
// beneficiaries, so code shared by the sections has to take it as a parameter. Second halves are
// irregular here too: 819 has 829, 820 has 892 and 821 has 831.
const QList<int> &CasillasAlquiler()
{
    static const QList<int> l{819, 820, 821, 208, 209, 211, 212, 213, 214};
    return l;
}

// Combos 204, 205 and 206 go with documents 208, 209 and 211. The distance between the numbers is
// 4, 4 and then 5, so the pair has to come from the positions in the lists or from the combo
// column of the table, not from arithmetic on the numbers. Together with CasillasAlquiler this
// covers the twelve rows of container Alquiler.
const QList<int> &CombosAlquiler()
{
    // Built on the first call and kept, as in the other list functions, so the returned reference
    // stays valid after the call.
    static const QList<int> l{204, 205, 206};
    return l;
}

} // namespace formulario
