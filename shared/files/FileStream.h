#pragma once

#include "files/ByteStream.h"
#include "files/FileStatus.h"

// A byte stream over a regular file, opened for reading only.
class FileStream : public ByteStream {
public:
    // Null, with the reason in *status, when the file cannot be opened or is not a regular
    // file. Never blocks: a FIFO or device is refused before anything waits on it.
    static std::unique_ptr<FileStream> Open(const char* fileName, FileStatus* status = nullptr);
    ~FileStream() override;

protected:
    std::size_t ReadAt(std::int64_t position, std::uint8_t* destination, std::size_t count) override;

private:
    FileStream(int descriptor, std::int64_t size);

    int m_descriptor;
};
