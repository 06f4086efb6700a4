/*
 * Runs the sample kernels at three vector widths and expects the same results from each of them.
 * Points are written at shifting buffer offsets and checked against the inputs, against a
 * reference loop in the test, or against another kernel's output; the last test compares the text
 * of whole computed curve lists. The width is shared state set through SetWidth, so a test must
 * set it before it calls a kernel. A WidthScope at the top of each test puts Avx2 back on the way
 * out.
 */
#include "plot_fixture.h"

#include "platform/numtext.h"
#include "plot/samplekernels.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using samplekernels::TWidth;

// Plain has to stay first: the curve list test takes its reference text from the Plain pass and
// compares the later widths with it.
const TWidth kWidths[] = {TWidth::Plain, TWidth::Sse2, TWidth::Avx2};

// Restores the widest width when a test ends.
struct WidthScope {
    // Sets Avx2 whatever width was in effect before, and also runs when a test returns early after
    // a failed ASSERT.
    ~WidthScope() { samplekernels::SetWidth(TWidth::Avx2); }
};

// Compares doubles by bit pattern, because == takes +0.0 and -0.0 as equal and a NaN as unequal to
// itself.
std::uint64_t Bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(SeriesKernels, EveryWidthWritesEveryPointAtEveryAlignment)
{
    WidthScope scope;
    const double x[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const double y[] = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};
    // Err and pos differ at indices 1 and 4 (107 and 3, 112 and 12), so swapped columns show up;
    // 255 checks that a full byte passes through unchanged.
    const std::uint8_t err[] = {0, 107, 0, 0, 112, 0, 0, 0, 255, 0, 1};
    const std::uint8_t pos[] = {0, 3, 0, 0, 12, 0, 0, 0, 255, 0, 1};
    const double t[] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5};
    for (TWidth w : kWidths) {
        samplekernels::SetWidth(w);
        for (std::size_t offset = 0; offset < 4; ++offset) {
            // Counts 0 to 11 cover an empty run, runs shorter than the four doubles of an AVX2
            // register, and every remainder after groups of four.
            for (std::size_t n = 0; n <= 11; ++n) {
                for (bool perPoint : {false, true}) {
                    SCOPED_TRACE(std::to_string(int(w)) + " " + std::to_string(offset) + " " +
                        std::to_string(n) + " " + std::to_string(perPoint));
                    // With the array aligned to 64 bytes, offset alone decides the alignment of
                    // the run. The largest case ends at 3 + 11 = 14, which leaves two untouched
                    // points behind it.
                    alignas(64) TWorldPoint buf[16];
                    for (TWorldPoint &p : buf)
                        p = TWorldPoint {-99, -99, 99, -99, nullptr, 99};
                    TWorldPoint *p = buf + offset;
                    samplekernels::WritePoints(p, n, x, y, err, pos, t, perPoint);
                    for (std::size_t i = 0; i < 16; ++i) {
                        const TWorldPoint &q = buf[i];
                        // Points before and after the run must keep their fill values; a kernel
                        // that stores a whole vector past n fails here.
                        if (i < offset || i >= offset + n) {
                            EXPECT_EQ(q.X, -99) << i;
                            EXPECT_EQ(q.Next, nullptr) << i;
                            continue;
                        }
                        const std::size_t k = i - offset;
                        EXPECT_EQ(q.X, x[k]) << i;
                        EXPECT_EQ(q.Y, y[k]) << i;
                        EXPECT_EQ(q.Err, err[k]) << i;
                        EXPECT_EQ(q.Pos, pos[k]) << i;
                        EXPECT_EQ(q.T, perPoint ? t[k] : t[0]) << i;
                        // The last point written also links to its successor in memory, so the
                        // kernel does not end the chain with nullptr.
                        EXPECT_EQ(q.Next, &q + 1) << i;
                    }
                }
            }
        }
    }
}

TEST(SeriesKernels, CentralDifferencesAreTheSameBitsInEveryWidth)
{
    WidthScope scope;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Failed samples carry arbitrary values here; a value beside one must come out as +0.
    const std::vector<double> y = {
        0, 1, 4, nan, 16, 25, -36, 1e308, -1e308, inf, 3, 0.1, 0.2, 0.3, -0.0, 7, 8, 9, 10, 11, 12};
    // Failures sit alone at 3 and 9, side by side at 15 and 16, and on the last sample, 20.
    const std::vector<std::uint8_t> err = {
        0, 0, 0, 107, 0, 0, 0, 0, 0, 112, 0, 0, 0, 0, 0, 116, 116, 0, 0, 0, 118};
    // Position is index + 1, so the two neighbouring failures with the same code 116 can be told
    // apart as 16 and 17.
    std::vector<std::uint8_t> pos(err.size());
    for (std::size_t i = 0; i < err.size(); ++i)
        pos[i] = err[i] != 0 ? static_cast<std::uint8_t>(i + 1) : 0;
    // One denominator for each output, 19 for 21 samples. At index 15 the sample has failed:
    // dividing would give (9 - 7) / 1e-300, but +0 is expected.
    const std::vector<double> den = {
        2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0.3, 0.3, 0.3, 0.3, 0.3, 1e-300, 3, 3, 3};
    const std::size_t m = y.size();
    std::vector<double> want(m - 2);
    std::vector<std::uint8_t> wantErr(m - 2), wantPos(m - 2);
    for (std::size_t i = 0; i + 2 < m; ++i) {
        // The left sample's failure takes precedence over the right one's. At i = 15 the code
        // comes from sample 15 (position 16), at i = 14 from sample 16 (position 17).
        if (err[i] != 0) {
            want[i] = 0.0;
            wantErr[i] = err[i];
            wantPos[i] = pos[i];
        } else if (err[i + 2] != 0) {
            want[i] = 0.0;
            wantErr[i] = err[i + 2];
            wantPos[i] = pos[i + 2];
        } else {
            // A failed middle sample passes on its code but does not spoil the value: at i = 2 the
            // result is (16 - 4) / 2 = 6 with code 107.
            want[i] = (y[i + 2] - y[i]) / den[i];
            wantErr[i] = err[i + 1];
            wantPos[i] = pos[i + 1];
        }
    }
    // A failed sample hands its code and position to both neighbours' derivative points and
    // keeps them itself.
    EXPECT_EQ(wantErr,
        (std::vector<std::uint8_t> {
            0, 107, 107, 107, 0, 0, 0, 112, 112, 112, 0, 0, 0, 116, 116, 116, 116, 0, 118}));
    EXPECT_EQ(wantPos,
        (std::vector<std::uint8_t> {
            0, 4, 4, 4, 0, 0, 0, 10, 10, 10, 0, 0, 0, 16, 17, 16, 17, 0, 21}));
    for (TWidth w : kWidths) {
        SCOPED_TRACE(int(w));
        samplekernels::SetWidth(w);
        std::vector<double> out(m - 2, -1);
        // 99 is neither an expected code nor an expected position, so a slot that was not written
        // is noticed.
        std::vector<std::uint8_t> outErr(m - 2, 99), outPos(m - 2, 99);
        samplekernels::CentralDifferences(m, y.data(), err.data(), pos.data(), den.data(),
            out.data(), outErr.data(), outPos.data());
        EXPECT_EQ(outErr, wantErr);
        EXPECT_EQ(outPos, wantPos);
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(Bits(out[i]), Bits(want[i])) << i;
    }
}

TEST(SeriesKernels, DifferencePointsMatchTheDifferencesAtEveryAlignment)
{
    WidthScope scope;
    std::vector<double> y, x, den;
    std::vector<std::uint8_t> err, pos;
    for (int i = 0; i < 23; ++i) {
        y.push_back(std::sin(i * 0.7) * 10);
        x.push_back(i * 0.1);
        err.push_back(i % 7 == 3 ? 112 : 0);
        pos.push_back(i % 7 == 3 ? static_cast<std::uint8_t>(i) : 0);
    }
    for (int i = 0; i + 2 < 23; ++i)
        den.push_back(x[i + 2] - x[i]);
    const std::size_t count = 21;
    for (TWidth w : kWidths) {
        samplekernels::SetWidth(w);
        std::vector<double> wantY(count);
        std::vector<std::uint8_t> wantErr(count), wantPos(count);
        // The reference comes from CentralDifferences at the same width, which the test above
        // checks against a plain loop.
        samplekernels::CentralDifferences(count + 2, y.data(), err.data(), pos.data(), den.data(),
            wantY.data(), wantErr.data(), wantPos.data());
        for (std::size_t offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(std::to_string(int(w)) + " " + std::to_string(offset));
            alignas(64) TWorldPoint buf[32];
            std::vector<double> outY(count, -1);
            std::vector<std::uint8_t> outErr(count, 99), outPos(count, 99);
            TWorldPoint *p = buf + offset;
            // Output i belongs to the middle sample i + 1, hence x.data() + 1, while y, err and
            // pos start at sample 0.
            samplekernels::CentralDifferencePoints(p, count, y.data(), err.data(), pos.data(),
                den.data(), x.data() + 1, 2.5, outY.data(), outErr.data(), outPos.data());
            EXPECT_EQ(outErr, wantErr);
            EXPECT_EQ(outPos, wantPos);
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(Bits(outY[i]), Bits(wantY[i])) << i;
                EXPECT_EQ(p[i].X, x[i + 1]) << i;
                EXPECT_EQ(Bits(p[i].Y), Bits(wantY[i])) << i;
                EXPECT_EQ(p[i].Err, wantErr[i]) << i;
                EXPECT_EQ(p[i].Pos, wantPos[i]) << i;
                EXPECT_EQ(p[i].T, 2.5) << i;
                EXPECT_EQ(p[i].Next, p + i + 1) << i;
            }
        }
    }
}

// Prints a curve list with %a, which writes doubles in hexadecimal without rounding, so a change
// in the last bit changes the text. A null list gives an empty string.
std::string Dump(const TCurve *c)
{
    std::string s;
    for (; c; c = c->Next) {
        s += "curve " + std::to_string(c->Color) + "\n";
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            s += pm::Format(
                "%a %a %u %u %a\n", p->X, p->Y, unsigned {p->Err}, unsigned {p->Pos}, p->T);
    }
    return s;
}

using SeriesSampling = PlotTest;

TEST_F(SeriesSampling, CurveListsAreTheSameInEveryWidth)
{
    WidthScope scope;
    // The formula has a pole at x = t and no real root left of x = -4, so failed samples occur
    // among good ones.
    standard_.FunctionText = "1/(x-t) + sqrt(x+4)*t";
    standard_.HasFamilyParameter = 1;
    standard_.TStep = 0.5;
    DerivFlags = 7;
    for (int samples : {7, 37, 1921}) {
        SCOPED_TRACE(samples);
        std::string first;
        for (TWidth w : kWidths) {
            samplekernels::SetWidth(w);
            TCurve *list = Compute(1, samples);
            const TCurve *d = Derive(list);
            const std::string text = Dump(list) + Dump(d);
            if (w == TWidth::Plain)
                first = text;
            else
                EXPECT_EQ(text, first);
        }
    }
}

} // namespace
