#include "platform/web/PageMemory.h"

#include <emscripten/emscripten.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace platform::PageMemory {

double HeapPeak() {
    return double(reinterpret_cast<uintptr_t>(sbrk(0)));
}

void Report() {
    const struct mallinfo info = mallinfo();
    std::fprintf(stderr, "krovela: wasm memory %.1f MB, heap top (peak) %.1f MB, heap in use %.1f MB\n",
                 double(__builtin_wasm_memory_size(0)) * 65536.0 / 1e6, HeapPeak() / 1e6,
                 double(info.uordblks) / 1e6);
}

}  // namespace platform::PageMemory

// The heap's peak so far, for the page's measurements (bench/web_figures.js).
// Only a page that reports its memory (the tests' build) links it.
extern "C" EMSCRIPTEN_KEEPALIVE double KrovelaHeapPeak() {
    return platform::PageMemory::HeapPeak();
}
