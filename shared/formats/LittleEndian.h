#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Little-endian fields of file headers. A header is described once, as a function that names
// its fields in file order on a cursor; the reading cursor fills them from bytes and the
// writing cursor lays them out, so reader, writer and test fixtures share one layout.

// Reads fields one after the other from a block of bytes that the caller has checked is
// long enough for the header.
class LittleEndianReader {
public:
    explicit LittleEndianReader(const std::uint8_t* bytes) : m_next(bytes) {}

    template <typename T>
    requires std::is_integral_v<T>
    void Field(T& value)
    {
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<std::make_unsigned_t<T>>(std::make_unsigned_t<T>(m_next[i]) << (8 * i));
        value = static_cast<T>(bits);
        m_next += sizeof(T);
    }
    // Bytes that the programs do not use.
    void Unused(std::size_t count) { m_next += count; }

private:
    const std::uint8_t* m_next;
};

// Lays fields out one after the other into a block of bytes of the header's size.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::uint8_t* bytes) : m_next(bytes) {}

    template <typename T>
    requires std::is_integral_v<T>
    void Field(const T& value)
    {
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_next[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        m_next += sizeof(T);
    }
    // Unused bytes are written as zero.
    void Unused(std::size_t count)
    {
        std::memset(m_next, 0, count);
        m_next += count;
    }

private:
    std::uint8_t* m_next;
};

// A header's fields read from, or laid out into, its block of bytes; `fields` names them on a
// cursor (a generic callable taking the cursor and the header).
template <typename Header, std::size_t Size, typename Fields>
void ParseFields(const std::uint8_t (&bytes)[Size], Header& header, Fields fields)
{
    LittleEndianReader cursor(bytes);
    fields(cursor, header);
}

template <typename Header, std::size_t Size, typename Fields>
void StoreFields(std::uint8_t (&bytes)[Size], const Header& header, Fields fields)
{
    LittleEndianWriter cursor(bytes);
    fields(cursor, header);
}
