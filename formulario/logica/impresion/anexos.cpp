// The annex listings. Each listing is described as data: the table and boxes it lists, its
// column heads and the cells of each detail row, and its totals line.
#include "formulario/logica/impresion/anexos.h"

#include "common/error_ejecucion.h"
#include "common/lista_cargada.h"
#include "common/listas_param.h"
#include "common/numero_texto.h"
#include "common/tablas.h"
#include "formulario/logica/impresion/consultas_impresion.h"
#include "plataforma/basedatos.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/formato.h"
#include "plataforma/importe_llano.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace impresion {

namespace {

// How a cell is made from its column.
enum class Regla {
    Texto,        // brought to the width
    Recortado,    // trimmed, then brought to the width
    Importe,      // "#,###,###,##0.00" (whole units in the dividends listing), right-aligned in 15
    Periodo,      // per_tri YYYYMM as MM/YYYY
    TipoDoc,      // abbreviation of list 044 (characters 32 to 40), brought to the width
    TipoDocCorto, // the same, characters 32 to 38 (trust listing)
    Lista,        // the column's code looked up in `lista`, characters desde..desde+largo-1 (0: trimmed)
    Nombre,       // the withholding agent's name of the row, trimmed (largo: first characters)
    Libre,        // characters 1..largo of the column, right-aligned in largo, when `otra` is 7
    ComprobanteLista, // the code filled with zeros to 2, looked up in `lista`, first largo characters
};

// When a cell is written.
enum class Condicion { Siempre, NoSinDocumento /* tip_doc_ret is not 99 */ };

struct Celda {
    int x;
    Regla regla;
    const char *columna;
    int ancho = 0;
    const char *lista = nullptr;
    int desde = 0;
    int largo = 0;
    Condicion condicion = Condicion::Siempre;
    const char *otra = nullptr;   // Libre: the code column that must be 7
    const char *documento = nullptr;   // Nombre: the column of the document number
};

struct Cabeza {
    int x;
    const char *texto;
};

struct Totales {
    const char *etiqueta;   // "%1" stands for the tax year
    int xEtiqueta;
    const char *columna;
    const char *mascara;
    int xValor;
    bool todasLasFilas;     // over every row of the declaration, not only the box's
};

struct Listado {
    const char *tabla;
    std::vector<const char *> casillas;   // "" for the co-owner and trust listings
    std::vector<Cabeza> cabezas;
    const std::vector<Celda> *celdas;
    std::optional<Totales> totales;
};

const char *const kImporte = "#,###,###,##0.00";

const std::vector<Celda> kCeldasDetrta = {
    {300, Regla::TipoDoc, "tip_doc_ret", 5},
    {1300, Regla::Texto, "num_ruc", 15},
    {2800, Regla::Nombre, "tip_doc_ret", 40, nullptr, 0, 0, Condicion::Siempre, nullptr, "num_ruc"},
    {6750, Regla::Periodo, "per_tri"},
    {8200, Regla::Importe, "mto_retenido"},
};

const std::vector<Celda> kCeldasRetdet = {
    {300, Regla::TipoDoc, "tip_doc_ret", 10},
    {1300, Regla::Texto, "num_doc_ret", 15},
    {2600, Regla::Nombre, "tip_doc_ret", 22, nullptr, 0, 22, Condicion::Siempre, nullptr, "num_doc_ret"},
    {5000, Regla::Periodo, "per_tri"},
    {5900, Regla::ComprobanteLista, "tip_cp", 20, "233", 1, 9, Condicion::NoSinDocumento},
    {7000, Regla::Texto, "num_serie_cp", 4, nullptr, 0, 0, Condicion::NoSinDocumento},
    {7600, Regla::Texto, "num_cp", 8, nullptr, 0, 0, Condicion::NoSinDocumento},
    {8500, Regla::Texto, "fec_emision_cp", 10, nullptr, 0, 0, Condicion::NoSinDocumento},
    {9500, Regla::Importe, "mto_imp_cp"},
};

const std::vector<Celda> kCeldasRetcab = {
    {300, Regla::Texto, "num_doc_ret", 15},
    {2800, Regla::Nombre, "tip_doc_ret", 40, nullptr, 0, 0, Condicion::Siempre, nullptr, "num_doc_ret"},
    {8200, Regla::Importe, "mto_total"},
};

const std::vector<Celda> kCeldasDonaciones = {
    {300, Regla::Texto, "num_doc_ret", 15},
    {2200, Regla::Nombre, "tip_doc_ret", 40, nullptr, 0, 0, Condicion::Siempre, nullptr, "num_doc_ret"},
    {6700, Regla::Recortado, "fec_donacion", 10},
    {8800, Regla::Importe, "mto_total"},
};

const std::vector<Celda> kCeldasFext = {
    {300, Regla::Lista, "cod_pais", 40, "976"},
    {8000, Regla::Importe, "mto_retenido"},
};

const std::vector<Celda> kCeldasNormas = {
    {300, Regla::Lista, "tip_nor", 20, "833"},
    {3300, Regla::Texto, "Num_Nor", 15},
    {7000, Regla::Importe, "mto_retenido"},
};

const std::vector<Celda> kCeldasPagos133 = {
    {300, Regla::Periodo, "per_tri"},        {1100, Regla::Texto, "num_for", 4},
    {1700, Regla::Texto, "num_ord", 10},      {2900, Regla::Texto, "fec_pago", 10},
    {4500, Regla::Importe, "mto_trib"},       {6000, Regla::Importe, "mto_int"},
    {7500, Regla::Importe, "mto_tot_pag"},    {9000, Regla::Importe, "mto_gravado"},
};

const std::vector<Celda> kCeldasPagos = {
    {300, Regla::Periodo, "per_tri"},     {1100, Regla::Texto, "num_for", 4}, {1700, Regla::Texto, "num_ord", 10},
    {2900, Regla::Texto, "fec_pago", 10}, {4500, Regla::Importe, "mto_trib"}, {7000, Regla::Importe, "mto_int"},
    {9000, Regla::Importe, "mto_tot_pag"},
};

const std::vector<Celda> kCeldasPagcta = {
    {300, Regla::Periodo, "per_tri"},       {1100, Regla::Texto, "num_for", 4},   {1600, Regla::Texto, "num_ord", 10},
    {2580, Regla::Texto, "fec_pago", 10},   {3000, Regla::Importe, "mto_sal"},    {4000, Regla::Importe, "mto_com"},
    {5000, Regla::Importe, "mto_otr"},      {6000, Regla::Importe, "mto_sin_int"}, {7400, Regla::Importe, "mto_trib"},
    {8400, Regla::Importe, "mto_int"},      {9600, Regla::Importe, "mto_tot_pag"},
};

const std::vector<Celda> kCeldasCondominos = {
    {300, Regla::TipoDoc, "tip_doc_con", 10},
    {2600, Regla::Texto, "num_ruc", 15},
};

const std::vector<Celda> kCeldasFideicomisos = {
    {300, Regla::TipoDocCorto, "tip_doc_fiduciario", 7},
    {1100, Regla::Texto, "num_doc_fiduciario", 15},
    {2400, Regla::TipoDocCorto, "tip_doc_fideicomitente", 7},
    {3300, Regla::Texto, "num_doc_fideicomitente", 15},
    {4700, Regla::Lista, "tip_patrimonio", 19, "678", 1, 19},
    {5300, Regla::Libre, "des_tip_patrimonio", 0, nullptr, 0, 17, Condicion::Siempre, "tip_patrimonio"},
    {7200, Regla::Lista, "tip_fideicomiso", 10, "679", 1, 10},
    {7800, Regla::Libre, "des_tip_fideicomiso", 0, nullptr, 0, 16, Condicion::Siempre, "tip_fideicomiso"},
    {9500, Regla::Importe, "mto_saldo"},
};

const std::vector<Celda> kCeldasDividendos = {
    {300, Regla::Texto, "num_ruc", 15},
    {1250, Regla::Recortado, "des_entpagadora", 40},
    {5550, Regla::Recortado, "fec_retenida", 10},
    {7550, Regla::Importe, "mto_distribuido"},
    {9770, Regla::Importe, "mto_retenido"},
};

const std::vector<Listado> kListados = {
    {"F0863DETRTA", {"106", "108"},
     {{300, "Tipo"}, {1300, "Num. Docum."}, {2800, "Apellidos,Nombres/Razón Social"}, {6750, "Período"},
      {7900, "Ingreso atribuido"}},
     &kCeldasDetrta, Totales{"Total ingreso atribuido :", 5300, "mto_retenido", "##,###,###,##0.#0", 8200, false}},
    {"F0863DETRTA", {"111"},
     {{300, "Tipo"}, {1300, "Num. Docum."}, {2800, "Apellidos,Nombres/Razón Social"}, {6750, "Período"},
      {7900, "Remuner.  mensual"}},
     &kCeldasDetrta, Totales{"Total remuneración :", 5500, "mto_retenido", "##,###,###,##0.#0", 8200, false}},
    {"F0863DETRTA", {"129", "130", "131"},
     {{300, "Tipo"}, {1300, "Num. Docum."}, {2800, "Apellidos,Nombres/Razón Social"}, {6750, "Período"},
      {8200, "Monto Retenido"}},
     &kCeldasDetrta, Totales{"Total monto retenido :", 5300, "mto_retenido", "##,###,###,##0.#0", 8200, false}},
    {"F0863RETDET", {"107"},
     {{300, "Tipo   "}, {1300, "Num. Docum."}, {2600, "Apelli.,Nom./Raz. Soc."}, {5000, "Período"}, {5900, "Tipo"},
      {7000, "Serie"}, {7700, "Número"}, {8700, "Fecha"}, {9700, "Ing. Atribuido"}},
     &kCeldasRetdet, Totales{"Total ingreso atribuido :", 6000, "mto_imp_cp", "##,###,###,##0.#0", 9500, false}},
    {"F0572RETCAB", {"522"},
     {{300, "Número de RUC"}, {2800, "Razón Social"}, {7800, "Monto Retenido al 31/12/2008"}},
     &kCeldasRetcab, Totales{"Total monto retenido al 31/12/%1:", 4050, "Mto_Total", "###,###,###,##0.#0", 8200, false}},
    {"F0572RETCAB", {"519"},
     {{300, "Num. Docum."}, {2200, "Apellidos,Nombres/Razón Social"}, {6100, "Fecha de la donación"},
      {8900, "Monto de la donación"}},
     &kCeldasDonaciones, Totales{"Total monto de la donación :", 5550, "Mto_Total", "###,###,###,##0.#0", 8800, false}},
    {"F0572RETCAB", {"117"},
     {{300, "Num. Docum."}, {2800, "Apellidos,Nombres/Razón Social"}, {8000, "Monto Invertido"}},
     &kCeldasRetcab, Totales{"Total monto invertido :", 5350, "Mto_Total", "###,###,###,##0.#0", 8200, false}},
    {"F0863FEXT", {"122"}, {{300, "País"}, {7900, "Monto del Impuesto"}}, &kCeldasFext,
     Totales{"Total Impuestos :", 5550, "mto_retenido", "###,###,###,##0.#0", 8000, false}},
    {"F0863NORMAS", {"124", "132", "539", "540"}, {{300, "Tipo"}, {3300, "Número"}, {7600, "Monto"}}, &kCeldasNormas,
     Totales{"Total crédito :", 5000, "mto_retenido", "##,###,###,##0.#0", 7000, false}},
    {"F0863PAGOS", {"133"},
     {{300, "Período"}, {1100, "Form."}, {1700, "Nro Ord Ope"}, {2900, "Fecha de pago"}, {5000, "Pag.sin Int."},
      {6600, "Intereses"}, {8000, "Pago Total"}, {9400, "Ing. Grav. Decl."}},
     &kCeldasPagos133, Totales{"Total Ing. Grav. Decl.:", 5900, "mto_gravado", "##,###,###,##0.#0", 9000, false}},
    {"F0863PAGOS", {"529", "128"},
     {{300, "Período"}, {1100, "Form."}, {1700, "N.Ord.Ope."}, {3000, "Fec.Pago"}, {4400, "Pago Sin Interés"},
      {7800, "Interés"}, {9600, "Pago Total"}},
     &kCeldasPagos, Totales{"Total monto pagado:", 5900, "mto_tot_pag", "##,###,###,##0.#0", 9000, false}},
    {"F0863PAGCTA", {"127"},
     {{300, "Período"}, {1100, "Form."}, {1700, "N. Ord."}, {2700, "Fec.Pago"}, {3700, "Saldo"}, {4700, "Exp."},
      {5400, "Otr.Créd."}, {6400, "P.Sin Int"}, {8000, "Total"}, {9000, "Int."}, {10000, "Pag.Tot."}},
     &kCeldasPagcta, Totales{"Totales :", 5550, "mto_trib", "###,###,###,##0.#0", 7400, false}},
    {"F0863CONDOMI", {""}, {{300, "Tipo Documento"}, {2630, "Número de Documento"}}, &kCeldasCondominos, std::nullopt},
    {"F0863FIDEI", {""},
     {{300, "Fiduciario"}, {2430, "Fideicomitente"}, {4700, "Tipo de Patrimonio"}, {7170, "Tipo de Fideicomiso"},
      {9490, "Saldo 31/12/2008"}},
     &kCeldasFideicomisos, Totales{"Total saldo al 31/12/%1 :", 5750, "mto_saldo", "#,###,###,##0.00", 9500, true}},
};

const Listado kDividendos = {
    "F0915DIVIDEND", {},
    {{300, "R.U.C."}, {1250, "Razón Social"}, {5550, "Fecha de Pago Dividendo"}, {7550, "Dividendo Percibido"},
     {9800, "Retención"}},
    &kCeldasDividendos, std::nullopt};

// The listing of a table and box; nullptr when no listing names them.
const Listado *listadoDe(const QString &tabla, const QString &casilla)
{
    for (const Listado &l : kListados) {
        if (tabla.compare(QLatin1String(l.tabla), Qt::CaseInsensitive) != 0)
            continue;
        for (const char *c : l.casillas)
            if (casilla.trimmed() == QLatin1String(c))
                return &l;
    }
    return nullptr;
}

// The stored or sent table of the family of `tabla`, from the fixed list of tables.
struct TablaListada {
    const comun::FamiliaTabla *familia;
    QString nombre;
};

TablaListada tablaListada(const Informe &informe, const QString &tabla)
{
    const comun::FamiliaTabla *f = comun::familiaDeTabla(tabla);
    const char *nombre = f ? (informe.d.clave.enviada ? f->enviada : f->guardada) : nullptr;
    if (!nombre)
        throw plataforma::ErrorMotor(plataforma::kTablaNoEncontrada,
                                     QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return {f, QLatin1String(nombre)};
}

// The key of the printed declaration as an SQL condition with its values.
QString filtroDeclaracion(const Informe &informe, QVariantList *valores)
{
    QString filtro = QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794'");
    *valores << informe.d.clave.ruc << informe.d.clave.periodo;
    if (informe.d.clave.enviada) {
        filtro += QStringLiteral(" AND CORREL = ?");
        *valores << informe.d.clave.correl;
    }
    return filtro;
}

const plataforma::ComponenteUtilitario &utilitario()
{
    static const plataforma::ComponenteUtilitario u;
    return u;
}

const QString &patronImporte(bool enteros)
{
    static const QString conDecimales = QLatin1String(kImporte);
    static const QString sinDecimales = QStringLiteral("###,###,###,##0");
    return enteros ? sinDecimales : conDecimales;
}

QString importe(const QString &valor, bool enteros)
{
    return AlineaDerecha(plataforma::Format(valor, patronImporte(enteros)), 15);
}

QString importe(plataforma::Decimal valor, bool enteros)
{
    return AlineaDerecha(plataforma::Format(valor, patronImporte(enteros)), 15);
}

bool esSiete(const QString &valor)
{
    try {
        return plataforma::Val(valor) == plataforma::Decimal(7);
    } catch (const std::exception &) {
        return false;
    }
}

// The total of an amount column, value by value: blank and NULL values count nothing; a
// value that is no number (13), or a value or a sum beyond the largest amount (6), stops
// the report when the total is asked for: the rows are listed first.
class Suma {
public:
    Suma(const TablaListada &tabla, const QString &columna) : tabla_(tabla.nombre), columna_(columna) {}
    void agrega(plataforma::Decimal n)
    {
        if (fallo_)
            return;
        try {
            suma_ += n;
        } catch (const std::overflow_error &) {
            falla(comun::kDesbordamiento, n.texto());
        }
    }
    void agrega(const QVariant &v)
    {
        if (fallo_ || v.isNull() || v.toString().trimmed().isEmpty())
            return;
        plataforma::Decimal n;
        try {
            if (!comun::numeroDeValor(v, &n))
                return falla(comun::kTiposNoCoinciden, v.toString());
        } catch (const std::overflow_error &) {
            return falla(comun::kDesbordamiento, v.toString());
        }
        agrega(n);
    }
    // "0" when negative or when there was nothing to sum.
    QString texto() const
    {
        if (fallo_)
            throw *fallo_;
        return suma_ < plataforma::Decimal(0) ? QStringLiteral("0") : suma_.texto();
    }

private:
    void falla(int numero, const QString &valor)
    {
        fallo_ = std::make_unique<comun::ErrorEjecucion>(numero, QStringLiteral("%1.%2: %3").arg(tabla_, columna_, valor));
    }

    QString tabla_, columna_;
    plataforma::Decimal suma_;
    std::unique_ptr<comun::ErrorEjecucion> fallo_;
};

// What the cells of a listing look up, read once for the whole listing: the code lists,
// the names of the box's agents, and where each column a cell reads stands in the row.
class Busquedas {
public:
    Busquedas(Informe &informe, const QString &casilla) : informe_(informe), casilla_(casilla) {}

    // What DescParam40 gives for the code in `lista`.
    QString descripcion(const char *lista, const QString &codigo)
    {
        std::unique_ptr<comun::ListaCargada> &l = listas_[QLatin1String(lista)];
        if (!l)
            l = std::make_unique<comun::ListaCargada>(informe_.base, QLatin1String(lista));
        const QString *funcion = l->exacta(codigo);
        return funcion ? comun::rebanada(*funcion, 1, 40) : QString();
    }
    // What NombreRetenedor gives for the box of the listing.
    QString nombre(int tipo, const QString &numero)
    {
        if (!nombres_)
            nombres_ = std::make_unique<NombresRetenedores>(informe_.base, informe_.d.clave, casilla_);
        return nombres_->nombre(tipo, numero);
    }

    // The text of the looking-up cell `k` for its value (`clave`), made by `calcula` the
    // first time the value comes.
    template <typename Calcula>
    QString celda(std::size_t k, const QString &clave, Calcula calcula)
    {
        if (celdas_.size() <= k)
            celdas_.resize(k + 1);
        QHash<QString, QString> &hechas = celdas_[k];
        const auto it = hechas.constFind(clave);
        return it != hechas.constEnd() ? *it : *hechas.insert(clave, calcula());
    }

    // The key of a name cell for the agent's document type and number, in a text whose
    // room is made once for the listing.
    const QString &claveNombre(const QString &tipo, const QString &numero)
    {
        clave_.resize(0);
        clave_.append(tipo).append(QChar(0x1F)).append(numero);
        return clave_;
    }

    // Where the columns a cell reads stand in the row (-1: the row lacks it, or the cell
    // reads none), found on the listing's first row.
    struct Lugares {
        int columna, documento, otra;
    };
    const std::vector<Lugares> &lugares(const plataforma::Consulta &fila, const std::vector<Celda> &celdas)
    {
        if (lugares_.empty())
            for (const Celda &c : celdas)
                lugares_.push_back({lugar(fila, c.columna), lugar(fila, c.documento), lugar(fila, c.otra)});
        return lugares_;
    }
    // Whether the row's agent has no document (tip_doc_ret 99).
    bool sinDocumento(const plataforma::Consulta &fila)
    {
        const char *const columna = "tip_doc_ret";
        return texto(fila, lugar(fila, columna), columna).trimmed() == QLatin1String("99");
    }

    // The text of the column at `i` of the current row, read once for the row however
    // many cells show it; it stays the same until the next row.
    const QString &texto(const plataforma::Consulta &fila, int i, const char *columna)
    {
        Leida &l = leida(fila, i, columna);
        if (!l.texto) {
            l.texto = true;
            l.valor = fila.texto(i);
        }
        return l.valor;
    }
    // The column at `i` when it holds a plain amount (plataforma::leeImporteLlano): its
    // value, read straight from its bytes.
    std::optional<plataforma::Decimal> importeLlano(const plataforma::Consulta &fila, int i, const char *columna)
    {
        Leida &l = leida(fila, i, columna);
        if (!l.importe) {
            l.importe = true;
            l.llano = importeDeBytes(fila.textoUtf8(i));
        }
        return l.llano;
    }
    // The next row of the listing comes.
    void nuevaFila() { ++fila_; }
    // The total's amount of the row: straight when it is a plain amount, else its value.
    void suma(const plataforma::Consulta &fila, const char *columna, Suma &suma)
    {
        const int i = lugar(fila, columna);
        if (const std::optional<plataforma::Decimal> d = importeLlano(fila, i, columna))
            suma.agrega(*d);
        else
            suma.agrega(fila.valor(i));
    }

private:
    struct Leida {
        qint64 fila = -1;                         // the row it was read for
        bool texto = false, importe = false;      // what was read of it
        QString valor;
        std::optional<plataforma::Decimal> llano;
    };
    Leida &leida(const plataforma::Consulta &fila, int i, const char *columna)
    {
        if (i < 0)
            faltaColumna(fila, columna);
        if (leidas_.size() <= std::size_t(i))
            leidas_.resize(std::max(std::size_t(i) + 1, std::size_t(fila.columnas())));
        Leida &l = leidas_[std::size_t(i)];
        if (l.fila != fila_) {
            l.fila = fila_;
            l.texto = l.importe = false;
        }
        return l;
    }
    static std::optional<plataforma::Decimal> importeDeBytes(std::optional<QByteArrayView> bytes)
    {
        plataforma::Decimal d;
        if (!bytes || !plataforma::leeImporteLlano(*bytes, &d))
            return std::nullopt;
        return d;
    }
    // Where a column stands in the row, found once for the listing (-1: the row lacks it,
    // which reading it reports). A handful of columns, each named by the same text of
    // the listing every time.
    int lugar(const plataforma::Consulta &fila, const char *columna)
    {
        if (!columna)
            return -1;
        for (const auto &[nombre, indice] : columnas_)
            if (nombre == columna)
                return indice;
        int i = 0;
        while (i < fila.columnas() && fila.nombreColumna(i).compare(QLatin1String(columna), Qt::CaseInsensitive) != 0)
            ++i;
        columnas_.emplace_back(columna, i < fila.columnas() ? i : -1);
        return columnas_.back().second;
    }
    [[noreturn]] static void faltaColumna(const plataforma::Consulta &fila, const char *columna)
    {
        fila.valor(QString::fromLatin1(columna));   // the engine's error for a column the row lacks
        throw plataforma::ErrorMotor(3265, QStringLiteral("No se encuentra la columna '%1'.").arg(QLatin1String(columna)));
    }

    Informe &informe_;
    QString casilla_;
    std::vector<std::pair<const char *, int>> columnas_;
    std::vector<Lugares> lugares_;
    qint64 fila_ = 0;
    std::vector<Leida> leidas_;
    std::vector<QHash<QString, QString>> celdas_;
    QString clave_;
    std::map<QString, std::unique_ptr<comun::ListaCargada>> listas_;
    std::unique_ptr<NombresRetenedores> nombres_;
};

// The text of a cell that looks its value up: a code list or the agent's name.
QString textoBuscado(Busquedas &busquedas, const Celda &c, const Busquedas::Lugares &l, const QString &valor,
                     const plataforma::Consulta &fila)
{
    const plataforma::ComponenteUtilitario &u = utilitario();
    switch (c.regla) {
    case Regla::TipoDoc:
    case Regla::TipoDocCorto: {
        const QString desc = busquedas.descripcion("044", valor);
        return u.RellenaTexto(desc.mid(31, c.regla == Regla::TipoDoc ? 15 : 7), c.ancho);
    }
    case Regla::Lista: {
        const QString desc = busquedas.descripcion(c.lista, valor);
        return u.RellenaTexto(c.largo ? desc.mid(c.desde - 1, c.largo) : desc.trimmed(), c.ancho);
    }
    case Regla::ComprobanteLista: {
        const QString desc = busquedas.descripcion(c.lista, u.RellenaNumero(valor, 2, QStringLiteral("0")));
        return u.RellenaTexto(desc.left(c.largo), c.ancho);
    }
    case Regla::Nombre: {
        bool ok = false;
        const int tipo = valor.trimmed().toInt(&ok);
        QString nombre = busquedas.nombre(ok ? tipo : 0, busquedas.texto(fila, l.documento, c.documento)).trimmed();
        if (c.largo)
            nombre = nombre.left(c.largo);
        return u.RellenaTexto(nombre, c.ancho);
    }
    default:
        return {};
    }
}

// A cell written straight from the bytes of its column, when they are plain ASCII: a text
// brought to its width, or a period. False when the cell takes the general way.
bool celdaDirecta(Informe &informe, const plataforma::Consulta &fila, int lugar, const Celda &c, int pagina, int y)
{
    if (lugar < 0 || (c.regla != Regla::Texto && c.regla != Regla::Periodo))
        return false;
    const std::optional<QByteArrayView> bytes = fila.textoUtf8(lugar);
    if (!bytes)
        return false;
    if (c.regla == Regla::Texto)
        return informe.w.EscribePosAscii(c.x, y, *bytes, c.ancho, false, informe.giTamBase, pagina);
    // per_tri YYYYMM as MM/YYYY: its last two characters, "/", its first four.
    char periodo[7];
    const QByteArrayView mes = bytes->last(std::min<qsizetype>(2, bytes->size()));
    const QByteArrayView anio = bytes->first(std::min<qsizetype>(4, bytes->size()));
    char *d = std::copy(mes.begin(), mes.end(), periodo);
    *d++ = '/';
    d = std::copy(anio.begin(), anio.end(), d);
    const QByteArrayView texto(periodo, d - periodo);
    return informe.w.EscribePosAscii(c.x, y, texto, int(texto.size()), false, informe.giTamBase, pagina);
}

// The cells of the current row.
void ImprimeFilaDetalle(Informe &informe, Busquedas &busquedas, int pagina, int y, const plataforma::Consulta &fila,
                        const Listado &listado, bool dividendos)
{
    const plataforma::ComponenteUtilitario &u = utilitario();
    const std::vector<Celda> &celdas = *listado.celdas;
    const std::vector<Busquedas::Lugares> &lugares = busquedas.lugares(fila, celdas);
    std::optional<bool> sinDocumento;   // the row's tip_doc_ret is 99, read once for the row
    for (std::size_t k = 0; k < celdas.size(); ++k) {
        const Celda &c = celdas[k];
        const Busquedas::Lugares &l = lugares[k];
        if (c.condicion == Condicion::NoSinDocumento) {
            if (!sinDocumento)
                sinDocumento = busquedas.sinDocumento(fila);
            if (*sinDocumento)
                continue;
        }
        if (celdaDirecta(informe, fila, l.columna, c, pagina, y))
            continue;
        QString texto;
        if (c.regla == Regla::Importe) {
            if (const std::optional<plataforma::Decimal> d = busquedas.importeLlano(fila, l.columna, c.columna)) {
                informe.w.EscribePos(c.x, y, importe(*d, dividendos), false, informe.giTamBase, pagina);
                continue;
            }
        }
        const QString &valor = busquedas.texto(fila, l.columna, c.columna);
        switch (c.regla) {
        case Regla::Texto: texto = u.RellenaTexto(valor, c.ancho); break;
        case Regla::Recortado: texto = u.RellenaTexto(valor.trimmed(), c.ancho); break;
        case Regla::Importe: texto = importe(valor, dividendos); break;
        case Regla::Periodo:
            texto.reserve(7);
            texto.append(QStringView(valor).right(2)).append(QLatin1Char('/')).append(QStringView(valor).left(4));
            break;
        case Regla::TipoDoc:
        case Regla::TipoDocCorto:
        case Regla::Lista:
        case Regla::ComprobanteLista:
        case Regla::Nombre: {
            // The same code (the same agent) makes the same text every time it comes again.
            const QString &clave = c.regla == Regla::Nombre
                                       ? busquedas.claveNombre(valor, busquedas.texto(fila, l.documento, c.documento))
                                       : valor;
            texto = busquedas.celda(k, clave, [&] { return textoBuscado(busquedas, c, l, valor, fila); });
            break;
        }
        case Regla::Libre:
            if (!esSiete(busquedas.texto(fila, l.otra, c.otra)))
                continue;
            texto = AlineaDerecha(valor.left(c.largo), c.largo);
            break;
        }
        informe.w.EscribePos(c.x, y, texto, false, informe.giTamBase, pagina);
    }
}

// The column heads of a box listing, at y 2600 (box 127 lowers the base size to 7 first).
void CabColumnasCasilla(Informe &informe, const Listado *listado, const QString &casilla, int pagina)
{
    if (!listado)
        return;
    if (casilla.trimmed() == QLatin1String("127"))
        informe.giTamBase = 7;
    const int tamano = casilla.trimmed() == QLatin1String("127") ? 7 : 8;
    for (const Cabeza &c : listado->cabezas)
        informe.w.EscribePos(c.x, 2600, QString::fromUtf8(c.texto), true, tamano, pagina);
}

// The column heads of the dividends listing at y.
void CabColumnasTabla(Informe &informe, const QString &tabla, int pagina, int y)
{
    if (tabla.compare(QLatin1String(kDividendos.tabla), Qt::CaseInsensitive) != 0)
        return;
    for (const Cabeza &c : kDividendos.cabezas)
        informe.w.EscribePos(c.x, y, QString::fromUtf8(c.texto), true, informe.giTamBase, pagina);
}

// The columns a listing reads of its rows, as the family spells them: those of its cells
// and of its totals ("*" for a table that no listing names). A column the family lacks is
// left out; reading it then reports the missing column.
QString columnasLeidas(const TablaListada &t, const Listado *listado, std::initializer_list<const char *> otras)
{
    if (!listado)
        return QStringLiteral("*");
    QStringList columnas;
    auto agrega = [&](const char *columna) {
        const QString c = columna ? comun::nombreColumna(*t.familia, QLatin1String(columna)) : QString();
        if (!c.isEmpty() && !columnas.contains(c, Qt::CaseInsensitive))
            columnas << c;
    };
    for (const Celda &c : *listado->celdas) {
        agrega(c.columna);
        agrega(c.documento);
        agrega(c.otra);
        if (c.condicion == Condicion::NoSinDocumento)
            agrega("tip_doc_ret");
    }
    for (const char *c : otras)
        agrega(c);
    for (QString &c : columnas)
        c = comun::identificador(c);
    return columnas.join(QStringLiteral(", "));
}

// The rows of the listed table for the declaration (and the box), in stored order: the
// columns the listing reads.
plataforma::Consulta filas(Informe &informe, const QString &tabla, const QString &casilla, const QString &columnas)
{
    const TablaListada t = tablaListada(informe, tabla);
    QVariantList valores;
    QString filtro = filtroDeclaracion(informe, &valores);
    if (!casilla.trimmed().isEmpty()) {
        filtro += QStringLiteral(" AND CASILLA = ?");
        valores << casilla;
    }
    return informe.base.consulta(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") +
                                     comun::identificador(t.nombre) + filtro + QStringLiteral(" ORDER BY rowid"),
                                 valores);
}

// The column of a listed table as the family spells it.
QString columnaDe(const TablaListada &t, const QString &columna)
{
    const QString col = comun::nombreColumna(*t.familia, columna);
    if (col.isEmpty())
        throw plataforma::ErrorMotor(3265, QStringLiteral("No se encuentra la columna '%1'.").arg(columna));
    return col;
}

QString cantidad(const char *etiqueta, int n)
{
    return QString::fromUtf8(etiqueta) + QStringLiteral(" %1").arg(n);
}

} // namespace

QString SumaCampoCasilla(Informe &informe, const QString &tabla, const QString &columna, const QString &casilla)
{
    const TablaListada t = tablaListada(informe, tabla);
    const QString col = columnaDe(t, columna);
    QVariantList valores;
    QString filtro = filtroDeclaracion(informe, &valores);
    if (!casilla.trimmed().isEmpty()) {
        filtro += QStringLiteral(" AND CASILLA = ?");
        valores << casilla;
    }
    plataforma::Consulta c =
        informe.base.consulta(QStringLiteral("SELECT ") + comun::identificador(col) + QStringLiteral(" FROM ")
                                  + comun::identificador(t.nombre) + filtro,
                              valores);
    Suma suma(t, col);
    while (c.siguiente())
        suma.agrega(c.valor(0));
    return suma.texto();
}

void ImprimeAnexoCasilla(Informe &informe, const QString &tabla, const QString &titulo, const QString &casilla)
{
    comun::EscritorReporte &w = informe.w;
    const Listado *listado = listadoDe(tabla, casilla);
    informe.giTamBase = 8;
    int p = informe.CabeceraHoja(150, tabla);
    const QString caja = casilla.trimmed();
    const int xTitulo = QStringList{"122", "127", "124", "529", "129", "130", "131", "132", "128"}.contains(caja) ? 2000
                        : caja == QLatin1String("133")                                                          ? 800
                                                                                                                 : 3000;
    w.EscribeCuadro(290, 2160, 11150, 2530, p);
    w.EscribePos(xTitulo, 2260, titulo, true, informe.giTamBase + 6, p);
    CabColumnasCasilla(informe, listado, casilla, p);

    // The rows, the codes they show and their totals are read as of one moment, in one
    // pass: the total is summed and the rows counted as the rows are written.
    plataforma::Transaccion lectura(informe.base, plataforma::Escribe::Propias);
    Busquedas busquedas(informe, casilla);
    const Totales *totales = listado && listado->totales ? &*listado->totales : nullptr;
    const TablaListada listada = tablaListada(informe, tabla);
    plataforma::Consulta consulta =
        filas(informe, tabla, casilla, columnasLeidas(listada, listado, {totales ? totales->columna : nullptr}));
    const QString columnaTotal = totales ? columnaDe(listada, QLatin1String(totales->columna)) : QString();
    Suma suma(listada, columnaTotal);
    bool hayFila = consulta.siguiente();
    int cuantas = 0;
    int y = 2260;
    if (hayFila) {
        w.EscribeCuadro(290, 2530, 11150, 2800, p);
        CabColumnasTabla(informe, tabla, p, 2530);
        y = 2600;
    }
    const int xContinuacion =
        QStringLiteral("122-127-124-529-129-130-131-132-128").contains(caja) ? 2000 : 3000;
    auto continuacion = [&](bool conMarcoCabezas) {
        p = informe.CabeceraHoja(150, QString());
        w.EscribeCuadro(290, 2160, 11150, 2560, p);
        w.EscribePos(xContinuacion, 2260, titulo, true, informe.giTamBase + 6, p);
        CabColumnasCasilla(informe, listado, casilla, p);
        if (conMarcoCabezas) {
            w.EscribeCuadro(290, 2560, 11150, 2830, p);
            CabColumnasTabla(informe, tabla, p, 2560);
        }
    };
    for (; hayFila; hayFila = consulta.siguiente()) {
        ++cuantas;
        y += 270;
        if (y > 14000) {
            continuacion(true);
            y = 2830;
        }
        busquedas.nuevaFila();
        if (listado)
            ImprimeFilaDetalle(informe, busquedas, p, y, consulta, *listado, false);
        if (totales)
            busquedas.suma(consulta, totales->columna, suma);
    }
    y += 270;
    if (y > 13900) {
        continuacion(false);
        y = 2800;
    }
    if (cuantas > 0) {
        w.EscribeCuadro(290, y, 11150, y + 270, p);
        w.EscribePos(300, y, cantidad("Cantidad total de registros :", cuantas), false, informe.giTamBase, p);
        if (totales) {
            // The trust listing totals every row of the declaration: the rows it lists.
            QString etiqueta = QString::fromUtf8(totales->etiqueta);
            etiqueta.replace(QStringLiteral("%1"), informe.d.clave.periodo);
            w.EscribePos(totales->xEtiqueta, y, etiqueta, false, informe.giTamBase, p);
            w.EscribePos(totales->xValor, y,
                         AlineaDerecha(plataforma::Format(suma.texto(), QLatin1String(totales->mascara)), 15), false,
                         informe.giTamBase, p);
        }
    }
    w.giHojaLinea = qint16(p + 1);
}

void ImprimeAnexoTabla(Informe &informe, const QString &tabla, const QString &titulo)
{
    comun::EscritorReporte &w = informe.w;
    informe.giTamBase = 7;
    int p = informe.CabeceraHoja(150, tabla);
    w.EscribeCuadro(290, 2160, 11000, 2530, p);
    w.EscribePos(3000, 2260, titulo, true, informe.giTamBase + 6, p);

    plataforma::Transaccion lectura(informe.base, plataforma::Escribe::Propias);
    Busquedas busquedas(informe, QString());
    const TablaListada listada = tablaListada(informe, tabla);
    const char *const columnasTotales[] = {"mto_distribuido", "mto_retenido"};
    plataforma::Consulta consulta = filas(informe, tabla, QString(),
                                          columnasLeidas(listada, &kDividendos, {columnasTotales[0], columnasTotales[1]}));
    Suma distribuido(listada, columnaDe(listada, QLatin1String(columnasTotales[0])));
    Suma retenido(listada, columnaDe(listada, QLatin1String(columnasTotales[1])));
    bool hayFila = consulta.siguiente();
    int cuantas = 0;
    int y = 2260;
    if (hayFila) {
        w.EscribeCuadro(290, 2530, 11000, 2800, p);
        CabColumnasTabla(informe, tabla, p, 2530);
        y = 2600;
    }
    auto continuacion = [&](bool conCabezas) {
        p = informe.CabeceraHoja(150, QString());
        w.EscribeCuadro(290, 2160, 11000, 2560, p);
        w.EscribePos(6100, 2260, titulo, true, informe.giTamBase + 6, p);
        if (conCabezas) {
            w.EscribeCuadro(290, 2560, 11000, 2830, p);
            CabColumnasTabla(informe, tabla, p, 2560);
        }
    };
    for (; hayFila; hayFila = consulta.siguiente()) {
        ++cuantas;
        y += 270;
        if (y >= 9900) {
            continuacion(true);
            y = 2830;
        }
        busquedas.nuevaFila();
        ImprimeFilaDetalle(informe, busquedas, p, y, consulta, kDividendos, true);
        busquedas.suma(consulta, columnasTotales[0], distribuido);
        busquedas.suma(consulta, columnasTotales[1], retenido);
    }
    y += 270;
    if (y > 8900) {
        continuacion(false);
        y = 2800;
    }
    if (cuantas > 0) {
        w.EscribeCuadro(290, y, 11000, y + 270, p);
        w.EscribePos(300, y, cantidad("Cantidad total de registros  :", cuantas), false, informe.giTamBase, p);
        w.EscribePos(5550, y, QStringLiteral("Totales :"), false, informe.giTamBase, p);
        const auto total = [](const Suma &suma) {
            return AlineaDerecha(plataforma::Format(suma.texto(), QStringLiteral("###,###,###,##0")), 15);
        };
        w.EscribePos(7550, y, total(distribuido), false, informe.giTamBase, p);
        w.EscribePos(9770, y, total(retenido), false, informe.giTamBase, p);
    }
    w.giHojaLinea = qint16(p + 1);
}

} // namespace impresion
