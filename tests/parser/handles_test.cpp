// Function handles and the variable registry.
#include <gtest/gtest.h>

#include <string>

#include "parser/lists.h"
#include "parser/parser.h"

namespace {

// The function list, the variables and the error state are global, so the reset on both sides
// keeps one test's functions from shifting the numbers of the next.
class Handles : public testing::Test {
protected:
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }

    // Uses EXPECT because a function that returns a value cannot use ASSERT; after a failed parse
    // the test goes on with whatever INITFUNCTION left in h.
    static std::int32_t Init(const char *text)
    {
        std::int32_t h = -1;
        EXPECT_EQ(INITFUNCTION(text, h), 0) << text;
        return h;
    }
};

TEST_F(Handles, NumberingAndReuse)
{
    EXPECT_EQ(Init("1"), 1);
    EXPECT_EQ(Init("2"), 2);
    DONEFUNCTION(2);
    EXPECT_EQ(LASTERROR(), 0);
    EXPECT_EQ(Init("3"), 2) << "the newest number is free again";
    DONEFUNCTION(1);
    // Only 2 is listed now, so the next number is 2 + 1 = 3; the gap at 1 is not filled.
    EXPECT_EQ(Init("4"), 3) << "numbering goes on from the newest";
    EXPECT_EQ(FINDFUNCTION(1), nullptr);
    EXPECT_EQ(RENDERFUNCTION(2), 3.0);
    EXPECT_EQ(RENDERFUNCTION(3), 4.0);
    RESETPARSER();
    EXPECT_EQ(Init("5"), 1) << "after a reset numbering starts at 1";
}

TEST_F(Handles, FailedParseWritesAReleasedHandle)
{
    EXPECT_EQ(Init("1"), 1);
    std::int32_t h = 0;
    // The unmatched bracket stands at position 2. A number is written although the parse fails,
    // and that handle is already released.
    EXPECT_EQ(INITFUNCTION("X)", h), 105);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(LASTERROR(), 105);
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 103);
    EXPECT_EQ(ERRORPOS, 2) << "the syntax error's position is kept";
    EXPECT_EQ(Init("2"), 2) << "the failed function's number is free again";
}

struct BadHandle {
    const char *name;
    std::int32_t handle;
};

class UnlistedHandle : public testing::TestWithParam<BadHandle> {
protected:
    void SetUp() override
    {
        RESETPARSER();
        std::int32_t h = 0;
        // Handles 1..3, then 2 released: listed are 3 and 1.
        INITFUNCTION("X", h);
        INITFUNCTION("X+1", h);
        INITFUNCTION("X+2", h);
        // Leaves a gap between the listed numbers, so a search has to compare for equality and not
        // just for range.
        DONEFUNCTION(2);
        // With X = 10, handle 1 gives 10 and handle 3, X+2, gives 12.
        DEFINEVAR('X', 10);
    }
    void TearDown() override { RESETPARSER(); }
};

TEST_P(UnlistedHandle, RenderAndDoneSet103AndChangeNothingElse)
{
    const std::int32_t h = GetParam().handle;
    // Marker values: a call that wrote a position or name for a bad handle would show up below.
    ERRORPOS = 77;
    ERRORNAME = "Q";
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 103);
    EXPECT_EQ(
        ERRORTEXT(103), "Fehler 103: Funktion nicht initialisiert / falsches Funktionshandle");
    // A good evaluation leaves the code at 0, so the 103 read next comes from DONEFUNCTION.
    RENDERFUNCTION(1);
    DONEFUNCTION(h);
    EXPECT_EQ(LASTERROR(), 103);
    EXPECT_EQ(ERRORPOS, 77);
    EXPECT_EQ(ERRORNAME, "Q");
    EXPECT_EQ(RENDERFUNCTION(1), 10.0);
    EXPECT_EQ(RENDERFUNCTION(3), 12.0);
    EXPECT_EQ(LASTERROR(), 0);

    // A block stops after its first point, with 103 there.
    const double xs[] = {1, 2};
    // Markers again: entry 0 must be overwritten with value 0, code 103 and position 0, while the
    // 9 left in codes[1] shows that the second point was not reached. The returned 1 counts the
    // failing point.
    double y[2] = {5, 5};
    std::uint8_t codes[2] = {9, 9}, positions[2] = {9, 9};
    EXPECT_EQ(RENDERBLOCK(h, 'X', xs, 2, y, codes, positions), 1u);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(codes[0], 103);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(codes[1], 9);
    EXPECT_EQ(LASTERROR(), 103);
    EXPECT_EQ(ERRORPOS, 77);
    EXPECT_EQ(ERRORNAME, "Q");
}

// Covers both ends of the integer range, the gap at 2, and 4, the first number above the newest
// listed handle.
INSTANTIATE_TEST_SUITE_P(Functions, UnlistedHandle,
    testing::Values(BadHandle {"Zero", 0}, BadHandle {"Negative", -1},
        BadHandle {"MostNegative", INT32_MIN}, BadHandle {"Released", 2},
        BadHandle {"NeverGiven", 4}, BadHandle {"Largest", INT32_MAX}),
    [](const testing::TestParamInfo<BadHandle> &info) { return std::string(info.param.name); });

// No number above the largest handle is left: the text is refused rather than numbered out of
// order, and what is listed stays usable.
TEST_F(Handles, NoHandleAboveTheLargest)
{
    Init("X");
    // Numbering goes on from the newest entry, so the next number would be INT32_MAX + 1, which a
    // 32-bit integer cannot hold.
    FUNCTIONLIST->HANDLE = INT32_MAX;
    std::int32_t h = -1;
    EXPECT_EQ(INITFUNCTION("2", h), 103);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(LASTERROR(), 103);
    EXPECT_EQ(FUNCTIONLIST->NEXT, nullptr);
    DEFINEVAR('X', 5);
    EXPECT_EQ(RENDERFUNCTION(INT32_MAX), 5.0);
    DONEFUNCTION(INT32_MAX);
    EXPECT_EQ(Init("3"), 1);
}

TEST_F(Handles, LowerThanEveryListedHandle)
{
    Init("1");
    Init("2");
    // Leaves 2 alone in the list, so the search for 1 has to end without a match.
    DONEFUNCTION(1);
    EXPECT_EQ(RENDERFUNCTION(1), 0.0);
    EXPECT_EQ(LASTERROR(), 103);
    EXPECT_EQ(RENDERFUNCTION(2), 2.0);
}

TEST_F(Handles, ResetInvalidatesAllAndKeepsPositionNameAndText)
{
    std::int32_t h = 0;
    Init("X");
    // FOO is no known function: the parse fails at position 1 and sets the position, name and text
    // that must outlive the reset.
    INITFUNCTION("FOO(X)", h);
    DEFINEVAR('X', 1);
    RESETPARSER();
    EXPECT_EQ(LASTERROR(), 0);
    EXPECT_EQ(ERRORPOS, 1);
    EXPECT_EQ(ERRORNAME, "FOO");
    EXPECT_EQ(EXPRTEXT, "FOO(X)");
    EXPECT_EQ(RENDERFUNCTION(1), 0.0);
    EXPECT_EQ(LASTERROR(), 103);
    double v = 0;
    EXPECT_EQ(GETVAR('X', v), 101) << "variables are gone";
}

TEST_F(Handles, DoneAllReleasesEveryFunction)
{
    Init("1");
    Init("2");
    Init("3");
    DONEALLFUNCTIONS();
    for (std::int32_t h = 1; h <= 3; ++h)
        EXPECT_EQ(FINDFUNCTION(h), nullptr);
    EXPECT_EQ(Init("4"), 1);
}

TEST_F(Handles, TwoFunctionsShareTheVariables)
{
    // Both texts are parsed before T exists: a variable is looked up at evaluation, and one
    // definition serves both functions.
    std::int32_t x = Init("COS(T)");
    std::int32_t y = Init("SIN(T)");
    DEFINEVAR('T', 0);
    EXPECT_EQ(RENDERFUNCTION(x), 1.0);
    EXPECT_EQ(RENDERFUNCTION(y), 0.0);
}

// The function evaluated last is found again quickly; releasing it, reusing its number, clearing
// and defining variables must each be seen by the next evaluation.
TEST_F(Handles, EvaluationSeesEveryChangeSinceTheLast)
{
    std::int32_t h = Init("X+1");
    DEFINEVAR('X', 1);
    EXPECT_EQ(RENDERFUNCTION(h), 2.0);
    DONEFUNCTION(h);
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 103);
    // Same number, different text: with X = 1, anything kept from the old X+1 would give 2 instead
    // of 10.
    ASSERT_EQ(Init("X*10"), h) << "the released number is given out again";
    EXPECT_EQ(RENDERFUNCTION(h), 10.0);
    EXPECT_EQ(LASTERROR(), 0);
    CLEARVARS();
    ERRORNAME.clear();
    EXPECT_EQ(SETVAR('x', 2), 101);
    EXPECT_EQ(ERRORNAME, "X");
    ERRORNAME.clear();
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 101);
    EXPECT_EQ(ERRORNAME, "X");
    // The function is not parsed again; it must pick up the new definition, 3*10 = 30, and then
    // the new value, 4*10 = 40.
    DEFINEVAR('X', 3);
    EXPECT_EQ(RENDERFUNCTION(h), 30.0);
    EXPECT_EQ(SETVAR('x', 4), 0);
    EXPECT_EQ(RENDERFUNCTION(h), 40.0);
    RESETPARSER();
    EXPECT_EQ(RENDERFUNCTION(h), 0.0);
    EXPECT_EQ(LASTERROR(), 103);
}

class Variables : public testing::Test {
protected:
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }
};

TEST_F(Variables, DefineSetGet)
{
    double v = 0;
    EXPECT_EQ(DEFINEVAR('x', 1.5), 0) << "lower case is upper case";
    EXPECT_EQ(GETVAR('X', v), 0);
    EXPECT_EQ(v, 1.5);
    ERRORCODE = 0;
    EXPECT_EQ(DEFINEVAR('X', 9), 104);
    EXPECT_EQ(ERRORNAME, "X");
    EXPECT_EQ(GETVAR('x', v), 0);
    EXPECT_EQ(v, 1.5) << "a second definition leaves the value";
    EXPECT_EQ(SETVAR('x', -2), 0);
    EXPECT_EQ(GETVAR('X', v), 0);
    EXPECT_EQ(v, -2);
    EXPECT_EQ(LASTERROR(), 0) << "variable operations never change ERRORCODE";
}

struct VarCase {
    const char *name;
    char letter;
    int define, set, get;
    const char *errorName;
};

// '[' directly follows 'Z' in ASCII and so tests the upper end of the letter range; '\x84' is
// negative where char is signed.
const VarCase VarCases[] = {
    {"Digit", '1', 102, 101, 101, "1"},
    {"Blank", ' ', 102, 101, 101, " "},
    {"Umlaut", '\x84', 102, 101, 101, "\x84"},
    {"Bracket", '[', 102, 101, 101, "["},
    {"UndefinedLetter", 'Q', 0, 101, 101, "Q"},
};

class VariableNames : public testing::TestWithParam<VarCase> {
protected:
    void SetUp() override
    {
        RESETPARSER();
        DEFINEVAR('X', 0);
        DEFINEVAR('T', 0);
    }
    void TearDown() override { RESETPARSER(); }
};

TEST_P(VariableNames, Codes)
{
    const VarCase &c = GetParam();
    double v = 0;
    // An arbitrary code that must survive all three calls, since variable errors are only
    // returned.
    ERRORCODE = 33;
    ERRORNAME.clear();
    EXPECT_EQ(SETVAR(c.letter, 1), c.set);
    EXPECT_EQ(ERRORNAME, c.errorName);
    ERRORNAME.clear();
    EXPECT_EQ(GETVAR(c.letter, v), c.get);
    EXPECT_EQ(ERRORNAME, c.errorName);
    ERRORNAME.clear();
    // Defining comes last because it succeeds for Q, after which setting and getting would no
    // longer return 101.
    EXPECT_EQ(DEFINEVAR(c.letter, 1), c.define);
    if (c.define != 0) {
        EXPECT_EQ(ERRORNAME, c.errorName);
    }
    EXPECT_EQ(LASTERROR(), 33);
}

INSTANTIATE_TEST_SUITE_P(Registry, VariableNames, testing::ValuesIn(VarCases),
    [](const testing::TestParamInfo<VarCase> &info) { return std::string(info.param.name); });

TEST_F(Variables, AllLettersAndClear)
{
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(DEFINEVAR(c, c - 'A'), 0);
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(DEFINEVAR(c, 0), 104);
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("A+B*Z", h), 0);
    // A = 0, B = 1 and Z = 25 give 0 + 1*25 = 25; had the refused lower-case definitions stored
    // their 0, the result would be 0.
    EXPECT_EQ(RENDERFUNCTION(h), 25.0);
    CLEARVARS();
    double v = 0;
    EXPECT_EQ(GETVAR('A', v), 101);
    EXPECT_EQ(DEFINEVAR('A', 7), 0) << "a cleared letter can be defined again";
    EXPECT_EQ(GETVAR('A', v), 0);
    EXPECT_EQ(v, 7);
}

} // namespace
