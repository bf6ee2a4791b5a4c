#pragma once

// Qt paints the child widgets of a parent through one nested call per sibling in
// view, so a card side of 100,000 elements needs a main-thread stack of tens of
// megabytes where Linux gives 8 MB by default.
namespace MainStack {

// The stack limit the program runs with.
constexpr unsigned long long RequiredBytes = 128ull << 20;
// The stack of every other thread, the usual size on Linux.
constexpr unsigned long long ThreadStackBytes = 8ull << 20;

// Restarts the program once with the larger stack limit when the current one is
// smaller and the hard limit allows it; the kernel lays out a process's address
// space for its stack limit at start, so raising it later would not be enough.
// Call first thing in main(); returns when the limit is in place or cannot be had. The
// larger limit is the main thread's only: other threads keep stacks of the usual size.
void ensure(char** argv);

} // namespace MainStack
