// The processed picture of every channel at every factor, as checksums: any change to the
// engine's arithmetic or order shows up here. Regenerate with TVPICTURES_WRITE_GOLDEN=1 only
// when a change of the output is intended.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DecimationEngine.h"
#include "picture/DibImage.h"

namespace {

// A picture with smooth ramps, hard edges, saturated colours and noise, 157 x 93 (odd sizes,
// so blocks are cut at both edges).
void Fill(DibImage& image)
{
    std::uint32_t seed = 99;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint8_t* p = image.Row(y) + x * image.BytesPerPixel();
            const bool edge = (x / 13 + y / 11) % 2 == 0;
            for (int c = 0; c < image.BytesPerPixel(); ++c)
                p[c] = std::uint8_t(edge ? (c == 1 ? 255 : 0) : (x * 3 + y * (c + 1) + int(seed >> 28)) & 0xFF);
        }
    RgbQuad table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = RgbQuad{std::uint8_t(i * 5), std::uint8_t(255 - i), std::uint8_t(i ^ 0x5A), 0};
    image.SetColourTable(0, 256, table);
}

std::uint64_t Checksum(const DibImage& image)
{
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a over the rows' pixel bytes
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = image.Row(y);
        for (int i = 0; i < image.Width() * image.BytesPerPixel(); ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

std::map<std::string, std::string> ComputeAll()
{
    std::map<std::string, std::string> sums;
    for (int depth : {1, 3, 4}) {
        DibImage source;
        source.Create(157, 93, depth);
        Fill(source);
        for (int channel = 0; channel < ChannelCount; ++channel)
            for (int factor : FactorTable) {
                DibImage out;
                DecimateImage(source, channel, factor, out);
                char sum[32];
                std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Checksum(out)));
                sums[std::to_string(depth * 8) + "bit " + Channels[channel].name + " x" + std::to_string(factor)] = sum;
            }
    }
    return sums;
}

TEST(EngineGolden, EveryChannelAndFactorGivesTheRecordedPicture)
{
    const std::string path = std::string(TVPICTURES_DATA) + "/engine-golden.txt";
    const std::map<std::string, std::string> sums = ComputeAll();
    if (std::getenv("TVPICTURES_WRITE_GOLDEN")) {
        std::ofstream out(path);
        for (const auto& [name, sum] : sums)
            out << sum << ' ' << name << '\n';
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::map<std::string, std::string> recorded;
    std::string line;
    while (std::getline(in, line))
        recorded[line.substr(17)] = line.substr(0, 16);
    ASSERT_EQ(recorded.size(), sums.size());
    for (const auto& [name, sum] : sums)
        EXPECT_EQ(sum, recorded[name]) << name;
}

} // namespace
