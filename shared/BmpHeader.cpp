/*
 * Converts the two BMP headers between bytes and fields. One list of fields per header serves both
 * the reading and the writing cursor, so the order in parsing and storing cannot drift apart.
 */
#include "BmpHeader.h"

#include "LittleEndian.h"

namespace {

// File order; the reserved word between file size and offset is not used.
template <typename Cursor, typename Header>
void FileHeaderFields(Cursor& cursor, Header& h)
{
    // Order matters here: 2 + 4 + 4 + 4 bytes make up the 14 of the file header.
    cursor.Field(h.fileType);
    cursor.Field(h.fileSize);
    cursor.Unused(4);
    cursor.Field(h.pixelOffset);
}

template <typename Cursor, typename Header>
void InfoHeaderFields(Cursor& cursor, Header& h)
{
    // Three 4-byte fields, two of 2 bytes and six more of 4 add up to 40.
    cursor.Field(h.headerSize);
    cursor.Field(h.width);
    cursor.Field(h.height);
    cursor.Field(h.planes);
    cursor.Field(h.bitsPerPixel);
    cursor.Field(h.compression);
    cursor.Field(h.imageSize);
    cursor.Field(h.xPixelsPerMetre);
    cursor.Field(h.yPixelsPerMetre);
    cursor.Field(h.coloursUsed);
    cursor.Field(h.coloursImportant);
}

} // namespace

void BmpHeader::ParseFileHeader(const std::uint8_t (&bytes)[FileHeaderSize])
{
    LittleEndianReader cursor(bytes);
    FileHeaderFields(cursor, *this);
}

void BmpHeader::ParseInfoHeader(const std::uint8_t (&bytes)[InfoHeaderSize])
{
    LittleEndianReader cursor(bytes);
    InfoHeaderFields(cursor, *this);
}

void BmpHeader::Store(std::uint8_t (&bytes)[Size]) const
{
    // One cursor runs through both lists, which puts the info header directly behind the file
    // header.
    LittleEndianWriter cursor(bytes);
    FileHeaderFields(cursor, *this);
    InfoHeaderFields(cursor, *this);
}
