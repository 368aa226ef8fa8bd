#include "DecimationEngine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "ColourVector.h"
#include "DibImage.h"
#include "VectorClones.h"

namespace {

// The conversions into a channel's space and back; RGB channels are not converted.
template <ChannelSpace Space>
inline ColourVector Forward(const ColourVector& c)
{
    if constexpr (Space == ChannelSpace::Yuv)
        return c.ToYUV();
    else if constexpr (Space == ChannelSpace::Yiq)
        return c.ToYIQ();
    else
        return c;
}

template <ChannelSpace Space>
inline ColourVector Backward(const ColourVector& c)
{
    if constexpr (Space == ChannelSpace::Yuv)
        return c.FromYUV();
    else if constexpr (Space == ChannelSpace::Yiq)
        return c.FromYIQ();
    else
        return c;
}

// Clamped to 0..255, then rounded by adding 0.5 and truncating. Rounding first and clamping
// the whole number after gives the same byte for every value (below 0 both give 0, above 255
// both 255) and lets the loop vectorise.
inline int ToByte(float value)
{
    const int rounded = static_cast<int>(static_cast<double>(value) + 0.5);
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
TV_VECTOR_CLONES void ConvertForward(const float* r, const float* g, const float* b, float* x, float* y, float* z,
                                     int n)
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
TV_VECTOR_CLONES void ConvertBackward(const float* x, const float* y, const float* z, std::int32_t* red,
                                      std::int32_t* green, std::int32_t* blue, std::uint8_t* out, int n)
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
TV_VECTOR_CLONES void Unpack(const std::uint8_t* pixel, float* r, float* g, float* b, int n)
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

// Holding within a band: every pixel of a block takes component k of the block's top-left pixel.
void DecimateBand(BandBuffer& band, int k, int width, int rows, int factor)
{
    float* top = band.Row(k, 0);
    // Block by block, each no wider than what is left, so no index passes the width.
    for (int c = 0; c < width; c += std::min(factor, width - c)) {
        const float value = top[c];
        std::fill(top + c + 1, top + c + std::min(factor, width - c), value);
    }
    for (int row = 1; row < rows; ++row)
        std::memcpy(band.Row(k, row), top, std::size_t(width) * sizeof(float));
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
        for (int k = 0; k < 3; ++k) {
            if (info.decimated[k])
                DecimateBand(band, k, w, rows, factor);
        }
        for (int row = 0; row < rows; ++row)
            ConvertBackward<Space>(band.Row(0, row), band.Row(1, row), band.Row(2, row), band.Bytes(0),
                                   band.Bytes(1), band.Bytes(2), decimatedImage.Row(top + row), w);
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
    default: done = Decimate<ChannelSpace::Rgb>(source, info, factor, decimatedImage); break;
    }
    if (!done)
        decimatedImage.Release();
}
