#pragma once
// The floors of the support programs, in plain C++ on the SQLite C API, for the
// declarations bench_quelvar makes (plain amounts, payment in cash, names in Latin-1):
// - Quelvar: the header lookup, box 005, each detailed box's rows summed exactly and its
//   stored value, compared as the program compares them, and its report of differences;
// - Plenor: the header, the boxes and the taxpayer read once, the numbered report written
//   and synced with its SPOOL row, and the two copies under the command line's name.
// Anything the floor does not read (an amount that is not plain, a cheque, a character
// beyond Latin-1) stops it with a message.
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace piso {

[[noreturn]] inline void abandona(const std::string &motivo)
{
    std::fprintf(stderr, "floor: %s\n", motivo.c_str());
    std::exit(3);
}

inline sqlite3_stmt *preparaSql(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &s, nullptr) != SQLITE_OK)
        abandona(sql + ": " + sqlite3_errmsg(db));
    return s;
}

inline void ejecutaSql(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        abandona(std::string(sql) + ": " + sqlite3_errmsg(db));
}

inline void enlazaTexto(sqlite3_stmt *s, int i, std::string_view texto)
{
    sqlite3_bind_text(s, i, texto.data(), int(texto.size()), SQLITE_STATIC);
}

inline std::string_view textoColumna(sqlite3_stmt *s, int i)
{
    return {reinterpret_cast<const char *>(sqlite3_column_text(s, i)), std::size_t(sqlite3_column_bytes(s, i))};
}

// A plain amount ("-12.5", "300") in ten-thousandths.
inline long long diezmilesimos(std::string_view t)
{
    const bool negativo = !t.empty() && t[0] == '-';
    std::size_t i = negativo ? 1 : 0, decimales = 0;
    long long v = 0;
    bool digitos = false, punto = false;
    for (; i < t.size(); ++i) {
        if (t[i] == '.' && !punto) {
            punto = true;
        } else if (t[i] >= '0' && t[i] <= '9' && decimales < 4 && v < 100000000000000LL) {
            v = v * 10 + (t[i] - '0');
            digitos = true;
            decimales += punto;
        } else {
            abandona("not a plain amount: '" + std::string(t) + "'");
        }
    }
    if (!digitos)
        abandona("not a plain amount: '" + std::string(t) + "'");
    for (; decimales < 4; ++decimales)
        v *= 10;
    return negativo ? -v : v;
}

// The text without its trailing blanks.
inline std::string_view sinBlancosFinales(std::string_view t)
{
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// A UTF-8 text in Windows-1252 (Latin-1 characters only), every control character a
// blank; `registro`: a "|" too, as in a record of a line report.
inline std::string aCp1252(std::string_view t, bool registro)
{
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        unsigned c = static_cast<unsigned char>(t[i]);
        if (c >= 0x80) {
            if ((c != 0xC2 && c != 0xC3) || i + 1 >= t.size())
                abandona("a character beyond Latin-1");
            c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(t[++i]) & 0x3F);
            if (c < 0xA0)
                c = ' ';
        } else if (c < 0x20 || c == 0x7F || (registro && c == '|')) {
            c = ' ';
        }
        r += char(c);
    }
    return r;
}

// The local date and time as "dd/mm/yyyy" and "hh:mm:ss", and as the database keeps it.
struct Momento {
    char fecha[11], hora[9], registro[20];
};
inline Momento ahora()
{
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    Momento m{};
    std::strftime(m.fecha, sizeof m.fecha, "%d/%m/%Y", &l);
    std::strftime(m.hora, sizeof m.hora, "%H:%M:%S", &l);
    std::strftime(m.registro, sizeof m.registro, "%Y-%m-%d %H:%M:%S", &l);
    return m;
}

// Writes `contenido` at `ruta`, replacing the file; `sincroniza`: the file is synced.
inline void escribeArchivo(const std::string &ruta, const std::string &contenido, int banderas, bool sincroniza)
{
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | banderas, 0666);
    if (fd < 0 || ::write(fd, contenido.data(), contenido.size()) != ssize_t(contenido.size())
        || (sincroniza && ::fsync(fd) != 0) || ::close(fd) != 0)
        abandona("cannot write " + ruta);
}

// ------------------------------------------------------------------ Quelvar

struct CajaDetalle {
    const char *casilla;
    const char *tabla;
    const char *columna;
};
inline constexpr CajaDetalle kCajasDetalle[] = {
    {"107", "F0572RETCAB", "Mto_total"},    {"106", "F0572RETCAB", "Mto_total"},  {"108", "F0572RETCAB", "Mto_total"},
    {"129", "F0572RETCAB", "Mto_total"},    {"130", "F0572RETCAB", "Mto_total"},  {"131", "F0572RETCAB", "Mto_total"},
    {"111", "F0572RETCAB", "Mto_total"},    {"522", "F0572RETCAB", "Mto_total"},  {"519", "F0572RETCAB", "Mto_total"},
    {"117", "F0572RETCAB", "Mto_total"},    {"122", "F0863FEXT", "Mto_Retenido"}, {"124", "F0863NORMAS", "Mto_Retenido"},
    {"132", "F0863NORMAS", "Mto_Retenido"}, {"539", "F0863NORMAS", "Mto_Retenido"},
    {"540", "F0863NORMAS", "Mto_Retenido"}, {"133", "F0863PAGOS", "Mto_Trib"}, {"529", "F0863PAGOS", "Mto_Trib"},
    {"128", "F0863PAGOS", "Mto_Trib"},      {"127", "F0863PAGCTA", "Mto_Trib"},
};

struct VerificacionPiso {
    bool declaracion = false;   // the header was found
    int diferencias = 0;
    std::string lineas;         // the report's difference lines
};

// The key's parameters: 1 the document number without trailing blanks, 2 the document
// type, 3 the year, 4 the form; 5 the box.
inline void enlazaClave(sqlite3_stmt *s, std::string_view ruc, int tipo, std::string_view anio,
                        std::string_view formulario)
{
    enlazaTexto(s, 1, ruc);
    sqlite3_bind_int(s, 2, tipo);
    enlazaTexto(s, 3, anio);
    enlazaTexto(s, 4, formulario);
}

inline VerificacionPiso verificaCasillas(sqlite3 *db, std::string_view ruc, int tipo, std::string_view anio,
                                         std::string_view formulario)
{
    VerificacionPiso v;
    const std::string clave = " WHERE TIP_DOC_D = ?2 AND rtrim(DOC_ID_D) = ?1 AND PERIODO = ?3 AND FORMULARIO = ?4";
    sqlite3_stmt *cabecera = preparaSql(db, "SELECT 1 FROM CAB" + clave + " LIMIT 1");
    enlazaClave(cabecera, ruc, tipo, anio, formulario);
    v.declaracion = sqlite3_step(cabecera) == SQLITE_ROW;
    sqlite3_finalize(cabecera);
    if (!v.declaracion)
        return v;
    sqlite3_stmt *valor = preparaSql(db, "SELECT I_VALOR FROM DET" + clave + " AND CASILLA = ?5");
    enlazaClave(valor, ruc, tipo, anio, formulario);
    // The stored value of a box: false without a row.
    auto valorCasilla = [&](const char *casilla, long long *importe) {
        sqlite3_reset(valor);
        enlazaTexto(valor, 5, casilla);
        if (sqlite3_step(valor) != SQLITE_ROW)
            return false;
        if (sqlite3_column_type(valor, 0) == SQLITE_NULL)
            abandona(std::string("box ") + casilla + " is Null");
        *importe = diezmilesimos(textoColumna(valor, 0));
        return true;
    };
    long long modo = 0;
    valorCasilla("005", &modo);
    if (modo == 0 || modo == 10000) {
        sqlite3_stmt *detalle = nullptr;
        const char *tabla = nullptr;
        for (const CajaDetalle &c : kCajasDetalle) {
            if (!tabla || std::strcmp(tabla, c.tabla) != 0) {
                sqlite3_finalize(detalle);
                tabla = c.tabla;
                detalle = preparaSql(db, std::string("SELECT ") + c.columna + " FROM " + c.tabla + clave
                                             + " AND CASILLA = ?5");
                enlazaClave(detalle, ruc, tipo, anio, formulario);
            }
            sqlite3_reset(detalle);
            enlazaTexto(detalle, 5, c.casilla);
            long long suma = 0;
            while (sqlite3_step(detalle) == SQLITE_ROW)
                if (sqlite3_column_type(detalle, 0) != SQLITE_NULL)
                    suma += diezmilesimos(textoColumna(detalle, 0));
            if (modo == 0 && std::strcmp(c.casilla, "107") == 0 && suma < 0)
                suma = 0;
            long long declarado = 0;
            if (!valorCasilla(c.casilla, &declarado))
                continue;
            // Whole units, halves away from zero, against the stored value's size.
            const long long redondeada = (suma < 0 ? -((-suma + 5000) / 10000) : (suma + 5000) / 10000) * 10000;
            if (redondeada != (declarado < 0 ? -declarado : declarado)) {
                char linea[96];
                std::snprintf(linea, sizeof linea,
                              "%03d) El valor de la casilla %s no coincide con el detalle del asistente.\r\n",
                              ++v.diferencias, c.casilla);
                v.lineas += linea;
            }
        }
        sqlite3_finalize(detalle);
    }
    sqlite3_finalize(valor);
    return v;
}

// The report of differences: its heading, then the lines.
inline std::string reporteDiferencias(const char *fecha, const char *hora, const std::string &lineas)
{
    return std::string(fecha) + std::string(70, ' ') + hora + "\r\n \r\n \r\n" + std::string(11, ' ')
           + "Resumen de Inconsistencias en Informaci\xF3n a Enviar - Formulario 0794\r\n" + lineas;
}

// ------------------------------------------------------------------ Plenor

// A whole amount with thousands commas.
inline std::string conComas(std::string_view cifras)
{
    std::string r;
    for (std::size_t i = 0; i < cifras.size(); ++i) {
        if (i > 0 && (cifras.size() - i) % 3 == 0)
            r += ',';
        r += cifras[i];
    }
    return r;
}

// A box printed in a column `ancho` wide after a blank (nothing for an empty box).
inline std::string columna(const std::string &valor, bool comas, std::size_t ancho)
{
    if (valor.empty())
        return {};
    for (char c : valor)
        if (c < '0' || c > '9')
            abandona("not a whole amount: '" + valor + "'");
    std::string cifra = comas ? conComas(valor) : valor;
    return " " + std::string(cifra.size() < ancho ? ancho - cifra.size() : 0, ' ') + cifra;
}

} // namespace piso
