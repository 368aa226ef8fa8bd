/*
 * Opens a picture through OpenPictureFile() and boils it down to one line, so that two files
 * showing the same colours at the same size and depth compare equal as text, however their colour
 * tables are arranged.
 */
#include "PictureDescription.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "files/FileStatus.h"
#include "formats/PictureFile.h"
#include "picture/DibImage.h"

namespace {

class Fnv1a {
public:
    // XOR before the multiplication is what makes it FNV-1a.
    void Add(std::uint8_t byte) { m_hash = (m_hash ^ byte) * 0x100000001B3u; }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325u;
};

std::uint64_t ShownColours(const DibImage& image)
{
    RgbQuad table[DibImage::ColourTableSize] = {};
    if (image.BytesPerPixel() == 1)
        image.GetColourTable(0, DibImage::ColourTableSize, table);
    Fnv1a hash;
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            // Either way three bytes in the order blue, green, red, adjacent in RgbQuad as in a
            // row; a fourth is left out of the hash.
            const std::uint8_t* pixel =
                image.BytesPerPixel() == 1 ? &table[row[x]].blue : row + x * image.BytesPerPixel();
            for (int c = 0; c < 3; ++c)
                hash.Add(pixel[c]);
        }
    }
    return hash.Value();
}

} // namespace

std::string DescribePictureFile(const std::string& path)
{
    DibImage image;
    FileStatus status;
    if (!OpenPictureFile(path.c_str(), image, &status))
        return "refused: " + status.Text();
    char line[96];
    std::snprintf(line, sizeof line, "%dx%d %d-bit %016" PRIx64, image.Width(), image.Height(),
                  8 * image.BytesPerPixel(), ShownColours(image));
    return line;
}
