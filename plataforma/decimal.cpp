/*
 * Does exact arithmetic on amounts held as a signed 64-bit count of ten-thousandths.
 * Multiplication, division and redondeado widen to 128 bits, round in divideRedondeando and come
 * back through acotado, which throws when the result no longer fits. Parsing reports a text out of
 * range by returning false instead of throwing. Amounts are plain values, and an operation leaves
 * its operands unchanged.
 */
#include "plataforma/decimal.h"

#include <limits>
#include <stdexcept>

namespace plataforma {

namespace {

using i128 = __int128;

constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinimo = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void desborde()
{
    throw std::overflow_error("importe fuera de rango");
}

std::int64_t acotado(i128 v)
{
    if (v > i128(kMaximo) || v < i128(kMinimo))
        desborde();
    return std::int64_t(v);
}

// n / d rounded half away from zero; d > 0.
i128 divideRedondeando(i128 n, i128 d)
{
    // Integer division cuts toward zero, so just a step away from zero can be missing: -25000 /
    // 10000 gives -2 with remainder 5000, and twice that reaches d, so the result is -3.
    i128 q = n / d;
    i128 r = n % d;
    if (r < 0)
        r = -r;
    if (2 * r >= d)
        q += (n < 0) ? -1 : 1;
    return q;
}

i128 potencia10(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

bool Decimal::desdeTexto(QStringView texto, Decimal *d)
{
    // The magnitude is gathered in 64 bits without a sign: up to that of the smallest
    // amount, one more than the largest.
    constexpr std::uint64_t kTope = std::uint64_t(kMaximo) + 1;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    bool negativo = false;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    std::uint64_t unidades = 0;
    int decimales = -1;     // -1: no point seen yet
    int digitos = 0;
    int siguiente = -1;     // first digit beyond the fourth decimal, for rounding
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (c == u'.') {
            if (decimales >= 0)
                return false;
            decimales = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        ++digitos;
        const unsigned v = unsigned(c - u'0');
        if (decimales >= kDecimales) {
            // The first extra digit alone decides the rounding: "12.34565" gathers 123456, keeps
            // the 5 and ends as 123457.
            if (siguiente < 0)
                siguiente = int(v);
            continue;
        }
        if (unidades > (kTope - v) / 10)
            return false;
        unidades = unidades * 10 + v;
        if (decimales >= 0)
            ++decimales;
    }
    if (digitos == 0)
        return false;
    // Scales to ten-thousandths: "12.5" has gathered 125 with one decimal, and three more steps
    // make 125000.
    for (int k = decimales < 0 ? 0 : decimales; k < kDecimales; ++k) {
        if (unidades > kTope / 10)
            return false;
        unidades *= 10;
    }
    if (siguiente >= 5)
        unidades += 1;
    // The rounding step may have gone one past the top, and the positive side ends one unit before
    // the negative.
    if (unidades > (negativo ? kTope : std::uint64_t(kMaximo)))
        return false;
    *d = desdeUnidades(negativo ? std::int64_t(0 - unidades) : std::int64_t(unidades));
    return true;
}

Decimal Decimal::operator+(Decimal o) const
{
    std::int64_t r;
    if (__builtin_add_overflow(unidades_, o.unidades_, &r))
        desborde();
    return desdeUnidades(r);
}

Decimal Decimal::operator-(Decimal o) const
{
    std::int64_t r;
    if (__builtin_sub_overflow(unidades_, o.unidades_, &r))
        desborde();
    return desdeUnidades(r);
}

Decimal Decimal::operator-() const
{
    if (unidades_ == kMinimo)
        desborde();
    return desdeUnidades(-unidades_);
}

Decimal Decimal::operator*(Decimal o) const
{
    // The product carries the scale twice, and dividing by kEscala removes one: 1.5 * 2.5 is 15000
    // * 25000 / 10000 = 37500, or 3.75.
    return desdeUnidades(acotado(divideRedondeando(i128(unidades_) * o.unidades_, kEscala)));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.unidades_ == 0)
        throw std::domain_error("división entre cero");
    i128 n = i128(unidades_) * kEscala;
    i128 d = o.unidades_;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return desdeUnidades(acotado(divideRedondeando(n, d)));
}

Decimal Decimal::redondeado(int decimales) const
{
    if (decimales >= kDecimales)
        return *this;
    if (decimales < kDecimales - 18)
        decimales = kDecimales - 18;   // beyond 10^14 every amount rounds to zero anyway
    const i128 paso = potencia10(kDecimales - decimales);
    // For two decimals paso is 100: 1.2350 is 12350 units, rounds to 124 steps and gives 12400.
    // Rounding up near the limit can leave the range, hence acotado.
    return desdeUnidades(acotado(divideRedondeando(unidades_, paso) * paso));
}

Decimal Decimal::truncado() const
{
    return desdeUnidades(unidades_ / kEscala * kEscala);
}

Decimal Decimal::piso() const
{
    std::int64_t q = unidades_ / kEscala;
    // The division cut toward zero, so a negative remainder means one whole unit lower: -1.5 gives
    // -1 and then -2.
    if (unidades_ % kEscala < 0)
        --q;
    return desdeUnidades(acotado(i128(q) * kEscala));
}

Decimal Decimal::abs() const
{
    return unidades_ < 0 ? -*this : *this;
}

std::int64_t Decimal::entero() const
{
    return std::int64_t(divideRedondeando(unidades_, kEscala));
}

std::int64_t Decimal::enteroPar() const
{
    std::int64_t q = unidades_ / kEscala;
    const std::int64_t r = unidades_ % kEscala;   // same sign as the value
    const std::int64_t doble = 2 * (r < 0 ? -r : r);
    // A half moves just when q is odd: -3.5 has q = -3 and r = -5000, so it goes to -4.
    if (doble > kEscala || (doble == kEscala && q % 2 != 0))
        q += r < 0 ? -1 : 1;
    return q;
}

QString Decimal::texto() const
{
    const bool negativo = unidades_ < 0;
    // Through unsigned so that the smallest value has a magnitude too.
    const std::uint64_t m = negativo ? std::uint64_t(0) - std::uint64_t(unidades_) : std::uint64_t(unidades_);
    QString r = QString::number(m / kEscala);
    std::uint64_t fraccion = m % kEscala;
    if (fraccion != 0) {
        // Padding to four places keeps the leading zeros: 0.041 leaves 410, becomes "0410" and is
        // cut to "041".
        QString f = QStringLiteral("%1").arg(fraccion, kDecimales, 10, QLatin1Char('0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        r += u'.' + f;
    }
    return negativo ? u'-' + r : r;
}

} // namespace plataforma
