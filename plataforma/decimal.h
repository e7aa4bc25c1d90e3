#pragma once
// Exact decimal amounts: a 64-bit count of ten-thousandths. Every amount of the
// programs is held this way; nothing goes through binary floating point.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <compare>
#include <stdexcept>

namespace plataforma {

class Decimal {
public:
    static constexpr int kDecimales = 4;
    static constexpr std::int64_t kEscala = 10000;

    constexpr Decimal() = default;
    // A whole number. Every int fits; a long long beyond the largest amount (its
    // ten-thousandths beyond 64 bits) throws std::overflow_error.
    constexpr Decimal(int entero) : unidades_(std::int64_t(entero) * kEscala) {}
    constexpr Decimal(long long entero) : unidades_(escalado(entero)) {}
    static constexpr Decimal desdeUnidades(std::int64_t u) { Decimal d; d.unidades_ = u; return d; }
    // Exact parse of a plain decimal text ("-12.5", "0.041"); extra decimals round half
    // away from zero. Returns false (and leaves *d alone) for anything else.
    static bool desdeTexto(QStringView texto, Decimal *d);

    constexpr std::int64_t unidades() const { return unidades_; }

    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator-() const;
    // Products and quotients round half away from zero to four decimals.
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;   // throws std::domain_error on division by zero
    Decimal &operator+=(Decimal o) { return *this = *this + o; }
    Decimal &operator-=(Decimal o) { return *this = *this - o; }
    constexpr auto operator<=>(const Decimal &) const = default;

    // Rounded to `decimales` places, half away from zero.
    Decimal redondeado(int decimales = 0) const;
    // Whole part toward zero, and toward minus infinity.
    Decimal truncado() const;
    Decimal piso() const;
    Decimal abs() const;
    bool esCero() const { return unidades_ == 0; }
    // Whole value rounded half away from zero.
    std::int64_t entero() const;
    // Whole value rounded half to the even neighbour, the way a value read from a text
    // becomes a whole number (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
    std::int64_t enteroPar() const;
    // Plain text without trailing zeros: "12", "-0.5", "3450".
    QString texto() const;

private:
    static constexpr std::int64_t escalado(long long entero)
    {
        std::int64_t u = 0;
        if (__builtin_mul_overflow(entero, kEscala, &u))
            throw std::overflow_error("importe fuera de rango");
        return u;
    }

    std::int64_t unidades_ = 0;
};

} // namespace plataforma
