#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QColorSpace>

class DibImage;
class QImage;
struct BmpInfoHeader;
struct FileStatus;

// Whether a picture was converted to sRGB on load, and from what: the space its file gave, as
// Qt describes it ("Display P3", "Adobe RGB", an ICC profile's own name, "calibrated RGB").
struct ColourConversion {
    bool converted = false;
    std::string from;
};

// A space that is not sRGB, so that the picture's colours are converted. An invalid one (the
// file said nothing, or nothing Qt can use) is taken as sRGB.
bool NeedsConversion(const QColorSpace& space);

// The image's colours from its colour space to sRGB, in place where Qt can (32-bit RGB, a
// colour table), colours outside sRGB clipped; recorded in *conversion. False (NoMemory) when
// Qt could not make the copy it converts through.
bool ConvertImageToSrgb(QImage& image, ColourConversion* conversion, FileStatus* status);

// An 8-bit picture's colour table or a 24-bit picture's pixels from the space to sRGB, likewise.
bool ConvertToSrgb(const QColorSpace& space, DibImage& image, ColourConversion* conversion, FileStatus* status);

// The space a BMP's 108- or 124-byte header gives: calibrated RGB from its end points and
// gammas, or the embedded profile's bytes. Invalid for sRGB, for Windows' own space, for a
// linked profile (a path the file names) and for what cannot be used.
QColorSpace BmpColourSpace(const BmpInfoHeader& info, const QByteArray& profile);

// The colour-space type of a header whose profile is in the file.
constexpr std::uint32_t BmpProfileEmbedded = 0x4D424544; // 'MBED'
