// Evaluation: values, and code and position of every evaluation error, by every evaluation path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "parser/lists.h"
#include "parser/parser.h"
#include "parser/program.h"
#include "tests/common/engine_paths.h"

namespace {

// Evaluates parsed texts and checks the value, the error code, the error position and, for a
// missing variable, its name. The table EvalCases drives the Eval fixture, which sends a case
// through the tree walk, RENDERFUNCTION, the compiled program and blocks at three instruction
// widths, with ExpectOutcome judging the results alike. The Evaluation tests cover what a single
// case cannot: state carried from one call to the next, blocks with mixed faults, and threads.
// Functions, variables and the error state belong to the engine and are shared, so the fixtures
// reset it around each test. Within a test a text is parsed first, then evaluated, and the error
// state is read before the next evaluation overwrites it.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Pi = std::numbers::pi;

// The name has to be a capital letter, because the compiled-program check below turns it into a
// bit number by subtracting 'A'.
struct Var {
    char name;
    double value;
};

struct EvalCase {
    const char *name;
    const char *text;
    // Order matters: the first variable is the one the block run varies. For code 101 the list
    // also decides which name is expected as missing, "Y" if it is empty and "T" otherwise.
    std::vector<Var> vars;
    double value;     // expected when code is 0; NaN: not a number expected
    int code;         // expected LASTERROR
    // A negative value marks a code without a position; the outcome must then report 0.
    int pos;          // expected ERRORPOS when code has a position
    double tolerance; // relative; 0 = exact
};

// Tolerance for values that are not exactly representable.
constexpr double Ulps = 1e-14;

// Positions count characters from 1. A division by zero points at the start of the divisor, so
// "1/(X-X)" gives 3, the bracket. A power fault points at the start of the exponent, but past its
// opening bracket, so "0^(0-1)" gives 4. A domain fault points at the last term of the argument:
// "LN(X-1)" gives 6, the "1". When adding a case, take the value as unused if the code is not 0,
// and give a tolerance where the result is not expected to be exact.
const std::vector<EvalCase> EvalCases = {
    {"PowerChainFromLeft", "2^3^2", {}, 64, 0, 0, 0},
    {"SignBindsWeakerThanPower", "-X^2", {{'X', 3}}, -9, 0, 0, 0},
    {"DivisionFromLeft", "8/2/2", {}, 2, 0, 0, 0},
    {"DivisionThenProduct", "2/4*2", {}, 1, 0, 0, 0},
    {"ZeroToZero", "0^0", {}, 1, 0, 0, 0},
    {"NegativeToZero", "(-2)^0", {}, 1, 0, 0, 0},
    {"ZeroSquared", "0^2", {}, 0, 0, 0, 0},
    {"NegativeExponent", "2^(0-1)", {}, 0.5, 0, 0, 0},
    {"WholePowerExact", "X^3", {{'X', 10}}, 1000, 0, 0, 0},
    {"HalfPowerRoundedOnce", "X^0.5", {{'X', 2}}, std::sqrt(2.0), 0, 0, 0},
    {"OneToInfinityIsNan", "X^T", {{'X', 1}, {'T', Inf}}, Nan, 0, 0, 0},
    {"PowerOverflow", "10^400", {}, Inf, 0, 0, 0},
    {"PowerOfInfinity", "1E400^(0-1)", {}, 0, 0, 0, 0},
    {"ZeroToNegative", "0^(0-1)", {}, 0, 107, 4, 0},
    {"NegativeBaseWholeExponent", "(-2)^2", {}, 0, 116, 6, 0},
    {"NegativeBaseVariable", "X^0.5", {{'X', -1}}, 0, 116, 3, 0},
    {"NegativeBaseSquare", "X^2", {{'X', -3}}, 0, 116, 3, 0},
    {"DivideByZeroVariable", "1/X", {{'X', 0}}, 0, 107, 3, 0},
    {"DivideByZeroBracket", "1/(X-X)", {{'X', 5}}, 0, 107, 3, 0},
    {"DivideByZeroInExponent", "2^(1/0)", {}, 0, 107, 6, 0},
    {"DivideByNegativeZero", "1/(0*(0-1))", {}, 0, 107, 3, 0},
    {"SqrtNegative", "SQRT(X)", {{'X', -1}}, 0, 112, 6, 0},
    {"LnAtLastTerm", "LN(X-1)", {{'X', 0}}, 0, 112, 6, 0},
    {"LnOfZeroIsNan", "LN(0)", {}, Nan, 0, 0, 0},
    {"ArcsinOne", "ARCSIN(1)", {}, Pi / 2, 0, 0, 0},
    {"ArcsinMinusOne", "ARCSIN(-1)", {}, -Pi / 2, 0, 0, 0},
    {"ArcsinHalf", "ARCSIN(0.5)", {}, Pi / 6, 0, 0, Ulps},
    {"ArccosZero", "ARCCOS(0)", {}, Pi / 2, 0, 0, 0},
    {"ArccosMinusOne", "ARCCOS(-1)", {}, Pi, 0, 0, 0},
    {"ArccosOne", "ARCCOS(1)", {}, 0, 0, 0, 0},
    {"ArccosHalf", "ARCCOS(-0.5)", {}, 2 * Pi / 3, 0, 0, Ulps},
    {"ArccosOutside", "ARCCOS(1.5)", {}, 0, 112, 8, 0},
    {"ArcsinOutside", "ARCSIN(X)", {{'X', -1.0000001}}, 0, 112, 8, 0},
    {"Arctan", "ARCTAN(1)", {}, Pi / 4, 0, 0, 0},
    {"TanZero", "TAN(0)", {}, 0, 0, 0, 0},
    {"IntTowardZero", "INT(-2.5)", {}, -2, 0, 0, 0},
    {"FracKeepsSign", "FRAC(-2.5)", {}, -0.5, 0, 0, 0},
    {"SqrNegative", "SQR(-3)", {}, 9, 0, 0, 0},
    {"AbsMinusZero", "ABS(-0)", {}, 0, 0, 0, 0},
    {"Exp", "EXP(1)", {}, std::numbers::e, 0, 0, 0},
    {"UndefinedVariable", "Y", {}, 0, 101, -1, 0},
    {"SecondVariableMissing", "X*T", {{'X', 2}}, 0, 101, -1, 0},
    {"BothVariables", "X*T", {{'X', 2}, {'T', 0.5}}, 1, 0, 0, 0},
    {"LowerCaseText", "2*x*x-sin(t*x)", {{'X', 1}, {'T', 0.5}}, 2 - std::sin(0.5), 0, 0, 0},
    {"Overflow", "EXP(1000)", {}, Inf, 0, 0, 0},
    {"ConstantOverflow", "1E308*10", {}, Inf, 0, 0, 0},
    {"HugeNumeral", "1E400", {}, Inf, 0, 0, 0},
    {"InfinityMinusInfinity", "EXP(1000)-EXP(1000)", {}, Nan, 0, 0, 0},
    // Faults inside an exponent: power faults take the outermost exponent's position,
    // other faults keep their own.
    {"PowerFaultInNestedExponent", "2^(3*0^(0-1))", {}, 0, 107, 4, 0},
    {"NegativeBaseInNestedExponent", "2^((0-2)^2)", {}, 0, 116, 4, 0},
    {"PowerFaultInBaseKeepsPosition", "(0^(0-1))^2", {}, 0, 107, 5, 0},
    {"DomainFaultInExponent", "2^SQRT(0-1)", {}, 0, 112, 10, 0},
    {"DivisionInNestedExponent", "2^(2^(1/0))", {}, 0, 107, 9, 0},
    {"DomainFaultInsideFunction", "SQRT(SQRT(0-1))", {}, 0, 112, 13, 0},
    // The first failing step wins.
    {"DivisionBeforeDomain", "1/0+SQRT(0-1)", {}, 0, 107, 3, 0},
    {"DomainBeforeDivision", "SQRT(0-1)+1/0", {}, 0, 112, 8, 0},
    {"DivisionBeforeMissingVariable", "1/0+Y", {}, 0, 107, 3, 0},
    {"MissingVariableBeforeDivision", "Y+1/0", {}, 0, 101, -1, 0},
    {"NegativeZeroProductIsZero", "0*(0-1)", {}, 0, 0, 0, 0},
};

class Eval : public testing::TestWithParam<EvalCase> {
protected:
    // The reset also makes the case's function the one at the head of FUNCTIONLIST, which the test
    // reads directly to reach the compiled program.
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }
};

// The case's expectation of one outcome: a point's alone (no name, as a block reports it), or one
// with the name the error state holds.
void ExpectOutcome(const EvalCase &c, const engine_paths::Outcome &o, bool withName)
{
    EXPECT_EQ(o.code, c.code);
    if (c.code != 0) {
        // A failed evaluation must return exactly 0, whatever had been computed before the fault.
        EXPECT_EQ(o.value, 0.0);
        if (c.pos >= 0) {
            EXPECT_EQ(o.pos, c.pos);
        } else {
            EXPECT_EQ(o.pos, 0) << "101 records no position";
        }
        if (c.code == 101 && withName) {
            // Follows the table's convention: "Y" fails with no variables defined, and "X*T" fails
            // with X alone defined, so T is the missing one.
            EXPECT_EQ(o.name, c.vars.empty() ? "Y" : "T");
        }
    } else if (std::isnan(c.value)) {
        // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
        EXPECT_TRUE(std::isnan(o.value)) << o.value;
    } else if (c.tolerance == 0) {
        EXPECT_EQ(o.value, c.value);
        // -0.0 compares equal to 0, so the line above would accept it. The sign bit tells them
        // apart, for example for "0*(0-1)", where plain arithmetic gives -0.
        EXPECT_FALSE(o.value == 0 && std::signbit(o.value)) << "a zero result is +0";
    } else {
        // The tolerance is scaled by the expected value: for ARCSIN(0.5), about 0.5236, the result
        // may be off by some 5.2e-15.
        EXPECT_NEAR(o.value, c.value, std::fabs(c.value) * c.tolerance);
    }
}

// Each case by the tree walk, by RENDERFUNCTION, by the compiled program and by RENDERBLOCK at
// every instruction width, over a row of more than a block of points that all have the case's
// values (the row varies the case's first variable, or an extra one its text does not read).
TEST_P(Eval, ValueOrCodeAndPosition)
{
    const EvalCase &c = GetParam();
    std::int32_t handle = 0;
    // The table holds faults of evaluation, not of parsing, so a text that does not parse is a
    // mistake in the table and ends the case.
    ASSERT_EQ(INITFUNCTION(c.text, handle), 0);
    for (const Var &v : c.vars)
        ASSERT_EQ(DEFINEVAR(v.name, v.value), 0);
    {
        SCOPED_TRACE("walk");
        ExpectOutcome(c, engine_paths::Walk(handle), true);
    }
    {
        SCOPED_TRACE("RENDERFUNCTION");
        ExpectOutcome(c, engine_paths::Render(handle), true);
    }
    // The compiled program itself, where it may run: once every variable it reads is defined.
    const TPROGRAM *program = FUNCTIONLIST->PROGRAM.get();
    ASSERT_NE(program, nullptr);
    // One bit per letter, with A as bit 0, T as bit 19 and X as bit 23. For "X*T" with X alone
    // defined, bit 19 is left over in the test below and the program is not run directly.
    std::uint32_t defined = 0;
    for (const Var &v : c.vars)
        defined |= 1u << (v.name - 'A');
    if ((program->USEDVARS() & ~defined) == 0) {
        SCOPED_TRACE("compiled");
        // RUN is called here without RENDERFUNCTION around it, so the error state is cleared by
        // hand. Otherwise a fault left by the runs above could be taken for one of this run.
        ERRORCODE = ERR_NONE;
        ERRORPOS = 0;
        ERRORNAME.clear();
        // RUN returns just the value. Its code, position and name arrive in the engine's error
        // variables, so they are collected after the call.
        const double value = program->RUN();
        ExpectOutcome(c, {value, ERRORCODE, ERRORPOS, ERRORNAME}, true);
    }
    // A case without variables still needs something to vary. Z occurs in none of the table's
    // texts, and it has to be defined because a block over an undefined variable fails with 101.
    const Var row = c.vars.empty() ? Var {'Z', 0.0} : c.vars.front();
    if (c.vars.empty()) {
        ASSERT_EQ(DEFINEVAR(row.name, row.value), 0);
    }
    // Nine points beyond a full block do not fill a whole number of vectors of four doubles (AVX2)
    // or eight (AVX-512), so the end of the row is exercised as well.
    const std::vector<double> values(BLOCKSIZE + 9, row.value);
    for (TPROGRAM::TBLOCKWIDTH width :
        {TPROGRAM::BLOCKPLAIN, TPROGRAM::BLOCKAVX2, TPROGRAM::BLOCKAVX512}) {
        SCOPED_TRACE("block, width " + std::to_string(int(width)));
        // The object needs its name: an unnamed temporary would be destroyed before RenderBlocks
        // runs.
        const engine_paths::BlockWidth chosen(width);
        const engine_paths::BlockRun run =
            engine_paths::RenderBlocks(handle, row.name, values, values.size());
        ASSERT_EQ(run.fault, "");
        // Success and point errors let the block go on, so every point is reported. With another
        // code, here 101, it stops after the first point and one outcome is left.
        ASSERT_EQ(run.points.size(), IsPointError(c.code) ? values.size() : 1);
        for (const engine_paths::Outcome &point : run.points)
            ExpectOutcome(c, point, false);
        // The points carry no variable name, so the error state after the block is checked too; it
        // is where the name for 101 is found.
        if (c.code != 0)
            ExpectOutcome(c, run.state, true);
    }
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Render, Eval, testing::ValuesIn(EvalCases),
    [](const testing::TestParamInfo<EvalCase> &info) { return std::string(info.param.name); });

// Serves tests that need several evaluations in a row on the same engine state, which a table row
// cannot express.
class Evaluation : public testing::Test {
protected:
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }
};

TEST_F(Evaluation, TanNearHalfPiIsLargeAndFinite)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("TAN(X)", h), 0);
    // The double nearest to half pi lies slightly below it, so the cosine is about 6e-17 rather
    // than 0 and the tangent about 1.6e16. No division by zero may be reported.
    DEFINEVAR('X', Pi / 2);
    double v = RENDERFUNCTION(h);
    EXPECT_EQ(LASTERROR(), 0);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(std::fabs(v), 1e15);
}

TEST_F(Evaluation, FailureDoesNotAffectTheNextPoint)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("1/X", h), 0);
    DEFINEVAR('X', 0);
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 107);
    // The same handle is evaluated again without parsing anew. The code goes back to 0, but
    // ERRORPOS still shows the earlier fault, so the position means something only while
    // LASTERROR() is not 0.
    SETVAR('X', 4);
    EXPECT_EQ(RENDERFUNCTION(h), 0.25);
    EXPECT_EQ(LASTERROR(), 0);
    EXPECT_EQ(ERRORPOS, 3) << "a success keeps the last position";
}

TEST_F(Evaluation, VariableDefinedAfterParsingIsSeen)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("X*T", h), 0);
    // Both variables are defined after the parse, so names are looked up when the function is
    // evaluated. With X alone defined, the missing name is T.
    DEFINEVAR('X', 3);
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 101);
    EXPECT_EQ(ERRORNAME, "T");
    DEFINEVAR('T', 2);
    EXPECT_EQ(RENDERFUNCTION(h), 6.0);
    EXPECT_EQ(LASTERROR(), 0);
    SETVAR('T', -1);
    EXPECT_EQ(RENDERFUNCTION(h), -3.0);
    // Clearing the variables leaves the function listed, and its handle still evaluates. The name
    // reported is now X, the first one read in "X*T".
    CLEARVARS();
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 101);
    EXPECT_EQ(ERRORNAME, "X");
}

TEST_F(Evaluation, SamplingCurveGoesOnAfterPointErrors)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("LN(X)", h), 0);
    // X has to exist before the loop, since SETVAR changes a variable but does not define one.
    DEFINEVAR('X', 0);
    int failed = 0;
    for (int i = -5; i <= 5; ++i) {
        SETVAR('X', i);
        double v = RENDERFUNCTION(h);
        ASSERT_TRUE(IsPointError(LASTERROR()));
        // Of the eleven points, the five from -5 to -1 fail with 112. At 0 the code is 0 and the
        // value NaN, so neither branch compares it.
        if (LASTERROR() != 0) {
            ++failed;
            EXPECT_EQ(LASTERROR(), 112);
            EXPECT_EQ(v, 0.0);
        } else if (i > 0) {
            EXPECT_EQ(v, std::log(i));
        }
    }
    EXPECT_EQ(failed, 5);
}

// A block of points: each failed point has the code and position of its own fault, and the error
// state afterwards is that of the last point evaluated.
TEST_F(Evaluation, BlockKeepsEachPointsOwnFault)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("sqrt(x)+1/(x-1)", h), 0);
    DEFINEVAR('X', 7);
    // Each point takes its own way through the text: -1 fails in the root (112 at 6), 0 gives
    // 0+1/(-1) = -1, 1 divides by zero (107 at 11, the bracket), and 4 gives 2+1/3.
    const double xs[] = {-1, 0, 1, 4};
    double y[4];
    std::uint8_t codes[4], positions[4];
    // A position that no fault in this text can have, so the check for 11 below shows that the
    // block wrote it.
    ERRORPOS = 99;
    ASSERT_EQ(RENDERBLOCK(h, 'x', xs, 4, y, codes, positions), 4u);
    const std::uint8_t wantCodes[] = {112, 0, 107, 0}, wantPositions[] = {6, 0, 11, 0};
    const double wantY[] = {0.0, -1.0, 0.0, 2.0 + 1.0 / 3.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(codes[i], wantCodes[i]) << i;
        EXPECT_EQ(positions[i], wantPositions[i]) << i;
        EXPECT_EQ(y[i], wantY[i]) << i;
    }
    EXPECT_EQ(LASTERROR(), 0);
    EXPECT_EQ(ERRORPOS, 11) << "the last fault's position, as after the scalar calls";
    double x = 0;
    EXPECT_EQ(GETVAR('X', x), 0);
    EXPECT_EQ(x, 4.0) << "the variable holds the last point's value";
    // A block of no points returns 0 and leaves the position as it was.
    EXPECT_EQ(RENDERBLOCK(h, 'X', xs, 0, y, codes, positions), 0u);
    EXPECT_EQ(ERRORPOS, 11);
}

// A code outside POINTERRORS ends the block after its point, as it ends a sampling loop.
TEST_F(Evaluation, BlockStopsAfterTheFirstCodeOutsidePointErrors)
{
    std::int32_t h = 0;
    // Y is never defined. At X = 0 the division fails before Y is read, which is a point error, so
    // the block goes on. At X = 2 the division succeeds and the missing Y ends it.
    ASSERT_EQ(INITFUNCTION("1/X+Y", h), 0);
    DEFINEVAR('X', 0);
    const double xs[] = {0, 2, 3};
    // The starting values -1 and 9 are results the block does not produce here, so an entry that
    // still holds them was not written.
    double y[3] = {-1, -1, -1};
    std::uint8_t codes[3] = {9, 9, 9}, positions[3] = {9, 9, 9};
    ERRORNAME.clear();
    // The count includes the point that ended the block: two of three were evaluated.
    ASSERT_EQ(RENDERBLOCK(h, 'X', xs, 3, y, codes, positions), 2u);
    EXPECT_EQ(codes[0], 107);
    EXPECT_EQ(positions[0], 3);
    EXPECT_EQ(codes[1], 101);
    EXPECT_EQ(positions[1], 0);
    EXPECT_EQ(y[1], 0.0);
    EXPECT_EQ(codes[2], 9) << "not evaluated";
    EXPECT_EQ(LASTERROR(), 101);
    EXPECT_EQ(ERRORNAME, "Y");
    // 101 records no position, so the error state still has the 3 of the first point, while the
    // second point's own entry is 0.
    EXPECT_EQ(ERRORPOS, 3);

    // The varying variable itself undefined: SETVAR fails at every point, as in the caller's loop.
    ASSERT_EQ(INITFUNCTION("T", h), 0);
    ASSERT_EQ(RENDERBLOCK(h, 'T', xs, 3, y, codes, positions), 1u);
    EXPECT_EQ(codes[0], 101);
    EXPECT_EQ(ERRORNAME, "T");
}

// A block at a fixed value of a second variable is the block after SETVAR of that value, bit
// for bit with every fault's code and position, also on several threads at once, and leaves the
// engine as it was.
TEST_F(Evaluation, BlockAtAFixedValueIsTheBlockAfterSettingIt)
{
    // The texts mix faults that depend on both variables with a text that does not read x, one
    // that does not read t, and one that also reads A, which keeps its engine value.
    const char *texts[] = {
        "sqrt(x)+1/(x-1)*t", "ln(x*t)/(x-t)^2+t^x", "sin(t*x)+x*x/8", "t", "x*x", "a*t+x/t"};
    const double ts[] = {-1.5, 0, 0.5, 2};
    constexpr std::size_t n = 300; // more than two blocks
    std::vector<double> xs(n);
    // Divides by n - 1 so that both ends are included: the first point is -3, the last 3, and the
    // step 6/299.
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = -3 + 6.0 * static_cast<double>(i) / (n - 1);
    DEFINEVAR('X', 0);
    DEFINEVAR('T', 0);
    DEFINEVAR('A', 3);
    struct Row {
        std::vector<double> y;
        std::vector<std::uint8_t> codes, positions;
        bool operator==(const Row &o) const
        {
            // Compares the bytes of the values, so equal NaN patterns match, which == would deny,
            // and -0 differs from +0, which == would not notice.
            return std::memcmp(y.data(), o.y.data(), y.size() * sizeof(double)) == 0 &&
                codes == o.codes && positions == o.positions;
        }
    };
    // The vectors get their full size here, because the engine writes through plain pointers and
    // cannot make them grow.
    auto row = [] {
        return Row {
            std::vector<double>(n), std::vector<std::uint8_t>(n), std::vector<std::uint8_t>(n)};
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        std::int32_t h = 0;
        ASSERT_EQ(INITFUNCTION(text, h), 0);
        std::vector<Row> want;
        for (double t : ts) {
            SETVAR('T', t);
            Row r = row();
            ASSERT_EQ(
                RENDERBLOCK(h, 'X', xs.data(), n, r.y.data(), r.codes.data(), r.positions.data()),
                n);
            want.push_back(std::move(r));
        }
        // Makes sure that this text runs as compiled code before its handle is passed to
        // RENDERBLOCKAT from several threads.
        ASSERT_TRUE(BLOCKCOMPILED(h, 'x'));
        // Marks the engine's state with values found neither in ts nor in xs. A call that used the
        // engine's T instead of its argument would give different rows, and one that wrote to the
        // state would show in the checks at the end.
        SETVAR('T', 99);
        SETVAR('X', 7);
        ERRORCODE = 0;
        ERRORPOS = 42;
        std::vector<std::thread> threads;
        // Every thread gets rows of its own, and the vector is not resized while they run, so no
        // two threads write to the same memory.
        std::vector<std::vector<Row>> got(4, std::vector<Row>(std::size(ts), row()));
        // The index is captured by value, because the loop goes on changing it after the thread
        // has started.
        for (std::size_t k = 0; k < got.size(); ++k)
            threads.emplace_back([&, k] {
                for (int round = 0; round < 20; ++round)
                    for (std::size_t j = 0; j < std::size(ts); ++j) {
                        Row &r = got[k][j];
                        RENDERBLOCKAT(h, 'x', xs.data(), n, 't', ts[j], r.y.data(), r.codes.data(),
                            r.positions.data());
                    }
            });
        // The threads must have ended before their rows are compared and before the next text is
        // parsed into the shared engine.
        for (std::thread &t : threads)
            t.join();
        for (const auto &rows : got)
            for (std::size_t j = 0; j < std::size(ts); ++j)
                EXPECT_TRUE(rows[j] == want[j]) << "t = " << ts[j];
        double t = 0, x = 0;
        GETVAR('T', t);
        GETVAR('X', x);
        EXPECT_EQ(t, 99);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(LASTERROR(), 0);
        EXPECT_EQ(ERRORPOS, 42);
    }
    // What RENDERBLOCK evaluates point by point is not compiled code.
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("x+y", h), 0);
    EXPECT_FALSE(BLOCKCOMPILED(h, 'X')) << "Y is not defined";
    EXPECT_FALSE(BLOCKCOMPILED(h + 1000, 'X')) << "an unlisted handle";
    // X is defined and the text is complete, so what prevents compiled evaluation here is the
    // varying variable Q alone.
    ASSERT_EQ(INITFUNCTION("x", h), 0);
    EXPECT_FALSE(BLOCKCOMPILED(h, 'Q')) << "the varying variable is not defined";
}

TEST(PointErrors, Set)
{
    // Goes through all 256 values of the code's type, so a code newly added to the set fails here
    // until the expectation is extended. 101 stays outside it, which is why a missing variable
    // ends a block.
    for (int code = 0; code < 256; ++code) {
        bool expected =
            code == 0 || code == 107 || code == 112 || code == 116 || code == 117 || code == 118;
        EXPECT_EQ(IsPointError(static_cast<std::uint8_t>(code)), expected) << code;
    }
}

} // namespace
