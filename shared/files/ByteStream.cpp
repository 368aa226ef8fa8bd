/*
 * Serves reads from one buffer that ReadAt, supplied by the derived class, fills from an absolute
 * position. The current position is always m_bufferStart plus m_next, so every refill, direct read
 * and seek has to keep those two and m_end in step. Bytes leave the buffer first, and ReadAt is
 * called only once it runs out.
 */
#include "files/ByteStream.h"

#include <algorithm>
#include <cstring>

ByteStream::ByteStream(std::int64_t size) : m_buffer(std::make_unique<std::uint8_t[]>(BufferSize)), m_size(size) {}

ByteStream::~ByteStream() = default;

std::int64_t ByteStream::Position() const
{
    return m_bufferStart + static_cast<std::int64_t>(m_next);
}

bool ByteStream::SetFailed()
{
    m_failed = true;
    return false;
}

bool ByteStream::Refill()
{
    // Start moves past the bytes consumed before m_next is cleared, so Position stays the same; at
    // the end of the stream m_end becomes 0.
    m_bufferStart += static_cast<std::int64_t>(m_next);
    m_next = 0;
    m_end = ReadAt(m_bufferStart, m_buffer.get(), BufferSize);
    return m_end > 0;
}

bool ByteStream::ReadByteSlow(std::uint8_t& byte)
{
    if (m_failed || !Refill())
        return SetFailed();
    byte = m_buffer[m_next++];
    return true;
}

bool ByteStream::Read(void* destination, std::size_t count)
{
    if (m_failed)
        return false;
    auto* out = static_cast<std::uint8_t*>(destination);
    const std::size_t buffered = std::min(count, m_end - m_next);
    std::memcpy(out, m_buffer.get() + m_next, buffered);
    m_next += buffered;
    out += buffered;
    count -= buffered;
    if (count == 0)
        return true;

    if (count >= BufferSize) {
        // Large blocks (whole pictures) skip the buffer.
        const std::int64_t position = Position();
        const std::size_t got = ReadAt(position, out, count);
        m_bufferStart = position + static_cast<std::int64_t>(got);
        m_next = m_end = 0;
        return got == count || SetFailed();
    }
    // One refill is enough, since count is now below BufferSize.
    if (!Refill() || m_end < count) {
        m_next = m_end;
        return SetFailed();
    }
    std::memcpy(out, m_buffer.get(), count);
    m_next = count;
    return true;
}

void ByteStream::Restart()
{
    m_failed = false;
    Seek(0, SeekOrigin::Start);
}

bool ByteStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    if (m_failed)
        return false;
    const std::int64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Current ? Position() : m_size;
    // Tested before adding, so the sum can neither overflow nor go negative: offset -10 from
    // position 4 fails.
    if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset))
        return SetFailed();
    const std::int64_t target = base + offset;
    // Short hops, such as over the filler at the end of a row, stay inside the buffer.
    if (target >= m_bufferStart && target <= m_bufferStart + static_cast<std::int64_t>(m_end)) {
        // A target just past the last valid byte gives m_next equal to m_end, and the next read
        // refills there.
        m_next = static_cast<std::size_t>(target - m_bufferStart);
        return true;
    }
    m_bufferStart = target;
    m_next = m_end = 0;
    return true;
}
