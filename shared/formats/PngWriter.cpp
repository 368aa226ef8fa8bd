#include "formats/PngWriter.h"

#include <csetjmp>
#include <functional>
#include <new>
#include <vector>

#include <png.h>

#include "files/AtomicFile.h"
#include "files/FileStatus.h"
#include "formats/BmpWriter.h"
#include "picture/DibImage.h"

namespace {

// Where libpng's bytes go, and whether a write failed (the atomic file keeps the reason).
struct Target {
    AtomicFile& file;
    FileStatus* status;
    bool writeFailed = false;
};

// libpng calls back here from inside its own frames; a failure leaves them by its long jump,
// so these hold nothing that needs destroying.
void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* target = static_cast<Target*>(png_get_io_ptr(png));
    if (!target->file.Write(data, length, target->status)) {
        target->writeFailed = true;
        png_error(png, "write");
    }
}

void FlushBytes(png_structp) {}

// libpng's own handlers print ("libpng error: Write Error") beside the program's reason; the
// reason is ours, so its messages are not shown.
void Quiet(png_structp, png_const_charp) {}

[[noreturn]] void Stop(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// What to write: the size, the depth, the colour table of an 8-bit picture, and each row's
// pixels top first, as the picture's memory lays them out.
struct Rows {
    int width;
    int height;
    int bytesPerPixel;
    const RgbQuad* colourTable;
    std::function<const std::uint8_t*(int y)> row;
};

void DescribePicture(png_structp png, png_infop info, const Rows& rows)
{
    const bool indexed = rows.bytesPerPixel == 1;
    png_set_IHDR(png, info, png_uint_32(rows.width), png_uint_32(rows.height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_color palette[DibImage::ColourTableSize];
        for (int i = 0; i < DibImage::ColourTableSize; ++i)
            palette[i] = {rows.colourTable[i].red, rows.colourTable[i].green, rows.colourTable[i].blue};
        png_set_PLTE(png, info, palette, DibImage::ColourTableSize);
    }
}

// libpng's write and info structures, given back however the encode ends: a long jump back
// into Encode's frame leaves this in scope, and a row that throws unwinds through it.
struct WriteStructures {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStructures() { png_destroy_write_struct(&png, &info); }
};

// The whole encode, between libpng's long jump and its target: nothing is made here after the
// jump's target is set, so a jump out of libpng leaves nothing undestroyed. The 32-bit
// picture's fourth byte is no alpha and is dropped; the pixels are blue, green, red in memory.
bool Encode(Target& target, const Rows& rows)
{
    WriteStructures s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Stop, Quiet);
    if (!s.png)
        return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info || setjmp(png_jmpbuf(s.png)))
        return false;
    png_set_write_fn(s.png, &target, WriteBytes, FlushBytes);
    DescribePicture(s.png, s.info, rows);
    png_write_info(s.png, s.info);
    if (rows.bytesPerPixel > 1)
        png_set_bgr(s.png);
    if (rows.bytesPerPixel == 4)
        png_set_filler(s.png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < rows.height; ++y)
        png_write_row(s.png, rows.row(y));
    png_write_end(s.png, s.info);
    return true;
}

bool Write(const Rows& rows, const char* fileName, FileStatus* status)
{
    AtomicFile file;
    if (!file.Open(fileName, status))
        return false;
    Target target{file, status};
    if (!Encode(target, rows))
        return target.writeFailed ? false : Fail(status, FileFault::PngEncoding);
    return file.Commit(status);
}

bool Guarded(const std::function<bool()>& write, FileStatus* status)
{
    try {
        return write();
    } catch (const std::bad_alloc&) {
        return Fail(status, FileFault::NoMemory);
    }
}

} // namespace

bool WritePng(const DibImage& image, const char* fileName, FileStatus* status)
{
    if (!image.IsValid())
        return Fail(status, FileFault::EmptyPicture);
    RgbQuad table[DibImage::ColourTableSize] = {};
    if (image.BytesPerPixel() == 1)
        image.GetColourTable(0, DibImage::ColourTableSize, table);
    const Rows rows{image.Width(), image.Height(), image.BytesPerPixel(), table,
                    [&image](int y) { return image.Row(y); }};
    return Guarded([&] { return Write(rows, fileName, status); }, status);
}

bool WritePng(const PictureRowSource& source, const char* fileName, FileStatus* status)
{
    if (!source.makeRow || source.width <= 0 || source.height <= 0 || source.bytesPerPixel < 1 ||
        source.bytesPerPixel > 4 || source.bytesPerPixel == 2)
        return Fail(status, FileFault::EmptyPicture);
    return Guarded(
        [&] {
            std::vector<std::uint8_t> buffer(std::size_t(source.width) * std::size_t(source.bytesPerPixel));
            const Rows rows{source.width, source.height, source.bytesPerPixel, source.colourTable.data(), [&](int y) {
                                source.makeRow(y, buffer.data());
                                return static_cast<const std::uint8_t*>(buffer.data());
                            }};
            return Write(rows, fileName, status);
        },
        status);
}
