#pragma once

#include <array>
#include <cstdint>

class DibImage;

// The colour space in which a channel's components are held at lower resolution.
enum class ChannelSpace { Yuv, Yiq, Rgb, None };

// One channel of the viewer: its title name, its space, and which of the components x, y, z
// of that space are decimated.
struct ChannelInfo {
    const char* name;
    ChannelSpace space;
    std::array<bool, 3> decimated;
};

inline constexpr int ChannelCount = 11;
inline constexpr int NoneChannel = 10;

inline constexpr std::array<ChannelInfo, ChannelCount> Channels = {{
    {"Y", ChannelSpace::Yuv, {true, false, false}},
    {"U", ChannelSpace::Yuv, {false, true, false}},
    {"V", ChannelSpace::Yuv, {false, false, true}},
    {"UV", ChannelSpace::Yuv, {false, true, true}},
    {"I", ChannelSpace::Yiq, {false, true, false}},
    {"Q", ChannelSpace::Yiq, {false, false, true}},
    {"IQ", ChannelSpace::Yiq, {false, true, true}},
    {"R", ChannelSpace::Rgb, {true, false, false}},
    {"G", ChannelSpace::Rgb, {false, true, false}},
    {"B", ChannelSpace::Rgb, {false, false, true}},
    {"None", ChannelSpace::None, {false, false, false}},
}};

// The decimation factors in order; the increase and decrease commands step through them.
inline constexpr std::array<int, 12> FactorTable = {1, 2, 3, 4, 8, 16, 32, 64, 128, 256, 512, 1024};

// Calls band(top, rows) for the bands of `factor` rows that cover `height` rows, top first; the
// last band may be shorter. The next band starts where the last one ended, which no height
// that a picture can have lets pass the largest int.
template <typename Band>
void ForEachBand(int height, int factor, Band&& band)
{
    for (int top = 0; top < height;) {
        const int rows = factor < height - top ? factor : height - top;
        band(top, rows);
        top += rows;
    }
}

// About how long DecimateImage takes for a picture of that many pixels, in seconds, from the
// engine's throughput per kind of channel on one core of a desktop machine: enough to tell a
// run that keeps the user waiting from one that does not.
double EstimatedSeconds(std::int64_t pixels, int channel);

// Fills decimatedImage with the source picture seen through the channel at the factor: the
// channel's components are held at the value of each factor x factor block's top-left pixel.
// Does nothing when decimatedImage already holds a picture (it is a cache that its owner
// empties on a change); an empty source gives a 1 x 1 black picture. When memory cannot be
// had, decimatedImage stays empty and the next call tries again.
void DecimateImage(const DibImage& source, int channel, int factor, DibImage& decimatedImage);

// The same, into the memory of `spare` where it is a picture of the result's size and depth:
// a view that runs the engine again on every command saves the page faults of fresh memory.
// spare is left empty.
void DecimateImageReusing(const DibImage& source, int channel, int factor, DibImage& decimatedImage, DibImage& spare);
