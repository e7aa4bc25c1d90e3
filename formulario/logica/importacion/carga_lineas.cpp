#include "formulario/logica/importacion/carga_lineas.h"

#include "common/error_ejecucion.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/formato.h"
#include "plataforma/importe_llano.h"

#include <stdexcept>

namespace formulario::importacion {

using plataforma::Decimal;
using plataforma::Val;

namespace {

const QString kMonto = QStringLiteral("#########0.#0");

// "dd/mm/yyyy" of a "yyyymmdd" field (of the first eight characters of a longer one).
QString ddmmaaaa(const QString &f)
{
    if (f.size() < 8)
        return f.mid(6, 2) + u'/' + f.mid(4, 2) + u'/' + f.left(4);
    const QChar fecha[10] = {f[6], f[7], u'/', f[4], f[5], u'/', f[0], f[1], f[2], f[3]};
    return QString(fecha, 10);
}

// A whole number for an integer column; a text that is not one cannot be converted.
int entero(const QString &campo)
{
    bool ok = false;
    const int v = campo.trimmed().toInt(&ok);
    if (!ok)
        throw comun::ErrorEjecucion(comun::kTiposNoCoinciden, campo);
    return v;
}

// An amount field that is loaded without an amount check of its own (field 7 of member 01):
// blank, or a number that fits an amount; anything else cannot be converted.
QString montoConvertido(const QString &campo)
{
    if (!campo.trimmed().isEmpty() && !plataforma::EsNumero(campo))
        throw comun::ErrorEjecucion(comun::kTiposNoCoinciden, campo);
    return montoFormateado(campo);
}

bool esErrorDeLinea(int numero)
{
    return numero == plataforma::kClaveDuplicada || numero == plataforma::kClaveVacia ||
           numero == plataforma::kTextoVacio;
}

} // namespace

// "#########0.#0" of an amount: at least one integer digit, two decimals, halves away
// from zero, no sign for an amount that rounds to zero.
QString montoFormateado(Decimal valor)
{
    const std::int64_t centimos = valor.redondeado(2).unidades() / (Decimal::kEscala / 100);
    std::uint64_t m = centimos < 0 ? std::uint64_t(0) - std::uint64_t(centimos) : std::uint64_t(centimos);
    // Written from the last digit back.
    char cifras[24];
    char *const fin = cifras + sizeof cifras;
    char *p = fin;
    *--p = char('0' + m % 10);
    *--p = char('0' + (m / 10) % 10);
    *--p = '.';
    m /= 100;
    do {
        *--p = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (centimos < 0)
        *--p = '-';
    return QString::fromLatin1(p, fin - p);
}

QString montoFormateado(const QString &campo)
{
    // A plain amount (every amount of an accepted line) is read as Format reads it;
    // anything else takes the general path.
    Decimal d;
    if (plataforma::leeImporteLlano(campo, &d))
        return montoFormateado(d);
    return plataforma::Format(campo, kMonto);
}

struct CargadorLineas::Sentencias {
    explicit Sentencias(plataforma::BaseDatos &b)
        : pagos(b, QStringLiteral("INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, "
                                  "mto_trib, mto_int, mto_tot_pag, mto_gravado, ind_importa) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')")),
          pagcta(b, QStringLiteral("INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, "
                                   "mto_sal, mto_com, mto_otr, mto_sin_int, mto_trib, mto_int, mto_tot_pag, "
                                   "ind_importa) VALUES ('127', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1')")),
          detrta(b, QStringLiteral("INSERT INTO TMP_F0863DETRTA (CASILLA, tip_doc_ret, num_ruc, per_tri, "
                                   "mto_retenido, ind_importa) VALUES (?, ?, ?, ?, ?, '1')")),
          retdet(b, QStringLiteral("INSERT INTO TMP_F0863RETDET (CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, "
                                   "num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, ind_importa) "
                                   "VALUES ('107', ?, ?, ?, ?, ?, ?, ?, ?, '1')")),
          hayCabeceras(b, QStringLiteral("SELECT 1 FROM TMP_F0572RETCAB WHERE CASILLA = ? LIMIT 1")),
          buscaCabecera(b, QStringLiteral("SELECT rowid, mto_total FROM TMP_F0572RETCAB WHERE rowid = (SELECT min(rowid) "
                                          "FROM TMP_F0572RETCAB WHERE CASILLA = ? AND tip_doc_ret = ? AND "
                                          "num_doc_ret = ?)")),
          nuevaCabecera(b, QStringLiteral("INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, "
                                          "fec_donacion, des_razon, des_ape_pat, des_ape_mat, des_nombres, "
                                          "mto_total, ind_importa) VALUES (?, ?, ?, '01/01/1899', ?, ?, ?, ?, ?, '1')")),
          totalCabecera(b, QStringLiteral("UPDATE TMP_F0572RETCAB SET mto_total = ? WHERE rowid = ?"))
    {
    }
    plataforma::Sentencia pagos, pagcta, detrta, retdet, hayCabeceras, buscaCabecera, nuevaCabecera, totalCabecera;
};

size_t qHash(const CargadorLineas::ClaveCabecera &k, size_t semilla)
{
    return qHashMulti(semilla, k.casilla, k.tipo, k.numero);
}

CargadorLineas::CargadorLineas(plataforma::BaseDatos &base, const ValidadorLinea &validador, SumasImportadas &sumas)
    : base_(base), validador_(validador), sumas_(sumas), s_(std::make_unique<Sentencias>(base))
{
}

CargadorLineas::~CargadorLineas() = default;

CuentaLineas CargadorLineas::TraDatos(const Miembro &m, const QStringList &lineas, const std::function<void()> &pulso)
{
    CuentaLineas cuenta;
    const QString casilla = QLatin1String(m.casilla);
    // Headers are written only once the member's lines are done: when the box has none
    // now, no payer of the member needs looking up in the table.
    buscaCabeceras_ = s_->hayCabeceras.primeraFila({casilla}, nullptr);
    QStringList campos;
    for (const QString &linea : lineas) {
        if (pulso)
            pulso();
        separaCampos(linea, campos);
        if (!validador_.ValImporta(m.grupo, casilla, campos)) {
            ++cuenta.rechazadas;
            continue;
        }
        // The line's totals are worked out first (a total beyond what an amount holds
        // refuses the line); then its one row goes in (one statement, whole or not at all);
        // only then are the new totals and the header kept.
        try {
            cargaLinea(m, casilla, campos);
            ++cuenta.cargadas;
        } catch (const plataforma::ErrorMotor &e) {
            if (!esErrorDeLinea(e.numero()))
                throw;   // the caller undoes the member
            ++cuenta.rechazadas;
        } catch (const comun::ErrorEjecucion &e) {
            // A value of the line that cannot be converted is found before its row is written.
            if (e.numero() != comun::kTiposNoCoinciden && e.numero() != comun::kDesbordamiento)
                throw;
            ++cuenta.rechazadas;
        } catch (const std::overflow_error &) {
            ++cuenta.rechazadas;
        }
    }
    escribeCabeceras();
    buscaCabeceras_ = true;
    return cuenta;
}

void CargadorLineas::cargaLinea(const Miembro &m, const QString &casilla, QStringList &c)
{
    // Every value is converted before the row is written.
    switch (m.numero) {
    case 1:
    case 7: {
        const Decimal tributo = Val(c[4]);
        const Decimal interes = Val(c[5]);
        const QString trib = montoFormateado(c[4]);
        QVariant gravado;   // only member 01 has a taxable base
        SumasImportadas sumas = sumas_;
        if (m.numero == 1) {
            gravado = (c[1] == u"1083" || c[1] == u"1683") ? montoConvertido(c[6])
                                                           : montoFormateado(Val(trib) / Decimal::desdeUnidades(1200));
            sumas.suma(1, Val(gravado.toString()));
            sumas.suma(SumasImportadas::kImpuestoPagado, tributo);
        } else {
            sumas.suma(7, tributo);
        }
        s_->pagos.ejecutarCon(casilla, c[0], c[1], Val(c[2]).texto(), ddmmaaaa(c[3]), trib, montoFormateado(c[5]),
                              montoFormateado(interes + tributo), gravado);
        sumas_ = sumas;
        return;
    }
    case 8: {
        const Decimal trib = Val(c[4]) + Val(c[5]) + Val(c[6]) + Val(c[7]);
        const QString tribTexto = montoFormateado(trib);
        SumasImportadas sumas = sumas_;
        sumas.suma(8, Val(tribTexto));
        s_->pagcta.ejecutarCon(c[0], c[1], Val(c[2]).texto(), ddmmaaaa(c[3]), montoFormateado(c[4]),
                               montoFormateado(c[5]), montoFormateado(c[6]), montoFormateado(c[7]), tribTexto,
                               montoFormateado(QStringLiteral("0")), montoFormateado(Val(tribTexto)));
        sumas_ = sumas;
        return;
    }
    case 3: {
        const int tipo = entero(c[0]);
        const int comprobante = entero(c[4]);
        Decimal importe = Val(c[8]);
        if (Val(c[4]) == Decimal(7)) {
            importe = -importe;
            c[8] = importe.texto();
        }
        SumasImportadas sumas = sumas_;
        sumas.suma(3, importe);
        const CambioCabecera cabecera = cambioCabecera(casilla, tipo, c[1], c[2], {}, {}, {}, importe);
        static const plataforma::ComponenteUtilitario util;
        s_->retdet.ejecutarCon(tipo, c[1], c[3], comprobante, util.RellenaNumero(c[5], 4, QStringLiteral("0")),
                               util.RellenaNumero(c[6], 8, QStringLiteral("0")), ddmmaaaa(c[7]), montoFormateado(c[8]));
        sumas_ = sumas;
        aplica(cabecera);
        return;
    }
    default: {   // payers, agents and banks; member 06 keeps the header only
        const int tipo = entero(c[0]);
        const Decimal monto = Val(c[4]);
        SumasImportadas sumas = sumas_;
        sumas.suma(m.numero, monto);
        const CambioCabecera cabecera = cambioCabecera(casilla, tipo, c[1], c[2], {}, {}, {}, monto);
        if (m.numero != 6)
            s_->detrta.ejecutarCon(casilla, tipo, c[1], c[3], montoFormateado(c[4]));
        sumas_ = sumas;
        aplica(cabecera);
        return;
    }
    }
}

CargadorLineas::CambioCabecera CargadorLineas::cambioCabecera(const QString &casilla, int tipoDoc,
                                                              const QString &numDoc, const QString &razon,
                                                              const QString &apPaterno, const QString &apMaterno,
                                                              const QString &nombres, Decimal total)
{
    CambioCabecera cambio;
    const ClaveCabecera clave{casilla, tipoDoc, mayusculas(numDoc)};
    auto it = indiceCabeceras_.constFind(clave);
    if (it == indiceCabeceras_.constEnd()) {
        QVariantList fila;
        if (!buscaCabeceras_ || !s_->buscaCabecera.primeraFila({casilla, tipoDoc, numDoc}, &fila)) {
            Cabecera &c = cambio.nueva;
            c.casilla = casilla;
            c.tipo = tipoDoc;
            c.numero = numDoc;
            c.razon = razon;
            if ((casilla == u"107" || casilla == u"108") && (tipoDoc == 0 || tipoDoc == 80) &&
                razon.trimmed().toUpper() == u"NULL")
                c.razon = QStringLiteral("SIN RUC");
            c.apPaterno = apPaterno;
            c.apMaterno = apMaterno;
            c.nombres = nombres;
            c.total = total.redondeado(2);
            c.nueva = true;
            cambio.clave = clave;
            return cambio;
        }
        // A header already in the table, kept as it is until a line changes it.
        Cabecera c;
        c.rowid = fila.at(0).toLongLong();
        c.total = Val(fila.at(1).toString());
        cabeceras_.append(c);
        it = indiceCabeceras_.insert(clave, cabeceras_.size() - 1);
    }
    cambio.indice = *it;
    const Cabecera &c = cabeceras_.at(*it);
    cambio.total = (casilla == u"522" ? total : total + c.total).redondeado(2);
    return cambio;
}

void CargadorLineas::aplica(const CambioCabecera &cambio)
{
    if (cambio.indice < 0) {
        cabeceras_.append(cambio.nueva);
        indiceCabeceras_.insert(cambio.clave, cabeceras_.size() - 1);
        return;
    }
    Cabecera &c = cabeceras_[cambio.indice];
    c.total = cambio.total;
    c.cambiada = true;
}

void CargadorLineas::escribeCabeceras()
{
    for (const Cabecera &c : std::as_const(cabeceras_)) {
        if (c.nueva)
            s_->nuevaCabecera.ejecutarCon(c.casilla, c.tipo, c.numero, c.razon, c.apPaterno, c.apMaterno, c.nombres,
                                          montoFormateado(c.total));
        else if (c.cambiada)
            s_->totalCabecera.ejecutarCon(montoFormateado(c.total), c.rowid);
    }
    cabeceras_.clear();
    indiceCabeceras_.clear();
}

} // namespace formulario::importacion
