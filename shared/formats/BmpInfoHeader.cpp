/*
 * Converts the 124-byte information header to and from fields through one list, and reads the
 * 12-byte OS/2 1.x header through a temporary struct whose narrower values are widened into the
 * same fields.
 */
#include "formats/BmpInfoHeader.h"

#include "formats/BmpInfoFields.h"
#include "formats/LittleEndian.h"

namespace {

constexpr auto InfoFields = [](auto& cursor, auto& h) {
    BmpInfoFields(cursor, h);
    cursor.Field(h.redMask);
    cursor.Field(h.greenMask);
    cursor.Field(h.blueMask);
    cursor.Field(h.alphaMask);
    cursor.Field(h.colourSpaceType);
    for (auto& coordinate : h.endpoints)
        cursor.Field(coordinate);
    cursor.Field(h.gammaRed);
    cursor.Field(h.gammaGreen);
    cursor.Field(h.gammaBlue);
    cursor.Field(h.intent);
    cursor.Field(h.profileData);
    cursor.Field(h.profileSize);
    // Completes the 124 bytes: 40 shared, 16 of masks, 52 of colour space, 16 from the intent on.
    cursor.Unused(4);
};

struct CoreFields {
    std::uint32_t headerSize = 0;
    std::uint16_t width = 0, height = 0, planes = 0, bitsPerPixel = 0;
};

constexpr auto CoreLayout = [](auto& cursor, auto& h) {
    cursor.Field(h.headerSize);
    cursor.Field(h.width);
    cursor.Field(h.height);
    cursor.Field(h.planes);
    cursor.Field(h.bitsPerPixel);
};

} // namespace

void BmpInfoHeader::Parse(const std::uint8_t (&bytes)[LargestSize])
{
    ParseFields(bytes, *this, InfoFields);
}

void BmpInfoHeader::ParseCore(const std::uint8_t (&bytes)[CoreSize])
{
    CoreFields core;
    ParseFields(bytes, core, CoreLayout);
    *this = BmpInfoHeader{};
    headerSize = core.headerSize;
    // Width and height are unsigned 16-bit values here, so 0xFFFF becomes 65535 and the height
    // never turns negative, which would mean top-down.
    width = core.width;
    height = core.height;
    planes = core.planes;
    bitsPerPixel = core.bitsPerPixel;
}

void BmpInfoHeader::Store(std::uint8_t (&bytes)[LargestSize]) const
{
    StoreFields(bytes, *this, InfoFields);
}
