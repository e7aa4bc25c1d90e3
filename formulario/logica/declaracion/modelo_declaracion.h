#pragma once
// The declaration in hand: the text of every box of form 0794, its enabled and locked
// state, and the calculation of every derived box. The declaration window shows and edits
// these values; the assistants, the opening and the save only read and write them here.
//
// Every change of a box's text goes through escribir(), the one change dispatch: it marks
// the declaration as modified and, unless a declaration is loading (see Carga), runs the
// calculations that depend on the box at once. The calculations write their results back
// through escribir(), so a chain runs synchronously until it reaches a box that nothing
// depends on.
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "plataforma/decimal.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>

namespace formulario {

// Background of a box control.
enum class Fondo {
    Blanco,        // editable box
    Cian,          // box filled by an assistant window
    BotonSistema,  // derived or disabled box: the system's button-face colour
    GrisClaro,     // RGB 192, 192, 192: switched off or read-only view
    Ventana,       // the system's window-background colour (combos)
};

struct EstadoCasilla {
    QString texto;
    // The amount of the text as Vale reads it, kept until the text changes.
    mutable std::optional<std::int64_t> vale;
    bool habilitada = true;
    bool bloqueada = false;
    Fondo fondo = Fondo::Blanco;
};

class ModeloDeclaracion : public QObject {
    Q_OBJECT
public:
    explicit ModeloDeclaracion(QObject *parent = nullptr);

    // --- Tax unit of the year (the text read from the code lists into gsUIT) ---------
    // An empty text, or one that is not a positive number, leaves the model without a
    // tax unit: the boxes computed from it (507, 511, 120), and every derived box computed
    // from one of those, stay blank, and faltaUIT() is signalled once. Giving a tax unit
    // later recomputes the boxes that were left blank for lack of it.
    void fijarUIT(const QString &textoUIT);
    bool hayUIT() const { return uit_.has_value(); }
    std::optional<plataforma::Decimal> UIT() const { return uit_; }

    // --- Loading ------------------------------------------------------------------
    // While a declaration loads, a change of a box runs no calculation (the load runs the
    // few it needs itself). The state is set only through a Carga object, which restores
    // the earlier state when it goes out of scope, an exception included.
    bool cargando() const { return gbCargando_; }
    class Carga {
    public:
        explicit Carga(ModeloDeclaracion &modelo) : modelo_(modelo), antes_(modelo.gbCargando_)
        {
            modelo.gbCargando_ = true;
        }
        ~Carga() { modelo_.gbCargando_ = antes_; }
        Carga(const Carga &) = delete;
        Carga &operator=(const Carga &) = delete;

    private:
        ModeloDeclaracion &modelo_;
        bool antes_;
    };

    // --- Box values ----------------------------------------------------------------
    QString texto(int n) const;
    const EstadoCasilla &estado(int n) const;
    // The change dispatch: writes the text of box n (nothing happens when the text is the
    // same) and runs what depends on it.
    void escribir(int n, const QString &texto);

    // True when the trimmed text of box n is empty.
    bool Vacio(int n) const;
    // The amount of box n in whole soles (halves away from zero); 0 for a blank box,
    // the value of the leading digits for a text that is not a number, and the absolute
    // value for the credit and deduction boxes.
    // An amount beyond what the declaration can hold throws std::overflow_error.
    std::int64_t Vale(int n) const;
    // Puts box n into its display form: "###,###,###,##0", negatives as the absolute value
    // in parentheses, a text that is not a number emptied.
    void Forma(int n);

    // --- Enabled state -----------------------------------------------------------------
    void Habcasilla(int n);     // enabled, white, not locked; the text is kept
    void Descasilla(int n);     // text emptied, disabled, button face, locked
    void fijarEstado(int n, bool habilitada, bool bloqueada, Fondo fondo);

    void HabAmazonia();
    void DesAmazonia();
    void HabCuarta();
    void DesCuarta();
    void HabAlquiler();
    void DesAlquiler();
    bool marcoAmazonia() const { return marcoAmazonia_; }

    // Enable states that follow from the values of the boxes (after a declaration has been
    // filled): Amazon region, box 140, box 114, the payers, box 145.
    void HabilitaSegunCasillas();

    // Read-only view of a sent declaration: every box disabled and light grey.
    void DesTodo();
    bool soloLectura() const { return soloLectura_; }

    // --- Focus of a box (the window reports it) ---------------------------------------
    // Getting the focus: plain digits for editing. Losing it: the display form, and the
    // payer boxes follow boxes 107 and 108.
    void alRecibirFoco(int n);
    void alPerderFoco(int n);
    bool bFormateado = false;
    bool bModificado = false;

    // --- Calculations of the derived boxes ------------------------------------------
    // Computes every derived box from the boxes as they stand (each once, in the order
    // of their dependencies), as the changes of all of them would.
    void RecalculaTodo();
    void CalcularA();    // 501
    void CalcularB();    // 502
    void CalcularC();    // 503
    void CalcularD();    // 504
    void CalcularE();    // 505
    void CalcularF();    // 506
    void CalcularG();    // 507
    void CalcularH();    // 508
    void CalcularI();    // 509
    void CalcularJ();    // 510
    void CalcularK();    // 511
    void CalcularL();    // 512
    void Calcular113();
    void Calcular514();
    void Calcular513();
    void Calcular528();
    void Calcular515();
    void Calcular120();
    void CalcularP();    // 516
    void Calcular141142();
    void Calcular146();
    void Calcular518();
    // Totals of grouped boxes.
    void Calcular200();
    void Calcular201();
    void Calcular115();
    void Calcular_Patrimonial();
    QString TxtTotal() const { return totalPatrimonial_; }
    // Upper limit of box 122 as digits, or the empty text.
    QString Calcular122() const;
    // Box 180 copied into the amount to pay of the payment control; importeAPagarCambiado
    // is signalled on every run, so that the control follows even when something else
    // wrote its amount meanwhile.
    void CalcularImporteTotal();
    QString importeAPagar() const { return importeAPagar_; }
    // An amount to pay as the payment control shows it: thousands separators, a negative
    // amount in parentheses; a text that is no amount stays as it is.
    static QString TextoImporteAPagar(const QString &importe);

    // Reads a text the way the window shows amounts ("1,500", "(1,500)", "-1500", "12.5").
    static bool leeImporte(const QString &texto, plataforma::Decimal *valor);

signals:
    void casillaCambiada(int n);
    void estadoCambiado(int n);
    void marcoAmazoniaCambiado(bool habilitado);
    void totalPatrimonialCambiado(const QString &texto);
    void importeAPagarCambiado(const QString &importe);
    void soloLecturaCambiado(bool soloLectura);
    // Box 102 or 133 was left: the co-owner question follows the first-category income.
    void condominosPorRevisar();
    void faltaUIT();
    // A calculation started by the change of box n overflowed; the chain was stopped.
    void importeFueraDeRango(int n);

private:
    void alCambiar(int n);
    // Runs the calculations that a change of these boxes starts, each derived box once, in
    // the order of their dependencies; inside a running change the boxes only join it.
    void ejecutaCadena(std::initializer_list<int> casillas);
    // Drops the calculations still waiting in a stopped chain.
    void descartaPendientes();
    // Every derived box that a change of box n can write, directly or through others.
    static QSet<int> casillasAfectadas(int n);
    void recalcula(int n);
    plataforma::Decimal D(int n) const;
    void escribeValor(int n, plataforma::Decimal valor);   // in its display form
    static std::int64_t leeVale(int n, const QString &texto);
    // Derived box n: emptied when every box of `vacias` (the boxes it reads) is blank, or
    // when it cannot be known without a tax unit (see leeSinUIT); otherwise `valor`
    // written through escribeValor.
    void deriva(int n, std::initializer_list<int> vacias, const std::function<plataforma::Decimal()> &valor,
                bool conUIT = false);
    bool todasVacias(std::initializer_list<int> casillas) const;
    bool necesitaUIT();
    // Without a tax unit, a derived box cannot be known when it reads a box that cannot be
    // known (`lee`), blank or not, or when it is computed from the tax unit itself.
    bool leeSinUIT(std::initializer_list<int> lee) const;
    // Empties derived box n, marking whether that is for lack of the tax unit. A change of
    // that mark alone also runs the chain of n, so that the boxes that read n follow it.
    void vaciaDerivada(int n, bool porFaltaDeUIT);
    void sumaPartes(int total, std::initializer_list<int> partes);
    // Disables a group's boxes, and empties and greys its document-type combos.
    void desGrupo(const QList<int> &casillas, const QList<int> &combos);

    QHash<int, EstadoCasilla> estados_;
    std::optional<plataforma::Decimal> uit_;
    // Derived boxes left blank because they cannot be known without the tax unit.
    QSet<int> sinUIT_;
    bool gbCargando_ = false;
    bool avisoUIT_ = false;
    bool marcoAmazonia_ = true;
    bool soloLectura_ = false;
    // Box changes counted since a box last got the focus or since box 200 (201) was last
    // recomputed on a change of its own.
    int iCambios200_ = 0;
    int iCambios201_ = 0;
    // A change of box 200 (201) that was the first one counted: the box is recomputed from its
    // parts when that change's turn comes in the chain. The count is taken at the change
    // itself, so the writes of that recomputation, counted after it, never start another.
    bool recalcula200_ = false;
    bool recalcula201_ = false;
    bool propagando_ = false;
    int enCurso_ = 0;                      // the box whose calculations are running
    std::set<std::pair<int, int>> pendientes_;   // (place in the dependency order, box)
    QSet<int> calculadas_;                 // boxes written by the running change
    QString totalPatrimonial_;
    QString importeAPagar_;
};

} // namespace formulario
