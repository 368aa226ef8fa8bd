#include "picture/PixelMemory.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace {

// Blocks of a huge page and more come from a mapping of their own, aligned to huge pages, so
// that filling a camera-sized picture costs a few page faults rather than thousands. Smaller
// blocks come from the allocator.
constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t MappedFrom = HugePage;

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// A mapping of `length` bytes (a multiple of a huge page) that starts on a huge page: one huge
// page more is mapped, and what lies outside the aligned block is given back.
void* MapAligned(std::size_t length)
{
    void* block = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = RoundUp(start, HugePage);
    if (aligned > start)
        ::munmap(block, aligned - start);
    if (const std::size_t tail = start + length + HugePage - (aligned + length); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    // A hint: where huge pages are off, the mapping works the same with small ones.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

PixelMemory::~PixelMemory()
{
    Free();
}

void PixelMemory::Free()
{
    if (m_mapped)
        ::munmap(m_data, m_bytes);
    else
        std::free(m_data);
    m_data = nullptr;
    m_bytes = 0;
    m_mapped = false;
}

bool PixelMemory::Allocate(std::size_t bytes, bool zeroed)
{
    Free();
    if (bytes >= MappedFrom) {
        // The system clears mapped pages itself, so `zeroed` costs nothing here.
        const std::size_t length = RoundUp(bytes, HugePage);
        m_data = static_cast<std::uint8_t*>(MapAligned(length));
        m_bytes = m_data ? length : 0;
        m_mapped = m_data != nullptr;
        return m_data != nullptr;
    }
    const std::size_t size = bytes ? bytes : 1;
    m_data = static_cast<std::uint8_t*>(zeroed ? std::calloc(size, 1) : std::malloc(size));
    m_bytes = bytes;
    return m_data != nullptr;
}
