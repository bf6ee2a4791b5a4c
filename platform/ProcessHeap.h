#pragma once

// How the C library's heap hands memory back to the system.
namespace ProcessHeap {

// Keeps freed memory in the process for reuse. Qt's PDF writer takes two 16 MB buffers for
// every page it compresses and frees them again; by default the C library maps them anew
// or trims the heap after each page, and the system clears their memory each time. Call
// first thing in main(), before other threads start.
void KeepFreedMemory();

} // namespace ProcessHeap
