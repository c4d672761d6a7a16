/*
 * Arithmetic checks that throw ArithmeticFault, with a French message chosen by its kind, instead
 * of returning nan, infinity or a division by zero.
 */
#include "ui/Faults.h"

#include <cmath>

namespace ui {

namespace {
const char* standardMessage(ArithmeticFault::Kind kind) {
    switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero:
        return "Division par zéro";
    case ArithmeticFault::Kind::NegativeRoot:
        return "Racine carrée d'un nombre négatif";
    case ArithmeticFault::Kind::Overflow:
        return "Dépassement de capacité en virgule flottante";
    case ArithmeticFault::Kind::InvalidOperation:
        // InvalidOperation, and any value outside the enum, share the fallback message below.
        break;
    }
    return "Opération en virgule flottante incorrecte";
}
} // namespace

ArithmeticFault::ArithmeticFault(Kind kind) : std::runtime_error(standardMessage(kind)), kind_(kind) {}

double checkedDiv(double a, double b) {
    // Only an exact zero divisor is caught here; 1e308 / 1e-308 overflows to infinity and throws
    // Overflow through checkedFinite.
    if (b == 0) throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero);
    return checkedFinite(a / b);
}

double checkedSqrt(double x) {
    // NaN is tested first because NaN < 0 is false and would otherwise reach std::sqrt.
    if (std::isnan(x)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    if (x < 0) throw ArithmeticFault(ArithmeticFault::Kind::NegativeRoot);
    return checkedFinite(std::sqrt(x));
}

double checkedFinite(double x) {
    if (std::isnan(x)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    if (std::isinf(x)) throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
    return x;
}

} // namespace ui
