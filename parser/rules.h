#pragma once
// The value rules of the power operator and of the 13 built-in functions, shared by the tree walk
// and the compiled program so that both compute bit for bit the same results.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace parser_rules {

enum PowerOutcome : std::uint8_t { POWER_OK, POWER_ZERO_NEGATIVE, POWER_NEGATIVE_BASE };

[[gnu::always_inline]] inline PowerOutcome PowerRule(double base, double exponent, double &result)
{
    if (exponent == 0.0) {
        result = 1.0; // also 0^0 and (-2)^0
        return POWER_OK;
    }
    if (base > 0.0) {
        // exp(e*ln b), for e < 0 as 1/exp(-e*ln b), computed without rounding ln b to a double
        // first: pow gives the value rounded once, so whole powers come out exact (2^3 = 8). The
        // square, the commonest power, is that value too and needs no logarithm. Only for an
        // infinite or undefined exponent does pow's convention (1^inf = 1) differ from the
        // formula; there the formula itself is used.
        if (exponent == 2.0)
            result = base * base;
        else if (std::isfinite(exponent))
            result = std::pow(base, exponent);
        else
            result = exponent > 0.0 ? std::exp(exponent * std::log(base))
                                    : 1.0 / std::exp(-exponent * std::log(base));
        return POWER_OK;
    }
    if (base == 0.0) {
        if (exponent < 0.0)
            return POWER_ZERO_NEGATIVE;
        result = exponent > 0.0 ? 0.0 : std::numeric_limits<double>::quiet_NaN();
        return POWER_OK;
    }
    if (base < 0.0)
        return POWER_NEGATIVE_BASE; // whole-number exponents included
    result = base;                  // not a number stays one
    return POWER_OK;
}

// The ARCCOS rule on a in [-1, 1]: arctangent based, so the result stays in [0, pi].
[[gnu::always_inline]] inline double ArccosRule(double a)
{
    if (a == 0.0)
        return std::numbers::pi / 2;
    double r = std::atan(std::sqrt(1.0 - a * a) / a);
    return a < 0.0 ? r + std::numbers::pi : r;
}

// Built-in function number data (1..13) applied to a. Returns false when a is outside the
// function's domain; data outside 1..13 is the caller's business.
[[gnu::always_inline]] inline bool FunctionRule(std::uint8_t data, double a, double &result)
{
    switch (data) {
    case 1: result = std::sin(a); return true;
    case 2: result = std::cos(a); return true;
    case 3: {
        double c = std::cos(a);
        if (c == 0.0)
            return false;
        result = std::sin(a) / c;
        return true;
    }
    case 4: {
        if (a < -1.0 || a > 1.0)
            return false;
        double r = ArccosRule(std::sqrt(1.0 - a * a));
        result = a > 0.0 ? r : -r;
        return true;
    }
    case 5:
        if (a < -1.0 || a > 1.0)
            return false;
        result = ArccosRule(a);
        return true;
    case 6: result = std::atan(a); return true;
    case 7: result = std::fabs(a); return true;
    case 8: result = a * a; return true;
    case 9:
        if (a < 0.0)
            return false;
        result = std::sqrt(a);
        return true;
    case 10:
        if (a < 0.0)
            return false;
        // ln 0 passes the domain test and is not a number.
        result = a == 0.0 ? std::numeric_limits<double>::quiet_NaN() : std::log(a);
        return true;
    case 11: result = std::exp(a); return true;
    case 12: result = std::trunc(a); return true;
    case 13: result = a - std::trunc(a); return true;
    }
    result = 0.0;
    return true;
}

} // namespace parser_rules
