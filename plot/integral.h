#pragma once
// The definite integral of a function of x and the area between its graph and the x axis, by
// adaptive Gauss-Kronrod quadrature (Boost.Math, 61 points) evaluating the function text through
// the expression engine.
#include <cstdint>
#include <string>
#include <vector>

struct TFunctionDefinition;

enum class TIntegralOutcome : std::uint8_t {
    Done,
    ParseError,     // the text does not parse: Code, Text
    PointError,     // an evaluation in [a, b] failed with a code of POINTERRORS: Code, X, Text
    Stop,           // an evaluation failed with a code outside POINTERRORS: Code, X, Text
    NotFinite,      // the function gave a value that is not a finite number at X
    Pole,           // the function changes sign through unbounded values at X
    NotConverged,   // the quadrature did not reach its accuracy, or its result is no number
    BadBounds,      // a or b is not a finite number
    Parametric,     // the definition is of parametric mode
    TooManyMembers, // the family has more than INTEGRAL_MEMBERS_MAX members
};

// The most family members IntegrateMembers integrates.
constexpr int INTEGRAL_MEMBERS_MAX = 100;

struct TIntegral {
    TIntegralOutcome Outcome = TIntegralOutcome::Done;
    double T = 0;          // the family parameter the function was integrated with
    double Value = 0;      // Done: the integral from a to b (negative of b to a when b < a)
    double Error = 0;      // Done: the quadrature's error estimate of Value
    double Area = 0;       // Done: the integral of |f| over the interval, never negative
    double AreaError = 0;  // Done: the error estimate of Area
    std::uint8_t Code = 0; // ParseError, PointError, Stop: the engine code
    double X = 0;          // PointError, Stop, NotFinite, Pole: where it happened
    std::string Text;      // ParseError, PointError, Stop: the engine's message (ERRORTEXT)
};

// The integral of def's FunctionText (standard mode; t as the family parameter) from a to b.
// First the function is sampled at 4097 evenly spaced points of the interval, both ends included:
// the first failed or non-finite sample refuses the integral with its code and x. Between
// neighbouring samples of different signs the zero is bisected (Bisect, plot/bisect.h); where the
// function grows there instead of falling towards 0 (its value at the end of the bisection
// exceeds both samples) or has no finite value, the sign change is a pole and the integral is
// refused; an evaluation that fails on the way refuses it with its code. The zeros cut the
// interval into pieces of one sign each; f and |f| are integrated over each piece, mapped onto
// [-1, 1], with a relative goal of 1e-10 per panel and at most 15 halvings. An evaluation at a
// quadrature node that fails refuses the integral as a failed sample does. The result counts as
// converged when Value, Error and Area are finite and both error estimates are at most 1e-5 of
// Area; more than 2,000,000 evaluations count as not converged (a jump that is no sign change,
// as INT(X) has, or a singularity inside the interval end there). a == b gives 0 where f(a) can
// be evaluated. Runs the engine and leaves it reset; Boost's exceptions end as NotConverged,
// none leaves the function.
TIntegral IntegrateFunction(const TFunctionDefinition &def, double a, double b, double t);

// One IntegrateFunction per member of def in order: t from TMin in steps of TStep up to TMax
// (the members ComputeCurves samples); one at TMax without the family parameter. More than
// INTEGRAL_MEMBERS_MAX members by the ranges give the single result TooManyMembers (T = TMin).
std::vector<TIntegral> IntegrateMembers(const TFunctionDefinition &def, double a, double b);

// The message of a result that is not Done, from the string table (CP850):
//   ParseError             the engine's message
//   PointError, Stop       the engine's message + " bei x = X"
//   NotFinite, Pole        "... kein endlicher Funktionswert bei x = X", "... Polstelle bei x = X"
//   the others             their sentence ("Das Integral konvergiert nicht." ...)
// X with two decimals as in the result lists (pm::FormatFixed). "" for Done.
std::string IntegralFailureText(const TIntegral &r);

// The lines of one result: with the family parameter first "t = T" (two decimals, at least four
// characters); then for Done "Integral = V", "Fehlerschätzung = E", "Fläche = A" (V and A with
// printf's %.15g, E with %.3g, a point as decimal separator), else IntegralFailureText.
std::vector<std::string> IntegralLines(const TIntegral &r, bool familyParameter);
