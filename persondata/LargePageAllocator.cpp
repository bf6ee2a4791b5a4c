/*
 * Maps anonymous memory directly from the system, in whole 2 MB units that start on 2 MB
 * boundaries, and gives it back the same way.
 */
#include "persondata/LargePageAllocator.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(1) << 21;

// Works because HugePage is a power of two: 3 MB becomes 4 MB, and exact multiples stay.
std::uintptr_t roundedUp(std::uintptr_t bytes) {
    return (bytes + HugePage - 1) & ~(HugePage - 1);
}

} // namespace

namespace LargePages {

// Mapped with a huge page to spare, then trimmed to start and end on huge page boundaries.
void* allocate(std::size_t bytes) {
    const std::uintptr_t size = roundedUp(bytes);
    const std::uintptr_t mapped = size + HugePage;
    void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    // mmap aligns only to ordinary pages; the spare huge page leaves room to move the start up.
    const std::uintptr_t aligned = roundedUp(start);
    if (aligned > start)
        munmap(map, aligned - start);
    if (start + mapped > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), start + mapped - (aligned + size));
    // Only a hint; the memory is usable even if it is refused.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

// Needs the byte count given to allocate, so that it rounds to the same length.
void release(void* room, std::size_t bytes) {
    munmap(room, roundedUp(bytes));
}

} // namespace LargePages
