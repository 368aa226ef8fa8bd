#include "DecimationBand.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "picture/ColourVector.h"
#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "picture/VectorClones.h"

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
#define TV_BAND_AVX2 1
#include <immintrin.h>
#endif

namespace {

using RowFunction = void (*)(DecimationBand::Work&, const std::uint8_t*, std::uint8_t*);

} // namespace

// The rows of values a band works on, the converted colour table, and the row functions chosen
// for the channel, the depth and the processor.
struct DecimationBand::Work {
    int width = 0;
    int factor = 1;
    int depth = 3;
    std::array<bool, 3> held{};
    ColourVector table[DibImage::ColourTableSize];
    // Nine rows of `width` values: the top row's x, y, z (the held ones held along the row),
    // the current row's own x, y, z, and red, green, blue as unpacked.
    std::unique_ptr<float[]> values;
    // Three rows of whole numbers for red, green, blue on their way back to bytes.
    std::unique_ptr<std::int32_t[]> bytes;
    // The held components of the top row again in double precision, as the fast rows below it
    // read them.
    std::unique_ptr<double[]> heldValues;
    RowFunction top = nullptr;
    RowFunction other = nullptr;

    float* Row(int index) { return values.get() + std::size_t(index) * width; }
    float* Top(int k) { return Row(k); }
    float* Own(int k) { return Row(3 + k); }
    float* Rgb(int k) { return Row(6 + k); }
    std::int32_t* Bytes(int k) { return bytes.get() + std::size_t(k) * width; }
    double* Held(int k) { return heldValues.get() + std::size_t(k) * width; }
    // What the current row's backward conversion reads for component k.
    float* Picked(int k) { return held[k] ? Top(k) : Own(k); }
};

namespace {

using Work = DecimationBand::Work;

template <ChannelSpace Space>
inline ColourVector Forward(const ColourVector& c)
{
    if constexpr (Space == ChannelSpace::Yuv)
        return c.ToYUV();
    else
        return c.ToYIQ();
}

template <ChannelSpace Space>
inline ColourVector Backward(const ColourVector& c)
{
    if constexpr (Space == ChannelSpace::Yuv)
        return c.FromYUV();
    else
        return c.FromYIQ();
}

// Clamped to 0..255, then rounded by adding 0.5 and truncating. Rounding first and clamping
// the whole number after gives the same byte for every value (below 0 both give 0, above 255
// both 255). The sum is not formed, since in single precision it can round up to the next whole
// number: truncating and adding one when the fraction is at least a half is the same exactly
// (the difference of a value and its truncation is exact), and stays in single precision, so
// twice as many values go through a vector step.
inline int ToByte(float value)
{
    const int truncated = static_cast<int>(value);
    const int rounded = truncated + (value - static_cast<float>(truncated) >= 0.5f ? 1 : 0);
    return rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded);
}

template <ChannelSpace Space>
TV_VECTOR_CLONES void ConvertForward(const float* __restrict r, const float* __restrict g, const float* __restrict b,
                                     float* __restrict x, float* __restrict y, float* __restrict z, int n)
{
    for (int i = 0; i < n; ++i) {
        const ColourVector c = Forward<Space>(ColourVector(r[i], g[i], b[i]));
        x[i] = c.x;
        y[i] = c.y;
        z[i] = c.z;
    }
}

// Back to RGB bytes: first as whole numbers side by side, a loop that vectorises, then laid
// out as blue, green, red.
template <ChannelSpace Space>
TV_VECTOR_CLONES void ConvertBackward(const float* __restrict x, const float* __restrict y, const float* __restrict z,
                                      std::int32_t* __restrict red, std::int32_t* __restrict green,
                                      std::int32_t* __restrict blue, std::uint8_t* __restrict out, int n)
{
    for (int i = 0; i < n; ++i) {
        const ColourVector c = Backward<Space>(ColourVector(x[i], y[i], z[i]));
        red[i] = ToByte(c.x);
        green[i] = ToByte(c.y);
        blue[i] = ToByte(c.z);
    }
    for (int i = 0; i < n; ++i) {
        out[3 * i + 0] = static_cast<std::uint8_t>(blue[i]);
        out[3 * i + 1] = static_cast<std::uint8_t>(green[i]);
        out[3 * i + 2] = static_cast<std::uint8_t>(red[i]);
    }
}

// Bytes 2, 1 and 0 of each pixel as red, green and blue (a fourth byte is not read).
template <int Depth>
TV_VECTOR_CLONES void Unpack(const std::uint8_t* __restrict pixel, float* __restrict r, float* __restrict g,
                             float* __restrict b, int n)
{
    for (int i = 0; i < n; ++i) {
        r[i] = pixel[Depth * i + 2];
        g[i] = pixel[Depth * i + 1];
        b[i] = pixel[Depth * i + 0];
    }
}

// Each value takes the first one of its block of `factor` along the row.
void HoldAlongRow(float* row, int factor, int n)
{
    for (int left = 0; left < n; left += factor) {
        const int end = std::min(n - left, factor) + left;
        std::fill(row + left + 1, row + end, row[left]);
    }
}

// One row of pixels converted into the channel's space, through the colour table or unpacked.
template <ChannelSpace Space>
void PlainForward(Work& work, const std::uint8_t* pixel, float* x, float* y, float* z)
{
    const int w = work.width;
    if (work.depth == 1) {
        for (int i = 0; i < w; ++i) {
            const ColourVector& c = work.table[pixel[i]];
            x[i] = c.x;
            y[i] = c.y;
            z[i] = c.z;
        }
        return;
    }
    if (work.depth == 3)
        Unpack<3>(pixel, work.Rgb(0), work.Rgb(1), work.Rgb(2), w);
    else
        Unpack<4>(pixel, work.Rgb(0), work.Rgb(1), work.Rgb(2), w);
    ConvertForward<Space>(work.Rgb(0), work.Rgb(1), work.Rgb(2), x, y, z, w);
}

void HoldTopRow(Work& work)
{
    for (int k = 0; k < 3; ++k) {
        if (work.held[k])
            HoldAlongRow(work.Top(k), work.factor, work.width);
    }
}

template <ChannelSpace Space>
void PlainTop(Work& work, const std::uint8_t* source, std::uint8_t* out)
{
    PlainForward<Space>(work, source, work.Top(0), work.Top(1), work.Top(2));
    HoldTopRow(work);
    ConvertBackward<Space>(work.Top(0), work.Top(1), work.Top(2), work.Bytes(0), work.Bytes(1), work.Bytes(2), out,
                           work.width);
}

template <ChannelSpace Space>
void PlainOther(Work& work, const std::uint8_t* source, std::uint8_t* out)
{
    PlainForward<Space>(work, source, work.Own(0), work.Own(1), work.Own(2));
    ConvertBackward<Space>(work.Picked(0), work.Picked(1), work.Picked(2), work.Bytes(0), work.Bytes(1), work.Bytes(2),
                           out, work.width);
}

#if TV_BAND_AVX2
// Eight pixels a step in AVX2 registers, from source bytes to output bytes: the same IEEE
// operations in the same order as the plain loops (each product and sum in double precision,
// rounded to single precision where those store), so the bytes are theirs exactly.
#define TV_AVX2_STEP __attribute__((target("avx2"), always_inline)) inline

using F8 = __m256;
using D4 = __m256d;

// The vector steps one a line, read as a table.
// clang-format off
TV_AVX2_STEP D4 Lo(F8 v) { return _mm256_cvtps_pd(_mm256_castps256_ps128(v)); }
TV_AVX2_STEP D4 Lo(__m256i v) { return _mm256_cvtepi32_pd(_mm256_castsi256_si128(v)); }
TV_AVX2_STEP D4 Hi(__m256i v) { return _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)); }
TV_AVX2_STEP D4 Hi(F8 v) { return _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)); }
TV_AVX2_STEP F8 Join(D4 lo, D4 hi)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(lo)), _mm256_cvtpd_ps(hi), 1);
}
TV_AVX2_STEP D4 Mul(double c, D4 v) { return _mm256_mul_pd(_mm256_set1_pd(c), v); }
TV_AVX2_STEP D4 Add(D4 a, D4 b) { return _mm256_add_pd(a, b); }
TV_AVX2_STEP D4 Sub(D4 a, D4 b) { return _mm256_sub_pd(a, b); }
// clang-format on

struct Eight {
    F8 x, y, z;
};

// The step on one line, as the ones above.
// clang-format off
TV_AVX2_STEP D4 Luma(D4 r, D4 g, D4 b) { return Add(Add(Mul(0.114, b), Mul(0.587, g)), Mul(0.299, r)); }
// clang-format on

// Whole-number red, green, blue (exact in single and in double precision alike, so taken to
// double precision at once). What a step does not use, the compiler does not compute.
template <ChannelSpace Space>
TV_AVX2_STEP Eight Forward8(__m256i r, __m256i g, __m256i b)
{
    const D4 rl = Lo(r), rh = Hi(r), gl = Lo(g), gh = Hi(g), bl = Lo(b), bh = Hi(b);
    const F8 luma = Join(Luma(rl, gl, bl), Luma(rh, gh, bh));
    const D4 yl = Lo(luma), yh = Hi(luma);
    const F8 u = Join(Mul(0.492, Sub(bl, yl)), Mul(0.492, Sub(bh, yh)));
    const F8 v = Join(Mul(0.877, Sub(rl, yl)), Mul(0.877, Sub(rh, yh)));
    if constexpr (Space == ChannelSpace::Yuv) {
        return {luma, u, v};
    } else {
        const double c = ColourConstants::cosTheta, s = ColourConstants::sinTheta;
        const D4 ul = Lo(u), uh = Hi(u), vl = Lo(v), vh = Hi(v);
        const F8 i = Join(Sub(_mm256_mul_pd(vl, _mm256_set1_pd(c)), _mm256_mul_pd(ul, _mm256_set1_pd(s))),
                          Sub(_mm256_mul_pd(vh, _mm256_set1_pd(c)), _mm256_mul_pd(uh, _mm256_set1_pd(s))));
        const F8 q = Join(Add(_mm256_mul_pd(ul, _mm256_set1_pd(c)), _mm256_mul_pd(vl, _mm256_set1_pd(s))),
                          Add(_mm256_mul_pd(uh, _mm256_set1_pd(c)), _mm256_mul_pd(vh, _mm256_set1_pd(s))));
        return {luma, i, q};
    }
}

// Eight values of a component in double precision, as two halves of four.
struct Halves {
    D4 lo, hi;
};

// Red, green, blue.
template <ChannelSpace Space>
TV_AVX2_STEP Eight Backward8(const Halves (&c)[3])
{
    const D4 xl = c[0].lo, xh = c[0].hi, yl = c[1].lo, yh = c[1].hi, zl = c[2].lo, zh = c[2].hi;
    if constexpr (Space == ChannelSpace::Yuv) {
        return {Join(Add(xl, Mul(1.14, zl)), Add(xh, Mul(1.14, zh))),
                Join(Sub(Sub(xl, Mul(0.394, yl)), Mul(0.581, zl)), Sub(Sub(xh, Mul(0.394, yh)), Mul(0.581, zh))),
                Join(Add(xl, Mul(2.032, yl)), Add(xh, Mul(2.032, yh)))};
    } else {
        return {Join(Add(Add(xl, Mul(0.956, yl)), Mul(0.62, zl)), Add(Add(xh, Mul(0.956, yh)), Mul(0.62, zh))),
                Join(Sub(Sub(xl, Mul(0.272, yl)), Mul(0.647, zl)), Sub(Sub(xh, Mul(0.272, yh)), Mul(0.647, zh))),
                Join(Add(Sub(xl, Mul(1.108, yl)), Mul(1.705, zl)), Add(Sub(xh, Mul(1.108, yh)), Mul(1.705, zh)))};
    }
}

// ToByte on eight values.
TV_AVX2_STEP __m256i ToBytes8(F8 value)
{
    const __m256i truncated = _mm256_cvttps_epi32(value);
    const F8 fraction = _mm256_sub_ps(value, _mm256_cvtepi32_ps(truncated));
    const __m256i up = _mm256_castps_si256(_mm256_cmp_ps(fraction, _mm256_set1_ps(0.5f), _CMP_GE_OQ));
    const __m256i rounded = _mm256_sub_epi32(truncated, up); // a true comparison is -1
    return _mm256_min_epi32(_mm256_max_epi32(rounded, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

// A shuffle that takes byte C of each of four Depth-byte pixels into the low byte of a 32-bit
// lane, the others zero, in both halves.
template <int Depth, int C>
TV_AVX2_STEP __m256i Spread()
{
    auto lane = [](int j) { return int(0xFFFFFF00u | unsigned(Depth * j + C)); };
    return _mm256_setr_epi32(lane(0), lane(1), lane(2), lane(3), lane(0), lane(1), lane(2), lane(3));
}

struct EightBytes {
    __m256i r, g, b;
};

// Eight pixels' bytes as red, green, blue whole numbers: reads Depth * 8 bytes, and 4 more for
// 3-byte pixels.
template <int Depth>
TV_AVX2_STEP EightBytes Load8(const std::uint8_t* pixel)
{
    __m256i bytes;
    if constexpr (Depth == 3) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 12));
        bytes = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    } else {
        bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
    }
    return {_mm256_shuffle_epi8(bytes, Spread<Depth, 2>()), _mm256_shuffle_epi8(bytes, Spread<Depth, 1>()),
            _mm256_shuffle_epi8(bytes, Spread<Depth, 0>())};
}

// Eight red, green, blue values as 24 bytes of blue, green, red; writes 4 bytes more.
TV_AVX2_STEP void Store8(const Eight& rgb, std::uint8_t* out)
{
    const __m256i pixels = _mm256_or_si256(_mm256_or_si256(ToBytes8(rgb.z), _mm256_slli_epi32(ToBytes8(rgb.y), 8)),
                                           _mm256_slli_epi32(ToBytes8(rgb.x), 16));
    const __m256i lane =
        _mm256_setr_epi32(0x04020100, 0x09080605, 0x0E0D0C0A, -1, 0x04020100, 0x09080605, 0x0E0D0C0A, -1);
    const __m256i packed = _mm256_shuffle_epi8(pixels, lane);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(packed, 1));
}

// What a step reads and writes, each pointer at the row's first pixel.
struct RowPointers {
    const std::uint8_t* source = nullptr;
    const float* in[3] = {};
    float* values[3] = {};
    std::uint8_t* out = nullptr;
    const double* heldIn[3] = {};
    double* heldOut[3] = {};
    __m256i lanes[3] = {};
};

// Source pixels converted into the channel's space, each component's eight values rearranged
// by its lanes (the held ones held over blocks of 2, 4 or 8 pixels, the others in place).
template <ChannelSpace Space, int D>
struct ForwardStep {
    static constexpr int Depth = D;
    TV_AVX2_STEP static void Run(const RowPointers& p, int i)
    {
        const EightBytes rgb = Load8<Depth>(p.source + Depth * i);
        const Eight c = Forward8<Space>(rgb.r, rgb.g, rgb.b);
        const F8 values[3] = {c.x, c.y, c.z};
        for (int k = 0; k < 3; ++k) {
            const F8 arranged = _mm256_permutevar8x32_ps(values[k], _mm256_load_si256(&p.lanes[k]));
            _mm256_storeu_ps(p.values[k] + i, arranged);
            if (p.heldOut[k]) {
                _mm256_storeu_pd(p.heldOut[k] + i, Lo(arranged));
                _mm256_storeu_pd(p.heldOut[k] + i + 4, Hi(arranged));
            }
        }
    }
};

// Values in the channel's space back to bytes.
template <ChannelSpace Space>
struct BackwardStep {
    static constexpr int Depth = 0;
    TV_AVX2_STEP static void Run(const RowPointers& p, int i)
    {
        Halves c[3];
        for (int k = 0; k < 3; ++k) {
            const F8 values = _mm256_loadu_ps(p.in[k] + i);
            c[k] = {Lo(values), Hi(values)};
        }
        Store8(Backward8<Space>(c), p.out + 3 * i);
    }
};

// A row under the top one: its own components converted and the held ones read from the top
// row (in double precision), back to bytes, all in registers. Held has bit k set for each held
// component k.
template <ChannelSpace Space, int D, int Held>
struct MixedStep {
    static constexpr int Depth = D;
    TV_AVX2_STEP static void Run(const RowPointers& p, int i)
    {
        const EightBytes rgb = Load8<Depth>(p.source + Depth * i);
        const Eight own = Forward8<Space>(rgb.r, rgb.g, rgb.b);
        const F8 values[3] = {own.x, own.y, own.z};
        Halves c[3];
        for (int k = 0; k < 3; ++k) {
            if ((Held >> k & 1) != 0)
                c[k] = {_mm256_loadu_pd(p.heldIn[k] + i), _mm256_loadu_pd(p.heldIn[k] + i + 4)};
            else
                c[k] = {Lo(values[k]), Hi(values[k])};
        }
        Store8(Backward8<Space>(c), p.out + 3 * i);
    }
};

// A step over a whole row. Steps read and write a few bytes past their eight pixels, so the
// last pixels of a row go through buffers large enough for whole steps.
template <typename Step>
__attribute__((target("avx2"))) void RunRow(const RowPointers& p, int w)
{
    int i = 0;
    for (; i + 10 <= w; i += 8)
        Step::Run(p, i);
    const int rest = w - i;
    if (rest == 0)
        return;
    alignas(32) std::uint8_t source[16 * 4 + 4] = {};
    alignas(32) std::uint8_t out[16 * 3 + 4];
    alignas(32) float in[3][16] = {};
    alignas(32) float values[3][16];
    alignas(32) double heldIn[3][16] = {};
    alignas(32) double heldOut[3][16];
    RowPointers staged;
    std::copy(p.lanes, p.lanes + 3, staged.lanes);
    if (p.source) {
        std::memcpy(source, p.source + std::size_t(Step::Depth) * i, std::size_t(Step::Depth) * rest);
        staged.source = source;
    }
    for (int k = 0; k < 3; ++k) {
        if (p.in[k]) {
            std::memcpy(in[k], p.in[k] + i, sizeof(float) * rest);
            staged.in[k] = in[k];
        }
        if (p.values[k])
            staged.values[k] = values[k];
        if (p.heldIn[k]) {
            std::memcpy(heldIn[k], p.heldIn[k] + i, sizeof(double) * rest);
            staged.heldIn[k] = heldIn[k];
        }
        if (p.heldOut[k])
            staged.heldOut[k] = heldOut[k];
    }
    if (p.out)
        staged.out = out;
    for (int j = 0; j < rest; j += 8)
        Step::Run(staged, j);
    for (int k = 0; k < 3; ++k) {
        if (p.values[k])
            std::memcpy(p.values[k] + i, values[k], sizeof(float) * rest);
        if (p.heldOut[k])
            std::memcpy(p.heldOut[k] + i, heldOut[k], sizeof(double) * rest);
    }
    if (p.out)
        std::memcpy(p.out + 3 * std::size_t(i), out, 3 * std::size_t(rest));
}

template <ChannelSpace Space>
void FastBackward(Work& work, std::array<const float*, 3> in, std::uint8_t* out)
{
    RowPointers p;
    for (int k = 0; k < 3; ++k)
        p.in[k] = in[k];
    p.out = out;
    RunRow<BackwardStep<Space>>(p, work.width);
}

template <ChannelSpace Space, int Depth>
void FastTop(Work& work, const std::uint8_t* source, std::uint8_t* out)
{
    if constexpr (Depth == 1) {
        PlainForward<Space>(work, source, work.Top(0), work.Top(1), work.Top(2));
    } else {
        // Blocks of 2, 4 or 8 pixels lie within a step's eight (steps start at multiples of 8),
        // so their values are held there; other factors hold along the row afterwards.
        const int factor = work.factor;
        const bool inStep = factor == 2 || factor == 4 || factor == 8;
        RowPointers p;
        p.source = source;
        for (int k = 0; k < 3; ++k) {
            p.values[k] = work.Top(k);
            p.heldOut[k] = work.held[k] && inStep ? work.Held(k) : nullptr;
            alignas(32) std::int32_t lanes[8];
            for (int j = 0; j < 8; ++j)
                lanes[j] = work.held[k] && inStep ? j / factor * factor : j;
            std::memcpy(&p.lanes[k], lanes, sizeof lanes);
        }
        RunRow<ForwardStep<Space, Depth>>(p, work.width);
        if (!inStep) {
            HoldTopRow(work);
            for (int k = 0; k < 3; ++k) {
                if (work.held[k])
                    std::copy(work.Top(k), work.Top(k) + work.width, work.Held(k));
            }
        }
    }
    if constexpr (Depth == 1)
        HoldTopRow(work);
    FastBackward<Space>(work, {work.Top(0), work.Top(1), work.Top(2)}, out);
}

template <ChannelSpace Space, int Depth, int Held>
void FastOther(Work& work, const std::uint8_t* source, std::uint8_t* out)
{
    if constexpr (Depth == 1) {
        PlainForward<Space>(work, source, work.Own(0), work.Own(1), work.Own(2));
        FastBackward<Space>(work, {work.Picked(0), work.Picked(1), work.Picked(2)}, out);
    } else {
        RowPointers p;
        p.source = source;
        for (int k = 0; k < 3; ++k)
            p.heldIn[k] = (Held >> k & 1) != 0 ? work.Held(k) : nullptr;
        p.out = out;
        RunRow<MixedStep<Space, Depth, Held>>(p, work.width);
    }
}

template <ChannelSpace Space, int Depth>
RowFunction FastOtherFor(int held)
{
    switch (held) {
    case 1:
        return FastOther<Space, Depth, 1>;
    case 2:
        return FastOther<Space, Depth, 2>;
    case 4:
        return FastOther<Space, Depth, 4>;
    default:
        return FastOther<Space, Depth, 6>;
    }
}

template <ChannelSpace Space>
void ChooseFast(Work& work, int held)
{
    switch (work.depth) {
    case 1:
        work.top = FastTop<Space, 1>;
        work.other = FastOtherFor<Space, 1>(held);
        break;
    case 3:
        work.top = FastTop<Space, 3>;
        work.other = FastOtherFor<Space, 3>(held);
        break;
    default:
        work.top = FastTop<Space, 4>;
        work.other = FastOtherFor<Space, 4>(held);
        break;
    }
}
#endif

template <ChannelSpace Space>
void Choose(Work& work, const RgbQuad* table)
{
    if (work.depth == 1) {
        for (int i = 0; i < DibImage::ColourTableSize; ++i)
            work.table[i] = Forward<Space>(ColourVector(table[i].red, table[i].green, table[i].blue));
    }
    work.top = PlainTop<Space>;
    work.other = PlainOther<Space>;
#if TV_BAND_AVX2
    // Held components as bits; only the channels' combinations (one of three, or the last two).
    const int held = (work.held[0] ? 1 : 0) | (work.held[1] ? 2 : 0) | (work.held[2] ? 4 : 0);
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && (held == 1 || held == 2 || held == 4 || held == 6))
        ChooseFast<Space>(work, held);
#endif
}

} // namespace

DecimationBand::DecimationBand() = default;
DecimationBand::~DecimationBand() = default;

bool DecimationBand::Make(int channel, int factor, int width, int bytesPerPixel, const RgbQuad* table)
{
    m_work.reset();
    if (channel < 0 || channel >= ChannelCount || factor < 1 || width < 1 ||
        (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4) || (bytesPerPixel == 1 && !table))
        return false;
    const ChannelInfo& info = Channels[channel];
    if (info.space != ChannelSpace::Yuv && info.space != ChannelSpace::Yiq)
        return false;
    std::unique_ptr<Work> work(new (std::nothrow) Work);
    if (!work)
        return false;
    work->width = width;
    work->factor = factor;
    work->depth = bytesPerPixel;
    work->held = info.decimated;
    work->values.reset(new (std::nothrow) float[std::size_t(width) * 9]);
    work->bytes.reset(new (std::nothrow) std::int32_t[std::size_t(width) * 3]);
    work->heldValues.reset(new (std::nothrow) double[std::size_t(width) * 3]);
    if (!work->values || !work->bytes || !work->heldValues)
        return false;
    if (info.space == ChannelSpace::Yuv)
        Choose<ChannelSpace::Yuv>(*work, table);
    else
        Choose<ChannelSpace::Yiq>(*work, table);
    m_work = std::move(work);
    return true;
}

void DecimationBand::TopRow(const std::uint8_t* source, std::uint8_t* out)
{
    m_work->top(*m_work, source, out);
}

void DecimationBand::OtherRow(const std::uint8_t* source, std::uint8_t* out)
{
    m_work->other(*m_work, source, out);
}
