/*
 * Lays out BMP and PCX files in memory from described fields, and puts files and device nodes
 * where tests can open them. The encoders store the fields as given, even when they contradict the
 * bytes that follow, and work out sizes and offsets from the real layout unless the fixture sets
 * them. Temporary files share one folder for the process, made at the first request and removed
 * with its contents at exit.
 */
#include "Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "formats/BmpHeader.h"
#include "formats/PcxHeader.h"

Bytes BmpFixture::Encode() const
{
    const std::uint32_t tableBytes = std::uint32_t(colourTable.size() * sizeof(RgbQuad));
    BmpHeader header;
    header.fileType = fileType;
    header.fileSize = std::uint32_t(BmpHeader::Size + tableBytes + gap + pixels.size());
    // Counted from the start of the file: two colours and a gap of 6 give the header's size + 8 +
    // 6. A value set by the fixture changes the header only; the pixels stay where they are.
    header.pixelOffset = pixelOffset.value_or(BmpHeader::Size + tableBytes + gap);
    header.headerSize = headerSize;
    header.width = width;
    header.height = height;
    header.planes = planes;
    header.bitsPerPixel = bitsPerPixel;
    header.compression = compression;
    header.imageSize = imageSize.value_or(std::uint32_t(pixels.size()));
    header.coloursUsed = coloursUsed;
    std::uint8_t headerBytes[BmpHeader::Size];
    header.Store(headerBytes);

    Bytes file(headerBytes, headerBytes + sizeof headerBytes);
    for (const RgbQuad& entry : colourTable)
        file.insert(file.end(), {entry.blue, entry.green, entry.red, entry.reserved});
    // Filled with a byte other than 0, so a reader that ignores the pixel offset takes in 0xEE as
    // pixels.
    file.insert(file.end(), gap, 0xEE);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

Bytes PcxFixture::Encode() const
{
    PcxHeader header;
    header.bitsPerPixel = bitsPerPixel;
    header.xMin = xMin;
    header.yMin = yMin;
    header.xMax = xMax;
    header.yMax = yMax;
    header.planes = planes;
    header.bytesPerLine = bytesPerLine;
    std::uint8_t headerBytes[PcxHeader::Size];
    header.Store(headerBytes);

    // Sized once and filled in place: growing it draws a false array-bounds warning from GCC 12.
    Bytes file(PcxHeader::Size + data.size() + (marker ? 1 + palette.size() : 0), 0);
    std::copy(std::begin(headerBytes), std::end(headerBytes), file.begin());
    std::copy(data.begin(), data.end(), file.begin() + PcxHeader::Size);
    // Marker and palette go together: 769 bytes at the very end, or nothing.
    if (marker) {
        file[PcxHeader::Size + data.size()] = *marker;
        std::copy(palette.begin(), palette.end(), file.begin() + PcxHeader::Size + 1 + std::ptrdiff_t(data.size()));
    }
    return file;
}

Bytes BmpRows(const std::vector<Bytes>& topFirst)
{
    Bytes out;
    for (auto row = topFirst.rbegin(); row != topFirst.rend(); ++row) {
        out.insert(out.end(), row->begin(), row->end());
        // The outer % 4 turns a padding of 4 into none: 5 bytes get 3 more, 8 bytes get 0.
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

namespace {

// The process's own folder, made anew and removed at exit: a folder named after the process id
// outlived its run, and a later process with the same id found its FIFO and blocked opening it.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp() writes the name it chose over the X's, in place.
        std::string pattern = (std::filesystem::temp_directory_path() / "tvpictures-tests-XXXXXX").string();
        // Searchable by all, for the tests that write as other users in folders of their own.
        if (::mkdtemp(pattern.data()) && ::chmod(pattern.c_str(), 0755) == 0)
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Empty when the folder could not be made: there is nothing to remove then.
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string TempFolderPath(const std::string& name)
{
    static const TempFolder folder;
    return (folder.Path() / name).string();
}

} // namespace

std::string SpareDevice(const std::string& name)
{
    if (::geteuid() != 0)
        return "/dev/null";
    const std::string path = TempFolderPath(name);
    ::unlink(path.c_str());
    // A node left by an earlier call is unlinked first, as mknod() fails on a name that exists.
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return std::string();
    return path;
}

std::string WriteTempFile(const std::string& name, const Bytes& bytes)
{
    const std::string path = TempFolderPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        // An empty vector's data() may be null; the file is still made, with no bytes.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}
