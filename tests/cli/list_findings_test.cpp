// The findings of the result lists a member at a time against those of the whole family: the same
// findings, bit for bit, the same error texts, or a decline that shows nothing and leaves the
// engine's error state as it was.
#include "cli/list_findings.h"
#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/pm.h"
#include "platform/scripted_backend.h"
#include "plot/listtexts.h"
#include "plot/pool.h"
#include "plot/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every field of every finding, doubles in hexadecimal; error findings with their texts, which
// read the engine's error state.
std::vector<std::string> Describe(const TListFindings &f)
{
    std::vector<std::string> out;
    char line[200];
    for (const TZeroFinding &z : f.Zeros) {
        std::snprintf(line, sizeof line, "zero %d %a %a %d", z.N, z.X, z.T, z.Exact);
        out.push_back(line);
    }
    for (const TRefinedPoint &r : f.Refined) {
        std::snprintf(line, sizeof line, "refined %a %a %d", r.X, r.Y, static_cast<int>(r.Kind));
        out.push_back(line);
    }
    for (const TErrorFinding &e : f.Errors) {
        std::snprintf(line, sizeof line, "error %d %a %a %d %d", e.N, e.X, e.T, e.Err, e.Pos);
        out.push_back(line);
        for (const std::string &text : ErrorLines(e, MODE_STANDARD, true))
            out.push_back(text);
    }
    return out;
}

struct TEngineState {
    std::uint8_t code, pos;
    std::string name, text;
    static TEngineState Now() { return {ERRORCODE, ERRORPOS, ERRORNAME, EXPRTEXT}; }
    void Restore() const
    {
        ERRORCODE = code;
        ERRORPOS = pos;
        ERRORNAME = name;
        EXPRTEXT = text;
    }
    bool operator==(const TEngineState &) const = default;
};

// What one computation of the findings gave: its result, the findings, the boxes it showed and
// the engine's error state it left.
struct Outcome {
    bool ok = false;
    std::vector<std::string> found;
    std::vector<pm::MessageBoxRecord> boxes;
    TEngineState after;
};

// compute(found) on a desktop that records its boxes.
template <class Compute> Outcome RunRecorded(const Compute &compute)
{
    pm::ScriptedBackend desktop;
    const pm::ScopedBackend scope(desktop);
    TListFindings found;
    Outcome o;
    o.ok = compute(found);
    o.found = Describe(found);
    o.boxes = desktop.boxes();
    o.after = TEngineState::Now();
    return o;
}

class ListFindingsTest : public ::testing::Test {
protected:
    ListFindingsTest()
    {
        SetDefaultPlotSettings();
        InstallDefinitions(&def_, &param_);
        PlotEngine = &engine_;
    }
    ~ListFindingsTest() override { PlotEngine = nullptr; }

    void Define(const char *text, double xMin, double xMax, double tMin, double tMax, double tStep)
    {
        def_.SetDefaults(MODE_STANDARD);
        def_.FunctionText = text;
        def_.HasFamilyParameter = FamilyParameterTest(text);
        def_.XMin = xMin;
        def_.XMax = xMax;
        def_.TMin = tMin;
        def_.TMax = tMax;
        def_.TStep = tStep;
    }

    TFunctionDefinition def_ {MODE_STANDARD};
    TFunctionDefinition param_ {MODE_PARAMETRIC};
    TPlotEngine engine_;
};

struct Case {
    const char *name;
    TList kind;
    bool refine;
    const char *text;
    double xMin, xMax, tMin, tMax, tStep;
    int samples;
    bool byMember; // whether the members alone give the findings
};

constexpr double kTwo52 = 4503599627370496.0;

TEST_F(ListFindingsTest, MemberByMemberFindsWhatTheWholeFamilyFindsOrDeclines)
{
    const Case cases[] = {
        {"sine family", TList::Zeros, false, "SIN(T*X)", -6, 6, 1, 20, 1, 4096, true},
        {"refined zeros", TList::Zeros, true, "SIN(T*X)", -6, 6, 1, 5, 1, 4096, true},
        {"refined extreme points", TList::Extrema, true, "X*X*X-T*X", -6, 6, -2, 2, 0.5, 2048,
            true},
        {"refined inflection points", TList::Inflection, true, "X^3-3*T*X^2", -6, 6, -1, 1, 0.5,
            2048, true},
        {"a member that is zero everywhere", TList::Zeros, true, "X*T", -6, 6, -1, 1, 1, 1025,
            true},
        {"values that are not numbers", TList::Zeros, false, "LN(X*T)", -6, 6, -1, 1, 0.5, 4096,
            true},
        {"errors at their own positions", TList::Errors, false, "SQRT(X)+1/(X-T)", -1, 1, -1, 1,
            0.5, 4096, true},
        {"errors of every sample", TList::Errors, false, "1/(X-X)+T", -6, 6, 1, 3, 1, 2048, true},
        {"parameters by repeated addition", TList::Zeros, true, "X-T", -6, 6, 0, 1, 0.1, 4096,
            true},
        {"members filling the budget exactly", TList::Zeros, false, "SIN(T*X)", -6, 6, 1, 128, 1,
            32768, true},
        {"ranges wider than the largest double", TList::Zeros, false, "SIN(X)-T", -1e308, 1e308,
            -1e300, 1e300, 1e299, 4096, true},
        {"no family parameter", TList::Zeros, false, "SIN(X)", -6, 6, -1, 1, 1, 32768, false},
        {"too few samples to gain", TList::Zeros, false, "SIN(T*X)", -6, 6, 1, 5, 1, 1023, false},
        {"text that does not parse", TList::Zeros, false, "SIN(T*X", -6, 6, 1, 3, 1, 4096, false},
        {"every member stops", TList::Errors, false, "X+Y*T", -6, 6, 1, 3, 1, 4096, false},
        {"ranges exceed the budget", TList::Zeros, false, "SIN(T*X)", -6, 6, 1, 200, 1, 32768,
            false},
        {"members exceed the budget", TList::Zeros, false, "SIN(T*X)", -6, 6, 1, 129.5, 1, 32768,
            false},
        // Adding 1.5 to 2^52 moves t by 2: 101 members fit the budget, but the ranges count 133.
        {"ranges exceed the budget, the members would not", TList::Zeros, false, "X-T", -6, 6,
            kTwo52, kTwo52 + 200, 1.5, 32768, false},
        // Above 2^53 no double lies between t and t + 1.5: no range holds one member alone.
        {"members without a range of their own", TList::Zeros, false, "X-T", -6, 6, kTwo52 * 2,
            kTwo52 * 2 + 20, 1.5, 4096, false},
        {"x range too narrow", TList::Zeros, false, "X-T", 1e15, 1.0000000000001e15, 1, 3, 1, 4096,
            false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Define(c.text, c.xMin, c.xMax, c.tMin, c.tMax, c.tStep);
        // An error state no computation here leaves, so that each case starts from it.
        const TEngineState start {0, 77, "START", "START+1"};
        start.Restore();

        const Outcome whole = RunRecorded([&](TListFindings &f) {
            return ListFindings(engine_, c.kind, c.refine, def_, 1, c.samples, f);
        });
        start.Restore();
        const Outcome members = RunRecorded([&](TListFindings &f) {
            return ListFindingsByMember(engine_, c.kind, c.refine, def_, 1, c.samples, f);
        });
        const bool byMember = members.ok;
        EXPECT_EQ(byMember, c.byMember);
        EXPECT_TRUE(members.boxes.empty());
        if (byMember) {
            EXPECT_TRUE(whole.ok);
            EXPECT_TRUE(whole.boxes.empty());
            EXPECT_EQ(members.found, whole.found);
            if (c.kind == TList::Errors) {
                EXPECT_EQ(members.after, whole.after);
            }
        } else {
            EXPECT_EQ(members.found, std::vector<std::string>());
            EXPECT_EQ(members.after, start);
        }
    }
}

// ctest runs each test in a process of its own, where the pool has mapped nothing before.
TEST_F(ListFindingsTest, MemberByMemberHoldsOneMemberAtATime)
{
    Define("SIN(T*X)", -6, 6, 1, 100, 1);
    const std::size_t before = plotpool::MappedBytes();
    TListFindings found;
    ASSERT_TRUE(ListFindingsByMember(engine_, TList::Zeros, false, def_, 1, 32768, found));
    EXPECT_EQ(found.Zeros.size(), 19290u);
    // One member of 32768 points takes 1.25 MB, the family 125 MB.
    EXPECT_LE(plotpool::MappedBytes() - before, std::size_t(4) << 20);
}

} // namespace
