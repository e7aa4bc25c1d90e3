#pragma once
// Acceptance of one line of the personalised file by the rules of its validation group:
// a period within 2008, a known payment form, the document of a payer other than the
// declarant, dates from 1900 up to today, amounts of at most ten integer digits and two
// decimals. A few fields are rewritten on the way (a payer's type to "80", the amounts
// of a payment on account, commas of amounts) and the line is loaded as it is left.
#include "plataforma/componente_utilitario.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace formulario::importacion {

class ValidadorLinea {
public:
    // `ruc`: the declarant's RUC (no payer may have it); `hoy`: the last date accepted.
    explicit ValidadorLinea(const QString &ruc, const QDate &hoy = QDate::currentDate());

    // Validates the fields of a line (campos[0] is field 1) for `grupo` (1 to 4) and the
    // box of its member; true accepts the line. Rewrites fields in place.
    bool ValImporta(int grupo, const QString &casilla, QStringList &campos) const;

    // True when `valor` has at most `enteros` characters before its first "." and at
    // most `decimales` after it (without a point, at most `enteros` in all); 0 decimals
    // count as 2; an empty text passes.
    static bool Valida_Decimal_S(const QString &valor, int enteros, int decimales);

private:
    bool grupo1(const QString &casilla, QStringList &c) const;
    bool grupo2(const QString &casilla, QStringList &c) const;
    bool grupo3(QStringList &c) const;
    bool grupo4(QStringList &c) const;

    bool periodo(const QString &campo) const;
    bool fecha(const QString &campo) const;
    bool numeroOrden(const QString &campo) const;
    bool nombre(const QString &campo) const;
    bool NumValor(QString &campo, bool vacio, bool esCero) const;
    // A payer of box 107 or 108 whose RUC fails the check, or whose identity document
    // is numeric, gets type "80"; false when its type and number do not go together.
    bool tipoPagador(QStringList &c) const;

    QString ruc_;
    QDate hoy_;
    plataforma::ComponenteUtilitario util_;
};

} // namespace formulario::importacion
