#pragma once
// The yes/no questions of the declaration window. Each answer enables or disables what
// belongs to it; taking back an answer for which data were entered asks first and then
// clears those data (boxes of the declaration, rows of the working tables).
//
// A handler receives the button the user clicked and returns the answer that stays
// selected: the same button, the earlier "Si" when the user declines, or none. The
// window asks its questions and shows its notices through the two functions it gives.
#include "formulario/logica/ingreso/listas_principales.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/mensajes.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace plataforma {
class BaseDatos;
}

namespace formulario {

using Respuesta = std::optional<int>;

// Enabled state of the controls that the answers drive (design names in the comments).
struct ControlesOpciones {
    bool fraCondominios = false;   // frame of the co-owner question and both optCondomino buttons
    bool listaCondominos = false;  // fraDoc and cmdCondominio(0), (1)
    bool FraLegal = true;          // declarant or legal representative
    bool archivoPersonalizado = false;   // Cmdgeneral(3): open while the answer is "Si"
    bool extranjero = false;       // Grid_Extranjero and CmdExtranjero(0) to (2)
    bool fideicomisos = false;     // Grid_Fideicomisos and cmdFideicomisos(0) to (2)

    bool operator==(const ControlesOpciones &) const = default;
};

class GruposOpciones : public QObject {
    Q_OBJECT
public:
    // Yes/No question, No the default; true for Yes.
    using Confirma = std::function<bool(const QString &texto, plataforma::Icono icono)>;
    // A notice with an OK button.
    using Avisa = std::function<void(const QString &texto, plataforma::Icono icono)>;

    // Without a database (`base` null) the lists count as empty.
    GruposOpciones(ModeloDeclaracion &modelo, plataforma::BaseDatos *base, Confirma confirma, Avisa avisa,
                   QObject *parent = nullptr);

    // The load has finished (bCargado): the handlers ask before they clear. A declaration
    // being loaded into the model (ModeloDeclaracion::Carga) counts as not loaded.
    void fijaCargado(bool cargado) { bCargado_ = cargado; }
    bool cargado() const { return bCargado_ && !modelo_.cargando(); }

    const ControlesOpciones &controles() const { return controles_; }

    // Co-owners: (1) Si, (0) No.
    Respuesta optCondomino_Click(int boton);
    // Declarant: (1) Contribuyente, (2) Representante Legal; `ruc` is the taxpayer's.
    Respuesta OptElabora_Click(int boton, const QString &ruc);
    // Exempt income (box 200) and non-taxable income (box 201): (1) Si, (0) No.
    Respuesta optExonera_Click(int boton);
    Respuesta optInafecta_Click(int boton);
    // Rent paid: (1) Si, (2) No.
    Respuesta optInmueble_Click(int boton);
    // Rectification: (1) Si, (0) No.
    Respuesta OptRectifica_Click(int boton);
    // Personalised file: (0) No, (1) Si.
    Respuesta optSom_Click(int boton);
    // Foreign investments, trusts, patrimonial information: (0) No, (1) Si.
    Respuesta OptExtranjero_Click(int boton);
    Respuesta OptFideicomiso_Click(int boton);
    Respuesta OptGeneral_Click(int boton);

    // Box 102 or 133 was left: with box 100 or 102 above 0 the co-owner question opens;
    // else, with an empty co-owner list, it closes and loses its answer (none is returned);
    // otherwise `actual` stays.
    Respuesta RevisaCondominos(Respuesta actual);
    // After the last co-owner was deleted by hand: with boxes 100 and 102 not above 0
    // the question closes and loses its answer.
    Respuesta TrasEliminarCondomino(Respuesta actual);

    // A declaration was opened: the co-owner question is open when box 100 or 102 holds
    // an amount or the list has rows, closed otherwise.
    void AbreCondominosAlCargar();

signals:
    void controlesCambiados();
    // A handler emptied this list; the window shows it again.
    void listaVaciada(ListaPrincipal lista);

private:
    void cambia(const std::function<void(ControlesOpciones &)> &cambio);

    ModeloDeclaracion &modelo_;
    plataforma::BaseDatos *base_;
    // Rows of a working table, 0 without a database.
    long filas(const QString &tabla) const;
    Confirma confirma_;
    Avisa avisa_;
    bool bCargado_ = true;
    ControlesOpciones controles_;
};

} // namespace formulario
