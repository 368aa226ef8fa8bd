#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

enum class SeekOrigin { Start, Current, End };

// A stream of raw bytes to read from, with a position that can be set and a failed state: a
// short read or a seek before the start sets it, and every later operation fails too. Reads go
// through a buffer, so reading a byte at a time is cheap; large reads go straight to the caller.
class ByteStream {
public:
    virtual ~ByteStream();

    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Reads exactly count bytes or fails.
    bool Read(void* destination, std::size_t count);
    bool ReadByte(std::uint8_t& byte)
    {
        if (m_next < m_end) {
            byte = m_buffer[m_next++];
            return true;
        }
        return ReadByteSlow(byte);
    }
    // The bytes already buffered at the current position, for decoders that run over them in
    // a tight loop; Skip moves past count of them (at most Buffered().size()).
    std::span<const std::uint8_t> Buffered() const { return {m_buffer.get() + m_next, m_end - m_next}; }
    void Skip(std::size_t count) { m_next += count; }

    // A position past the end is allowed; reading there fails.
    bool Seek(std::int64_t offset, SeekOrigin origin);
    // Back to the start with the failed state cleared, for the next reader of the same file.
    void Restart();

    std::int64_t Position() const;
    std::int64_t Size() const { return m_size; }

protected:
    explicit ByteStream(std::int64_t size);

    // Reads up to count bytes from the absolute position; returns how many it read.
    virtual std::size_t ReadAt(std::int64_t position, std::uint8_t* destination, std::size_t count) = 0;

private:
    static constexpr std::size_t BufferSize = 64 * 1024;

    bool ReadByteSlow(std::uint8_t& byte);
    bool Refill();
    bool SetFailed();

    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_next = 0;         // next unread byte in the buffer
    std::size_t m_end = 0;          // end of the valid bytes in the buffer
    std::int64_t m_bufferStart = 0; // stream position of m_buffer[0]
    std::int64_t m_size = 0;
    bool m_failed = false;
};
