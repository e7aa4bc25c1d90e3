/*
 * Takes a taxpayer's RUC and names out of a list item or the CONT table, and checks the
 * identification data of a declaration. ValIdent is the entry for the checks: for a new
 * declaration it takes the RUC from the item's text and stops if that declaration exists, then it
 * gathers every failure instead of ending at the first. The existence tests only ask the database
 * for one matching row. Nothing here writes to the database or keeps state between calls.
 */
#include "formulario/logica/ingreso/identificacion.h"

#include "common/estado_comun.h"
#include "plataforma/basedatos.h"
#include "plataforma/formato.h"

namespace formulario {

namespace {

// Numeric value of a trimmed two-character group, 0 when it is no number.
int longitud(const QString &grupo)
{
    // " 7" gives 7, while "", "ab" and "-1" give 0. A negative length must not get through, since
    // QString::mid takes -1 as "up to the end".
    bool ok = false;
    const int n = grupo.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

QString Contribuyente::razonSocial() const
{
    return apellidoPaterno + QLatin1Char(' ') + apellidoMaterno + QStringLiteral(", ") + nombres;
}

QString RucDeItem(const QString &item) { return item.left(11).trimmed(); }

std::optional<Contribuyente> LeeItemContribuyente(const QString &item)
{
    if (item.trimmed().isEmpty())
        return std::nullopt;
    // The last six characters are three two-character lengths, and one separator stands between
    // the names. With lengths 5, 6 and 4 the names start at 13, 19 (14 + 5) and 26 (15 + 5 + 6). A
    // wrong length therefore shifts every name after it.
    const int largo = item.size();
    const int l1 = longitud(item.mid(largo - 6, 2));
    const int l2 = longitud(item.mid(largo - 4, 2));
    const int l3 = longitud(item.mid(largo - 2, 2));
    Contribuyente c;
    c.ruc = RucDeItem(item);
    c.apellidoPaterno = item.mid(13, l1).trimmed();
    c.apellidoMaterno = item.mid(14 + l1, l2);
    c.nombres = item.mid(15 + l1 + l2, l3);
    return c;
}

std::optional<Contribuyente> NombresDeContribuyente(plataforma::BaseDatos &base, const QString &ruc)
{
    plataforma::Consulta q = base.consulta(
        QStringLiteral("SELECT Apellido_p, Apellido_m, Nombre_1, nombre_2 FROM CONT WHERE Doc_id_d = ? AND tip_doc_d = 6"),
        {ruc});
    // No row for this RUC with document type 6 means no taxpayer, which differs from one whose
    // names are blank.
    if (!q.siguiente())
        return std::nullopt;
    Contribuyente c;
    c.ruc = ruc;
    c.apellidoPaterno = q.texto(0);
    c.apellidoMaterno = q.texto(1);
    c.nombres = q.texto(2) + QLatin1Char(' ') + q.texto(3);
    return c;
}

bool ExisteDeclaracion(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo,
                       std::optional<int> semana)
{
    // With a week given, SEMANA takes the place of the TIP_DOC_D condition. The selected value is
    // irrelevant: a valid result means that a row was found.
    if (semana)
        return base.escalar(QStringLiteral("SELECT 1 FROM CAB WHERE DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794' "
                                           "AND SEMANA = ? LIMIT 1"),
                            {ruc, periodo, *semana})
            .isValid();
    return base.escalar(QStringLiteral("SELECT 1 FROM CAB WHERE DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794' "
                                       "AND TIP_DOC_D = 6 LIMIT 1"),
                        {ruc, periodo})
        .isValid();
}

bool Obliga(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo)
{
    return base.escalar(QStringLiteral("SELECT 1 FROM tmp_f0863importa WHERE doc_id_d = ? AND periodo = ? "
                                       "AND formulario = '0794' LIMIT 1"),
                        {ruc, periodo})
        .isValid();
}

ResultadoIdentificacion ValIdent(plataforma::BaseDatos &base, const DatosIdentificacion &datos,
                                 const QString &periodo)
{
    ResultadoIdentificacion r;
    QString ruc = datos.ruc;
    // Only a new declaration fills `r.ruc`; an existing one is checked with `datos.ruc`. When the
    // declaration already exists the result carries `yaExiste` and no failures, as none of the
    // checks below has run.
    if (datos.nueva) {
        r.ruc = RucDeItem(datos.textoCmbRuc);
        if (ExisteDeclaracion(base, r.ruc, periodo)) {
            r.yaExiste = true;
            return r;
        }
        ruc = r.ruc;
    }
    int numero = 0;
    // `numero` is captured by reference and raised before each check, passed or not, so a
    // failure's number identifies its check: a missing rectification answer is 4 even when it is
    // the only failure.
    auto falla = [&r, &numero](const char *mensaje, const char *foco) {
        r.fallas.append({numero, QString::fromUtf8(mensaje), QString::fromLatin1(foco)});
    };
    ++numero;
    if (datos.nueva && r.ruc.isEmpty())
        falla("Debe seleccionar un declarante", "CmbRuc");
    ++numero;
    if (!datos.optPor)
        falla("Indique si la declaración es personal o sociedad conyugal ", "");
    ++numero;
    if (!datos.optSom)
        falla("Indique si va usar el archivo personalizado ", "");
    ++numero;
    if (!datos.OptRectifica)
        falla("Indique si es rectificatoria", "");
    ++numero;
    if (!datos.telefono.trimmed().isEmpty() && plataforma::Val(datos.telefono).esCero())
        falla("El teléfono no puede ser cero", "TxtTelefono");
    ++numero;
    // Only digits can be typed into the telephone: any other character makes it wrong too.
    const bool soloCifras = datos.telefono.isEmpty() || comun::estado().goUtilitario.EsNumerico(datos.telefono);
    // An empty telephone passes, one to five characters fail and six digits are accepted. "000"
    // fails both this check and the one for zero.
    if ((datos.telefono.size() >= 1 && datos.telefono.size() <= 5) || !soloCifras)
        falla("Ingrese correctamente el teléfono", "TxtTelefono");
    ++numero;
    // `ruc` is the one chosen in the list for a new declaration, otherwise the stored one. The
    // import table is consulted only when the answer is 1, so an unanswered question is reported
    // once, as number 3.
    if (datos.optSom == 1 && !Obliga(base, ruc, periodo))
        falla("Si indicó que utilizará la información proporcionada por QUIRA debe importar el archivo personalizado",
              "");
    return r;
}

QString LineaListadoIdentificacion(const QString &mensaje)
{
    return mensaje + QStringLiteral(" (dato ubicado en el rubro Identificación)");
}

} // namespace formulario
