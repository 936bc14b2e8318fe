#pragma once

namespace platform {

// What the page's memory holds, for its measurements.
namespace PageMemory {

// The top of the heap: malloc grows it and never gives it back, so it is the
// peak of what the page's heap ever held (allocator overhead included), in bytes.
double HeapPeak();
// Prints the memory line on standard error (the browser's console).
void Report();

}  // namespace PageMemory

}  // namespace platform
