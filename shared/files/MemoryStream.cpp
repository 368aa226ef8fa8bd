/*
 * Serves ByteStream's reads by copying from a span it does not own.
 */
#include "files/MemoryStream.h"

#include <algorithm>
#include <cstring>

MemoryStream::MemoryStream(std::span<const std::uint8_t> bytes)
    : ByteStream(static_cast<std::int64_t>(bytes.size())),
      m_bytes(bytes)
{}

std::size_t MemoryStream::ReadAt(std::int64_t position, std::uint8_t* destination, std::size_t count)
{
    // Seek allows positions past the end; without this test, size() - start would wrap round to a
    // huge count.
    if (position < 0 || static_cast<std::uint64_t>(position) >= m_bytes.size())
        return 0;
    const std::size_t start = static_cast<std::size_t>(position);
    const std::size_t got = std::min(count, m_bytes.size() - start);
    std::memcpy(destination, m_bytes.data() + start, got);
    return got;
}
