#pragma once

#include <cstdint>
#include <string>

// The kinds of reason why a picture file could not be read or written. Some carry a number
// (a header size, a depth, a row) that their text names. The faults of the file system come
// first, those of the content from NotAPicture on.
enum class FileFault : std::uint8_t {
    None,
    // Opening, reading and writing the file itself.
    NoSuchFile,
    PermissionDenied,
    NotRegularFile,
    SymbolicLinkLoop,
    NameTooLong,
    NotAFolder,
    NoMemory,
    NoSpace,
    ReadOnlyFileSystem,
    SystemError, // the number is the error code
    // Neither format.
    NotAPicture,
    PictureTooLarge, // a size that the format holds but no picture buffer can
    // BMP.
    BmpHeaderSize,
    BmpPlanes,
    BmpBitDepth,
    BmpCompression,
    BmpRunLengthDepth,
    BmpRunLengthTopDown,
    BmpColoursUsed,
    BmpSize,
    EndsInHeader,
    EndsInColourTable,
    EndsInPixels,
    PixelOffsetPastEnd,
    RunLengthPastRow,
    RunLengthCodeInRow,
    RunLengthNoEndOfLine,
    RunLengthNoEnd,
    RunLengthDataEnds,
    // BMP, every kind.
    BmpNoSuchHeaderSize,
    BmpNoSuchDepth,
    BmpNoSuchCompression,
    BmpCompressionForDepth, // the number is the depth
    BmpHuffman,
    BmpHoldsJpeg,
    BmpHoldsPng,
    BmpMasks,
    PixelOffsetInHeaders,
    PixelOffsetInColourTable,
    RunLengthTopDown,
    RunPastRow,       // the number is the row, counted in the file's order
    RunPastPicture,   // a jump or a code beyond the last row
    RunLengthDataCut, // the number is the row
    BmpProfileOutsideFile,
    // PCX.
    PcxBitDepth,
    PcxPlanes,
    PcxSize,
    PcxBytesPerLine,
    PcxRunPastWidth,
    PcxNoPalette,
    // PCX, every kind.
    PcxVersion,
    PcxEncoding,
    PcxNoSuchDepth,
    PcxPlanesForDepth, // the number is the planes
    PcxLineTooShort,
    // Pictures read through Qt's image readers.
    ImportTooLarge,        // the number is the picture's millions of pixels
    PictureLargerThanData, // the number is the picture's pixels
    PictureDamaged,
    TooManyMarkers, // the number is the most taken
    TooManyScans,   // the number is the most taken
    NotAReadablePicture,
    TiffSeparatePlanes, // the number is the bits per sample
    // Writing.
    EmptyPicture,
    RunLengthNeedsEightBits,
    TooLargeForBmp,
    NotAPictureName,
    PngEncoding,
};

// Why a picture file could not be read or written, as one line for a person to read.
struct FileStatus {
    FileFault fault = FileFault::None;
    std::int64_t detail = 0;

    bool Ok() const { return fault == FileFault::None; }
    // A fault in what the file holds, rather than in opening, reading or writing it.
    bool IsAboutContent() const { return fault >= FileFault::NotAPicture; }
    // "no such file", "BMP header of 124 bytes: only 40-byte headers are read", ...
    std::string Text() const;

    // The reason for a failed platform call with the error code (errno).
    static FileStatus FromError(int error);
};

// Sets *status when there is one; returns false, so that a failing step reads
// `return Fail(status, ...)`.
bool Fail(FileStatus* status, FileFault fault, std::int64_t detail = 0);
bool FailWithError(FileStatus* status, int error);
