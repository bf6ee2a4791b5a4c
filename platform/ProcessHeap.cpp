#include "platform/ProcessHeap.h"

#include <malloc.h>

namespace ProcessHeap {

void KeepFreedMemory() {
    // Blocks up to the largest threshold the library allows come from the heap, and the
    // heap keeps twice that much free memory at its top before it shrinks.
    constexpr int HeapBlockBytes = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, HeapBlockBytes);
    mallopt(M_TRIM_THRESHOLD, 2 * HeapBlockBytes);
}

} // namespace ProcessHeap
