/*
 * Builds the check code that ties an order number to its sending's control value by picking
 * characters from two check-digit results, and tests a typed code by building it again and
 * comparing.
 */
#include "formulario/logica/persistencia/codigo_verificador.h"

#include "common/estado_comun.h"

namespace formulario::persistencia {

namespace {

// An 8-character control value, an 8-digit order number and the first check character fill these
// 17 places exactly; whatever comes after them is cut off.
constexpr int kMaximo = 17;

QString recortado(const QString &texto) { return texto.left(kMaximo).trimmed(); }

// For "12" the sum is 2*2 + 1*3 = 7, so the digit is 11 - 7 = 4.
QChar digito(const QString &texto)
{
    int suma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        const int valor = c.isDigit() ? c.digitValue() : int(c.unicode() % 10);
        suma += valor * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    return QChar(QLatin1Char(char('0' + (11 - suma % 11) % 10)));
}

} // namespace

QString DigitoVerificador(const QString &texto)
{
    const QString t = recortado(texto);
    if (t.isEmpty())
        return {};
    return t + digito(t);
}

QString CodigoVerificador(const QString &control, const QString &orden)
{
    const QString primero = DigitoVerificador(control).mid(8, 1);
    return primero + DigitoVerificador(control + orden + primero).right(1);
}

bool ValidaVerificador(const QString &control, const QString &orden, const QString &codigo)
{
    // An order number and its code are digits: nothing else has a check code.
    const plataforma::ComponenteUtilitario &u = comun::estado().goUtilitario;
    return u.EsNumerico(orden) && u.EsNumerico(codigo) && codigo == CodigoVerificador(control, orden);
}

} // namespace formulario::persistencia
