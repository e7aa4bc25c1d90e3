#pragma once
// Who the declaration belongs to and the checks of the identification page: the taxpayer
// chosen from the taxpayer list, the names of a stored taxpayer, whether the declaration
// already exists, whether the personalised file was imported, and the identification
// checks with their messages.
#include <QList>
#include <QString>
#include <optional>

namespace plataforma {
class BaseDatos;
}

namespace formulario {

// A taxpayer item of the taxpayer list read back: the RUC is its first 11 characters;
// the three name parts follow from position 14, their lengths in the last six characters
// (two digits each; a group that is no number counts 0).
struct Contribuyente {
    QString ruc;
    QString apellidoPaterno;   // box 801 (trimmed)
    QString apellidoMaterno;   // box 802
    QString nombres;           // box 803
    // gsRazonSocial: "801 802, 803".
    QString razonSocial() const;
};
// nullopt for a blank item.
std::optional<Contribuyente> LeeItemContribuyente(const QString &item);

// The names of a taxpayer of CONT (type 6): 801, 802 and "Nombre_1 nombre_2" for 803;
// nullopt when CONT has no row for the RUC.
std::optional<Contribuyente> NombresDeContribuyente(plataforma::BaseDatos &base, const QString &ruc);

// A stored declaration of form 0794 of the taxpayer and year exists in CAB. With a week,
// only that week counts (the taxpayer list); without, a declaration of document type 6
// (the identification checks).
bool ExisteDeclaracion(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo,
                       std::optional<int> semana = std::nullopt);

// The personalised file of this taxpayer and year was imported into the declaration in hand.
bool Obliga(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo);

// What the identification checks read.
struct DatosIdentificacion {
    bool nueva = false;             // a new declaration (giOperacion 1)
    QString textoCmbRuc;            // the taxpayer list's text (new declaration)
    QString ruc;                    // the taxpayer in hand (gsRuc) of an existing declaration
    std::optional<int> optPor;      // (1) Personal, (2) Sociedad Conyugal
    std::optional<int> optSom;      // (0) No, (1) Si
    std::optional<int> OptRectifica;
    QString telefono;
};

inline const QString kDeclaracionYaExiste = QStringLiteral(
    "El formulario que desea ingresar ya existe, elija la opción Modificar formularios o elija otro RUC");

struct FallaIdentificacion {
    int numero = 0;   // the check, 1 to 7 in their order
    QString mensaje;
    QString foco;   // design name of the control that takes the focus, "" for none
};

struct ResultadoIdentificacion {
    // A new declaration whose taxpayer already has one: nothing else was checked.
    bool yaExiste = false;
    // The RUC of a new declaration (the first 11 characters of the list's text, trimmed).
    QString ruc;
    // Every failing check, in order (an interactive check shows the first one only).
    QList<FallaIdentificacion> fallas;
    bool correcto() const { return !yaExiste && fallas.isEmpty(); }
};

// The identification checks (ValIdent) for the tax year `periodo`.
ResultadoIdentificacion ValIdent(plataforma::BaseDatos &base, const DatosIdentificacion &datos,
                                 const QString &periodo);

// A failure as a line of the validation listing.
QString LineaListadoIdentificacion(const QString &mensaje);

// The RUC of the taxpayer list's text: its first 11 characters, trimmed.
QString RucDeItem(const QString &item);

} // namespace formulario
