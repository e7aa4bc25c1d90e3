#include "formulario/logica/asistentes/retenciones/retenciones.h"

#include "common/conexion.h"
#include "common/estado_comun.h"
#include "common/lista_cargada.h"
#include "common/listas_param.h"
#include "common/temporales.h"
#include "common/verificaciones.h"
#include "formulario/logica/asistentes/filas_lista.h"
#include "plataforma/basedatos.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/error_motor.h"
#include "plataforma/formato.h"

#include <algorithm>

namespace formulario::asistentes::retenciones {

using plataforma::Decimal;

const QString kMaximoDonantesMensaje = QStringLiteral("Sólo se permite registrar hasta 50 donantes");
const QString kTipoNoPermitido = QStringLiteral("No se permite registrar este tipo de documento de modo interactivo");
const QString kRepetido = QStringLiteral("Ya se ingresó este tipo y número de documento");

namespace {

const QString kFechaCabecera = QStringLiteral("01/01/1899");
const QString kTabCab = QStringLiteral("TMP_F0572RETCAB");
const QString kTabDet = QStringLiteral("TMP_F0863RETDET");
const QString kTabRta = QStringLiteral("TMP_F0863DETRTA");

const plataforma::ComponenteUtilitario &util() { return comun::estado().goUtilitario; }

bool blanco(const QString &t) { return t.trimmed().isEmpty(); }

Decimal sinComas(const QString &t)
{
    QString s = t;
    s.remove(QLatin1Char(','));
    return plataforma::Val(s);
}

// The lines of a header: WHERE and its values.
QString condicionLineas(const Cabecera &c, QVariantList &p)
{
    p << c.casilla << c.tipoNumero() << c.numeroClave();
    return QStringLiteral("CASILLA = ? AND tip_doc_ret = ? AND %1 = ?").arg(ColumnaNumeroLineas(c.casilla));
}

Rechazo rechazo(const QString &texto, const QString &titulo, const QString &foco,
                plataforma::Icono icono = plataforma::Icono::Critico)
{
    return Rechazo{{Aviso{texto, titulo, icono}}, foco, true};
}

const QDate kPrimerDiaAnio(2008, 1, 1);
const QDate kUltimoDiaAnio(2008, 12, 31);

bool periodoValido(const QString &periodo)
{
    return util().EsPeriodoValido(periodo, QStringLiteral("01/2008"), kUltimoDiaAnio);
}

QString perTri(const QString &periodo)
{
    const QString p = periodo.trimmed();
    return p.right(4) + p.left(2);
}

} // namespace

// ---- Boxes ---------------------------------------------------------------------------

bool EsCasillaPagador(const QString &casilla)
{
    static const QStringList cajas{"106", "107", "108", "111", "129", "130", "131"};
    return cajas.contains(casilla.trimmed());
}

bool EsCasillaFila(const QString &casilla) { return casilla.trimmed() == u"519" || casilla.trimmed() == u"522"; }

QString TablaLineas(const QString &casilla)
{
    if (casilla.trimmed() == u"107")
        return kTabDet;
    return EsCasillaPagador(casilla) ? kTabRta : QString();
}

QString ColumnaMontoLineas(const QString &casilla)
{
    return casilla.trimmed() == u"107" ? QStringLiteral("mto_imp_cp") : QStringLiteral("mto_retenido");
}

QString ColumnaNumeroLineas(const QString &casilla)
{
    return casilla.trimmed() == u"107" ? QStringLiteral("num_doc_ret") : QStringLiteral("num_ruc");
}

QString NumeroClave(int tipo, const QString &numero) { return tipo == 99 ? QStringLiteral("0") : numero.trimmed(); }

int Cabecera::tipoNumero() const { return int(plataforma::Val(tipo.left(2)).entero()); }

// ---- Generated numbers -------------------------------------------------------------------

QString GeneraNumeroDeDocumento(plataforma::BaseDatos &base, const QString &casilla, bool graba)
{
    plataforma::Transaccion t(base, plataforma::Escribe::Propias);
    const QVariant actual =
        base.escalar(QStringLiteral("SELECT Num_Correl FROM TMP_F0572CORREL WHERE CASILLA = ?"), {casilla});
    const qint64 n = actual.isValid() ? plataforma::Val(actual.toString()).entero() : 0;
    if (graba) {
        if (actual.isValid())
            base.ejecutar(QStringLiteral("UPDATE TMP_F0572CORREL SET Num_Correl = ? WHERE CASILLA = ?"),
                          {qlonglong(n + 1), casilla});
        else
            base.ejecutar(QStringLiteral("INSERT INTO TMP_F0572CORREL (CASILLA, Num_Correl) VALUES (?, 1)"), {casilla});
    }
    t.confirmar();
    return QStringLiteral("C") + plataforma::Format(Decimal((long long)(n + 1)), QStringLiteral("0000000"));
}

// ---- Payer list ------------------------------------------------------------------------------

namespace {

RotulosLista rotulosPagadores(const QString &casilla)
{
    struct R {
        const char *ventana, *marco, *columna, *total;
        int ayuda;
    };
    static const QHash<QString, R> tabla{
        {"106", {"Casilla 106 - Otras Rentas de Segunda Categoría", "Detalle de otras rentas de segunda categoría",
                 "Ingreso atribuido", "Total monto atribuido", 1067}},
        {"107", {"Casilla 107 - Renta bruta obtenida por el ejercicio individual (Profesión,arte,ciencia u oficio)",
                 "Detalle de Renta Bruta", "Ingreso atribuido", "Total ingreso atribuido", 1065}},
        {"108", {"Casilla 108 - Otras rentas de cuarta categoría", "Agente de retención", "Ingreso atribuido",
                 "Total ingreso atribuido", 1065}},
        {"111", {"Casilla 111 - Total Rentas de Quinta Categoría", "Agente de retención",
                 "Remuneración mensual percibida", "Total remuneración", 1065}},
        {"129", {"Casilla 129 - Impuesto retenido sobre Rentas de Segunda categoría",
                 "Detalle del impuesto Retenido sobre rentas de segunda categoría", "Monto Retenido",
                 "Total monto retenido", 1042}},
        {"130", {"Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría",
                 "Detalle del impuesto Retenido sobre rentas de cuarta categoría", "Monto Retenido",
                 "Total monto retenido", 1042}},
        {"131", {"Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría",
                 "Detalle del impuesto Retenido sobre rentas de quinta categoría", "Monto Retenido",
                 "Total monto retenido", 1042}},
        {"519", {"Casilla 519 - Donaciones - Hasta el 10% de la casilla 528", "Agente de retención",
                 "Monto de la donación", "Total monto invertido", 1065}},
        {"522", {"Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194",
                 "Detalle del Impuesto a las Transacciones Financieras - Ley 28194", "Monto Retenido al 31/12/2008",
                 "Total Monto Retenido al 31/12/2008", 1064}},
    };
    const R r = tabla.value(casilla, tabla.value(QStringLiteral("107")));
    RotulosLista l;
    l.ventana = QString::fromUtf8(r.ventana);
    l.marco = QString::fromUtf8(r.marco);
    l.total = QString::fromUtf8(r.total);
    l.ayuda = r.ayuda;
    l.camposOcultos = QStringList{"des_razon", "des_ape_pat", "des_ape_mat", "des_nombres"};
    if (EsCasillaFila(casilla))
        l.camposOcultos << QStringLiteral("tipo");
    if (casilla != u"522")
        l.camposOcultos << QStringLiteral("movimiento");
    else
        l.nota = QStringLiteral("Considerar los importes de la Constancia de Retención Bancaria");
    if (casilla != u"519")
        l.camposOcultos << QStringLiteral("fec_donacion");
    return l;
}

} // namespace

TiposDocumentoLista::TiposDocumentoLista() = default;
TiposDocumentoLista::~TiposDocumentoLista() = default;

QString TiposDocumentoLista::texto(const QString &tipo)
{
    if (!leidos_) {
        leidos_ = true;
        try {
            lista_ = std::make_unique<comun::ListaCargada>(comun::BaseAbierta(), QStringLiteral("044"));
        } catch (const std::exception &) {
            lista_.reset();
        }
    }
    if (const auto it = textos_.constFind(tipo); it != textos_.cend())
        return *it;
    const QString *funcion = lista_ ? lista_->sinMayusculas(tipo.trimmed()) : nullptr;
    const QString nombre = funcion ? comun::rebanada(*funcion, 1, 30).trimmed() : QString();
    return *textos_.insert(tipo, nombre.isEmpty() ? tipo : nombre.left(20));
}

DescripcionLista DescribePagadores(const QString &casilla)
{
    DescripcionLista d;
    d.tabla = kTabCab;
    d.porCasilla = true;
    QString col0 = QStringLiteral("Número de Documento"), col1 = QStringLiteral("Apellidos y Nombres / Razón social");
    if (casilla == u"519") {
        col0 = QStringLiteral("RUC de la entidad beneficiaria");
        col1 = QStringLiteral("Nombre o denominación de la entidad beneficiaria");
    } else if (casilla == u"522") {
        col0 = QStringLiteral("Número de RUC");
        col1 = QStringLiteral("Razón Social");
    }
    const RotulosLista r = rotulosPagadores(casilla);
    static const QHash<QString, QString> columna2{
        {"106", "Ingreso atribuido"}, {"107", "Ingreso atribuido"}, {"108", "Ingreso atribuido"},
        {"111", "Remuneración mensual percibida"}, {"129", "Monto Retenido"}, {"130", "Monto Retenido"},
        {"131", "Monto Retenido"}, {"519", "Monto de la donación"}, {"522", "Monto Retenido al 31/12/2008"}};
    d.columnas = {
        {col0, QStringLiteral("num_doc_ret"), {}},
        {col1, QStringLiteral("describe"), {}},
        {columna2.value(casilla), QStringLiteral("mto_total"), QStringLiteral("###,###,###,##0.#0")},
        {QStringLiteral("des_razon"), QStringLiteral("des_razon"), {}},
        {QStringLiteral("des_ape_pat"), QStringLiteral("des_ape_pat"), {}},
        {QStringLiteral("des_ape_mat"), QStringLiteral("des_ape_mat"), {}},
        {QStringLiteral("des_nombres"), QStringLiteral("des_nombres"), {}},
        {QStringLiteral("Tipo de documento"), QStringLiteral("tipo"), {}},
        {QStringLiteral("Movimiento bancario al 31/12/2008"), QStringLiteral("movimiento"),
         QStringLiteral("###,###,###,##0.#0")},
        {QStringLiteral("Fecha de la donación"), QStringLiteral("fec_donacion"), {}},
    };
    d.columnaTotal = casilla == u"107" ? QStringLiteral("mto_imp_cp")
                     : EsCasillaFila(casilla) ? QStringLiteral("mto_total")
                                              : QStringLiteral("mto_retenido");
    d.entregas = {Entrega{0, 0, QStringLiteral("###,###,###,##0")}};
    d.patronTrasComando = QStringLiteral("###########0");
    d.rotulos = [](const QString &c) { return rotulosPagadores(c); };
    d.nombres = {QStringLiteral("Grid_Dividendos"), QStringLiteral("CmdDividendos"), QStringLiteral("LblCtd_Retenciones"),
                 QStringLiteral("lbIng"), QStringLiteral("LblTotal_Retencion"), QStringLiteral("lblNum")};
    d.preguntaBorrado = [](const QString &) {
        return QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada. ");
    };
    // The document types are read once for the window, on its first row.
    auto tipos = std::make_shared<TiposDocumentoLista>();
    d.completaFila = [casilla, tipos](FilaLeida &fila) {
        // The name as the list shows it on every reading: the parts with their blanks.
        InsertaNombreConBlancos(fila, QStringLiteral("describe"));
        // Shown as computed: a movement too large for an amount keeps its separators.
        if (casilla == u"522")
            fila.inserta(QStringLiteral("movimiento"), MovimientoBancario(fila.texto(QStringLiteral("mto_total"))));
        fila.inserta(QStringLiteral("tipo"), tipos->texto(fila.texto(QStringLiteral("tip_doc_ret"))));
    };
    if (!EsCasillaFila(casilla) || casilla == u"522" || casilla == u"519") {
        const QString tabla = casilla == u"107" ? kTabDet : EsCasillaFila(casilla) ? kTabCab : kTabRta;
        const QString columna = d.columnaTotal;
        d.suma = [tabla, columna](plataforma::BaseDatos &base, const QString &c) {
            return comun::SumaCampoTabla(base, tabla, columna, c);
        };
    }
    d.eliminaFila = [](plataforma::BaseDatos &base, const QString &c, const Registro &fila) {
        return EliminaPagador(base, c, int(plataforma::Val(Texto(fila, QStringLiteral("tip_doc_ret"))).entero()),
                              Texto(fila, QStringLiteral("num_doc_ret")),
                              c == u"519" ? Texto(fila, QStringLiteral("fec_donacion")) : QString())
                   ? 1
                   : 0;
    };
    if (casilla == u"519") {
        d.maximoFilas = kMaximoDonantes;
        d.mensajeMaximo = kMaximoDonantesMensaje;
    }
    return d;
}

bool EliminaPagador(plataforma::BaseDatos &base, const QString &casilla, int tipo, const QString &numero,
                    const QString &fecha)
{
    plataforma::Transaccion t(base, plataforma::Escribe::Propias);
    QString sql = QStringLiteral("DELETE FROM TMP_F0572RETCAB WHERE CASILLA = ? AND tip_doc_ret = ? AND num_doc_ret = ?");
    QVariantList p{casilla, tipo, NumeroClave(tipo, numero)};
    if (casilla == u"519") {
        sql += QStringLiteral(" AND fec_donacion = ?");
        p << fecha;
    }
    const int cabeceras = base.ejecutar(sql, p);
    const QString lineas = TablaLineas(casilla);
    if (!lineas.isEmpty())
        base.ejecutar(QStringLiteral("DELETE FROM %1 WHERE CASILLA = ? AND tip_doc_ret = ? AND %2 = ?")
                          .arg(lineas, ColumnaNumeroLineas(casilla)),
                      {casilla, tipo, NumeroClave(tipo, numero)});
    t.confirmar();
    return cabeceras > 0;
}

QString TextoTrasComando(const QString &textoTotal)
{
    if (blanco(textoTotal))
        return {};
    return plataforma::Format(sinComas(textoTotal), QStringLiteral("###########0"));
}

// ---- Header editor ----------------------------------------------------------------------------

std::optional<Rechazo> ValidaCab(const Cabecera &c, const QString &ruc, const QString &titulo)
{
    const int tipo = c.tipoNumero();
    if (tipo == 80 || tipo == 99)
        return std::nullopt;
    const QString numero = c.numero.trimmed();
    const QString foco = QStringLiteral("txtrucdes");
    if (c.tipo.left(2) == u"06" && numero == ruc.trimmed())
        return rechazo(QStringLiteral("El RUC es igual al del declarante"), titulo, foco);
    if (!comun::ValidaNumeroDocumento(QString::number(tipo), numero))
        return rechazo(tipo == 6 ? QStringLiteral("La longitud del RUC no es válida")
                                 : QStringLiteral("La longitud del documento  no es válida"),
                       titulo, foco);
    if (tipo == 6 && !util().EsRucValido(numero))
        return rechazo(QStringLiteral("El número de RUC no es válido"), titulo, foco);
    if (tipo != 6 && tipo != 0) {
        if (blanco(c.apePat) && blanco(c.apeMat))
            return rechazo(QStringLiteral("Debe ingresar el apellido paterno o el apellido materno"), titulo,
                           QStringLiteral("txtNombre_0"));
        if (blanco(c.nombres))
            return rechazo(QStringLiteral("Debe ingresar los nombres"), titulo, QStringLiteral("txtNombre_2"));
    } else if (blanco(c.razon)) {
        return rechazo(QStringLiteral("Debe ingresar la razón social"), titulo, QStringLiteral("txtNombre_3"));
    }
    return std::nullopt;
}

bool Repetido(plataforma::BaseDatos &base, const Cabecera &c)
{
    return base.escalar(QStringLiteral("SELECT count(*) FROM TMP_F0572RETCAB WHERE CASILLA = ? AND tip_doc_ret = ? "
                                       "AND num_doc_ret = ?"),
                        {c.casilla, c.tipoNumero(), c.numeroClave()})
               .toLongLong()
           > 0;
}

FilasLista Lineas(plataforma::BaseDatos &base, const Cabecera &c)
{
    QVariantList p;
    const QString donde = condicionLineas(c, p);
    plataforma::Consulta q =
        base.consulta(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(TablaLineas(c.casilla), donde), p);
    return FilasLista::lee(q, [](FilaLeida &f) {
        // The period yyyymm as mmyyyy; a period of plain letters and digits straight from its bytes.
        const QString campo = QStringLiteral("per_tri"), periodo = QStringLiteral("periodo");
        if (const std::optional<QByteArrayView> per = f.textoUtf8(campo);
            per && std::all_of(per->begin(), per->end(), [](char c) { return uchar(c) < 0x80; })) {
            char t[6];
            const QByteArrayView mes = per->size() > 4 ? per->sliced(4, qMin<qsizetype>(2, per->size() - 4)) : QByteArrayView(),
                                 anio = per->first(qMin<qsizetype>(4, per->size()));
            std::copy(mes.begin(), mes.end(), t);
            std::copy(anio.begin(), anio.end(), t + mes.size());
            f.insertaTexto(periodo, QByteArrayView(t, mes.size() + anio.size()));
            return;
        }
        const QString per = f.texto(campo);
        f.inserta(periodo, per.mid(4, 2) + per.left(4));
    });
}

long CanDet(plataforma::BaseDatos &base, const Cabecera &c)
{
    QVariantList p;
    const QString donde = condicionLineas(c, p);
    return long(base.escalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(TablaLineas(c.casilla), donde), p)
                    .toLongLong());
}

QString SumaMontoDet(plataforma::BaseDatos &base, const Cabecera &c)
{
    Decimal suma;
    bool alguna = false;
    QVariantList p;
    const QString donde = condicionLineas(c, p);
    for (const QVariantList &f : base.filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                .arg(ColumnaMontoLineas(c.casilla), TablaLineas(c.casilla), donde),
                                            p)) {
        alguna = true;
        suma = suma + plataforma::Val(f.value(0).toString());
    }
    return alguna ? suma.texto() : QString();
}

bool SumaDemasiadoGrande(const QString &suma)
{
    return plataforma::Format(plataforma::Val(suma), QStringLiteral("##########0.#0")).size() > 15;
}

QString MensajeSumaGrande(const QString &casilla)
{
    return casilla == u"107" ? QStringLiteral("La suma total de los comprobantes es demasiado grande")
                             : QStringLiteral("La suma total es demasiado grande");
}

void GrabaCabecera(plataforma::BaseDatos &base, const Cabecera &c, bool tomaNumero)
{
    plataforma::Transaccion t(base, plataforma::Escribe::Propias);
    const QString numero = c.numeroClave();
    const QVariantList clave{c.casilla, c.tipoNumero(), numero};
    const bool existe =
        base.escalar(QStringLiteral("SELECT count(*) FROM TMP_F0572RETCAB WHERE CASILLA = ? AND tip_doc_ret = ? AND "
                                    "num_doc_ret = ?"),
                     clave)
            .toLongLong()
        > 0;
    if (!existe) {
        base.ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, fec_donacion) "
                                     "VALUES (?, ?, ?, ?)"),
                      clave + QVariantList{kFechaCabecera});
        if (tomaNumero)
            GeneraNumeroDeDocumento(base, c.casilla, true);
    }
    const QString total = plataforma::Format(plataforma::Val(SumaMontoDet(base, c)), QStringLiteral("###########0.#0"));
    const int tipo = c.tipoNumero();
    if (tipo == 6 || tipo == 80)
        base.ejecutar(QStringLiteral("UPDATE TMP_F0572RETCAB SET mto_total = ?, des_razon = ?, ind_importa = '0' "
                                     "WHERE CASILLA = ? AND tip_doc_ret = ? AND num_doc_ret = ?"),
                      QVariantList{total, c.razon.trimmed()} + clave);
    else
        base.ejecutar(QStringLiteral("UPDATE TMP_F0572RETCAB SET mto_total = ?, des_ape_pat = ?, des_ape_mat = ?, "
                                     "des_nombres = ?, ind_importa = '0' WHERE CASILLA = ? AND tip_doc_ret = ? AND "
                                     "num_doc_ret = ?"),
                      QVariantList{total, c.apePat.trimmed(), c.apeMat.trimmed(), c.nombres.trimmed()} + clave);
    t.confirmar();
}

int EliminaLinea(plataforma::BaseDatos &base, const Cabecera &c, const Registro &linea)
{
    QVariantList p;
    QString donde = condicionLineas(c, p);
    donde += QStringLiteral(" AND per_tri = ?");
    p << Texto(linea, QStringLiteral("per_tri"));
    if (c.casilla == u"107") {
        const QVariant tipoCp = linea.value(QStringLiteral("tip_cp"));
        donde += QStringLiteral(" AND tip_cp = ?");
        p << tipoCp;
        if (tipoCp.toInt() != 99) {
            donde += QStringLiteral(" AND num_serie_cp = ? AND num_cp = ? AND fec_emision_cp = ?");
            p << linea.value(QStringLiteral("num_serie_cp")) << linea.value(QStringLiteral("num_cp"))
              << linea.value(QStringLiteral("fec_emision_cp"));
        }
    }
    plataforma::Transaccion t(base, plataforma::Escribe::Propias);
    const int n = base.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(TablaLineas(c.casilla), donde), p);
    t.confirmar();
    return n;
}

QString CanCab(plataforma::BaseDatos &base, const QString &casilla)
{
    const long n = comun::CuentaRegistros(base, kTabCab, casilla);
    return plataforma::Format(Decimal((long long)n), QStringLiteral("###,###,##0")) + QStringLiteral("  Registros");
}

QString SumaTotal(plataforma::BaseDatos &base, const QString &casilla)
{
    if (comun::CuentaRegistros(base, kTabCab, casilla) == 0)
        return {};
    Decimal suma;
    for (const QVariantList &f :
         base.filas(QStringLiteral("SELECT mto_total FROM TMP_F0572RETCAB WHERE CASILLA = ?"), {casilla}))
        suma = suma + plataforma::Val(f.value(0).toString());
    if (casilla == u"107" && !(suma > Decimal()))
        return QStringLiteral("0");
    return plataforma::Format(suma, QStringLiteral("###,###,###,##0"));
}

QString MontoLinea(const QString &valor)
{
    const Decimal v = plataforma::Val(valor);
    if (v > Decimal())
        return plataforma::Format(v, QStringLiteral("###,###,##0.#0"));
    return plataforma::Format((v < Decimal() ? -v : v), QStringLiteral("(##,###,##0.#0)"));
}

// ---- Receipt editor -----------------------------------------------------------------------------

QString SerieAlSalir(const QString &serie)
{
    const QString s = serie.trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1Char('E')))
        return serie;
    return util().RellenaNumero(s, 4, QStringLiteral("0"));
}

QString NumeroAlSalir(const QString &numero)
{
    if (numero.trimmed().isEmpty())
        return numero;
    return util().RellenaNumero(numero.trimmed(), 8, QStringLiteral("0"));
}

std::optional<Rechazo> ValidaComprobante(plataforma::BaseDatos &base, const Cabecera &cab, const Comprobante &cp,
                                         bool nuevo, const QString &titulo, const QDate &hoy)
{
    const bool sinDocumento = cab.tipo.left(2) == u"99";
    const QString hoyTexto = hoy.toString(QStringLiteral("dd/MM/yyyy"));
    const bool fechaValida = util().EsFechaValida(cp.fecha, QStringLiteral("01/01/1900"), hoyTexto);
    if (nuevo) {
        QString sql = QStringLiteral("SELECT count(*) FROM TMP_F0863RETDET WHERE CASILLA = ? AND tip_doc_ret = ? AND "
                                     "num_doc_ret = ? AND per_tri = ? AND tip_cp = ?");
        QVariantList p{cab.casilla, cab.tipoNumero(), cab.numeroClave(), perTri(cp.periodo)};
        if (sinDocumento) {
            p << 0;
        } else {
            p << int(plataforma::Val(cp.tipoCp.left(2)).entero());
            sql += QStringLiteral(" AND num_serie_cp = ? AND num_cp = ?");
            p << cp.serie.trimmed() << NumeroAlSalir(cp.numero);
            if (fechaValida) {
                sql += QStringLiteral(" AND fec_emision_cp = ?");
                p << cp.fecha.trimmed();
            }
        }
        if (base.escalar(sql, p).toLongLong() > 0)
            return Rechazo{{Aviso{QStringLiteral("Ya se ingresó este comprobante de pago"), titulo}}, QString(), false};
    }
    const QString kError = QStringLiteral("Error");
    if (!periodoValido(cp.periodo))
        return rechazo(QStringLiteral("¡El Período  no es Válido! "), kError, QStringLiteral("MkePeriodo"));
    if (!sinDocumento) {
        if (blanco(cp.tipoCp))
            return rechazo(QStringLiteral("Elija el tipo del comprobante de pago"), titulo, QStringLiteral("CmbRetencion"));
        if (cp.serie.trimmed().size() < 4)
            return rechazo(QStringLiteral("El número de serie del comprobante de pago no es válido"), titulo,
                           QStringLiteral("TxtSerOri"));
        if (blanco(cp.numero))
            return rechazo(QStringLiteral("El número del comprobante de pago no es válido"), titulo,
                           QStringLiteral("txtNumOri"));
        if (!(plataforma::Val(cp.numero.trimmed()) > Decimal()))
            return rechazo(QStringLiteral("El número del  comprobante de pago no puede ser cero"), titulo,
                           QStringLiteral("txtNumOri"));
        if (!fechaValida)
            return rechazo(comun::FechaMenorIgualHoy(cp.fecha, hoy) ? QStringLiteral("La fecha no es válida")
                                                                    : QStringLiteral("La fecha es mayor a la fecha del sistema"),
                           titulo, QStringLiteral("mskFecEmiOri"));
        const QDate emision = plataforma::fechaDesdeTexto(cp.fecha.trimmed());
        if (emision.toString(QStringLiteral("yyyyMM")).toInt() > perTri(cp.periodo).toInt())
            return rechazo(QStringLiteral("La fecha del comprobante de pago no puede ser mayor al período tributario"),
                           titulo, QStringLiteral("mskFecEmiOri"));
        const QString serie = cp.serie.trimmed();
        if (emision >= QDate(2008, 10, 20)) {
            if (serie.contains(QLatin1Char('E')) && !serie.startsWith(QLatin1Char('E')))
                return rechazo(QStringLiteral("Si la serie no es númerica el documento debe empezar con la letra E"),
                               titulo, QStringLiteral("TxtSerOri"));
        } else if (!util().EsNumerico(serie, false, 0, 0)) {
            return rechazo(QStringLiteral("Número de serie no corresponde al período tributario"), titulo,
                           QStringLiteral("TxtSerOri"));
        }
    }
    QString sin = cp.importe.trimmed();
    sin.remove(QLatin1Char(','));
    if (!util().EsNumerico(sin, true, 0, 0))
        return rechazo(QStringLiteral("Ingrese el valor total del comprobante de pago"), titulo,
                       QStringLiteral("txtImporte"));
    if (plataforma::Val(cp.importe.trimmed().section(QLatin1Char(','), 0, 0)).esCero())
        return rechazo(QStringLiteral("El valor total del comprobante de pago debe ser mayor a cero"), titulo,
                       QStringLiteral("txtImporte"));
    const int maximo = cp.tipoCp.left(2) == u"07" ? 14 : 15;
    if (plataforma::Format(plataforma::Val(sin), QStringLiteral("###########0.#0")).size() > maximo)
        return rechazo(QStringLiteral("El valor total del comprobante de pago es invalido"), titulo,
                       QStringLiteral("txtImporte"));
    return std::nullopt;
}

QString ImporteComprobante(int tipoCp, const QString &importe)
{
    const Decimal v = sinComas(importe);
    if (tipoCp == 7)
        return plataforma::Format(-v, QStringLiteral("###########.#0"));
    return plataforma::Format(v, QStringLiteral("############.#0"));
}

ResultadoGrabado GrabaComprobante(plataforma::BaseDatos &base, const Cabecera &cab, const Comprobante &cp, bool nuevo,
                                  const Registro &original)
{
    ResultadoGrabado r;
    try {
        plataforma::Transaccion t(base, plataforma::Escribe::Propias);
        if (nuevo) {
            const bool sinDocumento = cab.tipoNumero() == 99;
            const int tipoCp = sinDocumento ? 0 : int(plataforma::Val(cp.tipoCp.left(2)).entero());
            base.ejecutar(QStringLiteral("INSERT INTO TMP_F0863RETDET (CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, "
                                         "num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, ind_importa) VALUES "
                                         "(?, ?, ?, ?, ?, ?, ?, ?, ?, '0')"),
                          {cab.casilla, cab.tipoNumero(), cab.numeroClave(), perTri(cp.periodo), tipoCp,
                           sinDocumento ? QStringLiteral("0") : cp.serie.trimmed(),
                           sinDocumento ? QStringLiteral("0") : NumeroAlSalir(cp.numero),
                           sinDocumento ? QStringLiteral("01/01/1900") : cp.fecha.trimmed(),
                           ImporteComprobante(tipoCp, cp.importe)});
        } else {
            const int tipoCp = original.value(QStringLiteral("tip_cp")).toInt();
            const int n = base.ejecutar(
                QStringLiteral("UPDATE TMP_F0863RETDET SET mto_imp_cp = ?, ind_importa = '0' WHERE rowid = (SELECT rowid "
                               "FROM TMP_F0863RETDET WHERE CASILLA = ? AND tip_doc_ret = ? AND num_doc_ret = ? AND "
                               "per_tri = ? AND tip_cp = ? AND num_serie_cp = ? AND num_cp = ? AND fec_emision_cp = ? "
                               "LIMIT 1)"),
                {ImporteComprobante(tipoCp, cp.importe), original.value(QStringLiteral("casilla")),
                 original.value(QStringLiteral("tip_doc_ret")), original.value(QStringLiteral("num_doc_ret")),
                 original.value(QStringLiteral("per_tri")), original.value(QStringLiteral("tip_cp")),
                 original.value(QStringLiteral("num_serie_cp")), original.value(QStringLiteral("num_cp")),
                 original.value(QStringLiteral("fec_emision_cp"))});
            if (n == 0)
                throw plataforma::ErrorMotor(plataforma::kRegistroEliminado,
                                             QStringLiteral("No hay ningún registro activo."));
        }
        t.confirmar();
    } catch (const plataforma::ErrorMotor &e) {
        r.estado = ResultadoGrabado::ErrorBase;
        r.numero = e.numero();
        r.texto = e.texto();
    }
    return r;
}

QStringList ItemsTiposComprobante(plataforma::BaseDatos &base)
{
    QStringList items;
    for (const QVariantList &f :
         base.filas(QStringLiteral("SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = '233' AND substr(FUNCION, 68, 1) = '1' "
                                   "ORDER BY rowid"))) {
        const QString funcion = f.value(1).toString();
        const QString nombre = funcion.left(15).trimmed().isEmpty() ? QString() : funcion.left(40);
        items << util().AjustaTexto(f.value(0).toString().trimmed(), 2) + QStringLiteral("     ") + nombre;
    }
    return items;
}

QString NombreTipoComprobante(const comun::ListaCargada &tipos, const QString &codigo)
{
    if (blanco(codigo))
        return codigo;
    const QString *funcion = tipos.porValor(plataforma::Val(codigo).entero());
    return funcion ? funcion->left(40).trimmed() : codigo;
}

// ---- Monthly amount, donation and bank-tax editor -------------------------------------------------

DescripcionDetalle DescribeOtras(const QString &casilla)
{
    DescripcionDetalle d;
    d.mensajeDuplicado = QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");
    d.titulo = [](const QString &c) {
        static const QHash<QString, const char *> t{
            {"106", "Detalle de la Casilla 106 - Otras Rentas de Segunda Categoría"},
            {"108", "Detalle de la casilla 108 - Otras rentas de cuarta categoría"},
            {"111", "Detalle de la Casilla 111 - Total Rentas de Quinta Categoría"},
            {"129", "Detalle de la Casilla 129 - Impuesto retenido sobre Rentas de Segunda categoría"},
            {"130", "Detalle de la Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría"},
            {"131", "Detalle de la Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría"},
            {"519", "Detalle de la Casilla 519 - Donaciones - Hasta el 10% de la casilla 528"},
            {"522", "Detalle de la Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194"},
        };
        return QString::fromUtf8(t.value(c, t.value(QStringLiteral("106"))));
    };
    if (EsCasillaFila(casilla)) {
        d.tabla = kTabCab;
        d.primerCampo = QStringLiteral("num_doc_ret");
        d.claveBusqueda = {"CASILLA", "tip_doc_ret", "num_doc_ret", "fec_donacion"};
        d.claveDuplicado = {"CASILLA", "tip_doc_ret", "num_doc_ret"};
        if (casilla == u"519")
            d.claveDuplicado << QStringLiteral("fec_donacion");
        d.columnas = {
            {"CASILLA", {}, Escritura::Texto, {}, true},
            {"tip_doc_ret", "6", Escritura::Fijo, {}, true},
            {"num_doc_ret", "num_doc_ret", Escritura::Texto, {}, true},
            {"des_razon", "des_razon"},
            {"fec_donacion", casilla == u"519" ? QStringLiteral("fec_donacion") : kFechaCabecera,
             casilla == u"519" ? Escritura::Fecha : Escritura::Fijo},
            {"mto_total", "importe", Escritura::Importe, QStringLiteral("#########0.00")},
            {"ind_importa", "0", Escritura::Fijo},
        };
        d.ayuda = 1064;
    } else {
        d.tabla = kTabRta;
        d.primerCampo = QStringLiteral("periodo");
        d.claveBusqueda = {"CASILLA", "tip_doc_ret", "num_ruc", "per_tri"};
        d.claveDuplicado = d.claveBusqueda;
        d.columnas = {
            {"CASILLA", {}, Escritura::Texto, {}, true},
            {"tip_doc_ret", "tip_doc_ret", Escritura::Entero, {}, true},
            {"num_ruc", "num_ruc", Escritura::Texto, {}, true},
            {"per_tri", "periodo", Escritura::Periodo, {}, true},
            {"mto_retenido", "importe", Escritura::Importe, QStringLiteral("#########0.00")},
            {"ind_importa", "0", Escritura::Fijo},
        };
        d.ayuda = casilla == u"106" ? 1067 : (casilla == u"108" || casilla == u"111") ? 1065 : 1042;
    }
    return d;
}

RotulosOtras RotulosDe(const QString &casilla, const QString &tipoCabecera)
{
    const QString nombre = QStringLiteral("Apellidos y nombres, denominación o razón social");
    if (casilla == u"519")
        return {QStringLiteral("RUC de la entidad beneficiaria"),
                QStringLiteral("Nombre o denominación de la entidad beneficiaria"),
                QStringLiteral("Monto de la donación")};
    if (casilla == u"522")
        return {QStringLiteral("RUC"), QStringLiteral("Razón Social"), QStringLiteral("Monto Retenido al 31/12/2008")};
    if (casilla == u"106" || casilla == u"108")
        return {QStringLiteral("Número de documento"),
                tipoCabecera.left(2) == u"06" ? nombre : QStringLiteral("Apellidos y nombres"),
                QStringLiteral("Ingreso atribuido")};
    if (casilla == u"111")
        return {QStringLiteral("RUC"), nombre, QStringLiteral("Remuneración Mensual percibida.")};
    return {QStringLiteral("RUC"), nombre, QStringLiteral("Monto retenido")};
}

bool FechaEmisionValida(const QString &fecha, const QDate &hoy)
{
    return util().EsFechaValida(fecha, QStringLiteral("01/01/1850"), hoy.toString(QStringLiteral("dd/MM/yyyy")));
}

bool FechaDonacionValida(const QString &fecha, const QDate &hoy)
{
    if (fecha.trimmed() == u"__/__/____" || blanco(fecha))
        return false;
    return util().EsFechaValida(fecha, kPrimerDiaAnio, hoy) && util().EsFechaValida(fecha, kPrimerDiaAnio, kUltimoDiaAnio);
}

std::optional<Rechazo> ValidaOtras(const QString &casilla, const Registro &e, bool nuevo, const RotulosOtras &rot,
                                   const QString &ruc, const QString &titulo, long filasLista, const QDate &hoy)
{
    const QString kError = QStringLiteral("Error");
    const bool fila = EsCasillaFila(casilla);
    if (nuevo) {
        if (fila) {
            const QString numero = Texto(e, QStringLiteral("num_doc_ret")).trimmed();
            const QString foco = QStringLiteral("num_doc_ret");
            if (casilla == u"519" && filasLista >= kMaximoDonantes)
                return rechazo(kMaximoDonantesMensaje, titulo, foco);
            if (numero.isEmpty())
                return rechazo(QStringLiteral("Registre el ") + rot.numero, kError, foco);
            if (numero.size() != 11)
                return rechazo(QStringLiteral("La longitud del ") + rot.numero + QStringLiteral(" debe ser de once dígitos"),
                               kError, foco);
            if (!util().EsRucValido(numero))
                return rechazo(QStringLiteral("El número de RUC no es válido"), titulo, foco);
            if (numero == ruc.trimmed())
                return rechazo(casilla == u"519"
                                   ? QStringLiteral("El ") + rot.numero + QStringLiteral(" no debe ser igual al RUC del declarante ")
                                   : QStringLiteral("El ") + rot.numero +
                                         QStringLiteral(" de la Entidad Bancaria / Financiera no debe ser igual al RUC del declarante "),
                               kError, foco);
        } else if (!periodoValido(Texto(e, QStringLiteral("periodo")))) {
            return rechazo(QStringLiteral("¡El Período tributario no es Válido! "), kError, QStringLiteral("periodo"));
        }
    }
    if (fila && blanco(Texto(e, QStringLiteral("des_razon"))))
        return rechazo(QStringLiteral("Debe registrar la ") + rot.nombre, kError, QStringLiteral("des_razon"));
    if (casilla == u"519" && !FechaDonacionValida(Texto(e, QStringLiteral("fec_donacion")), hoy))
        return rechazo(QStringLiteral("La Fecha de donación no es válida"), kError, QStringLiteral("fec_donacion"));
    const QString importe = Texto(e, QStringLiteral("importe"));
    if (blanco(importe) || plataforma::Val(importe.trimmed().section(QLatin1Char(','), 0, 0)).esCero())
        return rechazo(QStringLiteral("Debe registrar el ") + rot.monto, kError, QStringLiteral("importe"));
    QString sin = importe;
    comun::SinComas(sin);
    if (!comun::CabenDigitos(sin, 10, 2))
        return rechazo(comun::TextoDigitos(10, 2), QStringLiteral("Validación"), QStringLiteral("importe"));
    return std::nullopt;
}

QString MovimientoBancario(const QString &importe)
{
    if (blanco(importe))
        return {};
    // amount / 0.0007 is the amount's ten-thousandths divided by 7: computed in cents on
    // 128 bits, since the movement of a large amount does not fit an amount itself, and
    // shown as "###,###,###,##0.#0" would show it (halves away from zero).
    const __int128 numerador = __int128(sinComas(importe).unidades()) * 100;
    __int128 centimos = numerador / 7;
    const __int128 resto = numerador % 7;
    if (2 * (resto < 0 ? -resto : resto) >= 7)
        centimos += numerador < 0 ? -1 : 1;
    const bool negativo = centimos < 0;
    unsigned __int128 m = negativo ? -centimos : centimos;
    const int decimales = int(m % 100);
    m /= 100;
    QString entero;
    int digitos = 0;
    do {
        if (digitos > 0 && digitos % 3 == 0)
            entero.prepend(QLatin1Char(','));
        entero.prepend(QChar(char16_t(u'0' + int(m % 10))));
        m /= 10;
        ++digitos;
    } while (m > 0);
    const QString texto = entero + QStringLiteral(".%1").arg(decimales, 2, 10, QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + texto : texto;
}

} // namespace formulario::asistentes::retenciones
