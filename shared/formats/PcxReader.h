#pragma once

class ByteStream;
class DibImage;
struct FileStatus;

// Reads a ZSoft paintbrush picture of 8 bits and one plane, run-length coded, with the
// 256-colour palette at the end of the file. Starts at the stream's current position, the
// start of the file. False, with the image empty and the reason in *status, for anything else.
bool ReadPcx(ByteStream& stream, DibImage& image, FileStatus* status = nullptr);
