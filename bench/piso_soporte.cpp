// The floor process of bench_quelvar: what Quelvar and Plenor leave, for the declarations
// that benchmark makes, with the least work (piso_soporte.h).
//   piso_soporte quelvar LINE    the verdict as exit status (0 balances, 1 differences),
//                                the report and flag of differences in SysPath's TMP
//   piso_soporte plenor LINE     the numbered report and its SPOOL row, and the two copies
//   piso_soporte                 starts and ends: the start of a process without Qt
// The configuration is read from WINDIR/VZ000.INI as the programs read it.
#include "bench/piso_soporte.h"

#include <fstream>
#include <map>

namespace {

// The keys of the configuration file.
std::map<std::string, std::string> configuracion()
{
    // Without WINDIR the current folder is used. A file that cannot be opened yields no lines, so
    // the map comes back empty and the lookups by key later give empty strings.
    const char *carpeta = std::getenv("WINDIR");
    std::ifstream ini(std::string(carpeta ? carpeta : ".") + "/VZ000.INI");
    std::map<std::string, std::string> claves;
    for (std::string linea; std::getline(ini, linea);) {
        // getline cuts at the line feed and leaves the carriage return of a CR LF file, which
        // would otherwise end up inside paths built from the value.
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        // The split is at the first '=', so a value may hold more of them. Lines without one are
        // skipped, a repeated key keeps its last value, and blanks around either side stay.
        if (const std::size_t igual = linea.find('='); igual != std::string::npos)
            claves[linea.substr(0, igual)] = linea.substr(igual + 1);
    }
    return claves;
}

// The caller owns the handle and closes it. Without the create flag a wrong path fails here
// instead of leaving a new empty database behind.
sqlite3 *abreBase(const std::string &ruta)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        piso::abandona("cannot open " + ruta);
    // Another process may hold the lock; statements then retry for up to five seconds before they
    // report busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// The fixed-layout command line.
struct Linea {
    std::string texto;
    // Positions count from 1: tramo(3, 15) gives characters 3 to 17. A line that ends early gives
    // a shorter piece, or an empty one when it ends before the start.
    std::string tramo(std::size_t desde, std::size_t largo) const
    {
        return desde - 1 < texto.size() ? texto.substr(desde - 1, largo) : std::string();
    }
};

int quelvar(const Linea &l)
{
    auto c = configuracion();
    // Folder and name are joined as they stand, so DBPath has to bring its own final separator.
    sqlite3 *db = abreBase(c["DBPath"] + c["DBName"]);
    const std::string ruc(piso::sinBlancosFinales(l.tramo(3, 15)));
    const piso::VerificacionPiso v =
        piso::verificaCasillas(db, ruc, std::atoi(l.tramo(1, 2).c_str()), l.tramo(22, 4), l.tramo(18, 4));
    sqlite3_close(db);
    if (!v.declaracion)
        piso::abandona("no declaration");
    // The pieces are joined without separators; with an 11-digit document the name has 2 + 11 + 4
    // + 6 + 1 = 24 characters before its extension.
    const std::string nombre = c["SysPath"] + "TMP/" + l.tramo(1, 2) + ruc + l.tramo(18, 4) + l.tramo(22, 6)
                               + l.tramo(28, 1);
    // A report of differences left by an earlier run must not outlive a balanced one. There is
    // often none to delete, so the result of unlink is not looked at.
    if (v.diferencias == 0) {
        ::unlink((nombre + ".ERR").c_str());
        return 0;
    }
    const piso::Momento m = piso::ahora();
    piso::escribeArchivo(nombre + ".ERR", piso::reporteDiferencias(m.fecha, m.hora, v.lineas), O_TRUNC, false);
    piso::escribeArchivo(nombre + ".TXT", "0794 ERROR\r\n", O_TRUNC, false);
    return 1;
}

int plenor(const Linea &l)
{
    auto c = configuracion();
    sqlite3 *db = abreBase(c["DBPath"] + c["DBName"]);
    // ruc keeps its padding because both reports print all of it; the queries and the SPOOL row
    // use the trimmed clave, a view that needs ruc alive.
    const std::string ruc = l.tramo(3, 15), anio = l.tramo(22, 4), formulario = l.tramo(18, 4);
    const std::string_view clave = piso::sinBlancosFinales(ruc);
    const int semana = std::atoi(l.tramo(28, 1).c_str());

    sqlite3_stmt *s = piso::preparaSql(db, "SELECT nrocheque FROM CAB WHERE rtrim(DOC_ID_D) = ?1 AND TIP_DOC_D = 6 "
                                           "AND PERIODO = ?2 AND FORMULARIO = ?3 AND SEMANA = ?4");
    piso::enlazaTexto(s, 1, clave);
    piso::enlazaTexto(s, 2, anio);
    piso::enlazaTexto(s, 3, formulario);
    sqlite3_bind_int(s, 4, semana);
    if (sqlite3_step(s) != SQLITE_ROW)
        piso::abandona("no declaration");
    // A cheque number made of blanks counts as none. The column's text is examined before the
    // statement is finalized, which would release it.
    if (!piso::sinBlancosFinales(piso::textoColumna(s, 0)).empty())
        piso::abandona("paid by cheque");
    sqlite3_finalize(s);

    // Boxes 146, 180, 598 and 871.
    std::string casillas[4];
    s = piso::preparaSql(db, "SELECT CASILLA, I_VALOR FROM DET WHERE rtrim(DOC_ID_D) = ?1 AND PERIODO = ?2 "
                             "AND FORMULARIO = ?3 AND SEMANA = ?4");
    piso::enlazaTexto(s, 1, clave);
    piso::enlazaTexto(s, 2, anio);
    piso::enlazaTexto(s, 3, formulario);
    sqlite3_bind_int(s, 4, semana);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int n = std::atoi(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        // Boxes are matched by number, so leading zeros do not matter. The four slots feed the
        // debt, the payment, the total and the rectification mark; a box without a row stays
        // empty.
        const int i = n == 146 ? 0 : n == 180 ? 1 : n == 598 ? 2 : n == 871 ? 3 : -1;
        if (i >= 0)
            casillas[i] = piso::textoColumna(s, 1);
    }
    sqlite3_finalize(s);

    s = piso::preparaSql(db, "SELECT NOMBRE FROM CONT WHERE rtrim(DOC_ID_D) = ?1 AND TIP_DOC_D = 6");
    piso::enlazaTexto(s, 1, clave);
    if (sqlite3_step(s) != SQLITE_ROW)
        piso::abandona("no taxpayer");
    const std::string nombre(piso::textoColumna(s, 0));
    sqlite3_finalize(s);

    const piso::Momento m = piso::ahora();
    const std::string nc = l.tramo(29, 8), diez(10, ' ');
    // Blank and exactly "0" mean NO; any other content, even "00", means SI.
    const std::string rectifica =
        !piso::sinBlancosFinales(casillas[3]).empty() && casillas[3] != "0" ? "SI" : "NO";

    // The numbered report.
    std::string rep = "<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n";
    int y = 0;
    // y grows before it is written, so the first line stands at 175 and the second at 350. Blank
    // lines advance it too: after the five at the top, the date line falls at 1050. Adding or
    // removing a call shifts everything below.
    auto pos = [&](const std::string &texto) {
        rep += "pPos|10|" + std::to_string(y += 175) + "|" + piso::aCp1252(texto, true) + "|False|8|0|\r\n";
    };
    pos("");
    rep += "<!Orientacion!>V<!/Orientacion!>\r\n<!Color!>&H80000005&<!/Color!>\r\n";
    for (int i = 0; i < 4; ++i)
        pos("");
    pos(diez + m.fecha + std::string(56, ' ') + "Pag. 01/01");
    pos(diez + m.hora);
    pos("");
    pos(std::string(16, ' ') + "Resumen de declaración generada - Formulario 0794");
    pos("");
    pos(diez + "DOCUMENTO        : RUC " + ruc);
    pos(diez + "RAZÓN SOCIAL     : " + nombre);
    pos(diez + "FORMULARIO       : " + formulario + "-KRM Velumbra");
    pos(diez + "PERIODO          : " + anio);
    pos(diez + "RECTIFICATORIA   : " + rectifica);
    pos(diez + "FORMA DE PAGO    : EFECTIVO");
    pos("");
    pos("");
    pos(diez + "TRIBUTO            TOTAL DEUDA     MONTO PAGO");
    pos(diez + "Renta            " + piso::columna(casillas[0], true, 12) + piso::columna(casillas[1], true, 14));
    pos(diez + "TOTAL:" + std::string(24, ' ') + piso::columna(casillas[2], true, 14));
    pos("");
    pos(diez + "NC " + nc + std::string(8, ' ') + "Fec.Generación: " + m.fecha);
    for (int i = 0; i < 3; ++i)
        pos("");

    // The plain text.
    std::string txt;
    auto llana = [&](const std::string &texto) {
        // A text of nothing but blanks is written as a single blank, so no line of the copy is
        // empty.
        const std::string t = piso::aCp1252(texto, false);
        txt += (t.find_first_not_of(' ') == std::string::npos ? " " : t) + "\r\n";
    };
    // The flag passed to columna depends on length here: true up to nine characters, false from
    // ten on. The numbered report passes true whatever the length.
    auto columnaTexto = [](const std::string &valor, const std::size_t ancho) {
        return piso::columna(valor, valor.size() <= 9, ancho);
    };
    const std::string nombre1252 = piso::aCp1252(nombre, false);
    llana("DOCUMENTO       : RUC " + ruc);
    // The name is cut after conversion, when each character is one byte, so 20 bytes are 20
    // characters. The label is already in code page 1252, hence this line skips llana, which would
    // convert it again.
    txt += "RAZ\xD3N SOCIAL    : " + nombre1252.substr(0, 20) + "\r\n";
    llana("FORMULARIO      : " + formulario + "-KRM Velumbra");
    llana("PERIODO         : " + anio);
    llana("RECTIFICATORIA  : " + rectifica);
    llana("FORMA DE PAGO   : EFECTIVO");
    llana("");
    llana("TRIBUTO        TOTAL DEUDA   MONTO PAGO");
    llana("Renta        " + columnaTexto(casillas[0], 12) + columnaTexto(casillas[1], 12));
    llana("TOTAL:" + std::string(19, ' ') + columnaTexto(casillas[2], 13));
    llana("");
    llana("NC " + nc + "  Fec.Generación: " + m.fecha);

    // Its number and its SPOOL row, in one step; the file is on disk before the row.
    const std::string carpetaRpt = c["DBPath"] + "RPT";
    // The write lock is taken before the highest numbers are read. With a plain BEGIN two
    // processes could read the same maximum and choose the same number.
    piso::ejecutaSql(db, "BEGIN IMMEDIATE");
    // An empty result gives 0, so the first number handed out is 1.
    auto mayor = [&](const char *sql) {
        sqlite3_stmt *t = piso::preparaSql(db, sql);
        const long long n = sqlite3_step(t) == SQLITE_ROW ? sqlite3_column_int64(t, 0) : 0;
        sqlite3_finalize(t);
        return n;
    };
    // The cast orders by value rather than by text, where "9" would come after "10".
    const long long secuencia = mayor("SELECT Secuencia FROM SPOOL WHERE CodRep = 'RP0019' "
                                      "ORDER BY CAST(Secuencia AS INTEGER) DESC LIMIT 1") + 1;
    // File numbers run across all report codes: if the highest Archivo is 00000123.PRN, the search
    // starts at 124.
    long long numero = mayor("SELECT substr(Archivo, 1, 8) FROM SPOOL "
                             "ORDER BY CAST(substr(Archivo, 1, 8) AS INTEGER) DESC LIMIT 1") + 1;
    char archivo[32];
    // A file can exist without a row, for instance after a run that stopped before its COMMIT.
    // O_EXCL refuses to overwrite it and the next number is tried; other errors end the run.
    for (;; ++numero) {
        std::snprintf(archivo, sizeof archivo, "%08lld.PRN", numero);
        const std::string ruta = carpetaRpt + "/" + archivo;
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0 || ::write(fd, rep.data(), rep.size()) != ssize_t(rep.size()) || ::fsync(fd) != 0
            || ::close(fd) != 0)
            piso::abandona("cannot write " + ruta);
        break;
    }
    // Syncing the file covers its contents; the new directory entry needs a sync of the folder
    // itself.
    const int carpeta = ::open(carpetaRpt.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(carpeta);
    ::close(carpeta);
    char sec[32];
    std::snprintf(sec, sizeof sec, "%06lld", secuencia);
    s = piso::preparaSql(db, "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d) "
                             "VALUES ('RP0019', ?1, ?2, ?3, ?4, 6, ?5)");
    piso::enlazaTexto(s, 1, sec);
    piso::enlazaTexto(s, 2, archivo);
    piso::enlazaTexto(s, 3, m.registro);
    piso::enlazaTexto(s, 4, c["SysUser"]);
    piso::enlazaTexto(s, 5, clave);
    if (sqlite3_step(s) != SQLITE_DONE)
        piso::abandona(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    piso::ejecutaSql(db, "COMMIT");
    sqlite3_close(db);

    // The copies under the command line's name.
    const std::string salida = formulario + l.tramo(22, 6) + l.tramo(28, 1) + nc;
    // These copies come after the commit and replace those of an earlier run with the same command
    // line, while the numbered report gets a new file each time.
    piso::escribeArchivo(carpetaRpt + "/" + salida + ".PRN", rep, O_TRUNC, false);
    piso::escribeArchivo(c["DBPath"] + "TMP/" + salida + ".txt", txt, O_TRUNC, false);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 0;
    const Linea linea{argv[2]};
    // Any first argument other than "quelvar" runs plenor. The returned value becomes the exit
    // status.
    return std::string_view(argv[1]) == "quelvar" ? quelvar(linea) : plenor(linea);
}
