#pragma once
// The whole-declaration validation. It runs the rule table in one of two modes:
// - listing: every failing rule gives one line of the message file Mens.txt (after the
//   lines of the identification checks), and the run goes on;
// - silent (the save): the run stops at the first failing rule; nothing is written.
// Before any rule, two notices may be due (the amount to pay against the debt, a spouse
// younger than 15); the caller shows them. Nothing here shows a box or changes the
// declaration.
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/logica/validacion/reglas.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace formulario::validacion {

enum class Modo {
    Listado,      // "0": the Validar button
    Silencioso,   // "2": the save
};

struct EntradaValidacion {
    plataforma::BaseDatos *base = nullptr;
    const ModeloDeclaracion *casillas = nullptr;
    const DatosDeclaracion *datos = nullptr;
    QString ruc;   // the declarant's RUC (gsRuc)
    // What the identification checks read (listing mode only).
    DatosIdentificacion identificacion;
    QString periodo = QStringLiteral("2008");
    QDate hoy = QDate::currentDate();
};

struct ResultadoValidacion {
    bool correcta = true;
    // Listing mode: a new declaration whose taxpayer already has one; the identification
    // checks said so in a box of their own and listed nothing.
    bool yaExiste = false;
    // Listing mode: the lines of Mens.txt, in order.
    QStringList lineas;
    // The number of the first rule that failed, 0 when none did.
    int primeraRegla = 0;
};

// Runs the identification checks (listing mode only) and the rules.
ResultadoValidacion ValidaTodo(const EntradaValidacion &entrada, Modo modo);

// The notices due before the rules run, in order (each shown with an OK button and the
// information icon): the amount to pay against the balance of the debt, then the spouse's
// age.
QStringList AvisosPrevios(const ModeloDeclaracion &casillas, const DatosDeclaracion &datos, const QDate &hoy);

// Compares the amount to pay with the balance of the debt: the excess notice, the
// payment-order notice (each ended by a line feed), or "".
QString SaldoaPagar(const QString &deuda, const QString &pago, const QString &mensaje);

inline const QString kSinInconsistencias =
    QStringLiteral(u"La información de la declaración no presenta inconsistencias.");
inline const QString kEdadConyuge = QStringLiteral(u"Verifique la fecha de nacimiento de su cónyuge");

// The message file of the program folder `rutaSistema` (used as a prefix, as configured).
QString RutaMens(const QString &rutaSistema);
// Its content: one Windows-1252 line per failure, each ended by CR LF.
QByteArray ContenidoMens(const QStringList &lineas);
// Puts the lines into the file whole, or leaves it as it was (comun::ErrorEjecucion).
void EscribeMens(const QString &ruta, const QStringList &lineas);
// The lines of the file (Windows-1252; CR LF, CR or LF end a line); none for a missing file.
QStringList LeeMens(const QString &ruta);
// The lines of a file's content, as LeeMens reads them.
QStringList LineasMens(const QByteArray &contenido);

} // namespace formulario::validacion
