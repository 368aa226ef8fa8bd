#pragma once

class ByteStream;
class DibImage;
struct ColourConversion;
struct FileStatus;

// Reads a PNG, JPEG, TIFF, WebP or GIF (its first frame) file through Qt's image readers:
// the pictures that the BMP and PCX readers do not take. The picture becomes 32-bit when Qt
// decodes it as 32-bit RGB, the 32-bit picture's own layout, and 24-bit otherwise: an alpha
// channel is dropped and 16-bit samples are rounded to 8 bits, as Qt's own conversions do; an
// orientation the file records is applied (a PNG's eXIf and a WebP's EXIF here, for Qt 6.4 does
// not). A picture whose file gives a colour space other than sRGB is converted to sRGB, and
// *conversion says from what. Bounded as the readers are: a size the image cannot
// hold is refused from the header, before any pixel memory is asked for, and a file whose
// structure ends before its picture does is refused before it is decoded. False, with the
// image empty and the reason in *status (NotAPicture when no reader here knows the file).
bool ImportPicture(ByteStream& stream, DibImage& image, FileStatus* status = nullptr,
                   ColourConversion* conversion = nullptr);
