#pragma once

#include <cstddef>
#include <cstdint>

// A block of memory for a picture's pixels, zeroed unless asked otherwise. Large blocks come
// straight from the system and ask for huge pages, so that filling a camera-sized picture costs
// a few page faults rather than thousands.
class PixelMemory {
public:
    PixelMemory() = default;
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // False when the memory cannot be had; the block is then empty. Small blocks that need not
    // be zero are not cleared; large ones always come cleared from the system.
    bool Allocate(std::size_t bytes, bool zeroed = true);
    std::uint8_t* Data() const { return m_data; }

private:
    void Free();

    std::uint8_t* m_data = nullptr;
    std::size_t m_bytes = 0;
    bool m_mapped = false;
};
