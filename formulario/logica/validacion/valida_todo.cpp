/*
 * Runs the rule table over one declaration and gathers its failures into a result and message
 * lines. EscribeMens stores such lines through ContenidoMens, and LeeMens gets them back through
 * LineasMens, which splits what ContenidoMens joined. The notices of AvisosPrevios stay apart from
 * the result of ValidaTodo.
 */
#include "formulario/logica/validacion/valida_todo.h"

#include "common/archivo_reporte.h"
#include "common/archivo_seguro.h"
#include "common/estado_comun.h"
#include "plataforma/cp1252.h"
#include "plataforma/formato.h"

#include <QFile>

namespace formulario::validacion {

ResultadoValidacion ValidaTodo(const EntradaValidacion &entrada, Modo modo)
{
    ResultadoValidacion r;
    if (modo == Modo::Listado) {
        // Identification failures clear correcta but leave primeraRegla at 0, so a result can be
        // incorrect without a rule number. The rules run even when yaExiste is set.
        const ResultadoIdentificacion ident = ValIdent(*entrada.base, entrada.identificacion, entrada.periodo);
        if (ident.yaExiste) {
            r.correcta = false;
            r.yaExiste = true;
        }
        for (const FallaIdentificacion &f : ident.fallas) {
            r.lineas << LineaListadoIdentificacion(f.mensaje);
            r.correcta = false;
        }
    }
    const Contexto contexto(*entrada.base, *entrada.casillas, *entrada.datos, entrada.ruc, entrada.hoy);
    for (const Regla &regla : Reglas()) {
        if (!regla.aplica(contexto))
            continue;
        const std::optional<Falla> falla = regla.falla(contexto);
        if (!falla)
            continue;
        r.correcta = false;
        if (r.primeraRegla == 0)
            r.primeraRegla = regla.numero;
        // primeraRegla is already set, so the save learns which rule failed although lineas stays
        // empty.
        if (modo == Modo::Silencioso)
            break;
        r.lineas << falla->linea();
    }
    return r;
}

QString SaldoaPagar(const QString &deuda, const QString &pago, const QString &mensaje)
{
    // Amount texts as the boxes show them: "1,500", "(1,500)", "-1500".
    auto valor = [](const QString &texto) {
        plataforma::Decimal v;
        ModeloDeclaracion::leeImporte(texto, &v);
        return v;
    };
    const QString exceso = QStringLiteral("El importe a pagar ") + mensaje + QStringLiteral(" tiene un exceso\n");
    QString r;
    // A debt of 1500 with a payment of 1000 gives the payment-order notice, the reverse gives the
    // excess, and equal amounts give nothing. A payment of exactly "0" against a negative debt is
    // left out, because 0 is above -1500 and would count as an excess.
    if (plataforma::EsNumero(pago) && plataforma::EsNumero(deuda)
        && !(pago == QStringLiteral("0") && valor(deuda) < plataforma::Decimal(0))) {
        if (valor(deuda) < valor(pago))
            r = exceso;
        else if (valor(pago) < valor(deuda))
            r = QStringLiteral(u"QUIRA generará una orden de pago ") + mensaje + QLatin1Char('\n');
    }
    if (deuda.isEmpty() && plataforma::EsNumero(pago) && valor(pago) > plataforma::Decimal(0))
        r = exceso;
    return r;
}

QStringList AvisosPrevios(const ModeloDeclaracion &casillas, const DatosDeclaracion &datos, const QDate &hoy)
{
    QStringList avisos;
    const QString saldo = SaldoaPagar(casillas.texto(146), casillas.texto(180), QStringLiteral("por impuesto a la renta "));
    if (!saldo.trimmed().isEmpty())
        avisos << saldo;
    const QString fecha = datos.fechaNacimientoConyuge;
    // A date that fails this check gives no notice. Dividing by 365 puts the limit at 5475 days:
    // 5474 still gives the notice.
    if (comun::estado().goUtilitario.EsFechaValida(fecha, QDate(1850, 1, 1), hoy)) {
        const qint64 dias = plataforma::fechaDesdeTexto(fecha).daysTo(hoy);
        if (static_cast<double>(dias) / 365.0 < 15.0)
            avisos << kEdadConyuge;
    }
    return avisos;
}

QString RutaMens(const QString &rutaSistema) { return rutaSistema + QStringLiteral("Mens.txt"); }

QByteArray ContenidoMens(const QStringList &lineas)
{
    QByteArray contenido;
    for (const QString &linea : lineas)
        contenido += plataforma::aCp1252(comun::textoSinControles(linea)) + "\r\n";
    return contenido;
}

void EscribeMens(const QString &ruta, const QStringList &lineas)
{
    comun::reemplazaArchivo(ruta, ContenidoMens(lineas), comun::Sincronia::Diferida);
}

QStringList LeeMens(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return LineasMens(archivo.readAll());
}

QStringList LineasMens(const QByteArray &contenido)
{
    QString texto = plataforma::desdeCp1252(contenido);
    // CR LF goes first; otherwise its CR would become a second LF and add an empty line after each
    // line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // The closing line end leaves one empty piece after the split. Only that piece is dropped, so
    // a blank last line survives and empty content gives no lines.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

} // namespace formulario::validacion
