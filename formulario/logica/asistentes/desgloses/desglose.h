#pragma once
// The windows that break one box of the declaration into its parts (boxes 200, 201, 115,
// 520, 125 and 102), described as data: their rows (the sub-box each shows, its text, how it
// looks while focused and after), the rule of their total, the checks of Aceptar, the boxes
// Aceptar and Cancelar write and the calculations they run. The sub-boxes of the declaration
// are the only store: a window loads its rows from them and writes them back.
#include "formulario/logica/asistentes/descripcion.h"
#include "plataforma/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace formulario {
class ModeloDeclaracion;
}

namespace formulario::asistentes {

enum class TipoFila {
    Tecleada,   // typed
    Norma,      // filled only through the legal-norm list of its box
};

struct FilaDesglose {
    int casilla = 0;           // sub-box
    int indice = 0;            // element of the amount boxes' array (TxtMonto)
    QString rotulo;            // text beside the amount
    TipoFila tipo = TipoFila::Tecleada;
    int largoEnFoco = 10;      // maximum length while focused
    int largoFuera = 13;       // and after
    QString patronFuera = QStringLiteral("#,###,###,##0");
};

enum class ReglaTotal {
    Suma,         // sum of the rows in whole units
    Diferencia,   // first row minus the absolute value of the second, plain digits
    Saldo,        // first row minus the absolute values of the others; below zero in parentheses
};

enum class ReglaAceptar {
    Partes,       // the rows into their sub-boxes, then the calculations
    Ganancia,     // 550 and 551 both or neither; box 520 the gain, box 523 the loss
    SaldoPrevio,  // refused below zero; box 125 the total, then the rows
    Ficta,        // refused at a total of zero; the rows, then box 102 the total
};

enum class Calculo { C200, C201, C115, C513, C515, C518, C528 };

struct DescripcionDesglose {
    QString ventana;             // design name of the window
    int casilla = 0;             // the box broken into parts
    QString titulo;
    QString cabeceraDetalle;     // column heads ("" none)
    QString cabeceraMonto;
    QString rotuloTotal;
    int ayuda = 0;
    bool conMarco = false;       // the rows stand in the bordered frame Frame1
    bool numerosDeCasilla = true;// a label with the sub-box number beside each row
    QList<FilaDesglose> filas;   // top to bottom
    ReglaTotal total = ReglaTotal::Suma;
    ReglaAceptar aceptar = ReglaAceptar::Partes;
    QList<Calculo> calculos;     // run after Aceptar writes the rows
    QString casillaNorma;        // the norm list's box ("539", "540"; "" none)
};

// The window's description by its design name (FrmExoneradas, FrmInafectas, FrmPerdidas,
// frmGanancias, frmEjercicioAnt, frmFicta), or nothing.
std::optional<DescripcionDesglose> DescribeDesglose(const QString &ventana);

class Desglose {
public:
    Desglose(DescripcionDesglose d, ModeloDeclaracion &modelo);
    const DescripcionDesglose &descripcion() const { return d_; }

    // The rows' texts as the sub-boxes hold them, top to bottom.
    QStringList carga() const;
    // The total box's text for the rows' texts.
    QString total(const QStringList &filas) const;
    // A row's text when it gets the focus and when it loses it.
    QString alEntrar(int fila, const QString &texto) const;
    QString alSalir(int fila, const QString &texto) const;

    // Aceptar: the refusal to show (nothing written), or nothing once the boxes are written
    // and recalculated.
    std::optional<Aviso> acepta(const QStringList &filas);
    // Cancelar: the typed rows are dropped. A window with a norm row writes that row back
    // and recomputes its total and box 518 when the norm list was opened.
    void cancela(const QStringList &filas, bool normaAbierta);

    // The row showing the norm list's box, or -1.
    int filaNorma() const;

private:
    void ejecuta(Calculo c);
    ModeloDeclaracion &modelo_;
    DescripcionDesglose d_;
};

// A row's value: blank is 0; otherwise the text rounded to whole units ("(1,500)" is -1500;
// a text that is not a number reads its leading digits).
plataforma::Decimal ValorFila(const QString &texto);

} // namespace formulario::asistentes
