#include "Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "LittleEndian.h"

Bytes BmpFixture::Encode() const
{
    const std::uint32_t tableBytes = std::uint32_t(colourTable.size() * 4);
    const std::uint32_t offset = pixelOffset.value_or(14 + 40 + tableBytes + gap);
    Bytes file(14 + 40, 0);
    StoreLe16(&file[0], fileType);
    StoreLe32(&file[2], std::uint32_t(14 + 40 + tableBytes + gap + pixels.size()));
    StoreLe32(&file[10], offset);
    StoreLe32(&file[14], headerSize);
    StoreLe32(&file[18], std::uint32_t(width));
    StoreLe32(&file[22], std::uint32_t(height));
    StoreLe16(&file[26], planes);
    StoreLe16(&file[28], bitsPerPixel);
    StoreLe32(&file[30], compression);
    StoreLe32(&file[34], imageSize.value_or(std::uint32_t(pixels.size())));
    StoreLe32(&file[46], coloursUsed);
    for (const RgbQuad& entry : colourTable)
        file.insert(file.end(), {entry.blue, entry.green, entry.red, entry.reserved});
    file.insert(file.end(), gap, 0xEE);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

Bytes PcxFixture::Encode() const
{
    // Sized once and filled in place: growing it draws a false array-bounds warning from GCC 12.
    Bytes file(128 + data.size() + (marker ? 1 + palette.size() : 0), 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = bitsPerPixel;
    StoreLe16(&file[4], std::uint16_t(xMin));
    StoreLe16(&file[6], std::uint16_t(yMin));
    StoreLe16(&file[8], std::uint16_t(xMax));
    StoreLe16(&file[10], std::uint16_t(yMax));
    file[65] = planes;
    StoreLe16(&file[66], std::uint16_t(bytesPerLine));
    std::copy(data.begin(), data.end(), file.begin() + 128);
    if (marker) {
        file[128 + data.size()] = *marker;
        std::copy(palette.begin(), palette.end(), file.begin() + 129 + std::ptrdiff_t(data.size()));
    }
    return file;
}

Bytes BmpRows(const std::vector<Bytes>& topFirst)
{
    Bytes out;
    for (auto row = topFirst.rbegin(); row != topFirst.rend(); ++row) {
        out.insert(out.end(), row->begin(), row->end());
        out.insert(out.end(), (4 - row->size() % 4) % 4, 0);
    }
    return out;
}

std::vector<RgbQuad> GreyTable(int count)
{
    std::vector<RgbQuad> table;
    for (int i = 0; i < count; ++i)
        table.push_back(RgbQuad{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
    return table;
}

std::string WriteTempFile(const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tvpictures-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}
