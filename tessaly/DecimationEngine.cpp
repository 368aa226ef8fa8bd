#include "DecimationEngine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "BgrRow.h"
#include "DecimationBand.h"
#include "picture/DibImage.h"

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
#include <tmmintrin.h>
#endif

namespace {

// A colour-difference channel, band by band: a band holds whole blocks, so decimating band by
// band is decimating the whole picture.
bool DecimateColour(const DibImage& source, int channel, int factor, DibImage& decimatedImage)
{
    RgbQuad table[DibImage::ColourTableSize];
    if (source.BytesPerPixel() == 1)
        source.GetColourTable(0, DibImage::ColourTableSize, table);
    DecimationBand band;
    if (!band.Make(channel, factor, source.Width(), source.BytesPerPixel(), table))
        return false;
    ForEachBand(source.Height(), factor, [&](int top, int rows) {
        band.TopRow(source.Row(top), decimatedImage.Row(top));
        for (int row = 1; row < rows; ++row)
            band.OtherRow(source.Row(top + row), decimatedImage.Row(top + row));
    });
    return true;
}

// Each pixel's byte k of a row of 3-byte pixels into `held` from pixel `from` on, then each
// value replaced by the first of its block of `factor`.
void HeldBytesPlain(const std::uint8_t* pixels, int k, int factor, std::uint8_t* held, int from, int n)
{
    for (int x = from; x < n;) {
        const int left = x - x % factor;
        const int end = std::min(n - left, factor) + left;
        std::memset(held + x, pixels[3 * left + k], std::size_t(end - x));
        x = end;
    }
}

// Pixels `from` to n of `in` into `out` (which may be `in`), byte k of each set from `held`.
void ReplaceComponentPlain(const std::uint8_t* in, std::uint8_t* out, int k, const std::uint8_t* held, int from, int n)
{
    if (in != out)
        std::memcpy(out + 3 * std::size_t(from), in + 3 * std::size_t(from), 3 * std::size_t(n - from));
    for (int x = from; x < n; ++x)
        out[3 * x + k] = held[x];
}

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
// The shuffles for sixteen 3-byte pixels (48 bytes, three vectors) and component byte k:
// `spread` takes sixteen bytes to every third byte from k, `keep` masks the other bytes, and
// `gather` takes every third byte from k, from each of the three vectors, into sixteen.
struct ComponentShuffles {
    __m128i spread[3], keep[3], gather[3];

    __attribute__((target("ssse3"))) explicit ComponentShuffles(int k)
    {
        for (int v = 0; v < 3; ++v) {
            alignas(16) std::int8_t order[16], old[16], take[16];
            for (int j = 0; j < 16; ++j) {
                const int position = 16 * v + j - k;
                const bool replaced = position >= 0 && position % 3 == 0;
                order[j] = replaced ? std::int8_t(position / 3) : std::int8_t(-1);
                old[j] = replaced ? 0 : -1;
                const int source = 3 * j + k - 16 * v;
                take[j] = source >= 0 && source < 16 ? std::int8_t(source) : std::int8_t(-1);
            }
            spread[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(order));
            keep[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(old));
            gather[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(take));
        }
    }
};

// Sixteen pixels a step: the held bytes put in place of the old ones by a shuffle and a mask.
// Returns how many pixels it did; the plain loop does the rest.
__attribute__((target("ssse3"))) int ReplaceComponentSsse3(const std::uint8_t* in, std::uint8_t* out, int k,
                                                           const std::uint8_t* held, int n)
{
    const ComponentShuffles shuffles(k);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(held + x));
        const auto* from = reinterpret_cast<const __m128i*>(in + 3 * x);
        auto* to = reinterpret_cast<__m128i*>(out + 3 * x);
        for (int v = 0; v < 3; ++v) {
            const __m128i bytes = _mm_loadu_si128(from + v);
            _mm_storeu_si128(to + v, _mm_or_si128(_mm_and_si128(bytes, shuffles.keep[v]),
                                                  _mm_shuffle_epi8(values, shuffles.spread[v])));
        }
    }
    return x;
}

// Sixteen pixels' byte k a step, held over blocks of 2, 4, 8 or 16 by one more shuffle (blocks
// start at multiples of 16 pixels too) or left for a factor of 1. Returns how many pixels it
// did; other factors it leaves to the plain loop.
__attribute__((target("ssse3"))) int HeldBytesSsse3(const std::uint8_t* pixels, int k, int factor, std::uint8_t* held,
                                                    int n)
{
    if (factor != 1 && factor != 2 && factor != 4 && factor != 8 && factor != 16)
        return 0;
    const ComponentShuffles shuffles(k);
    alignas(16) std::int8_t firsts[16];
    for (int j = 0; j < 16; ++j)
        firsts[j] = std::int8_t(j / factor * factor);
    const __m128i first = _mm_load_si128(reinterpret_cast<const __m128i*>(firsts));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const auto* block = reinterpret_cast<const __m128i*>(pixels + 3 * x);
        __m128i values = _mm_setzero_si128();
        for (int v = 0; v < 3; ++v)
            values = _mm_or_si128(values, _mm_shuffle_epi8(_mm_loadu_si128(block + v), shuffles.gather[v]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(held + x), _mm_shuffle_epi8(values, first));
    }
    return x;
}
#endif

void HeldBytes(const std::uint8_t* pixels, int k, int factor, std::uint8_t* held, int n)
{
    int done = 0;
#if defined(__x86_64__) && !defined(TV_NO_SIMD)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        done = HeldBytesSsse3(pixels, k, factor, held, n);
#endif
    HeldBytesPlain(pixels, k, factor, held, done, n);
}

void ReplaceComponent(const std::uint8_t* in, std::uint8_t* out, int k, const std::uint8_t* held, int n)
{
    int done = 0;
#if defined(__x86_64__) && !defined(TV_NO_SIMD)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        done = ReplaceComponentSsse3(in, out, k, held, n);
#endif
    ReplaceComponentPlain(in, out, k, held, done, n);
}

// Holding an RGB component needs no arithmetic: a byte turned into a float and rounded back is
// the same byte, so the float path would give exactly these bytes. Each row is the source's
// blue, green and red, with the held component's byte replaced by its block's top-left one.
bool DecimateRgb(const DibImage& source, const ChannelInfo& info, int factor, DibImage& decimatedImage)
{
    const int w = source.Width(), h = source.Height();
    const int component = int(std::find(info.decimated.begin(), info.decimated.end(), true) - info.decimated.begin());
    const int byteOffset = 2 - component; // red, green, blue lie at bytes 2, 1, 0
    const std::unique_ptr<std::uint8_t[]> held(new (std::nothrow) std::uint8_t[std::size_t(w)]);
    if (!held)
        return false;
    RgbQuad table[DibImage::ColourTableSize];
    if (source.BytesPerPixel() == 1)
        source.GetColourTable(0, DibImage::ColourTableSize, table);
    // A 24-bit source's rows are their own blue, green, red: copied and replaced in one pass.
    const bool bgr = source.BytesPerPixel() == 3;
    ForEachBand(h, factor, [&](int top, int rows) {
        // The band's top row gives each block its byte.
        const std::uint8_t* first = source.Row(top);
        if (!bgr) {
            CopyRowAsBgr(source, table, top, decimatedImage.Row(top));
            first = decimatedImage.Row(top);
        }
        HeldBytes(first, byteOffset, factor, held.get(), w);
        for (int row = 0; row < rows; ++row) {
            std::uint8_t* out = decimatedImage.Row(top + row);
            if (!bgr && row > 0)
                CopyRowAsBgr(source, table, top + row, out);
            ReplaceComponent(bgr ? source.Row(top + row) : out, out, byteOffset, held.get(), w);
        }
    });
    return true;
}

// The processed picture's memory: the spare picture's where it has the source's size and the
// depth (its pixel bytes are all written again, its row padding is zero already), else fresh.
bool MakeResult(const DibImage& source, int depth, DibImage& result, DibImage& spare)
{
    if (spare.IsValid() && spare.Width() == source.Width() && spare.Height() == source.Height() &&
        spare.BytesPerPixel() == depth) {
        result.Swap(spare);
        return true;
    }
    spare.Release();
    return result.Create(source.Width(), source.Height(), depth);
}

void CopyPicture(const DibImage& source, DibImage& copy, DibImage& spare)
{
    const int w = source.Width(), h = source.Height(), d = source.BytesPerPixel();
    if (!MakeResult(source, d, copy, spare))
        return;
    if (d == 1) {
        RgbQuad table[DibImage::ColourTableSize];
        source.GetColourTable(0, DibImage::ColourTableSize, table);
        copy.SetColourTable(0, DibImage::ColourTableSize, table);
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
    DibImage none;
    DecimateImageReusing(source, channel, factor, decimatedImage, none);
}

void DecimateImageReusing(const DibImage& source, int channel, int factor, DibImage& decimatedImage, DibImage& spare)
{
    if (!source.IsValid() || decimatedImage.IsValid() || channel < 0 || channel >= ChannelCount || factor < 1) {
        spare.Release();
        if (!source.IsValid())
            decimatedImage.Create(1, 1, 3);
        return;
    }
    const ChannelInfo& info = Channels[channel];
    if (info.space == ChannelSpace::None) {
        CopyPicture(source, decimatedImage, spare);
        return;
    }
    if (!MakeResult(source, 3, decimatedImage, spare))
        return;
    bool done = false;
    if (info.space == ChannelSpace::Rgb)
        done = DecimateRgb(source, info, factor, decimatedImage);
    else
        done = DecimateColour(source, channel, factor, decimatedImage);
    if (!done)
        decimatedImage.Release();
}
