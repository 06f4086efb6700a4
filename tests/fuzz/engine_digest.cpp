// The engine's outputs over random texts, for comparing two builds of it: for COUNT texts drawn
// from a seeded generator (texts of the grammar, mutated ones, random bytes, texts near the length
// limit) one line each with the text, the parse result (code, handle, ERRORPOS, ERRORNAME,
// EXPRTEXT, message) and a digest of everything evaluated after it: RENDERFUNCTION and the walk at
// random points, RENDERBLOCK over X, T or any byte as name at every instruction width in calls of
// random sizes, DEFINEVAR, SETVAR and GETVAR codes, a second function of the same text. Every
// 500th text (every text with --full) is printed in full. Values go in as their bits, NaNs too.
// Two builds behave the same on these texts when the files they print are the same.
//
//   c++ -std=c++20 -O2 -I. tests/fuzz/engine_digest.cpp BUILD/parser/libparser.a -o engine_digest
//   engine_digest COUNT SEED [--full] > outputs.txt
#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "parser/functions.h"
#include "parser/lists.h"
#include "parser/parser.h"
#include "parser/program.h"
#include "parser/tree.h"

namespace {

// Bytes outside printable ASCII (and the backslash) as \xHH.
std::string Escape(const std::string &s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x21 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

// A running FNV-1a hash of the outputs of one text, and their text when kept.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    std::string full;
    bool keep = false;
    void Byte(std::uint8_t b)
    {
        h ^= b;
        h *= 1099511628211ull;
    }
    void U64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
        if (keep) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "%" PRIx64 " ", v);
            full += buf;
        }
    }
    void D(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
    void S(const std::string &s)
    {
        U64(s.size());
        for (char c : s)
            Byte(static_cast<std::uint8_t>(c));
        if (keep)
            full += "[" + Escape(s) + "] ";
    }
    void Mark(const char *m)
    {
        if (keep)
            full += std::string("\n  ") + m + ": ";
    }
};

std::mt19937_64 rng;
int Pick(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

const char *const Atoms[] = {"X", "T", "0", "1", "2", "3", "0.5", ".", "3E2", "1E400", "Y", "10",
    "1E5", "2.5", "007", "1E308", "X", "T", "X", "6"};

std::string Expression(int depth)
{
    std::string s;
    int terms = 1 + Pick(3);
    if (Pick(4) == 0)
        s += Pick(2) ? "-" : "+";
    for (int t = 0; t < terms; ++t) {
        if (t > 0)
            s += Pick(2) ? "-" : "+";
        int factors = 1 + Pick(3);
        for (int f = 0; f < factors; ++f) {
            if (f > 0)
                s += Pick(2) ? "*" : "/";
            int parts = 1 + (Pick(3) == 0 ? 1 + Pick(2) : 0);
            for (int p = 0; p < parts; ++p) {
                if (p > 0)
                    s += "^";
                if (depth > 0 && Pick(3) == 0)
                    s += std::string(Pick(3)
                                 ? parser_rules::Builtins[Pick(parser_rules::BuiltinCount)].name
                                 : "") +
                        "(" + Expression(depth - 1) + ")";
                else
                    s += Atoms[Pick(static_cast<int>(std::size(Atoms)))];
            }
        }
    }
    return s;
}

const char Alphabet[] = "XT0123456789.E+-*/^() xtYZA(),e";

std::string Mutate(std::string s)
{
    int edits = 1 + Pick(4);
    for (int k = 0; k < edits; ++k) {
        int at = s.empty() ? 0 : Pick(static_cast<int>(s.size()) + 1);
        switch (Pick(4)) {
        case 0:
            s.insert(s.begin() + at, Alphabet[Pick(static_cast<int>(sizeof Alphabet) - 1)]);
            break;
        case 1:
            if (!s.empty() && at < static_cast<int>(s.size()))
                s.erase(s.begin() + at);
            break;
        case 2:
            if (!s.empty() && at < static_cast<int>(s.size()))
                s[at] = Alphabet[Pick(static_cast<int>(sizeof Alphabet) - 1)];
            break;
        default: s.insert(at, parser_rules::Builtins[Pick(parser_rules::BuiltinCount)].name);
        }
    }
    return s;
}

std::string RandomText()
{
    switch (Pick(10)) {
    case 0: {
        std::string s(Pick(12), ' ');
        for (char &c : s)
            c = static_cast<char>(Pick(256));
        return s;
    }
    case 1: {
        std::string s;
        while (s.size() < 170 + static_cast<std::size_t>(Pick(70)))
            s += Expression(2) + "+";
        return s + "X";
    }
    case 2:
    case 3: return Mutate(Expression(3));
    default: {
        std::string s = Expression(Pick(4));
        if (Pick(5) == 0)
            for (char &c : s)
                if (c >= 'A' && c <= 'Z' && Pick(2))
                    c = static_cast<char>(c - 'A' + 'a');
        if (Pick(6) == 0)
            s.insert(Pick(static_cast<int>(s.size()) + 1), " ");
        return s;
    }
    }
}

const double Specials[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, -2.5, 2.0, 3.0, 6.0, -6.0, 1e308,
    -1e308, 1e-310, 1.5707963267948966, 3.141592653589793, INFINITY, -INFINITY, NAN, 710.0, -745.0,
    1e15, 4.9e-324, std::numeric_limits<double>::max(), 10.0, 0.1};

double RandomValue()
{
    switch (Pick(4)) {
    case 0: return Specials[Pick(static_cast<int>(std::size(Specials)))];
    case 1: return std::bit_cast<double>(rng());
    case 2: return std::ldexp(static_cast<double>(rng() >> 11), -53) * 20.0 - 10.0;
    default: return static_cast<double>(Pick(41) - 20) / 4.0;
    }
}

void State(Digest &d)
{
    d.U64(ERRORCODE);
    d.U64(ERRORPOS);
    d.S(ERRORNAME);
}

void Blocks(Digest &d, std::int32_t h, char var)
{
    const std::size_t n = BLOCKSIZE + 1 + Pick(40);
    std::vector<double> values(n), results(n);
    std::vector<std::uint8_t> codes(n), positions(n);
    for (double &v : values)
        v = RandomValue();
    // A run of one value, so that faults fill whole vectors too.
    if (Pick(3) == 0)
        for (std::size_t i = 0; i < n / 2; ++i)
            values[i] = values[0];
    const TPROGRAM::TBLOCKWIDTH before = TPROGRAM::SETBLOCKWIDTH(TPROGRAM::BLOCKPLAIN);
    for (TPROGRAM::TBLOCKWIDTH w :
        {TPROGRAM::BLOCKPLAIN, TPROGRAM::BLOCKAVX2, TPROGRAM::BLOCKAVX512}) {
        TPROGRAM::SETBLOCKWIDTH(w);
        std::fill(results.begin(), results.end(), -7.0);
        std::fill(codes.begin(), codes.end(), 77);
        std::fill(positions.begin(), positions.end(), 77);
        // Split into calls of random sizes, as a caller might.
        std::size_t done = 0;
        d.Mark("block");
        while (done < n) {
            const std::size_t ask = std::min<std::size_t>(n - done, 1 + Pick(static_cast<int>(n)));
            const std::size_t got = RENDERBLOCK(h, var, values.data() + done, ask,
                results.data() + done, codes.data() + done, positions.data() + done);
            d.U64(got);
            State(d);
            done += got;
            if (got < ask)
                break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            d.D(results[i]);
            d.U64(codes[i]);
            d.U64(positions[i]);
        }
        double v = 0;
        d.U64(GETVAR(var, v));
        d.D(v);
    }
    TPROGRAM::SETBLOCKWIDTH(before);
}

} // namespace

int main(int argc, char **argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 1000;
    rng.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    const bool full = argc > 3 && std::string(argv[3]) == "--full";

    // The message of every code, with a name and a position.
    ERRORNAME = "Q";
    ERRORPOS = 42;
    for (int code = 0; code < 256; ++code)
        std::printf("%d %s\n", code, Escape(ERRORTEXT(static_cast<std::uint8_t>(code))).c_str());

    for (long k = 0; k < count; ++k) {
        Digest d;
        d.keep = full || k % 500 == 0;
        if (Pick(4) != 0)
            RESETPARSER();
        const std::string text = RandomText();
        std::int32_t h = -5;
        const std::uint8_t code = INITFUNCTION(text, h);
        std::printf("%ld [%s] %d h=%d pos=%d name=[%s] expr=[%s] msg=[%s] last=%d", k,
            Escape(text).c_str(), code, h, ERRORPOS, Escape(ERRORNAME).c_str(),
            Escape(EXPRTEXT).c_str(), Escape(ERRORTEXT(code)).c_str(), LASTERROR());
        // Variables: X and T mostly, sometimes others or none, by any byte as name.
        const int vars = Pick(8);
        d.Mark("vars");
        if (vars != 0)
            d.U64(DEFINEVAR(Pick(2) ? 'X' : 'x', RandomValue()));
        if (vars > 1)
            d.U64(DEFINEVAR('T', RandomValue()));
        if (vars == 7) {
            d.U64(DEFINEVAR(static_cast<char>(Pick(256)), RandomValue()));
            d.S(ERRORNAME);
        }
        d.U64(SETVAR(static_cast<char>(Pick(256)), 1.0));
        d.S(ERRORNAME);
        if (code == 0) {
            d.Mark("scalar");
            for (int p = 0; p < 12; ++p) {
                SETVAR('X', RandomValue());
                if (Pick(3) == 0)
                    SETVAR('T', RandomValue());
                const double r = RENDERFUNCTION(h);
                d.D(r);
                State(d);
                ERRORCODE = 0;
                const double w = RenderTree(FINDFUNCTION(h));
                d.D(w);
                State(d);
            }
            Blocks(d, h, Pick(4) ? 'X' : 'T');
            if (Pick(4) == 0)
                Blocks(d, h, static_cast<char>(Pick(256)));
            // A second function of the same text, the first released or not.
            std::int32_t second = 0;
            d.Mark("second");
            d.U64(INITFUNCTION(text, second));
            d.U64(static_cast<std::uint32_t>(second));
            if (Pick(2))
                DONEFUNCTION(h);
            d.D(RENDERFUNCTION(second));
            State(d);
            d.D(RENDERFUNCTION(h));
            State(d);
        } else {
            d.D(RENDERFUNCTION(h));
            State(d);
            DONEFUNCTION(h);
            State(d);
        }
        std::printf(" digest=%016" PRIx64 "%s\n", d.h, d.full.c_str());
    }
    RESETPARSER();
    return 0;
}
