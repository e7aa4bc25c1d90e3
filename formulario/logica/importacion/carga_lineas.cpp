#include "formulario/logica/importacion/carga_lineas.h"

#include "common/error_ejecucion.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/formato.h"

namespace formulario::importacion {

using plataforma::Decimal;
using plataforma::Val;

namespace {

const QString kMonto = QStringLiteral("#########0.#0");

// "dd/mm/yyyy" of a "yyyymmdd" field.
QString ddmmaaaa(const QString &f) { return f.mid(6, 2) + u'/' + f.mid(4, 2) + u'/' + f.left(4); }

// A whole number for an integer column; a text that is not one cannot be converted.
int entero(const QString &campo)
{
    bool ok = false;
    const int v = campo.trimmed().toInt(&ok);
    if (!ok)
        throw comun::ErrorEjecucion(comun::kTiposNoCoinciden, campo);
    return v;
}

bool esErrorDeLinea(int numero)
{
    return numero == plataforma::kClaveDuplicada || numero == plataforma::kClaveVacia ||
           numero == plataforma::kTextoVacio;
}

} // namespace

QString montoFormateado(const QString &campo) { return plataforma::Format(campo, kMonto); }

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
          buscaCabecera(b, QStringLiteral("SELECT rowid, mto_total FROM TMP_F0572RETCAB WHERE CASILLA = ? AND "
                                          "tip_doc_ret = ? AND num_doc_ret = ? ORDER BY rowid LIMIT 1")),
          nuevaCabecera(b, QStringLiteral("INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, "
                                          "fec_donacion, des_razon, des_ape_pat, des_ape_mat, des_nombres, "
                                          "mto_total, ind_importa) VALUES (?, ?, ?, '01/01/1899', ?, ?, ?, ?, ?, '1')")),
          totalCabecera(b, QStringLiteral("UPDATE TMP_F0572RETCAB SET mto_total = ? WHERE rowid = ?")),
          abreLinea(b, QStringLiteral("SAVEPOINT linea_importada")),
          cierraLinea(b, QStringLiteral("RELEASE linea_importada")),
          deshaceLinea(b, QStringLiteral("ROLLBACK TO linea_importada"))
    {
    }
    plataforma::Sentencia pagos, pagcta, detrta, retdet, buscaCabecera, nuevaCabecera, totalCabecera;
    plataforma::Sentencia abreLinea, cierraLinea, deshaceLinea;
};

CargadorLineas::CargadorLineas(plataforma::BaseDatos &base, const ValidadorLinea &validador, SumasImportadas &sumas)
    : base_(base), validador_(validador), sumas_(sumas), s_(std::make_unique<Sentencias>(base))
{
}

CargadorLineas::~CargadorLineas() = default;

CuentaLineas CargadorLineas::TraDatos(const Miembro &m, const QStringList &lineas, const std::function<void()> &pulso)
{
    CuentaLineas cuenta;
    const QString casilla = QLatin1String(m.casilla);
    for (const QString &linea : lineas) {
        if (pulso)
            pulso();
        QStringList campos = separaCampos(linea);
        if (!validador_.ValImporta(m.grupo, casilla, campos)) {
            ++cuenta.rechazadas;
            continue;
        }
        // The totals change only once the line's rows are in.
        const SumasImportadas antes = sumas_;
        s_->abreLinea.ejecutar();
        try {
            cargaLinea(m, campos);
            s_->cierraLinea.ejecutar();
            ++cuenta.cargadas;
        } catch (const plataforma::ErrorMotor &e) {
            sumas_ = antes;
            s_->deshaceLinea.ejecutar();
            s_->cierraLinea.ejecutar();
            if (!esErrorDeLinea(e.numero()))
                throw;
            ++cuenta.rechazadas;
        } catch (...) {
            sumas_ = antes;
            s_->deshaceLinea.ejecutar();
            s_->cierraLinea.ejecutar();
            throw;
        }
    }
    return cuenta;
}

void CargadorLineas::cargaLinea(const Miembro &m, QStringList &c)
{
    const QString casilla = QLatin1String(m.casilla);
    switch (m.numero) {
    case 1:
    case 7: {
        const QString trib = montoFormateado(c[4]);
        QVariant gravado;   // only member 01 has a taxable base
        if (m.numero == 1) {
            gravado = (c[1] == u"1083" || c[1] == u"1683") ? montoFormateado(c[6])
                                                           : plataforma::Format(Val(trib) / Decimal::desdeUnidades(1200), kMonto);
        }
        s_->pagos.ejecutar({casilla, c[0], c[1], Val(c[2]).texto(), ddmmaaaa(c[3]), trib, montoFormateado(c[5]),
                            plataforma::Format(Val(c[5]) + Val(c[4]), kMonto), gravado});
        if (m.numero == 1) {
            sumas_.suma(1, Val(gravado.toString()));
            sumas_.suma(SumasImportadas::kImpuestoPagado, Val(c[4]));
        } else {
            sumas_.suma(7, Val(c[4]));
        }
        return;
    }
    case 8: {
        const Decimal trib = Val(c[4]) + Val(c[5]) + Val(c[6]) + Val(c[7]);
        const QString tribTexto = plataforma::Format(trib, kMonto);
        s_->pagcta.ejecutar({c[0], c[1], Val(c[2]).texto(), ddmmaaaa(c[3]), montoFormateado(c[4]),
                             montoFormateado(c[5]), montoFormateado(c[6]), montoFormateado(c[7]), tribTexto,
                             montoFormateado(QStringLiteral("0")), plataforma::Format(Val(tribTexto), kMonto)});
        sumas_.suma(8, Val(tribTexto));
        return;
    }
    case 3: {
        if (Val(c[4]) == Decimal(7))
            c[8] = (-Val(c[8])).texto();
        static const plataforma::ComponenteUtilitario util;
        s_->retdet.ejecutar({entero(c[0]), c[1], c[3], entero(c[4]), util.RellenaNumero(c[5], 4, QStringLiteral("0")),
                             util.RellenaNumero(c[6], 8, QStringLiteral("0")), ddmmaaaa(c[7]), montoFormateado(c[8])});
        sumas_.suma(3, Val(c[8]));
        InsertaPadron(casilla, entero(c[0]), c[1], c[2], {}, {}, {}, c[8]);
        return;
    }
    default: {   // payers, agents and banks; member 06 keeps the header only
        if (m.numero != 6)
            s_->detrta.ejecutar({casilla, entero(c[0]), c[1], c[3], montoFormateado(c[4])});
        sumas_.suma(m.numero, Val(c[4]));
        InsertaPadron(casilla, entero(c[0]), c[1], c[2], {}, {}, {}, c[4]);
        return;
    }
    }
}

bool CargadorLineas::InsertaPadron(const QString &casilla, int tipoDoc, const QString &numDoc, const QString &razon,
                                   const QString &apPaterno, const QString &apMaterno, const QString &nombres,
                                   const QString &total)
{
    QVariantList fila;
    if (!s_->buscaCabecera.primeraFila({casilla, tipoDoc, numDoc}, &fila)) {
        QString nombre = razon;
        if ((casilla == u"107" || casilla == u"108") && (tipoDoc == 0 || tipoDoc == 80) &&
            razon.trimmed().toUpper() == u"NULL")
            nombre = QStringLiteral("SIN RUC");
        s_->nuevaCabecera.ejecutar({casilla, tipoDoc, numDoc, nombre, apPaterno, apMaterno, nombres, montoFormateado(total)});
        return true;
    }
    const Decimal nuevo = casilla == u"522" ? Val(total) : Val(total) + Val(fila.at(1).toString());
    s_->totalCabecera.ejecutar({plataforma::Format(nuevo, kMonto), fila.at(0)});
    return true;
}

} // namespace formulario::importacion
