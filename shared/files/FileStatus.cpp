/*
 * Turns a fault and its number into one line of text, and a platform error code into a fault.
 * Failing steps record their reason through Fail or FailWithError, the latter going through
 * FromError, and Text later looks the words up. Two constant tables hold the mappings, both
 * searched from the front by value, so the order of their rows carries no meaning. SystemError is
 * the way out for codes without a row: it keeps the raw code as its number, and Text asks the
 * system for the words.
 */
#include "files/FileStatus.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// One row of the text table. The text is used as a printf format with a single long long argument,
// so it may hold at most one conversion, which must be %lld, and a literal percent sign would have
// to be doubled.
struct FaultText {
    FileFault fault;
    const char* text; // "%lld" stands for the number the fault carries
};

// Every fault but SystemError has a row here; a new enumerator needs one too, or Text answers
// "unknown fault". The filled-in line has to fit the 160 bytes of the buffer in Text, with up to
// 20 characters for the number.
constexpr FaultText FaultTexts[] = {
    {FileFault::None, "no fault"},
    {FileFault::NoSuchFile, "no such file"},
    {FileFault::PermissionDenied, "permission denied"},
    {FileFault::NotRegularFile, "not a regular file"},
    {FileFault::SymbolicLinkLoop, "too many levels of symbolic links"},
    {FileFault::NameTooLong, "file name too long"},
    {FileFault::NotAFolder, "a part of the path is not a folder"},
    {FileFault::NoMemory, "not enough memory"},
    {FileFault::NoSpace, "no space left on the device"},
    {FileFault::ReadOnlyFileSystem, "read-only file system"},
    {FileFault::NotAPicture, "not a BMP or PCX picture"},
    {FileFault::PictureTooLarge, "picture too large"},
    {FileFault::BmpHeaderSize, "BMP header of %lld bytes: only 40-byte headers are read"},
    {FileFault::BmpPlanes, "BMP with %lld planes: only 1 is read"},
    {FileFault::BmpBitDepth, "%lld-bit BMP: only 8, 24 and 32 bits are read"},
    {FileFault::BmpCompression, "BMP compression %lld: only uncompressed and RLE8 are read"},
    {FileFault::BmpRunLengthDepth, "%lld-bit BMP claims RLE8: only 8-bit pictures are run-length coded"},
    {FileFault::BmpRunLengthTopDown, "RLE8 BMP stored top-down: only bottom-up is read"},
    {FileFault::BmpColoursUsed, "BMP with %lld colours: at most 256 are read"},
    {FileFault::BmpSize, "BMP of a size that cannot be a picture"},
    {FileFault::EndsInHeader, "file ends inside the header"},
    {FileFault::EndsInColourTable, "file ends inside the colour table"},
    {FileFault::EndsInPixels, "file ends inside the pixel data"},
    {FileFault::PixelOffsetPastEnd, "pixel data offset passes the end of the file"},
    {FileFault::RunLengthPastRow, "RLE8 run passes the end of row %lld"},
    {FileFault::RunLengthCodeInRow, "RLE8 end or jump code inside row %lld"},
    {FileFault::RunLengthNoEndOfLine, "RLE8 row %lld does not end with an end of line"},
    {FileFault::RunLengthNoEnd, "RLE8 data does not end with an end of picture"},
    {FileFault::RunLengthDataEnds, "RLE8 data ends inside row %lld"},
    {FileFault::BmpNoSuchHeaderSize, "BMP header of %lld bytes: no BMP header has that size"},
    {FileFault::BmpNoSuchDepth, "%lld-bit BMP: no BMP has that depth"},
    {FileFault::BmpNoSuchCompression, "BMP compression %lld: not a compression this program reads"},
    {FileFault::BmpCompressionForDepth, "%lld-bit BMP with a compression that depth cannot have"},
    {FileFault::BmpHuffman, "BMP coded with OS/2's Huffman 1D: not read"},
    {FileFault::BmpHoldsJpeg, "BMP holding a JPEG picture: not read"},
    {FileFault::BmpHoldsPng, "BMP holding a PNG picture: not read"},
    {FileFault::BmpMasks, "BMP bit-field masks that overlap, have gaps or pass the pixel"},
    {FileFault::PixelOffsetInHeaders, "pixel data offset inside the headers"},
    {FileFault::PixelOffsetInColourTable, "pixel data offset inside the colour table"},
    {FileFault::RunLengthTopDown, "run-length coded BMP stored top-down: the codes run bottom-up only"},
    {FileFault::RunPastRow, "run-length code passes the end of row %lld"},
    {FileFault::RunPastPicture, "run-length code passes the end of the picture"},
    {FileFault::RunLengthDataCut, "run-length data ends inside row %lld, before its end code"},
    {FileFault::BmpProfileOutsideFile, "BMP colour profile passes the end of the file"},
    {FileFault::PcxBitDepth, "PCX with %lld bits per plane: only 8 are read"},
    {FileFault::PcxPlanes, "PCX with %lld planes: only 1 is read"},
    {FileFault::PcxSize, "PCX of a size that cannot be a picture"},
    {FileFault::PcxBytesPerLine, "PCX with fewer bytes per line than pixels"},
    {FileFault::PcxRunPastWidth, "PCX run passes the end of row %lld"},
    {FileFault::PcxNoPalette, "PCX without its 256-colour palette"},
    {FileFault::PcxVersion, "PCX version %lld: only versions 0 to 5 exist"},
    {FileFault::PcxEncoding, "PCX encoding %lld: only run-length coding (1) is read"},
    {FileFault::PcxNoSuchDepth, "PCX with %lld bits per plane: no PCX has that depth"},
    {FileFault::PcxPlanesForDepth, "PCX with %lld planes of its depth: not a PCX layout"},
    {FileFault::PcxLineTooShort, "PCX with fewer bytes per line than its pixels take"},
    {FileFault::ImportTooLarge, "picture of %lld million pixels: too large to hold"},
    {FileFault::PictureLargerThanData, "picture of %lld pixels in a file too small to hold them"},
    {FileFault::PictureDamaged, "damaged picture data"},
    {FileFault::TooManyMarkers, "more than %lld markers besides the picture data: too many for one picture"},
    {FileFault::TooManyScans, "more than %lld scans: too many scans for one picture"},
    {FileFault::NotAReadablePicture, "not a picture this program reads"},
    {FileFault::TiffSeparatePlanes, "TIFF of %lld-bit samples stored plane by plane: only 8-bit planes are read"},
    {FileFault::EmptyPicture, "no picture to write"},
    {FileFault::RunLengthNeedsEightBits, "only 8-bit pictures can be run-length coded"},
    {FileFault::TooLargeForBmp, "picture too large for a BMP file (4 GiB at most)"},
    {FileFault::NotAPictureName, "pictures are written as .bmp or .png files"},
    {FileFault::PngEncoding, "the PNG encoder failed"},
};

// One row of the error table: a platform error code and the fault that stands for it.
struct ErrorFault {
    int error;
    FileFault fault;
};

// Several codes may share a fault where the reader needs no distinction: EACCES and EPERM both
// give "permission denied", and a used-up quota (EDQUOT) reads like a full device. ENXIO is what
// opening a socket gives, hence its place beside EISDIR. Codes without a row keep their number
// through SystemError.
constexpr ErrorFault ErrorFaults[] = {
    {ENOENT, FileFault::NoSuchFile},        {EACCES, FileFault::PermissionDenied},
    {EPERM, FileFault::PermissionDenied},   {ELOOP, FileFault::SymbolicLinkLoop},
    {ENAMETOOLONG, FileFault::NameTooLong}, {ENOTDIR, FileFault::NotAFolder},
    {ENOMEM, FileFault::NoMemory},          {ENOSPC, FileFault::NoSpace},
    {EDQUOT, FileFault::NoSpace},           {EROFS, FileFault::ReadOnlyFileSystem},
    {EISDIR, FileFault::NotRegularFile},    {ENXIO, FileFault::NotRegularFile},
};

} // namespace

std::string FileStatus::Text() const
{
    // Handled before the table, which has no row for it. The detail is an errno value that
    // FromError widened from int, so the cast back loses nothing.
    if (fault == FileFault::SystemError) {
        // The system's own words, in the lower case of the other reasons.
        std::string text = std::strerror(static_cast<int>(detail));
        // The cast to unsigned char matters because tolower is undefined for negative values,
        // which a plain char can hold in a translated message. Only the first character changes,
        // so capitals later in the message survive.
        if (!text.empty())
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    for (const FaultText& entry : FaultTexts) {
        if (entry.fault == fault) {
            char buffer[160];
            // The number is always passed, and a text without %lld ignores it. BmpHeaderSize with
            // detail 124 becomes "BMP header of 124 bytes: only 40-byte headers are read". A
            // longer line would be cut, not overrun the buffer.
            std::snprintf(buffer, sizeof buffer, entry.text, static_cast<long long>(detail));
            return buffer;
        }
    }
    // Reached only by a value without a row in the table.
    return "unknown fault";
}

// A code with a row gives its fault with detail 0, so the original number is dropped: ENOENT
// becomes NoSuchFile. EIO has no row and becomes SystemError with EIO as its detail, from which
// Text gets its words.
FileStatus FileStatus::FromError(int error)
{
    for (const ErrorFault& entry : ErrorFaults) {
        if (entry.error == error)
            return {entry.fault, 0};
    }
    return {FileFault::SystemError, error};
}

bool Fail(FileStatus* status, FileFault fault, std::int64_t detail)
{
    // Callers may pass null when they want only the result, as FileStream::Open does by default.
    // An earlier reason is overwritten, fault and detail together.
    if (status)
        *status = {fault, detail};
    return false;
}

// Takes the code as a value instead of reading errno here, so a caller that must clean up first,
// as AtomicFile does with close and unlink, can save errno before those calls change it.
bool FailWithError(FileStatus* status, int error)
{
    if (status)
        *status = FileStatus::FromError(error);
    return false;
}
