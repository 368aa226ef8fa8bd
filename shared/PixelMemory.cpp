#include "PixelMemory.h"

#include <cstdlib>

#include <sys/mman.h>

namespace {

// Below this, the allocator's own blocks (often memory it has had before, cleared in place) are
// cheaper than a fresh mapping, whose pages the system must clear and map on first touch.
constexpr std::size_t MappedFrom = std::size_t(32) << 20;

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
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return false;
        // A hint: where huge pages are off, the mapping works the same with small ones.
        ::madvise(block, bytes, MADV_HUGEPAGE);
        m_data = static_cast<std::uint8_t*>(block);
        m_mapped = true;
    } else {
        const std::size_t size = bytes ? bytes : 1;
        m_data = static_cast<std::uint8_t*>(zeroed ? std::calloc(size, 1) : std::malloc(size));
    }
    m_bytes = bytes;
    return m_data != nullptr;
}
