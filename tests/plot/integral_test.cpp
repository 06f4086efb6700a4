/*
 * Checks numeric integration of a function text over [a, b]: the signed value, the area, the error
 * estimate, the refusals and the German text shown for each. The tests set up the fixture's
 * function definitions, integrate one function or a whole family of curves, and compare the
 * results with closed-form values. The definitions keep their settings within a test, so later
 * steps build on what earlier ones assigned. The last test needs no engine and formats results
 * filled in by hand.
 */
#include "plot_fixture.h"

#include "parser/parser.h"
#include "platform/cp850.h"
#include "plot/integral.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
using Outcome = TIntegralOutcome;

struct IntegralCase {
    const char *name;
    const char *text;
    double a, b;
    Outcome outcome;
    double value = 0, area = 0; // Done: each within 1e-12
    // Engine error number; stays 0 in rows whose refusal does not come from an engine error.
    std::uint8_t code = 0;
    double x = 0, xTolerance = 0; // where a refusal happened
    // An empty message skips the text check for that refusal.
    const char *message = "";     // IntegralFailureText, UTF-8
};

class Integral : public PlotTest {
protected:
    // Overwrites the text and parameter flag of the shared definition. The flag is derived from
    // the text, so a row containing T is integrated with the given t.
    TIntegral Run(const char *text, double a, double b, double t = 0)
    {
        standard_.FunctionText = text;
        standard_.HasFamilyParameter = FamilyParameterTest(text);
        return IntegrateFunction(standard_, a, b, t);
    }
};

TEST_F(Integral, ValuesAreasAndRefusals)
{
    // Expected values are closed forms. ABS(X-0.3) over [-1, 1] is two triangles, 1.3*1.3/2 +
    // 0.7*0.7/2 = 0.845 + 0.245 = 1.09. SIN(100*X) over [0, 10] spans 1000 radians: 318 full
    // half-waves of area 0.02 give 6.36, and the unfinished one adds about 0.004376.
    const IntegralCase cases[] = {
        {"sin over [0, pi]", "SIN(X)", 0, pi, Outcome::Done, 2, 2},
        {"x*x over [0, 3]", "X*X", 0, 3, Outcome::Done, 9, 9},
        {"sin over [0, 2 pi]: integral 0, area 4", "SIN(X)", 0, 2 * pi, Outcome::Done, 0, 4},
        {"sign changes between samples", "SIN(100*X)", 0, 10, Outcome::Done,
            (1 - std::cos(1000.0)) / 100, 6.3643762092370933},
        {"narrow pieces", "SIN(100000*X)", 0, 0.01, Outcome::Done, (1 - std::cos(1000.0)) / 1e5,
            6.3643762092370933e-3},
        {"bounds the other way round: the area stays positive", "X", 3, 1, Outcome::Done, -4, 4},
        {"equal bounds", "X*X", 2, 2, Outcome::Done, 0, 0},
        {"a kink inside", "ABS(X-0.3)", -1, 1, Outcome::Done, 1.09, 1.09},
        {"the square root's end", "SQRT(X)", 0, 1, Outcome::Done, 2.0 / 3, 2.0 / 3},
        {"a pole on a sample", "1/X", -1, 1, Outcome::PointError, 0, 0, 107, 0, 0,
            "Fehler 107: Teilen durch 0 (Zeichen 3) bei x = 0.00"},
        {"a pole on a bisection point", "1/(X-0.3)", -1, 1, Outcome::PointError, 0, 0, 107, 0.3,
            1e-15, "Fehler 107: Teilen durch 0 (Zeichen 3) bei x = 0.30"},
        {"a pole between doubles", "TAN(X)", 0, 3, Outcome::Pole, 0, 0, 0, pi / 2, 1e-15,
            "Das Integral konvergiert nicht: Polstelle bei x = 1.57"},
        {"a pole at 0 off the samples", "1/X", -1, 2, Outcome::Pole, 0, 0, 0, 0, 1e-300,
            "Das Integral konvergiert nicht: Polstelle bei x = -0.00"},
        {"a pole without a sign change", "1/(X*X)", -1, 2, Outcome::NotConverged, 0, 0, 0, 0, 0,
            "Das Integral konvergiert nicht."},
        {"a singularity inside", "1/SQRT(ABS(X-0.3))", -1, 1, Outcome::NotConverged, 0, 0, 0, 0, 0,
            "Das Integral konvergiert nicht."},
        {"a domain gap", "SQRT(X)", -1, 1, Outcome::PointError, 0, 0, 112, -1, 0,
            "Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6) bei x = -1.00"},
        // The gap (0.500022, 0.500222) lies between two samples; a quadrature node finds it.
        {"a gap between the samples", "SQRT(ABS(X-0.500122)-0.0001)", 0, 1, Outcome::PointError, 0,
            0, 112, 0.500122, 0.0001},
        {"no finite value", "LN(X)", 0, 1, Outcome::NotFinite, 0, 0, 0, 0, 0,
            "Das Integral kann nicht berechnet werden: kein endlicher Funktionswert bei x = 0.00"},
        {"a stop", "X+Y", -1, 1, Outcome::Stop, 0, 0, 101, -1, 0,
            "Fehler 101: Variable nicht gefunden: \"Y\" bei x = -1.00"},
        {"a text that does not parse", "X+", -1, 1, Outcome::ParseError, 0, 0, 108, 0, 0,
            "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
        {"an infinite bound", "X", 0, std::numeric_limits<double>::infinity(), Outcome::BadBounds,
            0, 0, 0, 0, 0, "Die Grenzen a und b müssen endliche Zahlen sein."},
        {"a bound that is no number", "X", std::nan(""), 1, Outcome::BadBounds, 0, 0, 0, 0, 0,
            "Die Grenzen a und b müssen endliche Zahlen sein."},
    };
    for (const IntegralCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TIntegral r = Run(c.text, c.a, c.b);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.Code, c.code);
        if (c.outcome == Outcome::Done) {
            EXPECT_NEAR(r.Value, c.value, 1e-12);
            EXPECT_NEAR(r.Area, c.area, 1e-12);
            // Relative to the area, not the value, because the value can cancel to 0 while the
            // area is 4. With equal bounds the area is 0, so the estimate must be exactly 0.
            EXPECT_LE(r.Error, 1e-5 * r.Area);
            // The estimate may not be too optimistic: it must reach at least half the true error.
            EXPECT_GE(r.Error, std::fabs(r.Value - c.value) / 2);
            EXPECT_EQ(IntegralFailureText(r), "");
        } else {
            // A refusal carries no partial sums.
            EXPECT_EQ(r.Value, 0);
            EXPECT_EQ(r.Area, 0);
            // A tolerance of 0 demands the exact x; refusals that name no place expect 0 here.
            EXPECT_NEAR(r.X, c.x, c.xTolerance);
            if (*c.message) {
                EXPECT_EQ(pm::Cp850ToUtf8(IntegralFailureText(r)), c.message);
            }
        }
        // The engine is left reset: a new function gets the first handle.
        std::int32_t handle = 0;
        // This probe takes a handle itself, hence the reset after it, before the next row runs.
        EXPECT_EQ(INITFUNCTION("X", handle), 0);
        EXPECT_EQ(handle, 1);
        RESETPARSER();
    }
    // Refusals are reported only through the result; none of the rows may open a message box.
    EXPECT_TRUE(backend_.boxes().empty());
}

TEST_F(Integral, TheFamilyParameterAndParametricDefinitions)
{
    // With t = 2 the integral is 2 * 9 = 18.
    EXPECT_NEAR(Run("T*X*X", 0, 3, 2).Value, 18, 1e-12);
    // The text alone would be integrable; the kind of definition causes the refusal.
    param_.FunctionText = "X";
    const TIntegral p = IntegrateFunction(param_, 0, 1, 0);
    EXPECT_EQ(p.Outcome, Outcome::Parametric);
    EXPECT_EQ(pm::Cp850ToUtf8(IntegralFailureText(p)),
        "Das Integral wird nur für Funktionen f(x) berechnet, nicht für Parameterkurven.");
}

TEST_F(Integral, OneResultPerFamilyMember)
{
    // Stepping T from -1 to 1 by 1 gives three members, each with integral 2t over [0, 2].
    standard_.FunctionText = "T*X";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = -1;
    standard_.TMax = 1;
    standard_.TStep = 1;
    const std::vector<TIntegral> lines = IntegrateMembers(standard_, 0, 2);
    // Stops the test here on a wrong count, since the loop below indexes three elements.
    ASSERT_EQ(lines.size(), 3u);
    const double ts[] = {-1, 0, 1}, values[] = {-2, 0, 2}, areas[] = {2, 0, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].Outcome, Outcome::Done);
        EXPECT_EQ(lines[i].T, ts[i]);
        EXPECT_NEAR(lines[i].Value, values[i], 1e-12);
        EXPECT_NEAR(lines[i].Area, areas[i], 1e-12);
    }

    // Each member on its own: one with a pole inside is refused, the others are not.
    standard_.FunctionText = "1/(X-T)";
    // The poles lie at x = -1, 0 and 1, so only the middle one is inside [-0.5, 0.5]. The outer
    // members give ln 3 and -ln 3.
    const std::vector<TIntegral> poles = IntegrateMembers(standard_, -0.5, 0.5);
    ASSERT_EQ(poles.size(), 3u);
    EXPECT_EQ(poles[0].Outcome, Outcome::Done);
    EXPECT_NEAR(poles[0].Value, std::log(1.5 / 0.5), 1e-12);
    EXPECT_EQ(poles[1].Outcome, Outcome::PointError);
    EXPECT_EQ(poles[1].X, 0);
    EXPECT_EQ(poles[2].Outcome, Outcome::Done);
    EXPECT_NEAR(poles[2].Value, -std::log(1.5 / 0.5), 1e-12);

    // Without the parameter: one result at TMax.
    standard_.FunctionText = "X";
    standard_.HasFamilyParameter = 0;
    const std::vector<TIntegral> one = IntegrateMembers(standard_, 0, 2);
    ASSERT_EQ(one.size(), 1u);
    // TMax is still 1 from the setup above.
    EXPECT_EQ(one[0].T, 1);
    EXPECT_NEAR(one[0].Value, 2, 1e-12);

    // More members than the most: one refusal, nothing integrated.
    standard_.FunctionText = "T*X";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = 0;
    // Both ends count: 0 to the maximum in steps of 1 is one member too many.
    standard_.TMax = INTEGRAL_MEMBERS_MAX;
    const std::vector<TIntegral> many = IntegrateMembers(standard_, 0, 2);
    ASSERT_EQ(many.size(), 1u);
    EXPECT_EQ(many[0].Outcome, Outcome::TooManyMembers);
    EXPECT_EQ(pm::Cp850ToUtf8(IntegralFailureText(many[0])),
        "Zu viele Scharkurven für das Integral (höchstens 100). Bitte 'Delta t' vergrößern.");
    // One step less gives exactly the maximum, which is still accepted.
    standard_.TMax = INTEGRAL_MEMBERS_MAX - 1;
    EXPECT_EQ(IntegrateMembers(standard_, 0, 2).size(), std::size_t {INTEGRAL_MEMBERS_MAX});
}

TEST(IntegralLines, ValueErrorAndAreaOrTheMessage)
{
    // Outcome keeps its default, which has to count as success for the value lines to appear.
    TIntegral done;
    done.T = -0.5;
    done.Value = 2;
    done.Error = 8.881784197001252e-16;
    // Must print as plain 4, so rounding noise in the last digits stays hidden.
    done.Area = 4.000000000000001;
    TIntegral refused;
    refused.Outcome = Outcome::NotConverged;
    refused.T = 3;
    const struct {
        const char *name;
        // Refers to the locals above, which outlive the table.
        const TIntegral &r;
        bool family;
        std::vector<std::string> lines;
    } cases[] = {
        {"done", done, false, {"Integral = 2", "Fehlerschätzung = 8.88e-16", "Fläche = 4"}},
        {"done, a member", done, true,
            {"t = -0.50", "Integral = 2", "Fehlerschätzung = 8.88e-16", "Fläche = 4"}},
        {"refused, a member", refused, true, {"t = 3.00", "Das Integral konvergiert nicht."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const std::string &line : IntegralLines(c.r, c.family))
            got.push_back(pm::Cp850ToUtf8(line));
        // Compares the whole list, so line order and count matter too: the t line comes first and
        // appears only for a family member.
        EXPECT_EQ(got, c.lines);
    }
}

} // namespace
