// Syntax errors of the builder: code, position, name and the full message.
#include <gtest/gtest.h>

#include <string>

#include "parser/parser.h"

namespace {

// One row of the failure table. A row holds the input text and what a failed INITFUNCTION must
// leave behind, so a new case needs no new test code.
struct SyntaxCase {
    // Becomes the last part of the test's name, so it must be unique within the table and consist
    // of letters and digits only, or googletest rejects the suite.
    const char *name;
    const char *text;
    int code;
    // One-based, counted in the text after blanks are dropped: "x + )" is judged as "X+)", so its
    // bracket is at 3. A missing operand at the end is reported one past the last character, as in
    // "X+" with 3.
    int pos;
    const char *errorName; // nullptr: not checked
    // Written in the source's UTF-8; the test converts it before comparing.
    const char *message;
};

// Several rows fix which error wins when a text holds more than one. In "X))" the second bracket
// replaces the first, giving 3, while "X)+Y)" stays at 2. "FOO(*)" reports the unknown name at 1
// and not the missing operand inside the bracket. Keep these rows when changing the order of the
// builder's checks.
const SyntaxCase SyntaxCases[] = {
    {"Empty", "", 108, 1, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 1)"},
    {"BlanksOnly", "   ", 108, 1, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 1)"},
    {"TrailingPlus", "X+", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"TrailingTimes", "X*", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"TrailingPower", "X^", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"SignAlone", "-", 108, 2, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 2)"},
    {"LeadingTimes", "*2", 108, 1, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 1)"},
    {"TwoSigns", "+-2", 108, 2, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 2)"},
    {"SignAfterPlus", "X+-Y", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"DoubleTimes", "X**2", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"DoublePower", "X^^2", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"SignedExponent", "2^-1", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"SignedFactor", "2*-3", 108, 3, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    {"EmptyBracket", "()", 108, 2, nullptr, "Fehler 108: Zahlenwert erwartet (Zeichen 2)"},
    {"EmptyFunctionBracket", "SIN()", 108, 5, nullptr,
        "Fehler 108: Zahlenwert erwartet (Zeichen 5)"},
    {"BlanksDroppedBeforePosition", "x + )", 105, 3, nullptr,
        "Fehler 105: \"(\" erwartet (Zeichen 3)"},
    {"CloseWithoutOpen", "X)", 105, 2, nullptr, "Fehler 105: \"(\" erwartet (Zeichen 2)"},
    {"LaterCloseReplaces", "X))", 105, 3, nullptr, "Fehler 105: \"(\" erwartet (Zeichen 3)"},
    {"StopsAfterFirstTerm", "X)+Y)", 105, 2, nullptr, "Fehler 105: \"(\" erwartet (Zeichen 2)"},
    {"OpenLeft", "((X)", 106, 5, nullptr, "Fehler 106: \")\" erwartet (Zeichen 5)"},
    {"OpenReplacesClose", "())(", 106, 5, nullptr, "Fehler 106: \")\" erwartet (Zeichen 5)"},
    {"SecondGroup", "(X)(Y)", 109, 4, nullptr,
        "Fehler 109: Operator (+,-,etc.) erwartet (Zeichen 4)"},
    {"ThirdGroupReplaces", "(A)(B)(C)", 109, 7, nullptr,
        "Fehler 109: Operator (+,-,etc.) erwartet (Zeichen 7)"},
    {"TwoFunctions", "SIN(X)COS(X)", 109, 10, nullptr,
        "Fehler 109: Operator (+,-,etc.) erwartet (Zeichen 10)"},
    {"NumberAfterBracket", "(X)2", 105, 3, nullptr, "Fehler 105: \"(\" erwartet (Zeichen 3)"},
    {"NumberAfterFunction", "SIN(X)2", 105, 6, nullptr, "Fehler 105: \"(\" erwartet (Zeichen 6)"},
    {"NumberAsFunction", "2(X)", 110, 1, "2", "Fehler 110: Unbekannte Funktion: \"2\" (Zeichen 1)"},
    {"VariableAsFunction", "X(Y)", 110, 1, "X",
        "Fehler 110: Unbekannte Funktion: \"X\" (Zeichen 1)"},
    {"UnknownFunction", "FOO(X)", 110, 1, "FOO",
        "Fehler 110: Unbekannte Funktion: \"FOO\" (Zeichen 1)"},
    {"UnknownReplacesInner", "FOO(*)", 110, 1, "FOO",
        "Fehler 110: Unbekannte Funktion: \"FOO\" (Zeichen 1)"},
    {"UnknownLowerCase", "2+foo(x)", 110, 3, "FOO",
        "Fehler 110: Unbekannte Funktion: \"FOO\" (Zeichen 3)"},
    {"Equation", "F(X)=X^2", 110, 1, "F", "Fehler 110: Unbekannte Funktion: \"F\" (Zeichen 1)"},
    {"TwoLetters", "XY", 114, 1, nullptr, "Fehler 114: Zu langer Variablenname (Zeichen 1)"},
    {"Pi", "PI", 114, 1, nullptr, "Fehler 114: Zu langer Variablenname (Zeichen 1)"},
    {"FunctionWithoutBracket", "SIN X", 114, 1, nullptr,
        "Fehler 114: Zu langer Variablenname (Zeichen 1)"},
    {"Assignment", "Y=X^2", 114, 1, nullptr, "Fehler 114: Zu langer Variablenname (Zeichen 1)"},
    {"LongNameInExponent", "2^AB", 114, 3, nullptr,
        "Fehler 114: Zu langer Variablenname (Zeichen 3)"},
    {"ImplicitProduct", "2X", 113, 1, nullptr, "Fehler 113: Ungültiges Zahlenformat (Zeichen 1)"},
    {"DecimalComma", "1,5", 113, 1, nullptr, "Fehler 113: Ungültiges Zahlenformat (Zeichen 1)"},
    {"Hash", "#", 113, 1, nullptr, "Fehler 113: Ungültiges Zahlenformat (Zeichen 1)"},
    {"SignedExponentNumeral", "1E-3", 113, 1, nullptr,
        "Fehler 113: Ungültiges Zahlenformat (Zeichen 1)"},
    {"TwoPoints", "1+1.2.3", 113, 3, nullptr, "Fehler 113: Ungültiges Zahlenformat (Zeichen 3)"},
    {"Umlaut", "\x84", 113, 1, nullptr, "Fehler 113: Ungültiges Zahlenformat (Zeichen 1)"},
    {"InnerErrorPosition", "SIN(X*(Y+))", 108, 10, nullptr,
        "Fehler 108: Zahlenwert erwartet (Zeichen 10)"},
};

class Syntax : public testing::TestWithParam<SyntaxCase> {
protected:
    // The error state and the function list are global. Without a fresh list the handle would
    // depend on the tests that ran before, and the check for handle 1 would fail.
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }
};

TEST_P(Syntax, ReportsCodePositionNameAndMessage)
{
    const SyntaxCase &c = GetParam();
    // Starts at a value the test does not expect, so the later check for 1 proves that
    // INITFUNCTION writes the handle even when the text is refused.
    std::int32_t handle = -1;
    EXPECT_EQ(INITFUNCTION(c.text, handle), c.code);
    EXPECT_EQ(LASTERROR(), c.code);
    EXPECT_EQ(ERRORPOS, c.pos);
    // Only the rows for code 110 carry a name. It is expected in upper case, so "2+foo(x)" must
    // leave "FOO".
    if (c.errorName) {
        EXPECT_EQ(ERRORNAME, c.errorName);
    }
    // Messages are code page 850; the one umlaut in this table is that of 113.
    std::string expected = c.message;
    // The umlaut takes two bytes in UTF-8 and one in code page 850, hence the replaced length of
    // 2. Only the first umlaut is converted; a message with a second one would need a loop here.
    if (auto at = expected.find("ü"); at != std::string::npos)
        expected.replace(at, 2, "\x81");
    // ERRORTEXT is given the code alone, yet the text contains position and name. Those come from
    // the state the failed INITFUNCTION left, so no other text may be parsed in between.
    EXPECT_EQ(ERRORTEXT(static_cast<std::uint8_t>(c.code)), expected);
    // The failed function was released again: its handle is not listed.
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(FINDFUNCTION(handle), nullptr);
}

// The lambda replaces the running index by the row's name, so a failure reads as a case like
// TrailingPlus instead of a number.
INSTANTIATE_TEST_SUITE_P(Builder, Syntax, testing::ValuesIn(SyntaxCases),
    [](const testing::TestParamInfo<SyntaxCase> &info) { return std::string(info.param.name); });

// One accepted text with the form that EXPRTEXT must hold after parsing: blanks removed and
// letters in upper case.
struct ValidCase {
    const char *name;
    const char *text;
    const char *normalised;
};

// Blanks vanish even inside a name or numeral, so "1 000" is the one numeral 1000. A variable
// without a value is no syntax error. A sign may open each bracket, as in "-(-(+X))", whereas two
// signs in a row are refused in the table above.
const ValidCase ValidCases[] = {
    {"BlanksAndCase", "x + 1", "X+1"},
    {"FunctionCase", "Sin(x)", "SIN(X)"},
    {"BlankInsideName", "S IN(X)", "SIN(X)"},
    {"BlankInsideNumeral", "1 000", "1000"},
    {"UndefinedVariable", "Y", "Y"},
    {"AllFunctions",
        "sin(x)+cos(x)+tan(x)+arcsin(x)+arccos(x)+arctan(x)+abs(x)+sqr(x)+sqrt(x)+ln(x)+exp(x)+int("
        "x)+frac(x)",
        "SIN(X)+COS(X)+TAN(X)+ARCSIN(X)+ARCCOS(X)+ARCTAN(X)+ABS(X)+SQR(X)+SQRT(X)+LN(X)+EXP(X)+INT("
        "X)+FRAC(X)"},
    {"Numerals", "1E3+.5+.+5.+0.25E2", "1E3+.5+.+5.+0.25E2"},
    {"NestedSigns", "-(-(+X))", "-(-(+X))"},
};

class Valid : public testing::TestWithParam<ValidCase> {
protected:
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }
};

TEST_P(Valid, ParsesAndNormalises)
{
    std::int32_t handle = 0;
    EXPECT_EQ(INITFUNCTION(GetParam().text, handle), 0);
    EXPECT_EQ(EXPRTEXT, GetParam().normalised);
    // A successful parse keeps the function listed, the opposite of the failure test.
    EXPECT_NE(FINDFUNCTION(handle), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Builder, Valid, testing::ValuesIn(ValidCases),
    [](const testing::TestParamInfo<ValidCase> &info) { return std::string(info.param.name); });

// Byte positions must not wrap: 254 characters are the most a text may have after
// normalisation; a longer one is refused at position 255, also when its error would lie beyond.
TEST(LongText, LongestTextParses)
{
    RESETPARSER();
    std::string text = "1";
    // Each round adds two characters to the first one, so the sizes are odd and the loop ends at
    // 255. Cutting to 254 leaves a trailing plus, which the next step turns into a digit; the text
    // then ends in "+11".
    while (text.size() < 254)
        text += "+1";
    text.resize(254); // ends with a digit
    if (text.back() == '+')
        text.back() = '1';
    std::int32_t handle = 0;
    ASSERT_EQ(text.size(), 254u);
    EXPECT_EQ(INITFUNCTION(text, handle), 0);
    RESETPARSER();
}

TEST(LongText, OperatorAtLastPositionReportsEndPlusOne)
{
    RESETPARSER();
    // The plus stands at 254, so the missing operand is at 255, the largest position a byte can
    // hold. One character more would wrap to 0.
    std::string text(253, '1');
    text += '+';
    std::int32_t handle = 0;
    EXPECT_EQ(INITFUNCTION(text, handle), 108);
    EXPECT_EQ(ERRORPOS, 255);
    RESETPARSER();
}

TEST(LongText, TooLongIsRefusedAt255)
{
    RESETPARSER();
    // 255 is the first length refused. The others would wrap in a byte: 256 to 0, 300 to 44 and
    // 1000 to 232.
    for (std::size_t length : {255u, 256u, 300u, 1000u}) {
        std::string text = "X";
        while (text.size() < length)
            text += "+X";
        // For the even lengths the cut leaves a plus at the end, which becomes an X. The text then
        // ends in the two-letter name "XX", normally error 114, so the expected 108 also shows
        // that the length is checked first.
        text.resize(length, 'X');
        if (text.back() == '+')
            text.back() = 'X';
        std::int32_t handle = 0;
        EXPECT_EQ(INITFUNCTION(text, handle), 108) << length;
        EXPECT_EQ(ERRORPOS, 255) << length;
        // The handle is 1 in every round although nothing is reset inside the loop, because each
        // refused function is released again.
        EXPECT_EQ(handle, 1) << length;
        EXPECT_EQ(FINDFUNCTION(handle), nullptr) << length;
    }
    // Blanks do not count.
    std::string spaced;
    // Makes 400 characters, far beyond the limit, of which 200 remain once the blanks are gone.
    for (int i = 0; i < 200; ++i)
        spaced += "1 ";
    std::int32_t handle = 0;
    EXPECT_EQ(INITFUNCTION(spaced, handle), 0); // 200 digits, one numeral
    RESETPARSER();
}

} // namespace
