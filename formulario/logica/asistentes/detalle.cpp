/*
 * Checks the inputs of a detail window and writes them as one row of its table. The checks,
 * columns and keys come from the DescripcionDetalle, so valida and graba are loops that interpret
 * it. The mode set at construction decides which checks apply, which columns are written and
 * whether graba inserts or updates. graba does not call valida, so the caller has to run the
 * checks first. Engine errors met while saving come back inside the ResultadoGrabado.
 */
#include "formulario/logica/asistentes/detalle.h"

#include "common/estado_comun.h"
#include "common/tablas.h"
#include "common/verificaciones.h"
#include "formulario/logica/asistentes/reloj.h"
#include "plataforma/basedatos.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/formato.h"

namespace formulario::asistentes {

const QString DetalleAsistente::kGrabado = QStringLiteral("La información fue grabada satisfactoriamente. ");

namespace {

const QString kError = QStringLiteral("Error");
// The bounds of the period and date checks are those of the form's year.
const QString kPrimerPeriodo = QStringLiteral("01/2008");
const QDate kUltimoDia(2008, 12, 31);
// Lower limit of the payment date only, so it lies far before the form's year; the upper limit is
// the current day, read when the check runs.
const QString kPrimerDia = QStringLiteral("01/01/1900");

bool blanco(const QString &t) { return t.trimmed().isEmpty(); }

// Commas are dropped before reading, so "1,500" reads as 1500. Overflow is answered with a value
// instead of an exception, which lets the zero checks treat the text as filled in.
plataforma::Decimal valor(const QString &t)
{
    QString s = t;
    s.remove(QLatin1Char(','));
    try {
        return plataforma::Val(s);
    } catch (const std::overflow_error &) {
        return plataforma::Decimal(1);   // too long to read: certainly not 0
    }
}

// An unknown name throws before any statement uses it. graba reports that as ErrorBase, while a
// direct call of yaExiste lets it through to the caller.
QString columnaDe(const comun::FamiliaTabla &f, const QString &nombre)
{
    const QString c = comun::nombreColumna(f, nombre);
    if (c.isEmpty())
        throw plataforma::ErrorMotor(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(nombre));
    return c;
}

} // namespace

DetalleAsistente::DetalleAsistente(plataforma::BaseDatos &base, DescripcionDetalle descripcion, QString casilla,
                                   Modo modo)
    : base_(base), d_(std::move(descripcion)), casilla_(std::move(casilla)), modo_(modo)
{
}

QString DetalleAsistente::titulo() const { return d_.titulo ? d_.titulo(casilla_) : QString(); }

std::optional<Rechazo> DetalleAsistente::valida(const Registro &entradas) const
{
    const plataforma::ComponenteUtilitario &utilitario = comun::estado().goUtilitario;
    Registro conCasilla = entradas;
    // aplica and cumple may depend on the box, which is not an input, so they get a copy of the
    // inputs with it added; validaPropia receives the plain inputs.
    conCasilla.insert(QStringLiteral("casilla"), casilla_);
    std::optional<Rechazo> pendiente;
    // Puts the collected notices before those of the failure that ends the loop. Field and focus
    // flag stay those of that failure: two sigue failures and then a failing NoVacio give three
    // notices and the field of the NoVacio.
    const auto conPendiente = [&pendiente](Rechazo r) {
        if (pendiente)
            r.avisos = pendiente->avisos + r.avisos;
        return r;
    };
    for (const Comprobacion &c : d_.comprobaciones) {
        if (c.soloNuevo && modo_ != Modo::Nuevo)
            continue;
        if (c.aplica && !c.aplica(conCasilla))
            continue;
        const QString t = Texto(entradas, c.campo);
        Rechazo r{{}, c.campo, c.mueveFoco};
        // Inside the switch, continue means the check passed and goes to the next one, while break
        // leads to the shared message below.
        switch (c.prueba) {
        case Prueba::Elegido:
        case Prueba::NoVacio:
            if (!blanco(t))
                continue;
            break;
        case Prueba::NoVacioNiCero:
            if (!blanco(t) && !valor(t).esCero())
                continue;
            break;
        case Prueba::NoCero:
            if (!valor(t).esCero())
                continue;
            break;
        // Digitos and FechaPago build their own notices and return at once, so sigue and
        // tituloVentana have no effect on them.
        case Prueba::Digitos: {
            QString sin = t;
            comun::SinComas(sin);
            if (comun::CabenDigitos(sin, 10, 2))
                continue;
            r.avisos << Aviso{comun::TextoDigitos(10, 2), QStringLiteral("Validación")};
            if (!c.mensaje.isEmpty())
                r.avisos << Aviso{c.mensaje, kError};
            return conPendiente(r);
        }
        case Prueba::Periodo:
            if (utilitario.EsPeriodoValido(t, kPrimerPeriodo, kUltimoDia))
                continue;
            break;
        // Only a text of exactly ten characters is compared with the limit: 2147483647 passes and
        // 2147483648 is refused.
        case Prueba::OrdenMaximo:
            if (t.trimmed().size() != 10 || valor(t.trimmed()) <= plataforma::Decimal(2147483647LL))
                continue;
            break;
        case Prueba::Regla:
            if (!c.cumple || c.cumple(conCasilla))
                continue;
            break;
        case Prueba::FechaPago: {
            // Today is read once, so the test and the choice of message use the same day even
            // around midnight.
            const QDate hoy = Hoy();
            if (utilitario.EsFechaValida(t, plataforma::fechaDesdeTexto(kPrimerDia), hoy))
                continue;
            r.avisos << Aviso{comun::FechaMenorIgualHoy(t, hoy) ? QStringLiteral("La fecha de pago no es válida")
                                                                : QStringLiteral("La fecha es mayor a la fecha del sistema"),
                              titulo()};
            return conPendiente(r);
        }
        }
        r.avisos << Aviso{c.mensaje, c.tituloVentana ? titulo() : kError};
        // The notice waits while later checks run. The first such failure fixes the field, and the
        // focus flag stays false if nothing else ends the loop.
        if (c.sigue) {
            if (!pendiente)
                pendiente = Rechazo{{}, c.campo, false};
            pendiente->avisos << r.avisos;
            continue;
        }
        return conPendiente(r);
    }
    // Collected failures are still a refusal, so validaPropia runs only when the whole list has
    // passed.
    if (pendiente)
        return pendiente;
    if (d_.validaPropia)
        return d_.validaPropia(entradas, modo_ == Modo::Nuevo);
    return std::nullopt;
}

bool DetalleAsistente::seEscribe(const ColumnaGrabada &c) const
{
    if (c.soloAlAgregar && modo_ != Modo::Nuevo)
        return false;
    return c.soloCasillas.isEmpty() || c.soloCasillas.contains(casilla_);
}

QVariant DetalleAsistente::valorColumna(const ColumnaGrabada &c, const Registro &entradas) const
{
    // The box comes from the window, so this test stands before the written forms and overrides
    // the column's campo and forma.
    if (c.columna.compare(QLatin1String("CASILLA"), Qt::CaseInsensitive) == 0)
        return casilla_;
    const QString t = Texto(entradas, c.campo);
    switch (c.forma) {
    case Escritura::Texto: return t.trimmed();
    case Escritura::Entero: return qlonglong(valor(t).entero());
    case Escritura::Importe: return blanco(t) ? QString() : plataforma::Format(t.trimmed(), c.patron);
    case Escritura::Fecha: return t.trimmed();
    // The typed month and year are turned round: "03/2008" is stored as "200803", a form that
    // sorts by time.
    case Escritura::Periodo: {
        const QString p = t.trimmed();
        return p.right(4) + p.left(2);
    }
    // For a fixed column, campo holds the value itself and not the name of an input.
    case Escritura::Fijo: return c.campo;
    }
    return {};
}

const comun::FamiliaTabla &DetalleAsistente::familia() const
{
    const comun::FamiliaTabla *f = comun::familiaDeTabla(d_.tabla);
    if (!f)
        throw plataforma::ErrorMotor(plataforma::kTablaNoEncontrada,
                                     QStringLiteral("No se encuentra la tabla '%1'.").arg(d_.tabla));
    return *f;
}

// Gives a key column the form it is written in, so a comparison with stored rows uses "200803" and
// not "03/2008".
QVariant DetalleAsistente::valorDe(const QString &columna, const Registro &entradas) const
{
    for (const ColumnaGrabada &c : d_.columnas)
        if (c.columna.compare(columna, Qt::CaseInsensitive) == 0)
            return valorColumna(c, entradas);
    return QVariant();
}

// Counts the rows whose claveDuplicado columns all equal what these inputs would write. The list
// needs at least one column, or the WHERE would be empty.
bool DetalleAsistente::yaExiste(const Registro &entradas) const
{
    const comun::FamiliaTabla &f = familia();
    QStringList condiciones;
    QVariantList parametros;
    for (const QString &c : d_.claveDuplicado) {
        condiciones << comun::identificador(columnaDe(f, c)) + QStringLiteral(" = ?");
        parametros << valorDe(c, entradas);
    }
    return base_.escalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                             .arg(comun::identificador(QLatin1String(f.trabajo)),
                                  condiciones.join(QStringLiteral(" AND "))),
                         parametros)
               .toLongLong()
        > 0;
}

ResultadoGrabado DetalleAsistente::graba(const Registro &entradas, const Registro &original)
{
    ResultadoGrabado resultado;
    // The table and column lookups stand inside the try too, so a name they reject is reported
    // like an engine error. Exceptions of other types pass to the caller.
    try {
        const comun::FamiliaTabla *f = &familia();
        const QString tabla = comun::identificador(QLatin1String(f->trabajo));

        // Opened before the duplicate check, so that check and write belong to the same
        // transaction.
        plataforma::Transaccion transaccion(base_, plataforma::Escribe::Propias);
        if (modo_ == Modo::Nuevo) {
            if (yaExiste(entradas)) {
                resultado.estado = ResultadoGrabado::Duplicado;
                return resultado;
            }
            QStringList columnas;
            QVariantList valores;
            for (const ColumnaGrabada &c : d_.columnas) {
                if (!seEscribe(c))
                    continue;
                columnas << comun::identificador(columnaDe(*f, c.columna));
                valores << valorColumna(c, entradas);
            }
            base_.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabla, columnas.join(QStringLiteral(", ")),
                                    QStringList(valores.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                           valores);
        } else {
            // A key input that an edit may change (a donation moved to another day) must not
            // land on a row that is already there.
            bool claveCambia = false;
            // Key columns that this edit does not write cannot move the row, so they are ignored.
            // With an unchanged key yaExiste must not run, because it would count the edited row
            // as its own duplicate.
            for (const QString &c : d_.claveDuplicado) {
                const QVariant nuevo = valorDe(c, entradas);
                for (const ColumnaGrabada &g : d_.columnas)
                    if (g.columna.compare(c, Qt::CaseInsensitive) == 0 && seEscribe(g) &&
                        nuevo.toString() != original.value(c.toLower()).toString())
                        claveCambia = true;
            }
            if (claveCambia && yaExiste(entradas)) {
                resultado.estado = ResultadoGrabado::Duplicado;
                return resultado;
            }
        }
        if (modo_ != Modo::Nuevo) {
            QStringList asignaciones;
            QVariantList parametros;
            for (const ColumnaGrabada &c : d_.columnas) {
                if (!seEscribe(c))
                    continue;
                asignaciones << comun::identificador(columnaDe(*f, c.columna)) + QStringLiteral(" = ?");
                parametros << valorColumna(c, entradas);
            }
            QStringList condiciones;
            // The search uses the stored key, since the inputs may already show a new one. Its
            // values follow the SET values in parametros, matching the order of the question
            // marks.
            for (const QString &c : d_.claveBusqueda) {
                const QVariant v = original.value(c.toLower());
                // In SQL "= NULL" matches no row, so an empty key column needs IS NULL, which
                // takes no parameter. A key column absent from original also ends here.
                if (v.isNull()) {
                    condiciones << comun::identificador(columnaDe(*f, c)) + QStringLiteral(" IS NULL");
                } else {
                    condiciones << comun::identificador(columnaDe(*f, c)) + QStringLiteral(" = ?");
                    parametros << v;
                }
            }
            // The inner SELECT takes the lowest rowid, so a single row changes even if several
            // share the key.
            const int cambiadas = base_.ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 "
                                                                "WHERE %3 ORDER BY rowid LIMIT 1)")
                                                     .arg(tabla, asignaciones.join(QStringLiteral(", ")),
                                                          condiciones.join(QStringLiteral(" AND "))),
                                                 parametros);
            // No row has the stored key any more. The throw skips confirmar and is turned into
            // ErrorBase below.
            if (cambiadas == 0)
                throw plataforma::ErrorMotor(plataforma::kRegistroEliminado,
                                             QStringLiteral("No hay ningún registro activo."));
        }
        transaccion.confirmar();
    } catch (const plataforma::ErrorMotor &e) {
        resultado.estado = ResultadoGrabado::ErrorBase;
        resultado.numero = e.numero();
        resultado.texto = e.texto();
    }
    return resultado;
}

} // namespace formulario::asistentes
