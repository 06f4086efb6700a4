// ERRORTEXT: the whole message table, unknown codes, placeholders and the length bound.
#include <gtest/gtest.h>

#include <string>

#include "parser/parser.h"
#include "tests/parser/cp850_literal.h"

namespace {

// Checks the German error texts built from a code and the global ERRORNAME and ERRORPOS. A table
// of expected texts, converted to code page 850 before comparing, is run against all 256 codes.
// Further tests cover where name and position come from, how a given position replaces the
// recorded one, and the cut at 255 characters. Tests that set the globals directly need no parsed
// function, while the others provoke real syntax errors.
struct Message {
    int code;
    const char *text; // UTF-8 here; the engine's texts are code page 850
};

// With ERRORNAME "Q" and ERRORPOS 42.
const Message Messages[] = {
    {0, "Fehler 0: Kein Fehler"},
    {101, "Fehler 101: Variable nicht gefunden: \"Q\""},
    {102, "Fehler 102: unerlaubter Variablenname: \"Q\""},
    {103, "Fehler 103: Funktion nicht initialisiert / falsches Funktionshandle"},
    {104, "Fehler 104: Variable existiert bereits: \"Q\""},
    {105, "Fehler 105: \"(\" erwartet (Zeichen 42)"},
    {106, "Fehler 106: \")\" erwartet (Zeichen 42)"},
    {107, "Fehler 107: Teilen durch 0 (Zeichen 42)"},
    {108, "Fehler 108: Zahlenwert erwartet (Zeichen 42)"},
    {109, "Fehler 109: Operator (+,-,etc.) erwartet (Zeichen 42)"},
    {110, "Fehler 110: Unbekannte Funktion: \"Q\" (Zeichen 42)"},
    {111, "Fehler 111: Rechenfehler"},
    {112, "Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 42)"},
    {113, "Fehler 113: Ungültiges Zahlenformat (Zeichen 42)"},
    {114, "Fehler 114: Zu langer Variablenname (Zeichen 42)"},
    {115, "Fehler 115: Initialisierungsfehler entdeckt."},
    {116, "Fehler 116: Fehlerhafte Potenz (Basis kleiner als 0) (Zeichen 42)"},
    {117, "Fehler 117: Fließkomma-Überlauf (Zeichen 42)"},
    {118, "Fehler 118: Bereichsüberschreitung (Zeichen 42)"},
};

TEST(ErrorText, WholeTable)
{
    ERRORNAME = "Q";
    ERRORPOS = 42;
    for (int code = 0; code < 256; ++code) {
        // Codes without an entry in the table keep this text, which still shows their number.
        std::string expected = "Fehler " + std::to_string(code) + ": Unbekannter Fehler";
        for (const Message &m : Messages)
            if (m.code == code)
                expected = Cp850(m.text);
        // The old content shows that the overload with an output string replaces it and does not
        // append. Both overloads must give the same text.
        std::string text = "previous";
        ERRORTEXT(static_cast<std::uint8_t>(code), text);
        EXPECT_EQ(text, expected) << code;
        EXPECT_EQ(ERRORTEXT(static_cast<std::uint8_t>(code)), expected) << code;
    }
}

TEST(ErrorText, UmlautsAreCodePage850Bytes)
{
    ERRORPOS = 1;
    EXPECT_EQ(ERRORTEXT(113), "Fehler 113: Ung\x81ltiges Zahlenformat (Zeichen 1)");
    // The literal is split after \x9A because a hex escape takes in every hex digit that follows,
    // and the b and e of the next word would count as such. The split after \x81 further down has
    // the same reason.
    EXPECT_EQ(ERRORTEXT(117),
        "Fehler 117: Flie\xE1komma-\x9A"
        "berlauf (Zeichen 1)");
    EXPECT_EQ(ERRORTEXT(118),
        "Fehler 118: Bereichs\x81"
        "berschreitung (Zeichen 1)");
}

// Probes the edges of the known codes: 1 just above 0, 100 just below 101, 119 just above 118, and
// 255 as the largest code.
TEST(ErrorText, UnknownCodes)
{
    EXPECT_EQ(ERRORTEXT(119), "Fehler 119: Unbekannter Fehler");
    EXPECT_EQ(ERRORTEXT(120), "Fehler 120: Unbekannter Fehler");
    EXPECT_EQ(ERRORTEXT(100), "Fehler 100: Unbekannter Fehler");
    EXPECT_EQ(ERRORTEXT(255), "Fehler 255: Unbekannter Fehler");
    EXPECT_EQ(ERRORTEXT(1), "Fehler 1: Unbekannter Fehler");
}

TEST(ErrorText, ShowsTheLastRecordedPosition)
{
    RESETPARSER();
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("X)", h), 105);
    EXPECT_EQ(ERRORTEXT(105), "Fehler 105: \"(\" erwartet (Zeichen 2)");
    // Six digits and six plus signs come first, so the faulty character is number 13.
    ASSERT_EQ(INITFUNCTION("1+2+3+4+5+6+#", h), 113);
    // The text is built from the code passed in and the position recorded last, whatever error
    // recorded it: asking for 105 after a 113 shows the position of the 113.
    EXPECT_EQ(ERRORTEXT(105), "Fehler 105: \"(\" erwartet (Zeichen 13)");
    ASSERT_EQ(INITFUNCTION("FOO(X)", h), 110);
    EXPECT_EQ(ERRORTEXT(101), "Fehler 101: Variable nicht gefunden: \"FOO\"");
    RESETPARSER();
}

// ERRORTEXTAT puts a given position in place of ERRORPOS and leaves everything else as ERRORTEXT.
TEST(ErrorText, AtAGivenPosition)
{
    ERRORPOS = 11;
    ERRORNAME = "Q";
    EXPECT_EQ(ERRORTEXTAT(112, 6), "Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)");
    EXPECT_EQ(ERRORTEXTAT(107, 255), "Fehler 107: Teilen durch 0 (Zeichen 255)");
    // The texts for 101 and 0 show no position, so the given one has no effect on them.
    EXPECT_EQ(ERRORTEXTAT(101, 6), "Fehler 101: Variable nicht gefunden: \"Q\"");
    EXPECT_EQ(ERRORTEXTAT(0, 6), "Fehler 0: Kein Fehler");
    EXPECT_EQ(ERRORTEXT(112), "Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 11)");
    EXPECT_EQ(ERRORPOS, 11);
}

TEST(ErrorText, LongNameIsCutAfter255Characters)
{
    RESETPARSER();
    std::string name(240, 'A');
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION(name + "(X)", h), 110);
    // The stored name is complete; only the finished message is shortened.
    EXPECT_EQ(ERRORNAME, name);
    std::string full = "Fehler 110: Unbekannte Funktion: \"" + name + "\" (Zeichen 1)";
    std::string text = ERRORTEXT(110);
    // The part before the name takes 34 characters, so 221 of the 240 letters fit, and the closing
    // quote and the position are lost.
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text, full.substr(0, 255));
    RESETPARSER();
}

} // namespace
