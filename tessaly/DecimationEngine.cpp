#include "DecimationEngine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "BgrRow.h"
#include "ColourVector.h"
#include "DibImage.h"
#include "VectorClones.h"

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
#include <tmmintrin.h>
#endif

namespace {

// The conversions into a channel's space and back (RGB channels take the byte path below).
template <ChannelSpace Space>
inline ColourVector Forward(const ColourVector& c)
{
    static_assert(Space == ChannelSpace::Yuv || Space == ChannelSpace::Yiq);
    if constexpr (Space == ChannelSpace::Yuv)
        return c.ToYUV();
    else
        return c.ToYIQ();
}

template <ChannelSpace Space>
inline ColourVector Backward(const ColourVector& c)
{
    static_assert(Space == ChannelSpace::Yuv || Space == ChannelSpace::Yiq);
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

// The working buffer, one band of `factor` rows at a time: for each component x, y, z its rows
// one after the other, so that the loops run over plain arrays. A band holds whole blocks, so
// decimating band by band is decimating the whole picture.
class BandBuffer {
public:
    bool Make(int width, int rows)
    {
        m_width = width;
        m_rows = rows;
        const std::size_t count = std::size_t(width) * (std::size_t(rows) * 3 + 3);
        m_values.reset(new (std::nothrow) float[count]);
        m_bytes.reset(new (std::nothrow) std::int32_t[std::size_t(width) * 3]);
        return m_values && m_bytes;
    }
    float* Row(int component, int row) { return m_values.get() + (std::size_t(component) * m_rows + row) * m_width; }
    // Three rows of scratch for red, green and blue, as values and as bytes.
    float* Scratch(int component) { return m_values.get() + (std::size_t(3) * m_rows + component) * m_width; }
    std::int32_t* Bytes(int component) { return m_bytes.get() + std::size_t(component) * m_width; }

private:
    std::unique_ptr<float[]> m_values;
    std::unique_ptr<std::int32_t[]> m_bytes;
    int m_width = 0;
    int m_rows = 0;
};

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

// One row of pixels as (red, green, blue), converted into the channel's space.
template <ChannelSpace Space>
void ForwardRow(const DibImage& source, const ColourVector* table, int y, BandBuffer& band, int bandRow)
{
    const int w = source.Width(), d = source.BytesPerPixel();
    const std::uint8_t* pixel = source.Row(y);
    float* x = band.Row(0, bandRow);
    float* yy = band.Row(1, bandRow);
    float* z = band.Row(2, bandRow);
    if (d == 1) {
        for (int i = 0; i < w; ++i) {
            const ColourVector& c = table[pixel[i]];
            x[i] = c.x;
            yy[i] = c.y;
            z[i] = c.z;
        }
        return;
    }
    float* r = band.Scratch(0);
    float* g = band.Scratch(1);
    float* b = band.Scratch(2);
    if (d == 3)
        Unpack<3>(pixel, r, g, b, w);
    else
        Unpack<4>(pixel, r, g, b, w);
    ConvertForward<Space>(r, g, b, x, yy, z, w);
}

// Holding along a row: each of n values (Stride apart in `in`) is replaced, in `out`, by the
// first one of its block of `factor`. `in` and `out` may be the same row.
template <int Stride, typename T>
void HoldBlocks(const T* in, T* out, int factor, int n)
{
    int left = 0;
    T value{};
    for (int x = 0; x < n; ++x, --left) {
        if (left == 0) {
            value = in[Stride * x];
            left = factor;
        }
        out[x] = value;
    }
}

template <ChannelSpace Space>
bool Decimate(const DibImage& source, const ChannelInfo& info, int factor, DibImage& decimatedImage)
{
    const int w = source.Width(), h = source.Height();
    BandBuffer band;
    if (!band.Make(w, std::min(factor, h)))
        return false;
    // A colour-table picture's 256 colours are read and converted once.
    ColourVector table[256];
    if (source.BytesPerPixel() == 1) {
        RgbQuad entries[256];
        source.GetColourTable(0, 256, entries);
        for (int i = 0; i < 256; ++i)
            table[i] = Forward<Space>(ColourVector(entries[i].red, entries[i].green, entries[i].blue));
    }
    ForEachBand(h, factor, [&](int top, int rows) {
        for (int row = 0; row < rows; ++row)
            ForwardRow<Space>(source, table, top + row, band, row);
        // A held component is held along the band's top row, which every row of the band then
        // reads: each pixel of a block takes the block's top-left value.
        for (int k = 0; k < 3; ++k) {
            if (info.decimated[k])
                HoldBlocks<1>(band.Row(k, 0), band.Row(k, 0), factor, w);
        }
        auto component = [&](int k, int row) { return band.Row(k, info.decimated[k] ? 0 : row); };
        for (int row = 0; row < rows; ++row)
            ConvertBackward<Space>(component(0, row), component(1, row), component(2, row), band.Bytes(0),
                                   band.Bytes(1), band.Bytes(2), decimatedImage.Row(top + row), w);
    });
    return true;
}

// Byte k of each of n 3-byte pixels set from `held`, a byte per pixel.
void ReplaceComponentPlain(std::uint8_t* pixels, int k, const std::uint8_t* held, int from, int n)
{
    for (int x = from; x < n; ++x)
        pixels[3 * x + k] = held[x];
}

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
// Sixteen pixels (48 bytes, three vectors) a step: the held bytes are spread to every third
// byte from k by a shuffle and put in place of the old ones by a mask. Returns how many pixels
// it did; the plain loop does the rest.
__attribute__((target("ssse3"))) int ReplaceComponentSsse3(std::uint8_t* pixels, int k, const std::uint8_t* held, int n)
{
    __m128i spread[3], keep[3];
    for (int v = 0; v < 3; ++v) {
        alignas(16) std::int8_t order[16], old[16];
        for (int j = 0; j < 16; ++j) {
            const int position = 16 * v + j - k;
            const bool replaced = position >= 0 && position % 3 == 0;
            order[j] = replaced ? std::int8_t(position / 3) : std::int8_t(-1);
            old[j] = replaced ? 0 : -1;
        }
        spread[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(order));
        keep[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(old));
    }
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(held + x));
        auto* block = reinterpret_cast<__m128i*>(pixels + 3 * x);
        for (int v = 0; v < 3; ++v) {
            const __m128i bytes = _mm_loadu_si128(block + v);
            _mm_storeu_si128(block + v, _mm_or_si128(_mm_and_si128(bytes, keep[v]), _mm_shuffle_epi8(values, spread[v])));
        }
    }
    return x;
}
#endif

void ReplaceComponent(std::uint8_t* pixels, int k, const std::uint8_t* held, int n)
{
    int done = 0;
#if defined(__x86_64__) && !defined(TV_NO_SIMD)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        done = ReplaceComponentSsse3(pixels, k, held, n);
#endif
    ReplaceComponentPlain(pixels, k, held, done, n);
}

// Holding an RGB component needs no arithmetic: a byte turned into a float and rounded back is
// the same byte, so the float path would give exactly these bytes. Each row is the source's
// blue, green and red, with the held component's byte replaced by its block's top-left one.
bool DecimateRgb(const DibImage& source, const ChannelInfo& info, int factor, DibImage& decimatedImage)
{
    const int w = source.Width(), h = source.Height();
    const int component = int(std::find(info.decimated.begin(), info.decimated.end(), true) - info.decimated.begin());
    const int byteOffset = 2 - component;  // red, green, blue lie at bytes 2, 1, 0
    const std::unique_ptr<std::uint8_t[]> held(new (std::nothrow) std::uint8_t[std::size_t(w)]);
    if (!held)
        return false;
    RgbQuad table[256];
    if (source.BytesPerPixel() == 1)
        source.GetColourTable(0, 256, table);
    ForEachBand(h, factor, [&](int top, int rows) {
        // The band's top row gives each block its byte.
        std::uint8_t* first = decimatedImage.Row(top);
        CopyRowAsBgr(source, table, top, first);
        HoldBlocks<3>(first + byteOffset, held.get(), factor, w);
        for (int row = 0; row < rows; ++row) {
            std::uint8_t* out = decimatedImage.Row(top + row);
            if (row > 0)
                CopyRowAsBgr(source, table, top + row, out);
            ReplaceComponent(out, byteOffset, held.get(), w);
        }
    });
    return true;
}

void CopyPicture(const DibImage& source, DibImage& copy)
{
    const int w = source.Width(), h = source.Height(), d = source.BytesPerPixel();
    if (!copy.Create(w, h, d))
        return;
    if (d == 1) {
        RgbQuad table[256];
        source.GetColourTable(0, 256, table);
        copy.SetColourTable(0, 256, table);
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(copy.Row(y), source.Row(y), std::size_t(w) * d);
}

} // namespace

double EstimatedSeconds(std::int64_t pixels, int channel)
{
    // Pixels per second at factor 2, rounded down from the benchmark's figures.
    constexpr double ConvertedPerSecond = 200e6, BytesPerSecond = 600e6, CopiedPerSecond = 2e9;
    if (channel < 0 || channel >= ChannelCount)
        return 0.0;
    const ChannelSpace space = Channels[channel].space;
    const double rate = space == ChannelSpace::None  ? CopiedPerSecond
                        : space == ChannelSpace::Rgb ? BytesPerSecond
                                                     : ConvertedPerSecond;
    return double(pixels) / rate;
}

void DecimateImage(const DibImage& source, int channel, int factor, DibImage& decimatedImage)
{
    if (!source.IsValid()) {
        decimatedImage.Create(1, 1, 3);
        return;
    }
    if (decimatedImage.IsValid() || channel < 0 || channel >= ChannelCount || factor < 1)
        return;
    const ChannelInfo& info = Channels[channel];
    if (info.space == ChannelSpace::None) {
        CopyPicture(source, decimatedImage);
        return;
    }
    if (!decimatedImage.Create(source.Width(), source.Height(), 3))
        return;
    bool done = false;
    switch (info.space) {
    case ChannelSpace::Yuv: done = Decimate<ChannelSpace::Yuv>(source, info, factor, decimatedImage); break;
    case ChannelSpace::Yiq: done = Decimate<ChannelSpace::Yiq>(source, info, factor, decimatedImage); break;
    default: done = DecimateRgb(source, info, factor, decimatedImage); break;
    }
    if (!done)
        decimatedImage.Release();
}
