#include "PcxWriter.h"

#include <algorithm>

#include "DibImage.h"
#include "LittleEndian.h"

namespace {

constexpr int MaxRun = 63;
constexpr std::uint8_t RunFlag = 0xC0;

void AppendLine(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width, int bytesPerLine)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < MaxRun && row[x + run] == row[x])
            ++run;
        // A single byte with both top bits set would read as a run code, so it goes as a run.
        if (run > 1 || (row[x] & RunFlag) == RunFlag)
            out.push_back(static_cast<std::uint8_t>(RunFlag | run));
        out.push_back(row[x]);
        x += run;
    }
    out.insert(out.end(), static_cast<std::size_t>(bytesPerLine - width), 0);
}

} // namespace

std::vector<std::uint8_t> EncodePcx(const DibImage& image)
{
    if (!image.IsValid() || image.BytesPerPixel() != 1 || image.Width() > 32767 ||
        image.Height() > 32767)
        return {};
    const int width = image.Width();
    const int bytesPerLine = (width + 1) / 2 * 2;
    std::vector<std::uint8_t> file(128, 0);
    file[0] = 10;  // ZSoft
    file[1] = 5;   // version 3.0 and later: 256-colour palette
    file[2] = 1;   // run-length coded
    file[3] = 8;
    StoreLe16(&file[8], static_cast<std::uint16_t>(width - 1));
    StoreLe16(&file[10], static_cast<std::uint16_t>(image.Height() - 1));
    StoreLe16(&file[12], 72);
    StoreLe16(&file[14], 72);
    file[65] = 1;
    StoreLe16(&file[66], static_cast<std::uint16_t>(bytesPerLine));
    StoreLe16(&file[68], 1);  // colour palette
    for (int y = 0; y < image.Height(); ++y)
        AppendLine(file, image.Row(y), width, bytesPerLine);

    RgbQuad table[256];
    image.GetColourTable(0, 256, table);
    file.push_back(12);
    for (const RgbQuad& entry : table)
        file.insert(file.end(), {entry.red, entry.green, entry.blue});
    return file;
}
