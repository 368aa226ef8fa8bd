#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "Fixtures.h"

// Small pictures of every kind that Qt's readers are asked for, made in memory: PNG (grey,
// RGB, RGBA, 16-bit), JPEG, TIFF, WebP, GIF, and the BMPs the BMP reader leaves to Qt (108-
// and 124-byte headers, 1, 4 and 16 bits per pixel). Odd widths, so rows have padding.
struct PictureFixture {
    std::string name; // with the extension of its kind
    Bytes bytes;
};
std::vector<PictureFixture> ImportFixtures();

// The pattern they show: distinct colours, and with alpha a ramp that starts at 0.
QImage FixturePattern(bool alpha);

// A PNG of a few hundred bytes whose header claims width x height pixels.
Bytes ClaimingPng(int width, int height);
// The PNG with the size in its header changed, and the header's checksum made again.
Bytes WithPngSize(Bytes png, int width, int height);
// An 8-bit RGBA PNG of transparent black pixels, a few megabytes however large: its rows' zero
// bytes deflated by hand (Qt's writer takes seconds over a large one).
Bytes BlankRgbaPng(int width, int height);

// Hostile files: a few bytes that cost a reader what no picture needs.
// The fuzzer's 33-byte GIF: a 1 x 1 image on a logical screen of the size given.
Bytes ScreenGif(int screenWidth, int screenHeight);
// A 1 x 1 PNG with a chunk of that type after its header that declares `length` bytes, followed
// by a few bytes and the end of the file.
Bytes PngWithLongChunk(const char* type, std::uint32_t length);
// A JPEG of the pattern with empty segments of the marker (COM, APP1, ...) after its start, or
// after its scan, as many as make `markers` markers besides the scan's (and the start and end).
Bytes JpegWithMarkers(std::uint8_t marker, int markers, bool afterScan = false);
// A progressive JPEG of the image whose last scan (with its tables) is repeated until the file
// has `scans` scans; at least as many as the encoder writes.
Bytes ProgressiveJpeg(const QImage& image, int scans);

// TIFFs beyond Qt's writer's defaults: LZW pictures of several strips (lzw.tif, and 1-bit
// lzw-mono.tif) of TallPattern, and the pattern's RGB stored plane by plane, in 8 or 16 bits
// (planar.tif is of 8). The pictures in the folder are those the importer shows as Qt decodes
// them; files it shows otherwise (planes of 16 bits, a grey PNG's tRNS) are the tests' own.
QImage TallPattern();
Bytes PlanarTiff(int bits);
// The pattern in grey, and as an 8-bit grey PNG whose tRNS chunk makes that grey value
// transparent.
QImage GreyPattern();
Bytes GreyPngWithTransparent(int grey);
// A grey PNG of 1, 2 or 4 bits, one row of every level in turn, whose tRNS makes that level
// transparent.
Bytes GreyLevelsPng(int depth, int transparent);
// A 16 x 16 white G4 TIFF (g4.tif), whose coded rows start at G4DataAt.
constexpr std::size_t G4DataAt = 110;
Bytes G4Tiff();
// The LZW TIFF with a few bits of the strip's data set, which libtiff reports as it decodes.
Bytes WithTiffStripDamaged(Bytes tiff, int strip);

// Writes every fixture into the folder (made when missing); false, with the file and the reason
// in `failure`, when one cannot be written.
bool WriteImportFixtures(const std::string& folder, std::string& failure);
