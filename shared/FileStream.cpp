/*
 * Reads a regular file by position for the ByteStream base. Open hands its descriptor to the new
 * object, which closes it on destruction, and the size given to the base is the one found at
 * opening.
 */
#include "FileStream.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<FileStream> FileStream::Open(const char* fileName)
{
    if (!fileName)
        return nullptr;
    const int descriptor = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    // Only regular files: a pipe or device could block or never end.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(descriptor, status.st_size));
}

FileStream::FileStream(int descriptor, std::int64_t size)
    : ByteStream(size), m_descriptor(descriptor)
{
}

FileStream::~FileStream()
{
    ::close(m_descriptor);
}

// Keeps asking until count bytes have arrived, since pread may deliver fewer or be interrupted by
// a signal. A result below count means end of file or an error, without telling which.
std::size_t FileStream::ReadAt(std::int64_t position, std::uint8_t* destination,
                               std::size_t count)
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
