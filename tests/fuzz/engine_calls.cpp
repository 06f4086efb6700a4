/*
 * Turns a string of bytes into up to 64 calls on the parser's functions and compares every answer
 * with a small model kept beside it. The driver picks an operation from one byte, reads the
 * arguments from the bytes after it, makes the call, checks the result and the error globals, and
 * then brings the model up to date. Handles for later calls come from the model, so live, released
 * and invented ones all occur. The engine must hold no functions or variables at the start, and
 * the closing reset leaves it that way for the next input. A mismatch aborts the process.
 */
#include "tests/fuzz/engine_calls.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "parser/lists.h"
#include "parser/parser.h"

namespace {

// Unlike assert, this still works in builds with NDEBUG.
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Stricter than ==, since 0.0 and -0.0 differ here, while a NaN equals another NaN of the same bit
// pattern. Callers that accept any NaN must test for that separately.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The input as a stream of bytes; zeros past its end.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) { }
    bool More() const { return at_ < size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Take(std::size_t n)
    {
        // at_ never passes size_, so the subtraction cannot wrap; near the end the piece is
        // shorter than asked for, possibly empty.
        n = std::min(n, size_ - at_);
        std::string s(reinterpret_cast<const char *>(data_ + at_), n);
        at_ += n;
        return s;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A value from one byte: small multiples of 1/4, and the awkward doubles.
double ValueOf(std::uint8_t b)
{
    // The table needs exactly sixteen entries, one for each byte from 0xF0 to 0xFF. Lower bytes
    // are read as signed quarters: 0x06 gives 1.5, 0x80 gives -32.0 and 0xEF gives -4.25.
    constexpr double Special[] = {INFINITY, -INFINITY, NAN, 1e308, -1e308, 4.9e-324, -0.0,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 1e-300, 710.0,
        -745.0, 1.5707963267948966, 3.141592653589793, 1e15, -1e15};
    return b >= 0xF0 ? Special[b - 0xF0] : static_cast<std::int8_t>(b) / 4.0;
}

char Upper(char name) { return name >= 'a' && name <= 'z' ? static_cast<char>(name - 32) : name; }
bool Letter(char name) { return name >= 'A' && name <= 'Z'; }

// A copy of the three error globals, taken before and after a call to show which of them the call
// changed.
struct ErrorState {
    std::uint8_t code, pos;
    std::string name;
    static ErrorState Now() { return {ERRORCODE, ERRORPOS, ERRORNAME}; }
};

// What the engine should hold: the listed handles, newest first, handles given out earlier and
// released since, and the defined variables.
class Model {
public:
    // The order matters: the front is the highest handle and the back the lowest, which NextHandle
    // and Pick rely on.
    std::vector<std::int32_t> Listed;
    // Also takes the handles of failed INITFUNCTION calls. It never shares a handle with Listed.
    std::vector<std::int32_t> Released;
    std::array<std::optional<double>, 26> Vars;

    bool IsListed(std::int32_t h) const
    {
        return std::find(Listed.begin(), Listed.end(), h) != Listed.end();
    }
    // Numbers come back into use: with 1 and 2 listed, releasing 2 makes 2 the next handle again,
    // while releasing 1 makes it 3.
    std::int32_t NextHandle() const { return Listed.empty() ? 1 : Listed.front() + 1; }
    void List(std::int32_t h)
    {
        Listed.insert(Listed.begin(), h);
        // A reissued handle is live again, so it must not stay among the released ones.
        std::erase(Released, h);
    }
    void Release(std::int32_t h)
    {
        std::erase(Listed, h);
        Released.push_back(h);
    }
    void ReleaseAll()
    {
        Released.insert(Released.end(), Listed.begin(), Listed.end());
        Listed.clear();
    }
    // Upper and lower case share one slot. The result is null for anything but a letter, so
    // callers test the pointer before the optional.
    std::optional<double> *Var(char name)
    {
        name = Upper(name);
        return Letter(name) ? &Vars[static_cast<std::size_t>(name - 'A')] : nullptr;
    }

    // A handle to call with: a listed one, a released one, or one never listed.
    std::int32_t Pick(std::uint8_t b) const
    {
        // The low three bits choose the kind of handle, the upper five an index from 0 to 31. Byte
        // 17 gives kind 1 and k = 2, which with three listed handles is the oldest.
        const std::size_t k = b / 8;
        switch (b % 8) {
        case 0:
        case 1:
            if (!Listed.empty())
                return Listed[k % Listed.size()];
            break;
        case 2:
            if (!Released.empty())
                return Released[k % Released.size()];
            break;
        case 3: return 0;
        case 4: return -1 - static_cast<std::int32_t>(k);
        case 5:
            return k % 2 ? std::numeric_limits<std::int32_t>::min()
                         : std::numeric_limits<std::int32_t>::max();
        case 6: return NextHandle() + static_cast<std::int32_t>(k);
        }
        // Reached by kind 7 and by kinds whose list is empty. One below the oldest handle is never
        // listed, because the back of Listed is the lowest.
        return Listed.empty() ? 1 : Listed.back() - 1;
    }

    // Every listed handle still finds its function.
    void CheckListed() const
    {
        for (std::int32_t h : Listed)
            Check(FINDFUNCTION(h) != nullptr);
    }
};

bool Named(std::uint8_t code) { return code == 101 || code == 102 || code == 104 || code == 110; }
bool Positioned(std::uint8_t code)
{
    // The caller returns early for unknown codes, so of the open upper range only 116 to 118 get
    // here.
    return (code >= 105 && code <= 110) || (code >= 112 && code <= 114) || code >= 116;
}

// The message of code for the current ERRORNAME and ERRORPOS: its head, the quoted name where the
// wording has one, the position at its end, nothing but "Unbekannter Fehler" for unknown codes; at
// most 255 bytes, only a message with a name being cut. everyForm: the three ways to ask agree.
void CheckErrorText(std::uint8_t code, bool everyForm)
{
    std::string text;
    ERRORTEXT(code, text);
    Check(!everyForm || (text == ERRORTEXT(code) && text == ERRORTEXTAT(code, ERRORPOS)));
    Check(text.size() <= 255);
    const std::string head = "Fehler " + std::to_string(code) + ": ";
    Check(text.compare(0, head.size(), head) == 0);
    const bool known = code == 0 || (code >= 101 && code <= 118);
    if (!known) {
        Check(text == head + "Unbekannter Fehler");
        return;
    }
    // A text of exactly 255 bytes counts as cut, as its length alone cannot tell whether something
    // was lost.
    const bool cut = text.size() == 255;
    Check(!cut || Named(code));
    if (Named(code)) {
        const std::string quoted = '"' + ERRORNAME + '"';
        const std::size_t at = text.find('"');
        Check(at != std::string::npos);
        // In a cut message only the part of the quoted name that fits is compared. With the quote
        // at 40 and a name of 300 bytes, that is 215 of 302 bytes.
        const std::size_t shown = std::min(quoted.size(), text.size() - at);
        Check(text.compare(at, shown, quoted, 0, shown) == 0);
        Check(cut || shown == quoted.size());
    }
    const std::string suffix = "(Zeichen " + std::to_string(ERRORPOS) + ")";
    if (Positioned(code) && !cut)
        Check(text.ends_with(suffix));
    // Messages with a name are left out because the name itself may contain this text.
    if (!Positioned(code) && !Named(code))
        Check(text.find("(Zeichen") == std::string::npos);
}

class Driver {
public:
    Driver(const std::uint8_t *data, std::size_t size, const std::string &text)
        : in_(data, size), text_(text)
    {
    }

    void Run()
    {
        // Handles are expected to start at 1 and all variables to be undefined, so leftovers from
        // an earlier run would break the model.
        Check(FUNCTIONLIST == nullptr && VARLIST == nullptr);
        // Input is only tested before an operation; one that runs out midway gets zeros for its
        // remaining arguments.
        for (int calls = 0; calls < 64 && in_.More(); ++calls)
            Step(in_.Next());
        // Every wording with the name and position the calls left, and unknown codes beside them
        // (any other code comes as a call).
        CheckErrorText(0, false);
        for (int code = 101; code <= 119; ++code)
            CheckErrorText(static_cast<std::uint8_t>(code), false);
        Reset();
    }

private:
    void Step(std::uint8_t op)
    {
        // Operations listed under two values come up twice as often, and 13 to 15 all go to the
        // error text check.
        switch (op % 16) {
        case 0:
        case 1: Init(); break;
        case 2: Done(); break;
        case 3:
        case 4: Render(); break;
        case 5: Block(); break;
        case 6:
        case 7: Define(); break;
        case 8: Set(); break;
        case 9: Get(); break;
        case 10: ClearVars(); break;
        case 11: DoneAll(); break;
        case 12: Reset(); break;
        default: CheckErrorText(in_.Next(), true);
        }
    }

    // The fuzz input's own text, or a piece of the input.
    void Init()
    {
        // The top bit selects the whole text; otherwise up to 23 bytes are taken, for example 2
        // for a length byte of 26.
        const std::uint8_t len = in_.Next();
        const std::string text = len & 0x80 ? text_ : in_.Take(len % 24);
        // Must be worked out before the call, and holds for a failed call too, which still reports
        // the handle it would have used.
        const std::int32_t expected = model_.NextHandle();
        std::int32_t handle = 0;
        const std::uint8_t code = INITFUNCTION(text, handle);
        Check(code == LASTERROR() && handle == expected);
        if (code == 0) {
            Check(FINDFUNCTION(handle) != nullptr);
            model_.List(handle);
        } else {
            Check(code >= 105 && code <= 114 && code != 107 && code != 111 && code != 112);
            Check(FINDFUNCTION(handle) == nullptr && ERRORPOS >= 1);
            // The same number can fail repeatedly while the list stays unchanged, so it is removed
            // first to keep it from appearing twice.
            std::erase(model_.Released, handle);
            model_.Released.push_back(handle);
        }
        model_.CheckListed();
    }

    // An unlisted handle sets 103 and changes nothing else; a listed one goes and leaves the
    // error state alone.
    void Done()
    {
        const std::int32_t h = model_.Pick(in_.Next());
        const ErrorState before = ErrorState::Now();
        const bool listed = model_.IsListed(h);
        DONEFUNCTION(h);
        Check(ERRORCODE == (listed ? before.code : 103));
        Check(ERRORPOS == before.pos && ERRORNAME == before.name);
        Check(FINDFUNCTION(h) == nullptr);
        if (listed)
            model_.Release(h);
        model_.CheckListed();
    }

    void Render()
    {
        const std::int32_t h = model_.Pick(in_.Next());
        const ErrorState before = ErrorState::Now();
        const double r = RENDERFUNCTION(h);
        const ErrorState after = ErrorState::Now();
        if (!model_.IsListed(h)) {
            Check(SameBits(r, 0.0) && after.code == 103);
            Check(after.pos == before.pos && after.name == before.name);
            return;
        }
        // A successful render passes here as well, so IsPointError has to accept code 0.
        Check(after.code == 101 || IsPointError(after.code));
        Check(after.code == 0 || SameBits(r, 0.0));
        if (after.code == 101) {
            // The name reported with 101 must be a single letter whose variable the model also
            // holds as undefined.
            const std::optional<double> *var =
                after.name.size() == 1 ? model_.Var(after.name[0]) : nullptr;
            Check(var && !var->has_value());
        }
        // The same call again gives the same answer.
        Check(SameBits(RENDERFUNCTION(h), r) || (std::isnan(r) && after.code == 0));
        Check(ERRORCODE == after.code && ERRORPOS == after.pos && ERRORNAME == after.name);
    }

    // A block over any byte as variable name: each point as SETVAR and RENDERFUNCTION give it.
    void Block()
    {
        const std::int32_t h = model_.Pick(in_.Next());
        const char name = static_cast<char>(in_.Next());
        const std::size_t count = 1 + in_.Next() % (BLOCKSIZE + 8);
        std::vector<double> values(count), results(count, -1.0);
        // The fill values expose entries that were counted but not written: a code of 255 beside a
        // result of -1.0 fails the check that errors come with 0.0.
        std::vector<std::uint8_t> codes(count, 255), positions(count, 255);
        for (std::size_t i = 0; i < count; ++i)
            values[i] = ValueOf(in_.Next());
        const std::size_t got = RENDERBLOCK(
            h, name, values.data(), count, results.data(), codes.data(), positions.data());
        Check(got >= 1 && got <= count);
        // A block leaves a defined variable at the last point it reached, even when the handle is
        // not listed.
        std::optional<double> *var = model_.Var(name);
        if (var && var->has_value())
            *var = values[got - 1];
        if (!model_.IsListed(h)) {
            Check(got == 1 && codes[0] == 103 && SameBits(results[0], 0.0) && positions[0] == 0);
            Check(ERRORCODE == 103);
            return;
        }
        for (std::size_t i = 0; i < got; ++i) {
            // Only the last point delivered may carry an error that ends the block. With got = 4
            // of 10, points 0 to 2 must have point codes and point 3 must not.
            Check(i + 1 == got || IsPointError(codes[i]));
            Check((codes[i] != 0 && IsPointError(codes[i])) == (positions[i] != 0));
            Check(codes[i] == 0 || SameBits(results[i], 0.0));
        }
        Check(got == count || !IsPointError(codes[got - 1]));
        // The replay ends on values[got - 1], so the engine's variable still matches the model.
        // Where SETVAR refuses the name, the render must give the block's answer all the same.
        for (std::size_t i = 0; i < got; ++i) {
            SETVAR(name, values[i]);
            const double r = RENDERFUNCTION(h);
            Check(ERRORCODE == codes[i]);
            Check(SameBits(r, results[i]) || (std::isnan(r) && std::isnan(results[i])));
        }
    }

    // DEFINEVAR, SETVAR and GETVAR answer by their code and ERRORNAME only.
    void Define()
    {
        const char name = static_cast<char>(in_.Next());
        const double value = ValueOf(in_.Next());
        const std::uint8_t codeBefore = ERRORCODE;
        const std::uint8_t code = DEFINEVAR(name, value);
        Check(ERRORCODE == codeBefore);
        std::optional<double> *var = model_.Var(name);
        if (!var) {
            // A name that is no letter is reported as given, whereas a duplicate is reported in
            // upper case and keeps its old value.
            Check(code == 102 && ERRORNAME == std::string(1, name));
        } else if (var->has_value()) {
            Check(code == 104 && ERRORNAME == std::string(1, Upper(name)));
        } else {
            Check(code == 0);
            *var = value;
        }
    }

    void Set()
    {
        const char name = static_cast<char>(in_.Next());
        const double value = ValueOf(in_.Next());
        const std::uint8_t codeBefore = ERRORCODE;
        const std::uint8_t code = SETVAR(name, value);
        Check(ERRORCODE == codeBefore);
        std::optional<double> *var = model_.Var(name);
        if (var && var->has_value()) {
            Check(code == 0);
            *var = value;
        } else {
            // Upper leaves other bytes alone, so this one expectation covers both undefined
            // letters and names that are no letters.
            Check(code == 101 && ERRORNAME == std::string(1, Upper(name)));
        }
    }

    void Get()
    {
        const char name = static_cast<char>(in_.Next());
        const std::uint8_t codeBefore = ERRORCODE;
        // ValueOf cannot produce this number, so finding it afterwards shows that a failed GETVAR
        // left the output untouched.
        double value = 12345.0;
        const std::uint8_t code = GETVAR(name, value);
        Check(ERRORCODE == codeBefore);
        std::optional<double> *var = model_.Var(name);
        if (var && var->has_value())
            Check(code == 0 && SameBits(value, **var));
        else
            Check(code == 101 && ERRORNAME == std::string(1, Upper(name)) && value == 12345.0);
    }

    void ClearVars()
    {
        CLEARVARS();
        Check(VARLIST == nullptr);
        model_.Vars = {};
    }

    void DoneAll()
    {
        const std::uint8_t codeBefore = ERRORCODE;
        DONEALLFUNCTIONS();
        Check(FUNCTIONLIST == nullptr && ERRORCODE == codeBefore);
        // Variables stay defined here; only Reset and ClearVars empty them in the model.
        model_.ReleaseAll();
    }

    void Reset()
    {
        const ErrorState before = ErrorState::Now();
        RESETPARSER();
        Check(FUNCTIONLIST == nullptr && VARLIST == nullptr && ERRORCODE == 0);
        // Only the code is cleared. Position and name survive into the next run, which is why
        // checks compare them with a snapshot and not with fixed values.
        Check(ERRORPOS == before.pos && ERRORNAME == before.name);
        model_.ReleaseAll();
        model_.Vars = {};
    }

    Bytes in_;
    // A reference, not a copy, so the caller's string must outlive the driver, as must the bytes
    // behind in_.
    const std::string &text_;
    Model model_;
};

} // namespace

void DriveEngineCalls(const std::uint8_t *data, std::size_t size, const std::string &text)
{
    Driver(data, size, text).Run();
}
