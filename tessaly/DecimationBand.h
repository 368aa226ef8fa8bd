#pragma once

#include <cstdint>
#include <memory>

struct RgbQuad;

// The engine's work on the rows of one band of `factor` rows of a colour-difference channel
// (Y to IQ), each row given by its pointer. The band's top row gives each block the values of
// its held components, which the band's other rows read instead of converting their own. The
// engine runs it over a picture's bands; the benchmark over rows that stay in the first-level
// cache, which is what the arithmetic alone costs.
class DecimationBand {
public:
    DecimationBand();
    ~DecimationBand();
    DecimationBand(const DecimationBand&) = delete;
    DecimationBand& operator=(const DecimationBand&) = delete;

    // False for a channel of another kind, or when the working memory (a few rows of `width`
    // values) cannot be had. `table` is the colour table of a 1-byte picture (256 entries).
    bool Make(int channel, int factor, int width, int bytesPerPixel, const RgbQuad* table);

    // One row of source pixels into a row of blue, green, red bytes.
    void TopRow(const std::uint8_t* source, std::uint8_t* out);
    void OtherRow(const std::uint8_t* source, std::uint8_t* out);

    struct Work;

private:
    std::unique_ptr<Work> m_work;
};
