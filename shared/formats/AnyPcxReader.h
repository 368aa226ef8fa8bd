#pragma once

class ByteStream;
class DibImage;
struct FileStatus;

// Reads a ZSoft paintbrush picture of any kind its versions 0 to 5 wrote: 1, 2, 4 or 8 bits in
// one plane, 1 bit in two to four planes (the header's 16 colours), and 8 bits in three or four
// planes (red, green, blue and a fourth that is dropped). Indexed kinds give a 1-byte picture
// with their colour table, the others a 3-byte picture. Starts at the stream's current position,
// the start of the file. False, with the image empty and the reason in *status, for anything else.
bool ReadAnyPcx(ByteStream& stream, DibImage& image, FileStatus* status = nullptr);
