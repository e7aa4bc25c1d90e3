#pragma once
// The values of a declaration that the window keeps outside its box controls (option
// answers, payment data, e-mail, telephone, profession, birth date, RUC), as the save and
// the opening read and write them. Each value is a text:
// - option groups: the index of the chosen button ("0", "1", "2"), "" when none is chosen;
// - profession: the two-digit code of the chosen item, "" for none;
// - birth date: "dd/mm/yyyy", or "__/__/____" / "" when empty;
// - payment: the amount to pay as shown, the payment form ("E", "C", "XX"), the bank code
//   and the cheque number.
#include <QHash>
#include <QString>

namespace formulario::persistencia {

enum class Campo {
    Ruc,              // TxtNumRuc (box 002)
    Rectifica,        // OptRectifica: 0 "No", 1 "Si"
    Inmueble,         // optInmueble: 1 "Si", 2 "No"
    Por,              // optPor: 1 "Personal", 2 "Sociedad Conyugal"
    Som,              // optSom: 0 "No", 1 "Si"
    Elabora,          // OptElabora: 1 "Contribuyente", 2 "Representante Legal"
    Condomino,        // optCondomino: 0 "No", 1 "Si"
    Exonera,          // optExonera: 0 "No", 1 "Si"
    Inafecta,         // optInafecta: 0 "No", 1 "Si"
    General,          // OptGeneral: 0 "No", 1 "Si"
    Extranjero,       // OptExtranjero: 0 "No", 1 "Si"
    Fideicomiso,      // OptFideicomiso: 0 "No", 1 "Si"
    TotalFideicomiso, // caption of LblTotalFid
    Importe,          // importe of the payment control
    FormaPago,        // formapago of the payment control
    Banco,            // banco of the payment control
    NumCheque,        // numcheque of the payment control
    Correo,           // TxtMail
    Telefono,         // TxtTelefono
    Profesion,        // cboProfesion
    FechaNacimiento,  // MkeFecNac
};

// Where the values live: the window (or the declaration object) implements it.
class AccesoCampos {
public:
    virtual ~AccesoCampos() = default;
    virtual QString lee(Campo campo) const = 0;
    virtual void escribe(Campo campo, const QString &valor) = 0;
};

// The values held in memory (tests, and callers without a window).
class CamposEnMemoria : public AccesoCampos {
public:
    QString lee(Campo campo) const override { return valores_.value(campo); }
    void escribe(Campo campo, const QString &valor) override { valores_.insert(campo, valor); }
    const QHash<Campo, QString> &valores() const { return valores_; }

private:
    QHash<Campo, QString> valores_;
};

} // namespace formulario::persistencia
