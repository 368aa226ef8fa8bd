#include "files/FileStream.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<FileStream> FileStream::Open(const char* fileName, FileStatus* status)
{
    if (!fileName) {
        Fail(status, FileFault::NoSuchFile);
        return nullptr;
    }
    // Opening a FIFO waits for a writer, and a device may never end: the open does not wait,
    // and only a regular file is kept.
    const int descriptor = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        FailWithError(status, errno);
        return nullptr;
    }
    struct stat info {};
    const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    // Reads of a regular file never block anyway; the flag goes so that they behave as usual.
    if (!regular || ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        Fail(status, FileFault::NotRegularFile);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(descriptor, info.st_size));
}

FileStream::FileStream(int descriptor, std::int64_t size) : ByteStream(size), m_descriptor(descriptor) {}

FileStream::~FileStream()
{
    ::close(m_descriptor);
}

std::size_t FileStream::ReadAt(std::int64_t position, std::uint8_t* destination, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_descriptor, destination + done, count - done,
                                    static_cast<off_t>(position + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}
