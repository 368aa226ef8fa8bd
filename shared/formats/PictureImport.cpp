#include "formats/PictureImport.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSysInfo>

#include "files/ByteStream.h"
#include "files/FileStatus.h"
#include "formats/ColourSpaceConversion.h"
#include "formats/DecoderMessages.h"
#include "formats/ExifOrientation.h"
#include "formats/PictureStructure.h"
#include "formats/WholeRead.h"
#include "picture/DibImage.h"

// Qt's 32-bit formats are words 0xAARRGGBB: blue, green, red, alpha in memory here, the
// 32-bit picture's layout.
static_assert(QSysInfo::ByteOrder == QSysInfo::LittleEndian, "the importer copies Qt's 32-bit pixels as bytes");

namespace {

// The formats taken, by Qt's names, each with the check of its structure (formats whose
// readers refuse a cut file themselves have none) and the orientation Qt does not apply. Other
// plugins Qt may find are not asked, and BMP is not among them: every BMP is read by our own
// readers.
struct Format {
    const char* name;
    PictureEnd (*end)(std::span<const std::uint8_t>);
    bool (*canFill)(std::span<const std::uint8_t>, std::int64_t, std::int64_t);
    QImageIOHandler::Transformations (*orientation)(std::span<const std::uint8_t>);
};

constexpr Format Formats[] = {
    {"png", PngEnd, PngCanFill, PngOrientation}, {"jpeg", JpegEnd, JpegCanFill, nullptr},
    {"gif", GifEnd, GifCanFill, nullptr},        {"webp", WebpEnd, AnyCanFill, WebpOrientation},
    {"tiff", nullptr, AnyCanFill, nullptr},
};

std::span<const std::uint8_t> FileBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

const Format* Taken(const QByteArray& name)
{
    const auto found =
        std::find_if(std::begin(Formats), std::end(Formats), [&](const Format& format) { return name == format.name; });
    return found == std::end(Formats) ? nullptr : found;
}

// The file's bytes: the readers see a buffer and never the path, so nothing but the regular
// file that was opened reaches them.
bool ReadAll(ByteStream& stream, QByteArray& bytes, FileStatus* status)
{
    if (stream.Size() > DibImage::MaxPixelBytes)
        return Fail(status, FileFault::ImportTooLarge, stream.Size() / 1000000);
    bytes.resize(static_cast<qsizetype>(stream.Size()));
    if (!stream.Seek(0, SeekOrigin::Start) || !stream.Read(bytes.data(), std::size_t(bytes.size())))
        return Fail(status, FileFault::EndsInPixels);
    return true;
}

// Qt's read, refused when it fails or when the library said during it that the data is damaged.
bool Read(QImageReader& reader, DecoderMessages& messages, QImage* image, FileStatus* status)
{
    messages.StartDecode();
    if (!reader.read(image) || messages.HeardDamage())
        return Fail(status, messages.HeardNoMemory() ? FileFault::NoMemory : FileFault::PictureDamaged);
    return true;
}

// What Qt would make wrong of a TIFF is refused or mended in the file's bytes before it reads
// it: samples of more than 8 bits in separate planes come out as the first plane's rows read as
// pixels; under unassociated 8-bit alpha libtiff premultiplies, and Qt divides back, losing the
// stored colour ((200, 100, 50) at alpha 1 came out as (255, 0, 0)). Alpha is dropped, so the
// extra sample is called unspecified, and libtiff then leaves the colour as stored.
bool PrepareTiff(QByteArray& bytes, FileStatus* status)
{
    const TiffLayout layout = TiffFirstLayout(FileBytes(bytes));
    if (!layout.found)
        return true;
    if (layout.planarConfiguration == 2 && layout.samplesPerPixel > 1 && layout.bitsPerSample > 8)
        return Fail(status, FileFault::TiffSeparatePlanes, layout.bitsPerSample);
    if (layout.extraSample == 2 && layout.bitsPerSample == 8) {
        bytes[qsizetype(layout.extraSampleAt)] = 0;
        bytes[qsizetype(layout.extraSampleAt + 1)] = 0;
    }
    return true;
}

// Whether the file's structure holds the whole first picture, walked before any reader sees
// the file: Qt's readers ask for its size by reading the header through the library, and
// libpng and libjpeg act on lengths and markers there (allocating a chunk's length, keeping
// every comment) before they check anything.
bool CheckEnd(const Format& format, const QByteArray& bytes, FileStatus* status)
{
    if (!format.end)
        return true;
    switch (format.end(FileBytes(bytes))) {
    case PictureEnd::Whole:
        return true;
    case PictureEnd::Cut:
        return Fail(status, FileFault::EndsInPixels);
    case PictureEnd::TooManyMarkers:
        return Fail(status, FileFault::TooManyMarkers, JpegMostMarkers);
    case PictureEnd::TooManyScans:
        return Fail(status, FileFault::TooManyScans, JpegMostScans);
    case PictureEnd::Damaged:
        break;
    }
    return Fail(status, FileFault::PictureDamaged);
}

// The size of the picture that will be made, as the header gives it. Qt's GIF reader gives the
// first image's size, but makes a picture of the logical screen's (a 33-byte file's 1 x 1 image
// on a screen of 257 million pixels).
QSize HeaderSize(const QImageReader& reader, const Format& format, const QByteArray& bytes)
{
    QSize size = reader.size();
    if (std::strcmp(format.name, "gif") == 0 && size.isValid()) {
        const PictureSize canvas = GifCanvas(FileBytes(bytes));
        size = size.expandedTo(QSize(int(canvas.width), int(canvas.height)));
    }
    return size;
}

// Within the largest picture that is made (32-bit), and within what the format's coding can
// make of the file's bytes.
bool CheckSize(const Format& format, const QByteArray& bytes, QSize size, FileStatus* status)
{
    if (!size.isValid())
        return Fail(status, FileFault::PictureDamaged);
    const std::int64_t pixels = std::int64_t(size.width()) * size.height();
    if (!DibImage::CanHold(size.width(), size.height(), 4))
        return Fail(status, FileFault::ImportTooLarge, pixels / 1000000);
    if (!format.canFill(FileBytes(bytes), size.width(), size.height()))
        return Fail(status, FileFault::PictureLargerThanData, pixels);
    return true;
}

// Rows of a top-down decode turned over in place into the picture's bottom-up order, through
// one row of scratch (three copies a row pair run at memory speed; a byte swap does not).
void TurnOver(DibImage& image)
{
    const std::size_t stride = std::size_t(image.Stride());
    std::vector<std::uint8_t> scratch(stride);
    for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = image.Bits() + std::size_t(top) * stride;
        std::uint8_t* lower = image.Bits() + std::size_t(bottom) * stride;
        std::memcpy(scratch.data(), upper, stride);
        std::memcpy(upper, lower, stride);
        std::memcpy(lower, scratch.data(), stride);
    }
}

// Any decode, through Qt's conversion to straight 32-bit ARGB (palettes, grey, 16-bit samples,
// premultiplied alpha), a band of rows at a time, into a 24-bit picture.
bool Convert(const QImage& decoded, DibImage& image, FileStatus* status)
{
    const int width = decoded.width();
    if (!image.Create(width, decoded.height(), 3, DibImage::InitialBytes::Undefined))
        return Fail(status, FileFault::NoMemory);
    constexpr int BandRows = 64;
    for (int first = 0; first < decoded.height(); first += BandRows) {
        const int rows = std::min(BandRows, decoded.height() - first);
        QImage band(decoded.constScanLine(first), width, rows, decoded.bytesPerLine(), decoded.format());
        band.setColorTable(decoded.colorTable());
        const QImage straight = band.convertToFormat(QImage::Format_ARGB32);
        if (straight.isNull())
            return Fail(status, FileFault::NoMemory);
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* from = straight.constScanLine(y);
            std::uint8_t* to = image.Row(first + y);
            for (int x = 0; x < width; ++x, from += 4, to += 3)
                std::memcpy(to, from, 3);
        }
    }
    return true;
}

// The decode in sRGB, converted from the colour space its file gives.
bool InSrgb(QImage& decoded, ColourConversion* conversion, FileStatus* status)
{
    return !NeedsConversion(decoded.colorSpace()) || ConvertImageToSrgb(decoded, conversion, status);
}

// Straight into the 32-bit picture's memory, seen top-down, where Qt's reader fills an image
// of the size and format it would make itself, and converted there; otherwise from what it
// made instead. A decode of another size than the header's is held to the same bounds, though
// it is made.
bool DecodeInPlace(QImageReader& reader, DecoderMessages& messages, const Format& format, const QByteArray& bytes,
                   QSize size, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    if (!image.Create(size.width(), size.height(), 4, DibImage::InitialBytes::Undefined))
        return Fail(status, FileFault::NoMemory);
    QImage view(image.Bits(), size.width(), size.height(), image.Stride(), QImage::Format_RGB32);
    if (!Read(reader, messages, &view, status) || !InSrgb(view, conversion, status))
        return false;
    if (view.constBits() != image.Bits())
        return CheckSize(format, bytes, view.size(), status) && Convert(view, image, status);
    TurnOver(image);
    return true;
}

// Qt's PNG reader makes a grey picture of 2 to 8 bits an 8-bit one whose colour table is its
// greys, but gives the grey that a tRNS chunk makes transparent as transparent black; the grey
// it stands for is put back. (A 1-bit one keeps the colour, and 16-bit greys keep theirs.)
void KeepPngGreys(const Format& format, const QByteArray& bytes, QImage& decoded)
{
    // In the header chunk, the file's first.
    constexpr qsizetype Depth = 24;
    constexpr qsizetype ColourType = 25;
    if (std::strcmp(format.name, "png") != 0 || bytes.size() <= ColourType || bytes[ColourType] != 0)
        return;
    const int depth = std::uint8_t(bytes[Depth]);
    if ((depth != 2 && depth != 4 && depth != 8) || decoded.format() != QImage::Format_Indexed8 ||
        decoded.colorCount() != 1 << depth)
        return;
    QList<QRgb> table = decoded.colorTable();
    const int last = int(table.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (qAlpha(table[i]) == 0)
            table[i] = qRgba(i * 255 / last, i * 255 / last, i * 255 / last, 0);
    }
    decoded.setColorTable(table);
}

bool Decode(QImageReader& reader, DecoderMessages& messages, const Format& format, const QByteArray& bytes,
            QImageIOHandler::Transformations orientation, DibImage& image, FileStatus* status,
            ColourConversion* conversion)
{
    QImage decoded;
    if (!Read(reader, messages, &decoded, status))
        return false;
    KeepPngGreys(format, bytes, decoded);
    decoded = Oriented(decoded, orientation);
    return InSrgb(decoded, conversion, status) && CheckSize(format, bytes, decoded.size(), status) &&
           Convert(decoded, image, status);
}

bool Import(ByteStream& stream, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    QByteArray bytes;
    if (!ReadAll(stream, bytes, status) || !PrepareTiff(bytes, status))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Heard from before the reader is made, for libjpeg speaks while Qt reads the header.
    DecoderMessages messages;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const Format* format = Taken(reader.format());
    if (!format)
        return Fail(status, FileFault::NotAPicture);
    // A TIFF decode that could not be heard would be shown however damaged.
    if (std::strcmp(format->name, "tiff") == 0 && !DecoderMessages::HearTiff())
        return Fail(status, FileFault::NotAReadablePicture);
    if (!CheckEnd(*format, bytes, status))
        return false;
    // Qt's own images are held to the same bound as ours, in whole MiB.
    QImageReader::setAllocationLimit(int(DibImage::MaxPixelBytes >> 20));
    reader.setAutoTransform(true);
    const QSize size = HeaderSize(reader, *format, bytes);
    if (!CheckSize(*format, bytes, size, status))
        return false;
    const QImageIOHandler::Transformations orientation =
        reader.transformation() == QImageIOHandler::TransformationNone && format->orientation
            ? format->orientation(FileBytes(bytes))
            : QImageIOHandler::TransformationNone;
    if (reader.imageFormat() == QImage::Format_RGB32 &&
        (reader.transformation() | orientation) == QImageIOHandler::TransformationNone)
        return DecodeInPlace(reader, messages, *format, bytes, size, image, status, conversion);
    return Decode(reader, messages, *format, bytes, orientation, image, status, conversion);
}

} // namespace

bool ImportPicture(ByteStream& stream, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    ColourConversion converted;
    if (!WholeRead(image, status, [&] { return Import(stream, image, status, &converted); }))
        return false;
    if (conversion)
        *conversion = converted;
    return true;
}
