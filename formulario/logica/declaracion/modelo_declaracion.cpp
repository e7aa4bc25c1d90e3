/*
 * Keeps the numbered boxes of a declaration consistent with each other: a write to one box
 * recomputes the boxes derived from it. escribir stores the text and passes to alCambiar, which
 * queues the box in pendientes_; ejecutaCadena then takes the queued boxes in dependency order and
 * gives each to recalcula. The Calcular methods read amounts through D or Vale and write back
 * through escribir, and propagando_ makes those nested writes join the running queue instead of
 * recursing. sinUIT_ separates a box that is blank for lack of the tax unit from one that is blank
 * because its inputs are. While gbCargando_ is set, writes store text and signal it but queue
 * nothing.
 */
#include "formulario/logica/declaracion/modelo_declaracion.h"

#include "plataforma/formato.h"

#include <QtGlobal>
#include <stdexcept>
#include <utility>

using plataforma::Decimal;

namespace formulario {

namespace {

const QString kMiles = QStringLiteral("###,###,###,##0");
// Carries its own parentheses, so it is given an amount without sign: -1500 is passed as 1500 and
// shown as (1,500).
const QString kMilesParentesis = QStringLiteral("(###,###,###,##0)");

// Rates of the calculations, as exact decimals.
const Decimal k10 = Decimal::desdeUnidades(1000);    // 0.10
const Decimal k15 = Decimal::desdeUnidades(1500);    // 0.15
const Decimal k20 = Decimal::desdeUnidades(2000);    // 0.20
const Decimal k21 = Decimal::desdeUnidades(2100);    // 0.21
const Decimal k30 = Decimal::desdeUnidades(3000);    // 0.30

// The change counters stop here instead of overflowing. They are just compared with 2, so a count
// held at the limit behaves like any other large one.
constexpr int kLimiteContador = 32767;
// A change that keeps coming back (a box whose calculation writes it again with another
// text every time) is stopped after this many runs of one change's calculations.
constexpr int kPasosMaximos = 10000;

// The derived boxes in the order of their dependencies: a box comes after every box its
// calculation reads. A changed box runs its calculations after every box before it in
// this order; any other box (typed, or filled by an assistant) comes first.
const QList<int> kOrdenDerivadas{501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 200, 201, 115,
                                 113, 514, 518, 513, 528, 515, 120, 516, 141, 142, 146};

// Place of a box in the queue: 1 for 501 up to 26 for 146, and 0 for a box outside
// kOrdenDerivadas. pendientes_ sorts by (place, number), so boxes of place 0 run first and ties go
// by box number.
int rango(int n)
{
    static const QHash<int, int> rangos = [] {
        QHash<int, int> r;
        for (int i = 0; i < kOrdenDerivadas.size(); ++i)
            r.insert(kOrdenDerivadas[i], i + 1);
        return r;
    }();
    return rangos.value(n, 0);
}

const QList<int> &combosTipoDoc()
{
    static const QList<int> l{204, 205, 206, 224, 225, 226, 227, 235, 301};
    return l;
}

} // namespace

// Creates the entry of each catalogue box directly in estados_, with no signal and no calculation.
// escribir and fijarEstado accept just the boxes entered here.
ModeloDeclaracion::ModeloDeclaracion(QObject *parent) : QObject(parent)
{
    // Design state of every box.
    for (const Casilla &c : Catalogo()) {
        EstadoCasilla e;
        switch (c.clase) {
        case ClaseCasilla::Asistente:
            e.fondo = Fondo::Cian;
            break;
        case ClaseCasilla::Derivada:
            e.habilitada = false;
            // Derived boxes start disabled but not locked, except 523. The lock matters to the
            // focus handlers, which leave a locked box's text alone.
            e.bloqueada = c.numero == 523;
            e.fondo = Fondo::BotonSistema;
            break;
        case ClaseCasilla::TipoDoc:
            e.fondo = Fondo::Ventana;
            break;
        default:
            break;
        }
        // These exceptions by number come after the switch because they override what the class of
        // the box has set.
        if (c.numero == 114) {
            e.habilitada = false;
            e.fondo = Fondo::BotonSistema;
        } else if (c.numero == 145) {
            e.habilitada = false;
            e.fondo = Fondo::GrisClaro;
        } else if (c.numero >= 801 && c.numero <= 803) {
            // The background stays as the class left it; just the enabled flag changes.
            e.habilitada = false;
        }
        estados_.insert(c.numero, e);
    }
}

// --- Tax unit ---------------------------------------------------------------------

void ModeloDeclaracion::fijarUIT(const QString &textoUIT)
{
    Decimal v;
    if (leeImporte(textoUIT, &v) && v > Decimal(0))
        uit_ = v;
    else
        uit_.reset();
    // A new tax unit, or the loss of one, allows one more faltaUIT signal.
    avisoUIT_ = false;
    if (!uit_)
        return;
    // The boxes left blank while the tax unit was missing are computed now: the chains that
    // start at the boxes computed from it reach all the others.
    if (!sinUIT_.isEmpty() && !gbCargando_)
        ejecutaCadena({107, 515});
    // Cleared after the chain, which can run with old marks in place because leeSinUIT ignores
    // them once uit_ has a value.
    sinUIT_.clear();
}

// Tells whether the tax unit can be used and signals its absence once until fijarUIT is called
// again.
bool ModeloDeclaracion::necesitaUIT()
{
    if (uit_)
        return true;
    if (!avisoUIT_) {
        // Raised before the signal, so that a slot which causes another calculation does not get a
        // second signal.
        avisoUIT_ = true;
        emit faltaUIT();
    }
    return false;
}

// Looks at the marks in sinUIT_, not at the texts: a box of the list may be blank and still known.
bool ModeloDeclaracion::leeSinUIT(std::initializer_list<int> lee) const
{
    if (uit_)
        return false;
    for (int n : lee) {
        if (sinUIT_.contains(n))
            return true;
    }
    return false;
}

void ModeloDeclaracion::vaciaDerivada(int n, bool porFaltaDeUIT)
{
    // Compared before the set is touched; afterwards the old mark could no longer be told from the
    // new one.
    const bool cambiaMarca = sinUIT_.contains(n) != porFaltaDeUIT;
    if (porFaltaDeUIT)
        sinUIT_.insert(n);
    else
        sinUIT_.remove(n);
    // escribir ignores a text that does not change, so a blank box that goes from known to unknown
    // is queued here. Without this, box 113 could become unknown while 514 and those after it
    // still took it for an ordinary blank.
    if (cambiaMarca && texto(n).isEmpty()) {
        if (!gbCargando_)
            ejecutaCadena({n});
        return;
    }
    escribir(n, QString());
}

// --- Box values -------------------------------------------------------------------

QString ModeloDeclaracion::texto(int n) const
{
    auto it = estados_.constFind(n);
    return it == estados_.constEnd() ? QString() : it->texto;
}

const EstadoCasilla &ModeloDeclaracion::estado(int n) const
{
    // Shared default for a number without an entry: enabled, unlocked, white and with no text.
    // Being static, it can be returned by reference.
    static const EstadoCasilla vacio;
    auto it = estados_.constFind(n);
    return it == estados_.constEnd() ? vacio : *it;
}

void ModeloDeclaracion::escribir(int n, const QString &texto)
{
    auto it = estados_.find(n);
    if (it == estados_.end()) {
        qWarning("La casilla %d no existe en la ventana", n);
        return;
    }
    // Also what ends a chain: a calculation that gives the text already there queues nothing
    // further.
    if (it->texto == texto)
        return;
    it->texto = texto;
    // Dropped before the signal, so that a slot calling Vale gets the amount of the new text.
    it->vale.reset();
    // Remembered for the overflow handler of ejecutaCadena, which does not empty the boxes that
    // this run has written.
    if (propagando_)
        calculadas_.insert(n);
    // The signal goes out before the calculations, so a directly connected slot sees the new text
    // of this box while the boxes derived from it may still hold their earlier values.
    emit casillaCambiada(n);
    alCambiar(n);
}

// Strips the display form and leaves the number to Decimal: "(1,500)" loses its parentheses and
// comma, is read as 1500 and returned as -1500. On failure *valor is not touched.
bool ModeloDeclaracion::leeImporte(const QString &texto, Decimal *valor)
{
    QString s = texto.trimmed();
    bool negativo = false;
    if (s.size() >= 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negativo = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    // Commas go wherever they stand, with no check of the grouping: "1,5" reads as 15.
    s.remove(QLatin1Char(','));
    if (s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    // Texts such as "()", "+" or "," have nothing left by now and are no amount.
    if (s.isEmpty())
        return false;
    Decimal d;
    if (!Decimal::desdeTexto(s, &d))
        return false;
    *valor = negativo ? -d : d;
    return true;
}

// Blank means no text or just spaces. A "0" is not blank, and the calculations depend on that
// difference; a number without an entry counts as blank.
bool ModeloDeclaracion::Vacio(int n) const
{
    auto it = estados_.constFind(n);
    if (it == estados_.constEnd())
        return true;
    for (QChar c : it->texto)
        if (!c.isSpace())
            return false;
    return true;
}

std::int64_t ModeloDeclaracion::Vale(int n) const
{
    auto it = estados_.constFind(n);
    if (it == estados_.constEnd())
        return 0;
    // Read on first use and kept in the mutable field. If leeVale throws, nothing is stored and
    // the next call throws again.
    if (!it->vale)
        it->vale = leeVale(n, it->texto);
    return *it->vale;
}

std::int64_t ModeloDeclaracion::leeVale(int n, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    Decimal d;
    if (!leeImporte(texto, &d)) {
        // Not a number: the value of its leading digits. Digits beyond any amount the
        // declaration can hold stop the calculation (std::overflow_error), never count as 0.
        QString s = texto.trimmed();
        // Commas would cut the leading digits short: "1,200abc" becomes "1200abc" and gives 1200
        // rather than 1.
        s.remove(QLatin1Char(','));
        d = plataforma::Val(s);
    }
    std::int64_t v = d.entero();
    const Casilla *c = BuscaCasilla(n);
    // In a box marked absoluto, a deduction shown as "(300)" reads as 300, so formulas subtract it
    // instead of adding it.
    if (c && c->absoluto && v < 0)
        v = -v;
    return v;
}

// Goes through Vale, so calculations work on whole amounts: a box holding 12.5 enters a sum as 13.
Decimal ModeloDeclaracion::D(int n) const { return Decimal(static_cast<long long>(Vale(n))); }

// Rewrites the box through escribir, so going from "1500" to "1,500" counts as a change and queues
// the box once more, with the same amount.
void ModeloDeclaracion::Forma(int n)
{
    Decimal d;
    if (!leeImporte(texto(n), &d)) {
        // An amount too large to hold stays as typed (the calculations say so); any other
        // text that is not a number is emptied.
        QString s = texto(n).trimmed();
        s.remove(QLatin1Char(','));
        try {
            // Called for its exception alone; the value is not used.
            plataforma::Val(s);
        } catch (const std::overflow_error &) {
            return;
        }
        escribir(n, QString());
        return;
    }
    if (d < Decimal(0))
        escribir(n, plataforma::Format(d.abs(), kMilesParentesis));
    else
        escribir(n, plataforma::Format(d, kMiles));
}

void ModeloDeclaracion::escribeValor(int n, Decimal valor)
{
    // The display form at once (what the plain text followed by Forma would leave).
    if (valor < Decimal(0))
        escribir(n, plataforma::Format(valor.abs(), kMilesParentesis));
    else
        escribir(n, plataforma::Format(valor, kMiles));
    // What Vale would read back from that text, known already.
    auto it = estados_.find(n);
    // Already filled if the text did not change or if a slot or the chain has read the box since
    // the write; that value came from the text and stays.
    if (it != estados_.end() && !it->vale) {
        std::int64_t v = valor.entero();
        const Casilla *c = BuscaCasilla(n);
        // Must follow the same rule as leeVale, or the amount of a box would depend on whether it
        // was cached here or read from its text.
        if (c && c->absoluto && v < 0)
            v = -v;
        it->vale = v;
    }
}

// Lets a result stay blank when it has no input at all, instead of showing 0. A single "0" among
// the boxes is enough to make this false.
bool ModeloDeclaracion::todasVacias(std::initializer_list<int> casillas) const
{
    for (int n : casillas)
        if (!Vacio(n))
            return false;
    return true;
}

// --- Enabled state ----------------------------------------------------------------

void ModeloDeclaracion::fijarEstado(int n, bool habilitada, bool bloqueada, Fondo fondo)
{
    auto it = estados_.find(n);
    // An unknown number is ignored without a warning, unlike in escribir.
    if (it == estados_.end())
        return;
    // The signal is sent just for a real difference, so callers may repeat the same state freely.
    if (it->habilitada == habilitada && it->bloqueada == bloqueada && it->fondo == fondo)
        return;
    it->habilitada = habilitada;
    it->bloqueada = bloqueada;
    it->fondo = fondo;
    emit estadoCambiado(n);
}

void ModeloDeclaracion::Habcasilla(int n) { fijarEstado(n, true, false, Fondo::Blanco); }

void ModeloDeclaracion::Descasilla(int n)
{
    // Emptying is an ordinary change: it runs the calculations of the box, or joins the chain
    // already running.
    escribir(n, QString());
    fijarEstado(n, false, true, Fondo::BotonSistema);
}

void ModeloDeclaracion::HabAmazonia()
{
    marcoAmazonia_ = true;
    emit marcoAmazoniaCambiado(true);
    for (int n : CasillasAmazonia())
        Habcasilla(n);
}

// Unlike HabAmazonia, which keeps the texts, this empties every box of the group, and whatever is
// derived from them follows.
void ModeloDeclaracion::DesAmazonia()
{
    marcoAmazonia_ = false;
    emit marcoAmazoniaCambiado(false);
    for (int n : CasillasAmazonia())
        Descasilla(n);
}

void ModeloDeclaracion::HabCuarta()
{
    for (int n : CasillasCuarta())
        Habcasilla(n);
    for (int n : CombosCuarta())
        fijarEstado(n, true, false, Fondo::Ventana);
}

// The two kinds end differently: boxes become locked with the button-face background, combos stay
// unlocked and turn light grey.
void ModeloDeclaracion::desGrupo(const QList<int> &casillas, const QList<int> &combos)
{
    for (int n : casillas)
        Descasilla(n);
    for (int n : combos) {
        escribir(n, QString());
        fijarEstado(n, false, false, Fondo::GrisClaro);
    }
}

void ModeloDeclaracion::DesCuarta() { desGrupo(CasillasCuarta(), CombosCuarta()); }

void ModeloDeclaracion::HabAlquiler()
{
    for (int n : CasillasAlquiler())
        Habcasilla(n);
    for (int n : CombosAlquiler()) {
        fijarEstado(n, true, false, Fondo::Ventana);
        // A load may already have filled these combos, so their texts are kept while it lasts;
        // otherwise enabling the group starts with blank combos.
        if (!gbCargando_)
            escribir(n, QString());
    }
}

void ModeloDeclaracion::DesAlquiler() { desGrupo(CasillasAlquiler(), CombosAlquiler()); }

void ModeloDeclaracion::HabilitaSegunCasillas()
{
    if (Vale(117) > 0)
        HabAmazonia();
    else
        DesAmazonia();

    if (Vacio(141) || Vale(141) <= 0)
        Descasilla(140);
    else
        Habcasilla(140);

    if (Vacio(100) && Vacio(102))
        Descasilla(114);
    else
        Habcasilla(114);

    if (Vale(107) <= 0 && Vale(108) <= 0)
        DesCuarta();
    else
        HabCuarta();

    // Two separate tests: when 141 and 142 are both 0, box 145 keeps the state it had.
    if (Vale(141) > 0)
        Descasilla(145);
    if (Vale(142) > 0)
        Habcasilla(145);
}

// Changes the appearance and the enabled flag but no text, so nothing is recalculated. The lock of
// each box is passed on as it was.
void ModeloDeclaracion::DesTodo()
{
    auto apaga = [this](int n) {
        const EstadoCasilla &e = estado(n);
        fijarEstado(n, false, e.bloqueada, Fondo::GrisClaro);
    };
    for (int n : ListaCasillas())
        apaga(n);
    // These boxes, 890 and the combos are switched off by number, in addition to those of
    // ListaCasillas.
    for (int n = 811; n <= 825; ++n)
        apaga(n);
    apaga(890);
    for (int n : combosTipoDoc())
        apaga(n);
    soloLectura_ = true;
    emit soloLecturaCambiado(true);
}

void ModeloDeclaracion::alRecibirFoco(int n)
{
    // These resets come before the test below, so the focus of a locked box also restarts the
    // counts: the next change of any box is number one again.
    bFormateado = false;
    iCambios200_ = 0;
    iCambios201_ = 0;
    const Casilla *c = BuscaCasilla(n);
    if (!c || estado(n).bloqueada)
        return;
    Decimal d;
    switch (c->presentacion) {
    case Presentacion::Ingreso:
        // Keeps the sign and drops the separators and the fraction: "(1,500)" is edited as
        // "-1500".
        if (!Vacio(n) && leeImporte(texto(n), &d))
            escribir(n, QString::number(static_cast<long long>(d.entero())));
        break;
    case Presentacion::Perdidas:
        // With no loss in the four boxes that make up the total, editing starts from "0";
        // otherwise the text is treated as a deduction.
        if ((D(562) + D(555) + D(526) + D(527)).esCero()) {
            escribir(n, QStringLiteral("0"));
            break;
        }
        [[fallthrough]];
    case Presentacion::Deduccion:
        // The sign is left out while editing, and alPerderFoco puts the parentheses back.
        if (leeImporte(texto(n), &d))
            escribir(n, plataforma::Format(d.abs(), QStringLiteral("###########0")));
        break;
    case Presentacion::Pago:
    case Presentacion::Comun:
        if (!Vacio(n))
            escribir(n, plataforma::Format(texto(n), QStringLiteral("###########0")));
        break;
    default:
        break;
    }
}

void ModeloDeclaracion::alPerderFoco(int n)
{
    const Casilla *c = BuscaCasilla(n);
    if (!c || estado(n).bloqueada)
        return;
    Decimal d;
    switch (c->presentacion) {
    case Presentacion::Ingreso:
        // Income is shown without sign: -500 becomes 500 when the box is left.
        if (!Vacio(n) && leeImporte(texto(n), &d))
            escribir(n, plataforma::Format(d.abs(), QStringLiteral("#,###,###,##0")));
        // Tested after the write above, so that the group follows the amount finally left in the
        // box.
        if (n == 107 || n == 108) {
            if (Vale(107) > 0 || Vale(108) > 0)
                HabCuarta();
            else
                DesCuarta();
        }
        if (n == 102)
            emit condominosPorRevisar();
        break;
    case Presentacion::Deduccion:
    case Presentacion::Perdidas: {
        const QString t = texto(n).trimmed();
        // A blank box or a plain "0" gets no parentheses.
        if (!t.isEmpty() && t != QLatin1String("0")) {
            // Set before the write, because the chain which that write starts can reach
            // Calcular115, and that method picks its form by this flag.
            bFormateado = true;
            // A text already shown in parentheses (an assistant's total) is read as its
            // amount, never signed twice.
            Decimal d;
            escribir(n, leeImporte(t, &d) ? plataforma::Format(d.abs(), QStringLiteral("(#,###,###,##0)"))
                                          : plataforma::Format(texto(n), QStringLiteral("(#,###,###,##0)")));
        }
        if (n == 133)
            emit condominosPorRevisar();
        break;
    }
    case Presentacion::Pago:
    case Presentacion::Comun:
        if (!Vacio(n))
            escribir(n, plataforma::Format(texto(n), kMiles));
        break;
    default:
        break;
    }
}

// --- The change dispatch ------------------------------------------------------------

void ModeloDeclaracion::alCambiar(int n)
{
    bModificado = true;
    // Counts the changes of every box, not just those of 200. After a focus, typing in 535 makes
    // the count 1 and the total then written to 200 makes it 2, so 200 is not summed a second
    // time.
    iCambios200_ = qMin(iCambios200_ + 1, kLimiteContador);
    iCambios201_ = qMin(iCambios201_ + 1, kLimiteContador);
    if (gbCargando_) {
        // A stored value, not a calculation.
        sinUIT_.remove(n);
        return;
    }
    // The flag is raised before the box is queued, since recalcula looks at it when the turn of
    // 200 comes.
    if (n == 200 && iCambios200_ < 2)
        recalcula200_ = true;
    if (n == 201 && iCambios201_ < 2)
        recalcula201_ = true;
    // During a running chain this just adds the box to the queue and returns.
    ejecutaCadena({n});
}

void ModeloDeclaracion::ejecutaCadena(std::initializer_list<int> casillas)
{
    // Inside a running change, a box written by a calculation only waits for its turn.
    for (int n : casillas)
        pendientes_.insert({rango(n), n});
    // The outer call is already emptying the queue and will reach these boxes.
    if (propagando_ || pendientes_.empty())
        return;
    propagando_ = true;
    // First box in queue order, used to name the change in the warning and in importeFueraDeRango.
    const int origen = pendientes_.begin()->second;
    calculadas_.clear();
    int pasos = 0;
    try {
        // Each box's calculations run once, after every box they read has been computed.
        while (!pendientes_.empty()) {
            if (++pasos > kPasosMaximos) {
                qWarning("Cálculos sin fin a partir de la casilla %d", origen);
                descartaPendientes();
                break;
            }
            const int n = pendientes_.begin()->second;
            // Removed before its calculations run, so that a box rewritten by them can enter the
            // queue again.
            pendientes_.erase(pendientes_.begin());
            recalcula(n);
        }
    } catch (const std::overflow_error &) {
        // Amounts beyond what the declaration can hold: the change stops, every derived box
        // that it did not compute is left blank, and the window tells the user.
        QSet<int> porVaciar;
        // The table gives what each waiting box would still have written; the box being calculated
        // is added below because its own step was cut short.
        for (const auto &[r, n] : pendientes_)
            porVaciar.unite(casillasAfectadas(n));
        porVaciar.unite(casillasAfectadas(enCurso_));
        pendientes_.clear();
        for (int n : porVaciar)
            if (rango(n) > 0 && !calculadas_.contains(n)) {
                // This blank comes from an overflow, so it must not count as one for lack of the
                // tax unit.
                sinUIT_.remove(n);
                escribir(n, QString());
            }
        // The emptying above queued those boxes again, as propagando_ was still set. They are
        // dropped so that the failed calculation does not restart.
        descartaPendientes();
        // Lowered before the signal, so that a slot can change a box and start a new chain.
        propagando_ = false;
        emit importeFueraDeRango(origen);
        return;
    } catch (...) {
        // Any other failure reaches the caller; the change stops there, and the next change
        // runs its calculations again.
        descartaPendientes();
        propagando_ = false;
        throw;
    }
    propagando_ = false;
}

void ModeloDeclaracion::descartaPendientes()
{
    pendientes_.clear();
    // A flag left raised would make 200 or 201 be summed again in a later, unrelated chain.
    recalcula200_ = false;
    recalcula201_ = false;
}

void ModeloDeclaracion::RecalculaTodo()
{
    // Every box as if it had just changed; each derived box is still computed once.
    for (const Casilla &c : Catalogo())
        pendientes_.insert({rango(c.numero), c.numero});
    // The list is empty because the queue was filled directly. This also works during a load: the
    // writes then queue nothing, but every catalogue box is already waiting in order.
    if (!pendientes_.empty())
        ejecutaCadena({});
}

// Follows the table until no new box appears. From 100 it reaches 501, 502, 503 and 113, then 514,
// 518, 513, 528 and 515, then 120, then 516, 141 and 142, and last 146.
QSet<int> ModeloDeclaracion::casillasAfectadas(int n)
{
    // The boxes written by the calculations that a change of each box runs.
    static const QHash<int, QList<int>> escritas = [] {
        QHash<int, QList<int>> e;
        auto pon = [&e](std::initializer_list<int> de, const QList<int> &a) {
            for (int k : de)
                e.insert(k, a);
        };
        // The rows repeat what recalcula runs for each box. A calculation added there needs its
        // row here, or its box could keep an outdated amount after an overflow.
        pon({100, 102}, {501, 502, 503, 113});
        pon({105, 106, 520}, {504, 505, 506, 113});
        pon({107}, {507, 508, 509, 510, 511, 512, 113});
        pon({108, 110}, {509, 510, 511, 512, 113});
        pon({111}, {510, 511, 512, 113});
        pon({113, 519, 522}, {514, 518, 513, 528, 515});
        pon({114, 523}, {513, 528, 515});
        pon({115}, {115, 513, 528, 515});
        pon({116, 118}, {528, 515, 518});
        pon({117}, {515});
        pon({120, 122, 124}, {516, 141, 142});
        pon({125, 127, 128, 129, 130, 131, 132, 133, 529}, {141, 142});
        pon({142, 144, 145}, {146});
        pon({200, 535, 536, 537, 538, 539}, {200});
        pon({201, 530, 531, 532, 533, 534, 540}, {201});
        pon({203}, {518});
        pon({515}, {120});
        return e;
    }();
    QSet<int> r;
    QList<int> porVer{n};
    while (!porVer.isEmpty()) {
        for (int k : escritas.value(porVer.takeLast()))
            if (!r.contains(k)) {
                // A box is followed once, so rows that name their own box, such as 115 or 200, do
                // not loop.
                r.insert(k);
                porVer.append(k);
            }
    }
    return r;
}

void ModeloDeclaracion::recalcula(int n)
{
    // Tells the overflow handler whose calculations were interrupted.
    enCurso_ = n;
    switch (n) {
    case 100:
    case 102:
        CalcularA();
        CalcularB();
        CalcularC();
        Calcular113();
        // Enabling keeps the text of 114; disabling empties it, which queues 114 ahead of 113
        // because it has place 0.
        if (Vale(100) > 0 || Vale(102) > 0)
            Habcasilla(114);
        else
            Descasilla(114);
        break;
    case 105:
    case 106:
    case 520:
        CalcularD();
        CalcularE();
        CalcularF();
        Calcular113();
        break;
    // The cases enter one sequence at different points: 107 runs G to L, 108 and 110 start at I,
    // and 111 starts at J. The order must stay, as each step reads the result of earlier ones.
    case 107:
        CalcularG();
        CalcularH();
        [[fallthrough]];
    case 108:
    case 110:
        CalcularI();
        [[fallthrough]];
    case 111:
        CalcularJ();
        CalcularK();
        CalcularL();
        Calcular113();
        break;
    case 113:
    case 519:
    case 522:
        Calcular514();
        Calcular518();
        Calcular513();
        Calcular528();
        Calcular515();
        break;
    case 114:
    case 523:
        Calcular513();
        Calcular528();
        Calcular515();
        break;
    case 115:
        // Whatever was written to 115 is replaced by the sum of its parts before the boxes that
        // read it are computed.
        Calcular115();
        Calcular513();
        Calcular528();
        Calcular515();
        break;
    case 116:
    case 118:
        Calcular528();
        Calcular515();
        Calcular518();
        break;
    case 117:
        Calcular515();
        if (Vale(117) > 0)
            HabAmazonia();
        else
            DesAmazonia();
        break;
    case 120:
    case 122:
    case 124:
        CalcularP();
        Calcular141142();
        break;
    case 125:
    case 127:
    case 128:
    case 129:
    case 130:
    case 131:
    case 132:
    case 133:
    case 529:
        Calcular141142();
        break;
    case 141:
        // A balance that is not known (no tax unit) leaves box 145 as it is.
        if (sinUIT_.contains(141) || sinUIT_.contains(142))
            break;
        if (Vale(141) > 0 || (Vale(141) == 0 && Vale(142) == 0))
            Descasilla(145);
        break;
    case 142:
        Calcular146();
        if (sinUIT_.contains(142))
            break;
        if (Vale(142) > 0)
            Habcasilla(145);
        // If this empties 145, the box is queued and Calcular146 runs again without it.
        if (Vale(141) == 0 && Vale(142) == 0)
            Descasilla(145);
        break;
    case 144:
    case 145:
        Calcular146();
        break;
    case 180:
        CalcularImporteTotal();
        break;
    case 200:
        // Reads the flag and lowers it in one step, so a later turn of 200 does nothing unless a
        // new first change raised it.
        if (std::exchange(recalcula200_, false)) {
            Calcular200();
            iCambios200_ = 0;
        }
        break;
    case 201:
        if (std::exchange(recalcula201_, false)) {
            Calcular201();
            iCambios201_ = 0;
        }
        break;
    case 203:
        Calcular518();
        break;
    case 515:
        Calcular120();
        break;
    case 530:
    case 531:
    case 532:
    case 533:
    case 534:
    case 540:
        Calcular201();
        break;
    case 535:
    case 536:
    case 537:
    case 538:
    case 539:
        Calcular200();
        break;
    default:
        if (n >= 840 && n <= 852)
            Calcular_Patrimonial();
        break;
    }
}

// --- Calculations -------------------------------------------------------------------

void ModeloDeclaracion::deriva(int n, std::initializer_list<int> vacias, const std::function<Decimal()> &valor,
                               bool conUIT)
{
    // Comes before the test for blanks: an input that is unknown is blank too, and would otherwise
    // be taken for one that was never filled.
    if (leeSinUIT(vacias))
        return vaciaDerivada(n, true);
    // Comes before the tax unit is asked for, so that a declaration with these boxes blank does
    // not signal faltaUIT.
    if (todasVacias(vacias))
        return vaciaDerivada(n, false);
    // The functions passed with conUIT dereference uit_, so this test has to come before valor()
    // is called.
    if (conUIT && !necesitaUIT())
        return vaciaDerivada(n, true);
    sinUIT_.remove(n);
    escribeValor(n, valor());
}

namespace {
Decimal alMenosCero(Decimal v) { return v > Decimal(0) ? v : Decimal(0); }
} // namespace

void ModeloDeclaracion::CalcularA() { deriva(501, {100, 102}, [this] { return D(100) + D(102); }); }
// The deduction is stored negative: 1000 in 501 gives -200, shown as "(200)".
void ModeloDeclaracion::CalcularB() { deriva(502, {501}, [this] { return -(k20 * D(501)); }); }
// Subtracting gives the net amount when 502 is read by its absolute value (absoluto): 1000 - 200 =
// 800. The pairs 504/505, 107/507 and 510/511 work the same way.
void ModeloDeclaracion::CalcularC() { deriva(503, {501, 502}, [this] { return D(501) - D(502); }); }
void ModeloDeclaracion::CalcularD() { deriva(504, {105, 106, 520}, [this] { return D(105) + D(106) + D(520); }); }
void ModeloDeclaracion::CalcularE() { deriva(505, {504}, [this] { return -(k10 * D(504)); }); }
void ModeloDeclaracion::CalcularF() { deriva(506, {504, 505}, [this] { return D(504) - D(505); }); }

void ModeloDeclaracion::CalcularG()
{
    // 20% of 107, up to 24 tax units. With a unit of 1,000, an amount of 100,000 gives -20,000,
    // while 150,000 would give 30,000 and is held at -24,000.
    deriva(507, {107}, [this] {
        const Decimal deduccion = k20 * D(107);
        const Decimal tope = *uit_ * Decimal(24);
        return deduccion <= tope ? -deduccion : -tope;
    }, true);
}

void ModeloDeclaracion::CalcularH() { deriva(508, {107, 507}, [this] { return D(107) - D(507); }); }
void ModeloDeclaracion::CalcularI() { deriva(509, {508, 108, 110}, [this] { return D(508) + D(108) - D(110); }); }
void ModeloDeclaracion::CalcularJ() { deriva(510, {509, 111}, [this] { return D(509) + D(111); }); }

void ModeloDeclaracion::CalcularK()
{
    // Deducts the whole of 510 up to 7 tax units. With a unit of 1,000, 5,000 gives -5,000 and
    // 9,000 gives -7,000.
    deriva(511, {510}, [this] {
        const Decimal tope = *uit_ * Decimal(7);
        return D(510) < tope ? -D(510) : -tope;
    }, true);
}

void ModeloDeclaracion::CalcularL() { deriva(512, {510, 511}, [this] { return D(510) - D(511); }); }
void ModeloDeclaracion::Calcular113() { deriva(113, {503, 506, 512}, [this] { return D(503) + D(506) + D(512); }); }

// 514, 516 and 146 never go below "0".
void ModeloDeclaracion::Calcular514()
{
    deriva(514, {113, 519, 522}, [this] { return alMenosCero(D(113) - (D(519) + D(522))); });
}

// No floor here: the result may be negative and goes on to 528 with its sign.
void ModeloDeclaracion::Calcular513() { deriva(513, {514, 114, 523}, [this] { return D(514) - D(114) - D(523); }); }

void ModeloDeclaracion::Calcular528()
{
    // Same tests, in the same order, as in deriva; they are written out because a negative result
    // takes a different path below.
    if (leeSinUIT({513, 116, 115}))
        return vaciaDerivada(528, true);
    if (todasVacias({513, 116, 115}))
        return vaciaDerivada(528, false);
    sinUIT_.remove(528);
    const Decimal v = D(513) + D(116) - D(115);
    // Below zero the box holds a bare "0", without the display form.
    if (v < Decimal(0))
        return escribir(528, QStringLiteral("0"));
    escribeValor(528, v);
}

void ModeloDeclaracion::Calcular515() { deriva(515, {528, 117}, [this] { return D(528) - D(117); }); }

void ModeloDeclaracion::Calcular120()
{
    // Progressive scale of 15%, 21% and 30%, with steps at 27 and 54 tax units. With a unit of
    // 1,000, 20,000 gives 3,000; 40,000 gives 4,050 + 2,730 = 6,780; and 60,000 gives 5,670 +
    // 4,050 + 1,800 = 11,520. The middle band is also 27 units wide, which is why u27 appears
    // twice in the last formula.
    deriva(120, {515}, [this] {
        const Decimal v = D(515);
        const Decimal u27 = *uit_ * Decimal(27);
        const Decimal u54 = *uit_ * Decimal(54);
        if (v <= u27)
            return k15 * v;
        if (v <= u54)
            return k15 * u27 + k21 * (v - u27);
        return k21 * u27 + k15 * u27 + k30 * (v - u54);
    }, true);
}

void ModeloDeclaracion::CalcularP()
{
    deriva(516, {120, 122, 124}, [this] { return alMenosCero(D(120) - D(122) - D(124)); });
}

void ModeloDeclaracion::Calcular141142()
{
    // Of the boxes read here, 516 is the one that can depend on the tax unit.
    const bool porFaltaDeUIT = leeSinUIT({516});
    if (porFaltaDeUIT || todasVacias({516, 125, 127, 128, 129, 130, 131, 132, 133, 529})) {
        vaciaDerivada(141, porFaltaDeUIT);
        vaciaDerivada(142, porFaltaDeUIT);
        return;
    }
    Decimal g = D(516);
    for (int n : {125, 127, 128, 129, 130, 131, 132, 133, 529})
        g -= D(n);
    // 142 keeps its mark until it is written: box 141 does not take an unknown 142 for a 0.
    sinUIT_.remove(141);
    // One of the two boxes takes the balance and the other gets "0". With 516 at 1000, 125 at 300
    // and 127 at 900, g is -200: 141 gets "-200", 142 gets "0" and box 140 is enabled. A balance
    // of zero or more goes to 142 and empties 140.
    if (g >= Decimal(0)) {
        escribir(141, QStringLiteral("0"));
        sinUIT_.remove(142);
        escribir(142, g.texto());
        Descasilla(140);
    } else {
        escribir(141, g.texto());
        sinUIT_.remove(142);
        escribir(142, QStringLiteral("0"));
        Habcasilla(140);
    }
    // The balances were written as plain digits; this gives them their separators, and turns
    // "-200" into "(200)".
    Forma(141);
    Forma(142);
}

void ModeloDeclaracion::Calcular146()
{
    // 145 is added but is not in the list, so by itself it does not make 146 appear. With 142 at
    // 500, 144 at 200 and 145 at 50 the result is 350.
    deriva(146, {142, 144}, [this] { return alMenosCero(D(142) - D(144) + D(145)); });
}

void ModeloDeclaracion::Calcular518()
{
    deriva(518, {113, 116, 118, 200, 201, 203},
           [this] { return D(113) + D(116) + D(118) + D(200) + D(201) + D(203); });
}

void ModeloDeclaracion::sumaPartes(int total, std::initializer_list<int> partes)
{
    // None of the parts is a derived box, so no mark of a missing tax unit has to be checked.
    if (todasVacias(partes))
        return escribir(total, QString());
    Decimal suma;
    for (int n : partes)
        suma += D(n);
    escribir(total, suma.texto());
    // The sign is tested on what D reads back from the box, so the absoluto rule of the total
    // applies.
    if (D(total) < Decimal(0))
        escribir(total, QStringLiteral("0"));
    Forma(total);
}

void ModeloDeclaracion::Calcular200() { sumaPartes(200, {535, 536, 537, 538, 539}); }

void ModeloDeclaracion::Calcular201() { sumaPartes(201, {530, 531, 532, 533, 534, 540}); }

void ModeloDeclaracion::Calcular115()
{
    if (todasVacias({555, 562, 526, 527}))
        return escribir(115, QString());
    const Decimal s = D(562) + D(555) + D(526) + D(527);
    // Plain digits until a deduction box has been left since the last focus; from then on the
    // amount goes in parentheses, and a sum of zero or less leaves the box blank. Writing 115
    // queues it again, but the second run gives the same text and the chain stops.
    if (!bFormateado)
        escribir(115, s.texto());
    else if (s > Decimal(0))
        escribir(115, plataforma::Format(s, kMilesParentesis));
    else
        escribir(115, QString());
}

void ModeloDeclaracion::Calcular_Patrimonial()
{
    QString total;
    bool alguna = false;
    Decimal suma;
    for (int n = 840; n <= 852; ++n) {
        alguna = alguna || !Vacio(n);
        suma += D(n);
    }
    // The total is not a box: it is kept as text, blank while all the parts are blank. A negative
    // sum keeps its minus sign instead of parentheses.
    if (alguna)
        total = suma >= Decimal(0) ? plataforma::Format(suma, kMiles) : suma.texto();
    if (total != totalPatrimonial_) {
        totalPatrimonial_ = total;
        emit totalPatrimonialCambiado(total);
    }
}

// Computes |120| x |116| / (|511| + |113| + |115|), rounded to a whole number. With 1000, 500,
// 7000, 20000 and 0 this is 500000 / 27000 = 18.52, and the integer form below gives 1027000 /
// 54000 = 19.
QString ModeloDeclaracion::Calcular122() const
{
    if (todasVacias({116, 120, 113, 115, 511}))
        return QString();
    // A sum other than zero means that at least one of the three is not zero, so the divisor below
    // is positive.
    if (Vale(511) + Vale(115) + Vale(113) == 0)
        return QString();
    // Widened before the sign is changed, because the lowest 64-bit value has no positive
    // counterpart in 64 bits.
    auto abs64 = [](std::int64_t v) -> __int128 { return v < 0 ? -__int128(v) : __int128(v); };
    const __int128 numerador = abs64(Vale(120)) * abs64(Vale(116));
    const __int128 divisor = abs64(Vale(511)) + abs64(Vale(113)) + abs64(Vale(115));
    // Both are non-negative: rounding half away from zero is rounding half up.
    const __int128 limite = (2 * numerador + divisor) / (2 * divisor);
    if (limite == 0)
        return QString();
    // Beyond 64 bits too: every digit of the quotient.
    QString digitos;
    // Takes the lowest digit first, so each one goes in front of those already taken.
    for (__int128 resto = limite; resto > 0; resto /= 10)
        digitos.prepend(QChar(u'0' + int(resto % 10)));
    return digitos;
}

namespace {

QString textoImporteAPagar(const Decimal &v)
{
    return v >= Decimal(0) ? plataforma::Format(v, kMiles) : plataforma::Format(v.abs(), kMilesParentesis);
}

} // namespace

QString ModeloDeclaracion::TextoImporteAPagar(const QString &importe)
{
    Decimal v;
    // "-1500" becomes "(1,500)", while a text that cannot be read is returned unchanged.
    return leeImporte(importe, &v) ? textoImporteAPagar(v) : importe;
}

void ModeloDeclaracion::CalcularImporteTotal()
{
    QString importe;
    // A blank 180 gives an empty amount to pay, not "0".
    if (!Vacio(180))
        importe = textoImporteAPagar(D(180));
    // Stored before the signal, so that a slot asking for importeAPagar() gets the new text.
    importeAPagar_ = importe;
    emit importeAPagarCambiado(importe);
}

} // namespace formulario
