/*
 * Turns the first 54 bytes of a BMP file into header fields and back, passing one field list per
 * header to a cursor that reads or writes.
 */
#include "formats/BmpHeader.h"

#include "formats/BmpInfoFields.h"
#include "formats/LittleEndian.h"

namespace {

// File order; the reserved word between file size and offset is not used.
constexpr auto FileHeaderFields = [](auto& cursor, auto& h) {
    cursor.Field(h.fileType);
    cursor.Field(h.fileSize);
    cursor.Unused(4);
    cursor.Field(h.pixelOffset);
};

constexpr auto InfoHeaderFields = BmpInfoFields;

// Order matters: the file header fills bytes 0 to 13, so the information header starts at byte 14.
constexpr auto AllFields = [](auto& cursor, auto& h) {
    FileHeaderFields(cursor, h);
    InfoHeaderFields(cursor, h);
};

} // namespace

void BmpHeader::ParseFileHeader(const std::uint8_t (&bytes)[FileHeaderSize])
{
    ParseFields(bytes, *this, FileHeaderFields);
}

void BmpHeader::ParseInfoHeader(const std::uint8_t (&bytes)[InfoHeaderSize])
{
    ParseFields(bytes, *this, InfoHeaderFields);
}

void BmpHeader::Store(std::uint8_t (&bytes)[Size]) const
{
    StoreFields(bytes, *this, AllFields);
}
