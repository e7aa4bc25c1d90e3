/*
 * Imports the taxpayer's zip into the working tables and later passes its totals to the form's
 * boxes. ejecutar unpacks the zip to a folder of its own, reads and checks the eleven members, and
 * only then loads them in one transaction through CargadorLineas, which fills sumas_. salir comes
 * after: it stores those totals in TMP_F0572DIFCAS and then hands each box text to the caller.
 * Between runs the object keeps sumas_ and a snapshot of the tables as they stood before the first
 * successful load, so another import starts from those rows and does not pile up on the last one.
 */
#include "formulario/logica/importacion/importacion_personalizada.h"

#include "common/tablas.h"
#include "common/verificaciones.h"
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/carga_lineas.h"
#include "formulario/logica/importacion/miembros_desempacados.h"
#include "formulario/logica/importacion/validacion_linea.h"
#include "plataforma/carpeta_ejecucion.h"
#include "plataforma/formato.h"
#include "plataforma/zip_extraccion.h"

#include <QDir>
#include <QFileInfo>

namespace formulario::importacion {

using plataforma::Decimal;
using plataforma::Icono;

namespace {

// The working tables a run writes, put back as they were before a second run.
const char *const kTablasDeLaCarga[] = {"TMP_F0863PAGOS", "TMP_F0863PAGCTA", "TMP_F0863DETRTA",
                                         "TMP_F0863RETDET", "TMP_F0572RETCAB", "tmp_f0863importa"};

// Boxes whose value the import replaces; the others get the total added.
bool seReemplaza(int casilla)
{
    // The same split is used twice: transferencia gives a starting base only to the boxes outside
    // this list, and salir adds the current value only to those.
    return casilla == 529 || casilla == 522 || casilla == 127 || casilla == 129 || casilla == 130 || casilla == 131;
}

// The box that receives entry i's total on leaving: the base of member 01 goes to box 100,
// its tax (entry 12) to box 133.
int casillaDeEntrada(int entrada)
{
    if (entrada == 1)
        return 100;
    if (entrada == SumasImportadas::kImpuestoPagado)
        return 133;
    return SumasImportadas::casilla(entrada).toInt();
}

const QString kMiles = QStringLiteral("###,###,###,##0");
// The parentheses belong to the pattern and do not mark a negative amount: 1500 gives "(1,500)".
const QString kMilesParentesis = QStringLiteral("(###,###,###,##0)");

QString textoRechazadas(int n)
{
    if (n == 1)
        return QStringLiteral("No se cargó 1 línea del archivo porque sus datos no son válidos o ya estaban registrados.");
    return QStringLiteral("No se cargaron %1 líneas del archivo porque sus datos no son válidos o ya estaban registrados.")
        .arg(n);
}

} // namespace

ImportacionPersonalizada::ImportacionPersonalizada(plataforma::BaseDatos &base, const QString &ruc,
                                                   const QString &periodo, const QString &carpetaTemporal,
                                                   const QDate &hoy)
    : base_(base), ruc_(ruc), periodo_(periodo), carpetaTemporal_(carpetaTemporal), hoy_(hoy)
{
}

ImportacionPersonalizada::~ImportacionPersonalizada() = default;

// Keeps one list of rows per table, in the order of kTablasDeLaCarga, which restauraEstadoInicial
// relies on. Even when every table is empty the snapshot has its entries, so an empty
// estadoInicial_ means that none was taken.
void ImportacionPersonalizada::guardaEstadoInicial()
{
    estadoInicial_.clear();
    for (const char *tabla : kTablasDeLaCarga)
        estadoInicial_.append(base_.filas(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                              .arg(comun::identificador(QLatin1String(tabla)))));
}

// Must run inside the caller's transaction: each table is emptied before its rows go back, and a
// failure halfway would otherwise lose them.
void ImportacionPersonalizada::restauraEstadoInicial()
{
    for (int i = 0; i < estadoInicial_.size(); ++i) {
        const QString t = comun::identificador(QLatin1String(kTablasDeLaCarga[i]));
        base_.ejecutar(QStringLiteral("DELETE FROM ") + t);
        // The INSERT names no columns, so it needs one "?" for each, in table order, which is the
        // order SELECT * gave when the rows were saved.
        const int columnas = base_.columnasDeTabla(QLatin1String(kTablasDeLaCarga[i])).size();
        QStringList marcas(columnas, QStringLiteral("?"));
        plataforma::Sentencia inserta(base_, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t, marcas.join(u',')));
        for (const QVariantList &fila : estadoInicial_.at(i))
            inserta.ejecutar(fila);
    }
}

ResultadoImportacion ImportacionPersonalizada::ejecutar(const QString &rutaZip, const Avance &avance,
                                                       const std::function<std::int64_t(int)> &vale)
{
    ResultadoImportacion r;
    const auto paso = [&avance](int valor, const QString &etapa) {
        if (avance.paso)
            avance.paso(valor, etapa);
    };
    const QFileInfo zip(rutaZip);
    if (rutaZip.isEmpty() || !zip.isFile()) {
        r.mensajes.append({textos::kSinArchivo, Icono::Exclamacion});
        return r;
    }
    paso(1, textos::kDescomprimiendo);

    // A folder of this run alone: what it unpacks is all it reads, and it goes once read.
    // Without a configured temporary folder, the system's. What earlier runs of this user
    // left there when they were killed goes first: the taxpayer's data does not stay.
    const QString raiz = carpetaTemporal_.isEmpty() ? QDir::tempPath() : carpetaTemporal_;
    QDir().mkpath(raiz);
    plataforma::CarpetaEjecucion::limpiaAbandonadas(raiz, kPrefijoCarpeta);
    plataforma::CarpetaEjecucion carpeta(raiz, kPrefijoCarpeta);
    const QString base = baseMiembros(zip.fileName());
    plataforma::OpcionesExtraccion opciones;
    // Only the eleven expected names are asked for; other entries of the zip are not wanted on
    // disk.
    for (int n = 1; n <= kMiembros; ++n)
        opciones.soloNombres.append(nombreMiembro(base, n));
    opciones.maxMiembro = kMaxMiembro;
    opciones.maxTotal = kMaxArchivo;
    plataforma::ResultadoExtraccion extraccion;
    if (carpeta.valida())
        extraccion = plataforma::extraerZip(rutaZip, carpeta.ruta(), opciones);
    else
        extraccion.error = QStringLiteral("No se puede crear la carpeta temporal en ") + raiz;
    if (!extraccion.correcto()) {
        r.mensajes.append({extraccion.excedeLimite ? textos::kMuyGrande : textos::kErrorDescomprimir, Icono::Critico});
        return r;
    }
    r.descomprimido = true;
    paso(2, textos::kVerificando);
    std::array<QStringList, kMiembros> lineas;
    const bool completos = leeMiembros(carpeta.ruta(), base, lineas, r);
    // All that the run reads from the folder is read: it goes before the lines load.
    carpeta.retira();
    // The && keeps transferencia from running unless every member was read and is well formed, so
    // a damaged file never touches the tables.
    r.exito = completos && transferencia(lineas, base, r, avance, vale);
    paso(0, {});
    return r;
}

// Fills lineas so that member n sits at index n - 1, the same offset as in kMiembrosArchivo. It
// stops at the first bad member, leaving one message in r.
bool ImportacionPersonalizada::leeMiembros(const QString &carpeta, const QString &base,
                                           std::array<QStringList, kMiembros> &lineas, ResultadoImportacion &r)
{
    const MiembrosDesempacados miembros(carpeta, base);
    if (!miembros.completos()) {
        r.mensajes.append({textos::kFaltanArchivos, Icono::Critico});
        return false;
    }
    for (int n = 1; n <= kMiembros; ++n) {
        const std::optional<QByteArray> bytes = miembros.lee(n);
        if (bytes)
            lineas[n - 1] = lineasDeMiembro(*bytes);
        // A member that cannot be read and one with a wrong bar count end alike. A line of member
        // 01, for instance, must hold 7 bars and one of member 03 must hold 9.
        if (!bytes || !CuentaPye(lineas[n - 1], kMiembrosArchivo[n - 1].barras)) {
            r.mensajes.append({textos::kDanado, Icono::Critico, false});
            return false;
        }
    }
    return true;
}

bool ImportacionPersonalizada::transferencia(const std::array<QStringList, kMiembros> &lineas, const QString &base,
                                             ResultadoImportacion &r, const Avance &avance,
                                             const std::function<std::int64_t(int)> &vale)
{
    // Kept so that a failed run can give back the totals of the previous one, which still match
    // the tables after the rollback.
    const SumasImportadas anteriores = sumas_;
    sumas_.vacia();
    const ValidadorLinea validador(ruc_, hoy_);
    int n = 0;
    try {
        // The boxes that get a total added on leaving must hold it whole.
        for (int i = 1; vale && i <= SumasImportadas::kEntradas; ++i) {
            const int casilla = casillaDeEntrada(i);
            if (!seReemplaza(casilla))
                sumas_.fijaBase(i, Decimal(static_cast<long long>(vale(casilla))));
        }
        // Opened before the snapshot or the restore, so that a failure also undoes the restore and
        // the tables return to the previous import.
        plataforma::Transaccion carga(base_, plataforma::Escribe::Propias);
        // A snapshot is present here only after an earlier successful run, whose rows must go
        // before the new ones are loaded.
        if (!estadoInicial_.isEmpty())
            restauraEstadoInicial();
        else
            guardaEstadoInicial();
        CargadorLineas cargador(base_, validador, sumas_);
        // n outlives the loop because the catch block uses it: 1 to 11 names the member being
        // loaded, 0 means that the failure lies outside the members.
        for (n = 1; n <= kMiembros; ++n) {
            if (avance.paso)
                avance.paso(2 * n, {});
            const CuentaLineas c = cargador.TraDatos(kMiembrosArchivo[n - 1], lineas[n - 1], avance.pulso);
            r.lineasCargadas += c.cargadas;
            r.lineasRechazadas += c.rechazadas;
        }
        n = 0;
        // Leaves a single row per RUC and period however often the import runs. The two values are
        // bound twice, once for the new row and once for the NOT EXISTS test.
        base_.ejecutar(QStringLiteral("INSERT INTO tmp_f0863importa (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                                      "SELECT 6, ?, ?, '0794' WHERE NOT EXISTS (SELECT 1 FROM tmp_f0863importa "
                                      "WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794')"),
                       {ruc_, periodo_, ruc_, periodo_});
        carga.confirmar();
        hayCargaAnterior_ = true;
    } catch (const std::exception &e) {
        // After a failed first run the snapshot is dropped, so the next run takes a fresh one.
        // After an earlier success it must stay, since it alone still describes the tables before
        // any import.
        if (!hayCargaAnterior_)
            estadoInicial_.clear();
        sumas_ = anteriores;
        r.lineasCargadas = r.lineasRechazadas = 0;
        const QString que = n > 0 ? QStringLiteral("el archivo ") + nombreMiembro(base, n) : QStringLiteral("la información");
        r.mensajes.append({QStringLiteral("No se pudo cargar %1: %2\nNo se importó ninguna información. "
                                          "Reintente la operación.")
                               .arg(que, comun::TextoDeError(e)),
                           Icono::Critico});
        return false;
    }
    QString conforme = textos::kConforme;
    // Refused lines do not make the run fail; the rest stay loaded and the message gives the
    // count.
    if (r.lineasRechazadas > 0)
        conforme += QStringLiteral("\n\n") + textoRechazadas(r.lineasRechazadas);
    r.mensajes.append({conforme, Icono::Informacion});
    return true;
}

// Stores the total without decimals. The UPDATE comes first and a row is inserted only when it
// changed none, so a repeated call replaces the amount.
void ImportacionPersonalizada::GrabarMontos(const QString &casilla, const Decimal &total)
{
    const QString monto = plataforma::Format(total, QStringLiteral("#########0"));
    if (base_.ejecutar(QStringLiteral("UPDATE TMP_F0572DIFCAS SET Mto_importa = ? WHERE CASILLA = ?"), {monto, casilla}) == 0)
        base_.ejecutar(QStringLiteral("INSERT INTO TMP_F0572DIFCAS (CASILLA, Mto_importa) VALUES (?, ?)"), {casilla, monto});
}

// Adds up a column, for one box or for the whole table when casilla is blank. Table and column
// names cannot be bound as parameters, so they are looked up and quoted, while the box is bound.
QString ImportacionPersonalizada::Suma_Ret_s(const QString &tabla, const QString &columna, const QString &casilla)
{
    const comun::FamiliaTabla *familia = comun::familiaDeTabla(tabla);
    const QString t = comun::nombreTabla(tabla);
    const QString c = familia ? comun::nombreColumna(*familia, columna) : QString();
    if (t.isEmpty() || c.isEmpty())
        throw plataforma::ErrorMotor(plataforma::kTablaNoEncontrada, QStringLiteral("No se encuentra %1.%2").arg(tabla, columna));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(comun::identificador(c), comun::identificador(t));
    QVariantList parametros;
    if (!casilla.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CASILLA = ?");
        parametros.append(casilla);
    }
    bool hay = false;
    Decimal suma;
    plataforma::Consulta q = base_.consulta(sql, parametros);
    while (q.siguiente()) {
        hay = true;
        suma += plataforma::Val(q.texto(0));
    }
    // No rows gives an empty text, which keeps "nothing recorded" apart from a sum of zero; a
    // negative sum is shown as "0".
    if (!hay)
        return {};
    if (suma < Decimal(0))
        return QStringLiteral("0");
    return plataforma::Format(suma, kMiles);
}

ResultadoSalida ImportacionPersonalizada::salir(const std::function<std::int64_t(int)> &vale,
                                                const std::function<void(int, const QString &)> &escribir)
{
    // The table first: when it cannot be written no box has changed.
    QString total107;
    {
        plataforma::Transaccion t(base_, plataforma::Escribe::Propias);
        for (int i = 1; i <= kMiembros; ++i) {
            // An entry without a total is skipped, so its stored amount and its box stay as they
            // were.
            if (const std::optional<Decimal> total = sumas_.total(i)) {
                if (i == 1)
                    GrabarMontos(QStringLiteral("133"), sumas_.total(SumasImportadas::kImpuestoPagado).value_or(Decimal()));
                GrabarMontos(i == 1 ? QStringLiteral("100") : SumasImportadas::casilla(i), *total);
            }
        }
        // Box 107 is summed from the header rows, which already join what was there with what was
        // imported, so the box's current value is not added.
        total107 = Suma_Ret_s(QStringLiteral("TMP_F0572RETCAB"), QStringLiteral("mto_total"), QStringLiteral("107"));
        t.confirmar();
    }

    ResultadoSalida r;
    const auto pon = [&](int casilla, const QString &texto) {
        r.escrituras.append({casilla, texto});
        escribir(casilla, texto);
    };
    // With 5000 in the box and a total of 250, the new value is 5250.
    const auto mas = [&vale](int casilla, Decimal total) { return Decimal(static_cast<long long>(vale(casilla))) + total; };
    for (int i = 1; i <= kMiembros; ++i) {
        const std::optional<Decimal> total = sumas_.total(i);
        if (!total)
            continue;
        const int casilla = SumasImportadas::casilla(i).toInt();
        if (seReemplaza(casilla))
            pon(casilla, plataforma::Format(*total, kMilesParentesis));
        else
            pon(i == 1 ? 100 : casilla, plataforma::Format(mas(i == 1 ? 100 : casilla, *total), kMiles));
        // Member 01 feeds two boxes: its base goes to 100 and its tax to 133. The tax is added to
        // what 133 holds, although it is written with parentheses like the replaced boxes.
        if (i == 1) {
            const Decimal impuesto = sumas_.total(SumasImportadas::kImpuestoPagado).value_or(Decimal());
            pon(133, plataforma::Format(mas(133, impuesto), kMilesParentesis));
            r.habilitaCondominos = true;
        }
    }
    // Written last so that the header sum prevails over any value the loop gave box 107; it is
    // written even when no member had a total.
    pon(107, total107);
    return r;
}

} // namespace formulario::importacion
