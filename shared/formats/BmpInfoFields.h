#pragma once

// The 40 bytes every BMP information header but OS/2 1.x's starts with, in file order, for any
// header type with these fields: the one description that BmpHeader and BmpInfoHeader share.
constexpr auto BmpInfoFields = [](auto& cursor, auto& h) {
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
};
