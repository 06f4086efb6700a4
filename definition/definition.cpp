/*
 * Turns the texts of an input panel into a plot definition whose ranges stay usable.
 * ApplyFieldTexts passes the numeric texts through Candidate to ParseFieldNumber, and ReadPair
 * then decides whether a lower and an upper bound may replace the stored ones. The stored values
 * are the fallback, so the definition must already hold valid ranges, which SetDefaults provides.
 * ParseFieldInteger stands apart from this path and reads whole-number fields. The three panel
 * pointers are null until InstallDefinitions has run.
 */
#include "definition/definition.h"

#include "platform/numtext.h"
#include "resources/strings.h"

#include <cmath>
#include <cstdlib>

TFunctionDefinition *StandardPanel = nullptr;
TFunctionDefinition *ParamPanel = nullptr;
TFunctionDefinition *CurrentPanel = nullptr;

TFunctionDefinition::TFunctionDefinition(TFunctionMode mode) { SetDefaults(mode); }

void TFunctionDefinition::SetDefaults(TFunctionMode mode)
{
    Mode = mode;
    // Assigned from std::string values: g++ 12 warns falsely (-Wrestrict) on literal assignment.
    static const std::string standardText = "x", xText = "sin(t)", yText = "cos(t)";
    FunctionText = standardText;
    HasFamilyParameter = 0;
    XMin = -6.0;
    XMax = 6.0;
    YMin = -4.5;
    YMax = 4.5;
    TMin = -1.0;
    TMax = 1.0;
    TStep = 1.0;
    YFunctionText.clear();
    // Only what differs from the standard mode is overwritten here; the x and y ranges set above
    // serve both modes.
    if (mode == MODE_PARAMETRIC) {
        FunctionText = xText;
        YFunctionText = yText;
        TMin = -3.141592653589793;
        TMax = 3.141592653589793;
        TStep = 0.01;
    }
}

void InstallDefinitions(TFunctionDefinition *standard, TFunctionDefinition *param)
{
    // The pointers are kept as given and nothing here deletes them, so both objects must outlive
    // their use through these globals.
    StandardPanel = standard;
    ParamPanel = param;
    CurrentPanel = standard;
}

std::int32_t FamilyParameterTest(const std::string &text)
{
    std::string s = text;
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::size_t n = s.size();
    // Mark first, replace afterwards, so that one T may belong to several names at once.
    std::string keep = s;
    // The tests read s and write to keep, so overlapping names are both recognised: the single T
    // of "INTAN(X)" ends INT and starts TAN. "TAN(T)" becomes "_AN(T)" and still yields 1. Adding
    // to i instead of subtracting from n keeps an empty text from wrapping the unsigned length.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (s[i] == 'T' && s[i + 1] == 'A')
            keep[i] = '_';
        if (s[i] == 'R' && s[i + 1] == 'T')
            keep[i + 1] = '_';
    }
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (s[i] == 'I' && s[i + 1] == 'N' && s[i + 2] == 'T')
            keep[i + 2] = '_';
    return keep.find('T') != std::string::npos ? 1 : 0;
}

bool ParseFieldNumber(const std::string &text, double &value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    auto digits = [&] {
        std::size_t from = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > from;
    };
    // The lambda moves i past the digits it finds. A digit is required on both sides of a point,
    // so ".5" fails here and "2." fails below.
    if (!digits())
        return false;
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    if (i != n)
        return false;
    // A numeral beyond the double range would give an infinite bound; it counts as not a number,
    // like any other text the field cannot hold. An underflow gives a zero or tiny value, which
    // the caller's range check judges.
    const double v = pm::ReadDouble(text.c_str() + start);
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

namespace {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

bool ParseFieldInteger(const std::string &text, std::int32_t &value)
{
    // Only a truly empty text reads as 0; one of blanks is trimmed to nothing and fails at begin
    // == end.
    if (text.empty()) {
        value = 0;
        return true;
    }
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    bool negative = false;
    if (begin < end && text[begin] == '-') {
        negative = true;
        ++begin;
    }
    int base = 10;
    if (begin < end && text[begin] == '$') {
        base = 16;
        ++begin;
    }
    if (begin == end)
        return false;
    // Accumulated as a magnitude in 64 bits; the field is short, but the rule is checked anyway.
    std::int64_t magnitude = 0;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::int64_t limit = negative ? std::int64_t {1} << 31 : (std::int64_t {1} << 31) - 1;
    for (std::size_t i = begin; i < end; ++i) {
        const int d = HexDigit(text[i]);
        // HexDigit also knows letters in decimal texts, so the comparison with base must refuse
        // them: "1F" fails, while "-$1F" gives -(1 * 16 + 15) = -31.
        if (d < 0 || d >= base)
            return false;
        magnitude = magnitude * base + d;
        // Testing after each digit keeps the magnitude far below the 64-bit limit, however long
        // the text is.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

namespace {
// Reads one numeric field: the parsed value, or the stored one after reporting msg.
double Candidate(const std::string &text, double stored, std::uint32_t msg, bool &ok,
    const std::function<void(std::uint32_t)> &report)
{
    double v = stored;
    if (!ParseFieldNumber(text, v)) {
        report(msg);
        ok = false;
        return stored;
    }
    return v;
}

void ReadPair(const std::string &lowText, const std::string &highText, double &low, double &high,
    std::uint32_t lowMsg, std::uint32_t highMsg, std::uint32_t orderMsg, bool &ok,
    const std::function<void(std::uint32_t)> &report)
{
    const double a = Candidate(lowText, low, lowMsg, ok, report);
    const double b = Candidate(highText, high, highMsg, ok, report);
    // Equal bounds are refused too. With -6 and 6 stored, the texts "abc" and "-7" compare -6 with
    // -7: both the bad number and the order are reported, and the stored pair stays whole.
    if (!(b > a)) {
        report(orderMsg);
        ok = false;
        return;
    }
    low = a;
    high = b;
}
} // namespace

bool ApplyFieldTexts(TFunctionDefinition &def, const TFieldTexts &texts,
    const std::function<void(std::uint32_t)> &report)
{
    bool ok = true;
    def.FunctionText = texts.FunctionText.substr(0, FUNCTION_TEXT_MAX);
    ReadPair(texts.TMin, texts.TMax, def.TMin, def.TMax, IDS_BAD_TMIN, IDS_BAD_TMAX,
        IDS_TMAX_NOT_GREATER, ok, report);
    const double step = Candidate(texts.TStep, def.TStep, IDS_BAD_TSTEP, ok, report);
    // A text that is no number brings back the stored positive step, so it is reported once and
    // not also as a wrong sign.
    if (!(step > 0.0)) {
        report(IDS_TSTEP_NOT_POSITIVE);
        ok = false;
    } else {
        def.TStep = step;
    }
    ReadPair(texts.XMin, texts.XMax, def.XMin, def.XMax, IDS_BAD_XMIN, IDS_BAD_XMAX,
        IDS_XMAX_NOT_GREATER, ok, report);
    ReadPair(texts.YMin, texts.YMax, def.YMin, def.YMax, IDS_BAD_YMIN, IDS_BAD_YMAX,
        IDS_YMAX_NOT_GREATER, ok, report);
    // Tests the text after cutting, so a t beyond the limit does not count.
    def.HasFamilyParameter = FamilyParameterTest(def.FunctionText);
    if (def.Mode == MODE_PARAMETRIC)
        def.YFunctionText = texts.YFunctionText.substr(0, FUNCTION_TEXT_MAX);
    return ok;
}
