#pragma once

#include <cstdint>
#include <span>

#include "files/ByteStream.h"

// A byte stream over bytes held in memory that outlive it.
class MemoryStream : public ByteStream {
public:
    explicit MemoryStream(std::span<const std::uint8_t> bytes);

protected:
    std::size_t ReadAt(std::int64_t position, std::uint8_t* destination, std::size_t count) override;

private:
    std::span<const std::uint8_t> m_bytes;
};
