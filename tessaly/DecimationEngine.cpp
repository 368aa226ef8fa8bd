#include "DecimationEngine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "ColourVector.h"
#include "DibImage.h"

namespace {

using Conversion = ColourVector (*)(const ColourVector&);

// The conversions into a channel's space and back; RGB channels are not converted.
struct SpaceConversion {
    Conversion forward;
    Conversion backward;
};

SpaceConversion ConversionFor(ChannelSpace space)
{
    switch (space) {
    case ChannelSpace::Yuv:
        return {[](const ColourVector& c) { return c.ToYUV(); },
                [](const ColourVector& c) { return c.FromYUV(); }};
    case ChannelSpace::Yiq:
        return {[](const ColourVector& c) { return c.ToYIQ(); },
                [](const ColourVector& c) { return c.FromYIQ(); }};
    default:
        return {[](const ColourVector& c) { return c; }, [](const ColourVector& c) { return c; }};
    }
}

// width x height x 3 components, top row first, three per pixel in the order x, y, z.
class WorkingBuffer {
public:
    bool Make(int width, int height)
    {
        m_width = width;
        m_height = height;
        const std::size_t count = std::size_t(width) * std::size_t(height) * 3;
        m_values.reset(new (std::nothrow) float[count]());
        return m_values != nullptr;
    }
    float* Pixel(int x, int y) { return m_values.get() + (std::size_t(y) * m_width + x) * 3; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::unique_ptr<float[]> m_values;
    int m_width = 0;
    int m_height = 0;
};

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

void Store(float* to, const ColourVector& c)
{
    to[0] = c.x;
    to[1] = c.y;
    to[2] = c.z;
}

void ForwardPass(const DibImage& source, Conversion forward, WorkingBuffer& buffer)
{
    const int d = source.BytesPerPixel();
    // Colour-table pictures convert each of the 256 entries once and look the result up.
    std::array<ColourVector, 256> converted{};
    if (d == 1) {
        RgbQuad table[256];
        source.GetColourTable(0, 256, table);
        for (int i = 0; i < 256; ++i)
            converted[i] = forward(ColourVector(table[i].red, table[i].green, table[i].blue));
    }
    for (int y = 0; y < buffer.Height(); ++y) {
        const std::uint8_t* pixel = source.Row(y);
        float* to = buffer.Pixel(0, y);
        for (int x = 0; x < buffer.Width(); ++x, pixel += d, to += 3) {
            Store(to, d == 1 ? converted[*pixel] : forward(ColourVector(pixel[2], pixel[1], pixel[0])));
        }
    }
}

// Every pixel of a factor x factor block takes component k of the block's top-left pixel.
void DecimateComponent(WorkingBuffer& buffer, int k, int factor)
{
    const int w = buffer.Width(), h = buffer.Height();
    for (int r = 0; r < h; r += factor) {
        for (int c = 0; c < w; c += factor) {
            const float value = buffer.Pixel(c, r)[k];
            for (int x = c + 1; x < std::min(c + factor, w); ++x)
                buffer.Pixel(x, r)[k] = value;
        }
        for (int y = r + 1; y < std::min(r + factor, h); ++y) {
            for (int x = 0; x < w; ++x)
                buffer.Pixel(x, y)[k] = buffer.Pixel(x, r)[k];
        }
    }
}

// Clamped to 0..255, then rounded by adding 0.5 and truncating.
std::uint8_t ToByte(float value)
{
    const double clamped = std::min(std::max(double(value), 0.0), 255.0);
    return static_cast<std::uint8_t>(clamped + 0.5);
}

void BackwardPass(WorkingBuffer& buffer, Conversion backward, DibImage& decimatedImage)
{
    for (int y = 0; y < buffer.Height(); ++y) {
        const float* from = buffer.Pixel(0, y);
        std::uint8_t* pixel = decimatedImage.Row(y);
        for (int x = 0; x < buffer.Width(); ++x, from += 3, pixel += 3) {
            const ColourVector rgb = backward(ColourVector(from[0], from[1], from[2]));
            pixel[2] = ToByte(rgb.x);
            pixel[1] = ToByte(rgb.y);
            pixel[0] = ToByte(rgb.z);
        }
    }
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
    WorkingBuffer buffer;
    if (!buffer.Make(source.Width(), source.Height())) {
        decimatedImage.Release();
        return;
    }
    const SpaceConversion conversion = ConversionFor(info.space);
    ForwardPass(source, conversion.forward, buffer);
    for (int k = 0; k < 3; ++k) {
        if (info.decimated[k])
            DecimateComponent(buffer, k, factor);
    }
    BackwardPass(buffer, conversion.backward, decimatedImage);
}
