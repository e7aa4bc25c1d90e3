#include "formulario/logica/persistencia/filas_casillas.h"

#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/decimal.h"
#include "plataforma/formato.h"

#include <QHash>

namespace formulario::persistencia {

namespace {

using plataforma::Decimal;

// How a pseudo box is written and read back.
enum class Regla {
    Valor,        // the value both ways
    SoloGrabado,  // written as it stands, not read back
    Cheque,       // written only with a cheque payment (the bank: its last two characters)
    Trozo,        // 15 characters of the value from `desde` (1-based); appended when read
    Codigo,       // written as it stands; read back as two digits ("5" gives "05")
    Fecha,        // read back as a date written dd/mm/yyyy
    SiNo,         // written "1" when button 1 is chosen, else "0"; read "0" button 0, else 1
    SiNoLeido,    // not written; read as SiNo
    Inmueble,     // written: the chosen button (1 or 2); read "1" button 1, else 2
    Opcion,       // written: the chosen button; read: the button the value names
    Constante,    // written: `texto`; not read back
    Periodo,      // written: the period of the key; not read back
    Ruc,          // written: the RUC of the key; read into the RUC field
    Nombres,      // place of the names and document types of the catalogue
    Version,      // place of the version-date box
};

struct Seudo {
    int casilla;
    Regla regla;
    Campo campo = Campo::Ruc;
    int desde = 0;
    const char *texto = "";   // Constante: the text; Opcion: the valid buttons
    bool seLee = true;
};

// The pseudo boxes in the order in which the save writes them.
const Seudo kSeudo[] = {
    {15, Regla::Cheque, Campo::Banco},
    {12, Regla::Cheque, Campo::NumCheque},
    {599, Regla::Valor, Campo::FormaPago},
    {2, Regla::Ruc, Campo::Ruc},
    {7, Regla::Periodo},
    {580, Regla::Trozo, Campo::Correo, 1},
    {581, Regla::Trozo, Campo::Correo, 16},
    {582, Regla::Trozo, Campo::Correo, 31},
    {721, Regla::Constante, Campo::Ruc, 0, "1.0"},
    {28, Regla::Valor, Campo::Telefono},
    {0, Regla::Nombres},
    {25, Regla::Codigo, Campo::Profesion},
    {234, Regla::Fecha, Campo::FechaNacimiento},
    {598, Regla::SoloGrabado, Campo::Importe},
    {0, Regla::Version},
    {871, Regla::SiNo, Campo::Rectifica},
    {5, Regla::SiNo, Campo::Rectifica, 0, "", false},
    {27, Regla::Inmueble, Campo::Inmueble},
    {552, Regla::Opcion, Campo::Por, 0, "12"},
    {553, Regla::SoloGrabado, Campo::TotalFideicomiso},
    {554, Regla::Opcion, Campo::Som, 0, "01"},
    {556, Regla::Opcion, Campo::Elabora, 0, "12"},
    {559, Regla::Opcion, Campo::Condomino, 0, "01"},
    {561, Regla::Opcion, Campo::Inafecta, 0, "01"},
    {560, Regla::Opcion, Campo::Exonera, 0, "01"},
    {873, Regla::SiNoLeido, Campo::General},
    {874, Regla::SiNoLeido, Campo::Extranjero},
    {875, Regla::SiNoLeido, Campo::Fideicomiso},
};

constexpr int kMaxCorreo = 45;
constexpr int kMaxCondominos = 50;

const Seudo *seudo(int n)
{
    for (const Seudo &s : kSeudo)
        if (s.casilla == n && s.regla != Regla::Nombres && s.regla != Regla::Version)
            return &s;
    return nullptr;
}

bool en(int n, std::initializer_list<int> lista)
{
    for (int x : lista)
        if (x == n)
            return true;
    return false;
}

// A value read as a number the way the window shows amounts.
bool numero(const QString &v, Decimal *d) { return ModeloDeclaracion::leeImporte(v, d); }

// Boxes whose text the opening puts back exactly as stored.
bool esTextoExacto(int n)
{
    if ((n >= 811 && n <= 815) || n == 890 || (n >= 817 && n <= 825))
        return true;
    const Casilla *c = BuscaCasilla(n);
    return c && (c->clase == ClaseCasilla::Nombre || c->clase == ClaseCasilla::Documento ||
                 c->clase == ClaseCasilla::Ruc);
}

// The box whose second half is stored under n (0: none).
int primeraMitadDe(int n)
{
    for (const Casilla &c : Catalogo())
        if (c.guardado == Guardado::NombreLargo && c.segundaMitad == n)
            return c.numero;
    return 0;
}

} // namespace

bool EsCasillaTexto(int n)
{
    return en(n, {5, 12, 15, 25, 28, 208, 209, 211, 215, 217, 218, 219, 229, 230, 234, 236, 302, 580, 581, 582, 721,
                  790, 871}) ||
           (n >= 815 && n <= 835) || (n >= 400 && n <= 499);
}

QString CodificaValor(int casilla, const QString &valor)
{
    const QString t = valor.trimmed();
    if (t.isEmpty() || t == QLatin1String("________") || t == QLatin1String("__/__/____"))
        return {};
    if (EsCasillaTexto(casilla))
        return valor;
    Decimal d;
    if (numero(valor, &d))
        return QString::number(d.entero());
    return valor;
}

QList<FilaCasilla> FilasAGrabar(const ModeloDeclaracion &modelo, const AccesoCampos &campos,
                                const ClaveDeclaracion &clave, const CasillaVersion &version,
                                const QList<Condomino> &condominos)
{
    QList<FilaCasilla> filas;
    QHash<QString, qsizetype> lugar;
    auto graba = [&](const QString &casilla, int numeroCasilla, const QString &valor) {
        const QString v = CodificaValor(numeroCasilla, valor);
        if (v.isEmpty())
            return;
        auto it = lugar.constFind(casilla);
        if (it != lugar.constEnd()) {
            filas[*it].valor = v;
        } else {
            lugar.insert(casilla, filas.size());
            filas.append({casilla, v});
        }
    };
    auto grabaN = [&](int n, const QString &valor) { graba(TextoCasilla(n), n, valor); };

    for (int n : ListaCasillas())
        grabaN(n, modelo.texto(n).trimmed());

    const bool cheque = campos.lee(Campo::FormaPago) == QLatin1String("C");
    for (const Seudo &s : kSeudo) {
        const QString valor = s.regla == Regla::Nombres || s.regla == Regla::Version ? QString() : campos.lee(s.campo);
        switch (s.regla) {
        case Regla::Valor:
        case Regla::SoloGrabado:
        case Regla::Codigo:
        case Regla::Fecha:
            grabaN(s.casilla, valor);
            break;
        case Regla::Cheque:
            if (cheque)
                grabaN(s.casilla, s.campo == Campo::Banco ? valor.right(2) : valor);
            break;
        case Regla::Trozo:
            if (valor.size() >= s.desde && valor.size() <= kMaxCorreo)
                grabaN(s.casilla, valor.mid(s.desde - 1, 15));
            break;
        case Regla::SiNo:
            grabaN(s.casilla, valor == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case Regla::Inmueble:
        case Regla::Opcion: {
            const QString validos = s.regla == Regla::Inmueble ? QStringLiteral("12") : QLatin1String(s.texto);
            if (valor.size() == 1 && validos.contains(valor))
                grabaN(s.casilla, valor);
            break;
        }
        case Regla::Constante:
            grabaN(s.casilla, QLatin1String(s.texto));
            break;
        case Regla::Periodo:
            grabaN(s.casilla, clave.periodo);
            break;
        case Regla::Ruc:
            grabaN(s.casilla, clave.ruc);
            break;
        case Regla::Nombres:
            // The boxes of the catalogue outside the list: names, long names split in two
            // halves of 15 characters, and the document-type codes.
            for (const Casilla &c : Catalogo()) {
                if (ListaCasillas().contains(c.numero))
                    continue;
                const QString texto = modelo.texto(c.numero);
                switch (c.guardado) {
                case Guardado::Numerico:
                case Guardado::Texto:
                    grabaN(c.numero, texto);
                    break;
                case Guardado::NombreLargo:
                    grabaN(c.numero, texto.left(15));
                    grabaN(c.segundaMitad, texto.mid(15, 15));
                    break;
                case Guardado::CodigoTipo:
                    grabaN(c.numero, texto.left(2));
                    break;
                case Guardado::Ninguno:
                    break;
                }
            }
            break;
        case Regla::Version:
            if (!version.casilla.trimmed().isEmpty()) {
                bool ok = false;
                const int n = version.casilla.trimmed().toInt(&ok);
                graba(ok ? TextoCasilla(n) : version.casilla, ok ? n : -1, version.fecha);
            }
            break;
        case Regla::SiNoLeido:
            break;
        }
    }

    for (int k = 0; k < condominos.size() && k < kMaxCondominos; ++k) {
        grabaN(400 + 2 * k, condominos[k].tipo);
        grabaN(401 + 2 * k, condominos[k].numero);
    }
    return filas;
}

QList<QString> AplicaFilas(ModeloDeclaracion &modelo, AccesoCampos &campos, const QList<FilaCasilla> &filas)
{
    // Nothing is recalculated while the rows arrive, but the calculations named below.
    ModeloDeclaracion::Carga carga(modelo);
    QList<QString> saltadas;
    for (const FilaCasilla &fila : filas) {
        bool ok = false;
        const int n = fila.casilla.trimmed().toInt(&ok);
        const QString &v = fila.valor;
        auto salta = [&] { saltadas.append(fila.casilla); };
        if (!ok) {
            salta();
            continue;
        }
        Decimal d;
        if (const Seudo *s = seudo(n); s && s->seLee && s->regla != Regla::SoloGrabado && s->regla != Regla::Cheque &&
                                      s->regla != Regla::Constante && s->regla != Regla::Periodo) {
            const QString t = v.trimmed();
            switch (s->regla) {
            case Regla::Valor:
            case Regla::Ruc:
                campos.escribe(s->campo, v);
                break;
            case Regla::Codigo:
                if (numero(v, &d) && d.entero() >= 0)
                    campos.escribe(s->campo, QStringLiteral("%1").arg(d.entero(), 2, 10, QLatin1Char('0')));
                else
                    salta();
                break;
            case Regla::Fecha: {
                const QDate f = plataforma::fechaDesdeTexto(t);
                if (f.isValid())
                    campos.escribe(s->campo, plataforma::textoDesdeFecha(f));
                else
                    salta();
                break;
            }
            case Regla::Trozo:
                campos.escribe(s->campo, campos.lee(s->campo) + v);
                break;
            case Regla::SiNo:
            case Regla::SiNoLeido:
                campos.escribe(s->campo, t == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1"));
                break;
            case Regla::Inmueble:
                campos.escribe(s->campo, t == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
                break;
            case Regla::Opcion:
                if (t.size() == 1 && QLatin1String(s->texto).contains(t))
                    campos.escribe(s->campo, t);
                else
                    salta();
                break;
            default:
                break;
            }
            continue;
        }
        if (seudo(n) || en(n, {260, 261, 722, 790}) || (n >= 400 && n <= 499))
            continue;   // stored for others, or read elsewhere
        const Casilla *c = BuscaCasilla(n);
        if (const int primera = primeraMitadDe(n)) {
            const QString presente = modelo.texto(primera);
            modelo.escribir(primera, (n == 891 || n == 892 ? presente.left(15) : presente) + v);
        } else if (!c) {
            salta();
        } else if (c->clase == ClaseCasilla::TipoDoc) {
            if (numero(v, &d) && d.entero() >= 0 && d.entero() < 100)
                modelo.escribir(n, QStringLiteral("%1").arg(d.entero(), 2, 10, QLatin1Char('0')));
            else
                salta();
        } else if (esTextoExacto(n)) {
            modelo.escribir(n, v);
        } else if (numero(v, &d)) {
            modelo.escribir(n, d.texto());
            modelo.Forma(n);
            if (en(n, {107, 507, 510, 108, 110, 111, 511})) {
                modelo.CalcularG();
                modelo.CalcularH();
                modelo.CalcularI();
                modelo.CalcularJ();
                modelo.CalcularK();
                modelo.CalcularL();
                modelo.Calcular113();
            }
        } else {
            salta();
        }
    }
    return saltadas;
}

} // namespace formulario::persistencia
