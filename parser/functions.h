#pragma once
// The built-in functions, in one table: the parser takes their names from it, the tree walk and
// the compiled program their rules, so adding a function is adding one entry. A function's number
// (TBRACKET::DATA) is its place in the table, counted from 1.
//
// Entry X(NAME, RULE): NAME as written in a text (upper case; texts are upper-cased before
// parsing). RULE is a block that computes `result` from the argument `a` or returns false when a
// is outside the function's domain; the evaluation then fails with ERR_BAD_FUNCTION_CALL at the
// START of the bracket's last term. A comma in RULE outside parentheses must be put in
// parentheses.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>
#include <string_view>

namespace parser_rules {

// Every rule computes a product in a statement of its own: a compiler may fuse a multiplication
// and an addition of one expression where the processor has multiply-add instructions, and the
// compiled program's block loops are compiled for such processors too; each evaluation path must
// compute the same values.

// 1 - a^2.
[[gnu::always_inline]] inline double OneMinusSquare(double a)
{
    const double square = a * a;
    return 1.0 - square;
}

// The ARCCOS rule on a in [-1, 1]: arctangent based, so the result stays in [0, pi].
[[gnu::always_inline]] inline double ArccosRule(double a)
{
    if (a == 0.0)
        return std::numbers::pi / 2;
    double r = std::atan(std::sqrt(OneMinusSquare(a)) / a);
    return a < 0.0 ? r + std::numbers::pi : r;
}

// clang-format off
#define PLOTAN_FUNCTIONS(X)                                                                        \
    X(SIN,    { result = std::sin(a); })                                                           \
    X(COS,    { result = std::cos(a); })                                                           \
    X(TAN,    { const double c = std::cos(a);                                                      \
                if (c == 0.0) return false;                                                        \
                result = std::sin(a) / c; })                                                       \
    X(ARCSIN, { if (a < -1.0 || a > 1.0) return false;                                             \
                const double r = ArccosRule(std::sqrt(OneMinusSquare(a)));                         \
                result = a > 0.0 ? r : -r; })                                                      \
    X(ARCCOS, { if (a < -1.0 || a > 1.0) return false;                                             \
                result = ArccosRule(a); })                                                         \
    X(ARCTAN, { result = std::atan(a); })                                                          \
    X(ABS,    { result = std::fabs(a); })                                                          \
    X(SQR,    { result = a * a; })                                                                 \
    X(SQRT,   { if (a < 0.0) return false;                                                         \
                result = std::sqrt(a); })                                                          \
    X(LN,     { if (a < 0.0) return false;                                                         \
                /* ln 0 passes the domain test and is not a number */                              \
                result = a == 0.0 ? std::numeric_limits<double>::quiet_NaN() : std::log(a); })     \
    X(EXP,    { result = std::exp(a); })                                                           \
    X(INT,    { result = std::trunc(a); })                                                         \
    X(FRAC,   { result = a - std::trunc(a); })
// clang-format on

// RULE_<NAME>(a, result): the rule of one function, inlined wherever it is called by name.
#define PLOTAN_FUNCTION_RULE(name, rule)                                                           \
    [[gnu::always_inline]] inline bool RULE_##name(double a, double &result) { rule return true; }
PLOTAN_FUNCTIONS(PLOTAN_FUNCTION_RULE)
#undef PLOTAN_FUNCTION_RULE

struct BuiltinFunction {
    const char *name;
    bool (*rule)(double a, double &result);
};

// The table in order: function number n is Builtins[n - 1].
#define PLOTAN_FUNCTION_ENTRY(name, rule) {#name, RULE_##name},
inline constexpr BuiltinFunction Builtins[] = {PLOTAN_FUNCTIONS(PLOTAN_FUNCTION_ENTRY)};
#undef PLOTAN_FUNCTION_ENTRY

inline constexpr std::uint8_t BuiltinCount = std::size(Builtins);

// The number of the function called name, 0 when there is none.
constexpr std::uint8_t FunctionNumber(std::string_view name)
{
    for (std::uint8_t i = 0; i < BuiltinCount; ++i)
        if (name == Builtins[i].name)
            return static_cast<std::uint8_t>(i + 1);
    return 0;
}

constexpr bool NamesDistinct()
{
    for (std::uint8_t i = 0; i < BuiltinCount; ++i)
        if (FunctionNumber(Builtins[i].name) != i + 1)
            return false;
    return true;
}
static_assert(NamesDistinct(), "two built-in functions share a name");

} // namespace parser_rules
