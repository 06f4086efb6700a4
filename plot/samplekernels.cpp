#include "plot/samplekernels.h"

#include "plot/pool.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SAMPLE_KERNELS_X86 1
#include <immintrin.h>
#endif

namespace samplekernels {
namespace {

// The faults: the left neighbour's, else the right one's, else the point's own. Branch-free
// byte arithmetic, which the compiler vectorises.
[[gnu::always_inline]] inline void DifferenceCodes(std::size_t count, const std::uint8_t *err,
    const std::uint8_t *pos, std::uint8_t *outErr, std::uint8_t *outPos)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t q = err[i], p = err[i + 1], r = err[i + 2];
        const std::uint8_t takeQ = static_cast<std::uint8_t>(-(q != 0));
        const std::uint8_t takeR = static_cast<std::uint8_t>(-(r != 0));
        const std::uint8_t rOrP = (r & takeR) | (p & ~takeR);
        outErr[i] = (q & takeQ) | (rOrP & ~takeQ);
        const std::uint8_t rOrPPos = (pos[i + 2] & takeR) | (pos[i + 1] & ~takeR);
        outPos[i] = (pos[i] & takeQ) | (rOrPPos & ~takeQ);
    }
}

// One value: the quotient, or +0 when a neighbour failed.
inline double DifferenceValue(const double *y, const std::uint8_t *err, const double *den)
{
    return (err[0] | err[2]) != 0 ? 0.0 : (y[2] - y[0]) / den[0];
}

// The values in two passes: the quotients (vectorised by the compiler), then 0 where a
// neighbour failed, which is rare.
[[gnu::always_inline]] inline void DifferenceValues(
    std::size_t count, const double *y, const std::uint8_t *err, const double *den, double *outY)
{
    for (std::size_t i = 0; i < count; ++i)
        outY[i] = (y[i + 2] - y[i]) / den[i];
    for (std::size_t i = 0; i < count; ++i)
        if ((err[i] | err[i + 2]) != 0)
            outY[i] = 0.0;
}

inline void WriteOne(
    TWorldPoint *p, double x, double y, std::uint8_t err, std::uint8_t pos, double t)
{
    p->X = x;
    p->Y = y;
    p->Err = err;
    p->Pos = pos;
    p->T = t;
    p->Next = p + 1;
}

static_assert(sizeof(TWorldPoint) == 40 && offsetof(TWorldPoint, X) == 0 &&
        offsetof(TWorldPoint, Y) == 8 && offsetof(TWorldPoint, Err) == 16 &&
        offsetof(TWorldPoint, Pos) == 17 && offsetof(TWorldPoint, T) == 24 &&
        offsetof(TWorldPoint, Next) == 32,
    "the vector stores below write this layout");

// The eight bytes from Err on: the code, the position, six zero bytes.
inline long long FaultWord(std::uint8_t err, std::uint8_t pos)
{
    return static_cast<long long>(err | static_cast<unsigned>(pos) << 8);
}

#ifdef SAMPLE_KERNELS_X86
// Points p[0 .. 2), p 16-byte aligned, in five aligned 16-byte stores instead of ten 8-byte
// ones; the lanes of xv, yv, ev, tv, nv are the fields of the two points (ev: FaultWord).
[[gnu::always_inline]] inline void StorePairSse2(
    TWorldPoint *p, __m128d xv, __m128d yv, __m128d ev, __m128d tv, __m128d nv)
{
    double *a = reinterpret_cast<double *>(p);
    _mm_store_pd(a, _mm_unpacklo_pd(xv, yv));       // X0 Y0
    _mm_store_pd(a + 2, _mm_unpacklo_pd(ev, tv));   // E0 T0
    _mm_store_pd(a + 4, _mm_shuffle_pd(nv, xv, 2)); // N0 X1
    _mm_store_pd(a + 6, _mm_unpackhi_pd(yv, ev));   // Y1 E1
    _mm_store_pd(a + 8, _mm_unpackhi_pd(tv, nv));   // T1 N1
}

// The differences and their points in one pass, two at a time.
void DifferencePointsSse2(TWorldPoint *p, std::size_t count, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *den, const double *x, double t,
    double *outY, std::uint8_t *outErr, std::uint8_t *outPos)
{
    DifferenceCodes(count, err, pos, outErr, outPos);
    std::size_t i = 0;
    for (; i < count && (reinterpret_cast<std::uintptr_t>(p + i) & 15) != 0; ++i) {
        outY[i] = DifferenceValue(y + i, err + i, den + i);
        WriteOne(p + i, x[i], outY[i], outErr[i], outPos[i], t);
    }
    __m128i next = _mm_set_epi64x(
        reinterpret_cast<long long>(p + i + 2), reinterpret_cast<long long>(p + i + 1));
    const __m128i step = _mm_set1_epi64x(2 * sizeof(TWorldPoint));
    const __m128d tv = _mm_set1_pd(t);
    for (; i + 2 <= count; i += 2) {
        const __m128d q = _mm_div_pd(
            _mm_sub_pd(_mm_loadu_pd(y + i + 2), _mm_loadu_pd(y + i)), _mm_loadu_pd(den + i));
        const __m128i ok = _mm_set_epi64x(-static_cast<long long>((err[i + 1] | err[i + 3]) == 0),
            -static_cast<long long>((err[i] | err[i + 2]) == 0));
        const __m128d v = _mm_and_pd(q, _mm_castsi128_pd(ok));
        _mm_storeu_pd(outY + i, v);
        const __m128d ev = _mm_castsi128_pd(_mm_set_epi64x(
            FaultWord(outErr[i + 1], outPos[i + 1]), FaultWord(outErr[i], outPos[i])));
        StorePairSse2(p + i, _mm_loadu_pd(x + i), v, ev, tv, _mm_castsi128_pd(next));
        next = _mm_add_epi64(next, step);
    }
    for (; i < count; ++i) {
        outY[i] = DifferenceValue(y + i, err + i, den + i);
        WriteOne(p + i, x[i], outY[i], outErr[i], outPos[i], t);
    }
}

// Two points (80 bytes from a 16-byte boundary) at a time.
void WritePointsSse2(TWorldPoint *p, std::size_t n, const double *x, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *t, bool tPerPoint)
{
    std::size_t i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(p + i) & 15) != 0; ++i)
        WriteOne(p + i, x[i], y[i], err[i], pos[i], t[tPerPoint ? i : 0]);
    __m128i next = _mm_set_epi64x(
        reinterpret_cast<long long>(p + i + 2), reinterpret_cast<long long>(p + i + 1));
    const __m128i step = _mm_set1_epi64x(2 * sizeof(TWorldPoint));
    const __m128d tConst = _mm_set1_pd(t[0]);
    for (; i + 2 <= n; i += 2) {
        const __m128d xv = _mm_loadu_pd(x + i), yv = _mm_loadu_pd(y + i);
        const __m128d tv = tPerPoint ? _mm_loadu_pd(t + i) : tConst;
        const __m128d ev = _mm_castsi128_pd(
            _mm_set_epi64x(FaultWord(err[i + 1], pos[i + 1]), FaultWord(err[i], pos[i])));
        StorePairSse2(p + i, xv, yv, ev, tv, _mm_castsi128_pd(next));
        next = _mm_add_epi64(next, step);
    }
    for (; i < n; ++i)
        WriteOne(p + i, x[i], y[i], err[i], pos[i], t[tPerPoint ? i : 0]);
}

// Four faults, each as its FaultWord.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d CodesAvx2(
    const std::uint8_t *err, const std::uint8_t *pos)
{
    std::uint32_t e4, p4;
    std::memcpy(&e4, err, 4);
    std::memcpy(&p4, pos, 4);
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(e4)), _mm_cvtsi32_si128(int(p4)));
    return _mm256_castsi256_pd(_mm256_cvtepu16_epi64(words));
}

// Points p[0 .. 4), p 32-byte aligned, in five aligned 32-byte stores; the lanes of xv, yv, ev,
// tv, nv are the fields of the four points.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreFourAvx2(
    TWorldPoint *p, __m256d xv, __m256d yv, __m256d ev, __m256d tv, __m256d nv)
{
    const __m256d xy02 = _mm256_unpacklo_pd(xv, yv);     // X0 Y0 | X2 Y2
    const __m256d xy13 = _mm256_unpackhi_pd(xv, yv);     // X1 Y1 | X3 Y3
    const __m256d et02 = _mm256_unpacklo_pd(ev, tv);     // E0 T0 | E2 T2
    const __m256d et13 = _mm256_unpackhi_pd(ev, tv);     // E1 T1 | E3 T3
    const __m256d nx = _mm256_shuffle_pd(nv, xy13, 0);   // N0 X1 | N2 X3
    const __m256d ye = _mm256_shuffle_pd(xy13, et13, 5); // Y1 E1 | Y3 E3
    const __m256d tn = _mm256_shuffle_pd(et13, nv, 15);  // T1 N1 | T3 N3
    double *a = reinterpret_cast<double *>(p);
    _mm256_store_pd(a, _mm256_permute2f128_pd(xy02, et02, 0x20));    // X0 Y0 E0 T0
    _mm256_store_pd(a + 4, _mm256_permute2f128_pd(nx, ye, 0x20));    // N0 X1 Y1 E1
    _mm256_store_pd(a + 8, _mm256_permute2f128_pd(tn, xy02, 0x30));  // T1 N1 X2 Y2
    _mm256_store_pd(a + 12, _mm256_permute2f128_pd(et02, nx, 0x31)); // E2 T2 N2 X3
    _mm256_store_pd(a + 16, _mm256_permute2f128_pd(ye, tn, 0x31));   // Y3 E3 T3 N3
}

// Four central differences, masked to +0 where a neighbour failed.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d DifferencesFourAvx2(
    const double *y, const std::uint8_t *err, const double *den)
{
    const __m256d v = _mm256_div_pd(
        _mm256_sub_pd(_mm256_loadu_pd(y + 2), _mm256_loadu_pd(y)), _mm256_loadu_pd(den));
    std::uint32_t q4, r4;
    std::memcpy(&q4, err, 4);
    std::memcpy(&r4, err + 2, 4);
    const __m256i bad = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(int(q4 | r4)));
    const __m256i ok = _mm256_cmpeq_epi64(bad, _mm256_setzero_si256());
    return _mm256_and_pd(v, _mm256_castsi256_pd(ok));
}

// Four points (160 bytes from a 32-byte boundary) in five aligned 32-byte stores.
[[gnu::target("avx2")]] void WritePointsAvx2(TWorldPoint *p, std::size_t n, const double *x,
    const double *y, const std::uint8_t *err, const std::uint8_t *pos, const double *t,
    bool tPerPoint)
{
    std::size_t i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(p + i) & 31) != 0; ++i)
        WriteOne(p + i, x[i], y[i], err[i], pos[i], t[tPerPoint ? i : 0]);
    __m256i next = _mm256_set_epi64x(reinterpret_cast<long long>(p + i + 4),
        reinterpret_cast<long long>(p + i + 3), reinterpret_cast<long long>(p + i + 2),
        reinterpret_cast<long long>(p + i + 1));
    const __m256i step = _mm256_set1_epi64x(4 * sizeof(TWorldPoint));
    const __m256d tConst = _mm256_set1_pd(t[0]);
    for (; i + 4 <= n; i += 4) {
        const __m256d xv = _mm256_loadu_pd(x + i), yv = _mm256_loadu_pd(y + i);
        const __m256d tv = tPerPoint ? _mm256_loadu_pd(t + i) : tConst;
        StoreFourAvx2(p + i, xv, yv, CodesAvx2(err + i, pos + i), tv, _mm256_castsi256_pd(next));
        next = _mm256_add_epi64(next, step);
    }
    for (; i < n; ++i)
        WriteOne(p + i, x[i], y[i], err[i], pos[i], t[tPerPoint ? i : 0]);
}

// Four values at a time; a lane whose neighbours are not both valid is masked to +0.
[[gnu::target("avx2")]] void DifferencesAvx2(std::size_t count, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *den, double *outY,
    std::uint8_t *outErr, std::uint8_t *outPos)
{
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        _mm256_storeu_pd(outY + i, DifferencesFourAvx2(y + i, err + i, den + i));
    DifferenceValues(count - i, y + i, err + i, den + i, outY + i);
    DifferenceCodes(count, err, pos, outErr, outPos);
}

// The differences and their points in one pass, so that the divisions overlap the stores.
[[gnu::target("avx2")]] void DifferencePointsAvx2(TWorldPoint *p, std::size_t count,
    const double *y, const std::uint8_t *err, const std::uint8_t *pos, const double *den,
    const double *x, double t, double *outY, std::uint8_t *outErr, std::uint8_t *outPos)
{
    DifferenceCodes(count, err, pos, outErr, outPos);
    std::size_t i = 0;
    for (; i < count && (reinterpret_cast<std::uintptr_t>(p + i) & 31) != 0; ++i) {
        outY[i] = DifferenceValue(y + i, err + i, den + i);
        WriteOne(p + i, x[i], outY[i], outErr[i], outPos[i], t);
    }
    __m256i next = _mm256_set_epi64x(reinterpret_cast<long long>(p + i + 4),
        reinterpret_cast<long long>(p + i + 3), reinterpret_cast<long long>(p + i + 2),
        reinterpret_cast<long long>(p + i + 1));
    const __m256i step = _mm256_set1_epi64x(4 * sizeof(TWorldPoint));
    const __m256d tv = _mm256_set1_pd(t);
    for (; i + 4 <= count; i += 4) {
        const __m256d v = DifferencesFourAvx2(y + i, err + i, den + i);
        _mm256_storeu_pd(outY + i, v);
        StoreFourAvx2(p + i, _mm256_loadu_pd(x + i), v, CodesAvx2(outErr + i, outPos + i), tv,
            _mm256_castsi256_pd(next));
        next = _mm256_add_epi64(next, step);
    }
    for (; i < count; ++i) {
        outY[i] = DifferenceValue(y + i, err + i, den + i);
        WriteOne(p + i, x[i], outY[i], outErr[i], outPos[i], t);
    }
}

#endif

TWidth Widest()
{
#ifdef SAMPLE_KERNELS_X86
    return __builtin_cpu_supports("avx2") ? TWidth::Avx2 : TWidth::Sse2;
#else
    return TWidth::Plain;
#endif
}

TWidth Width = Widest();

} // namespace

TWidth SetWidth(TWidth w)
{
    const TWidth before = Width;
    const TWidth widest = Widest();
    Width = static_cast<int>(w) > static_cast<int>(widest) ? widest : w;
    return before;
}

void CentralDifferences(std::size_t m, const double *y, const std::uint8_t *err,
    const std::uint8_t *pos, const double *den, double *outY, std::uint8_t *outErr,
    std::uint8_t *outPos)
{
    const std::size_t count = m - 2;
#ifdef SAMPLE_KERNELS_X86
    if (Width == TWidth::Avx2) {
        DifferencesAvx2(count, y, err, pos, den, outY, outErr, outPos);
        return;
    }
#endif
    DifferenceValues(count, y, err, den, outY);
    DifferenceCodes(count, err, pos, outErr, outPos);
}

void CentralDifferencePoints(TWorldPoint *p, std::size_t count, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *den, const double *x, double t,
    double *outY, std::uint8_t *outErr, std::uint8_t *outPos)
{
#ifdef SAMPLE_KERNELS_X86
    if (Width == TWidth::Avx2) {
        DifferencePointsAvx2(p, count, y, err, pos, den, x, t, outY, outErr, outPos);
        return;
    }
    if (Width == TWidth::Sse2) {
        DifferencePointsSse2(p, count, y, err, pos, den, x, t, outY, outErr, outPos);
        return;
    }
#endif
    CentralDifferences(count + 2, y, err, pos, den, outY, outErr, outPos);
    WritePoints(p, count, x, outY, outErr, outPos, &t, false);
}

void WritePoints(TWorldPoint *p, std::size_t n, const double *x, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *t, bool tPerPoint)
{
#ifdef SAMPLE_KERNELS_X86
    if (Width == TWidth::Avx2) {
        WritePointsAvx2(p, n, x, y, err, pos, t, tPerPoint);
        return;
    }
    if (Width == TWidth::Sse2) {
        WritePointsSse2(p, n, x, y, err, pos, t, tPerPoint);
        return;
    }
#endif
    for (std::size_t i = 0; i < n; ++i)
        WriteOne(p + i, x[i], y[i], err[i], pos[i], t[tPerPoint ? i : 0]);
}

void FillCurve(TCurve *c, std::size_t n, const double *x, const double *y, const std::uint8_t *err,
    const std::uint8_t *pos, const double *t, bool tPerPoint)
{
    TWorldPoint **link = &c->First;
    std::size_t i = 0;
    while (i < n) {
        std::size_t got = 0;
        TWorldPoint *run = plotpool::NewWorldRun(n - i, got);
        *link = run;
        WritePoints(run, got, x + i, y + i, err + i, pos + i, tPerPoint ? t + i : t, tPerPoint);
        link = &run[got - 1].Next;
        i += got;
    }
    *link = nullptr;
}

} // namespace samplekernels
