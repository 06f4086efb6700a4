#pragma once
// The value rule of the power operator, shared by the tree walk and the compiled program so that
// both compute bit for bit the same results (the built-in functions' rules: parser/functions.h).
#include <cmath>
#include <cstdint>
#include <limits>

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

} // namespace parser_rules
