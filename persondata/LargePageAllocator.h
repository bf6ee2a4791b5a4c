#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Room for large arrays in 2 MB pages where the system offers them. A million records fill
// arrays of many megabytes, and filling fresh memory 4 KB at a time costs a page fault each.
namespace LargePages {
// Arrays from this size on get room of their own.
constexpr std::size_t Threshold = std::size_t(1) << 21;
// Room for that many bytes, aligned for every type; throws std::bad_alloc.
void* allocate(std::size_t bytes);
void release(void* room, std::size_t bytes);
} // namespace LargePages

template <typename T> class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U> LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count * sizeof(T) < LargePages::Threshold)
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(LargePages::allocate(count * sizeof(T)));
    }
    void deallocate(T* items, std::size_t count) {
        if (count * sizeof(T) < LargePages::Threshold)
            return std::allocator<T>().deallocate(items, count);
        LargePages::release(items, count * sizeof(T));
    }
    template <typename U> bool operator==(const LargePageAllocator<U>&) const { return true; }
};

template <typename T> using LargeVector = std::vector<T, LargePageAllocator<T>>;
