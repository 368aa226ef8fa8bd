/*
 * Turns the PCX header into fields and back by running one field list with a reading or a writing
 * cursor.
 */
#include "formats/PcxHeader.h"

#include "formats/LittleEndian.h"

namespace {

// File order. A reserved byte sits before the planes, and 54 filler bytes end the header.
constexpr auto HeaderFields = [](auto& cursor, auto& h) {
    cursor.Field(h.manufacturer);
    cursor.Field(h.version);
    cursor.Field(h.encoding);
    cursor.Field(h.bitsPerPixel);
    // Each field takes its member's width, so changing a type shifts all later offsets.
    cursor.Field(h.xMin);
    cursor.Field(h.yMin);
    cursor.Field(h.xMax);
    cursor.Field(h.yMax);
    cursor.Field(h.horizontalDpi);
    cursor.Field(h.verticalDpi);
    for (auto& entry : h.egaPalette)
        cursor.Field(entry);
    cursor.Unused(1);
    cursor.Field(h.planes);
    cursor.Field(h.bytesPerLine);
    cursor.Field(h.paletteKind);
    cursor.Field(h.screenWidth);
    cursor.Field(h.screenHeight);
    // 74 + 54 = 128, exactly the block; the cursors check no bounds.
    cursor.Unused(54);
};

} // namespace

void PcxHeader::Parse(const std::uint8_t (&bytes)[Size])
{
    ParseFields(bytes, *this, HeaderFields);
}

void PcxHeader::Store(std::uint8_t (&bytes)[Size]) const
{
    // Reserved and filler bytes come out zero, whatever Parse skipped there.
    StoreFields(bytes, *this, HeaderFields);
}
