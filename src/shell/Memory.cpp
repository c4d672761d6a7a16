#include "shell/Memory.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has mallopt

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace shell {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // the allocator's own ceiling for the mapping threshold: 32 MB on 64-bit systems, 16 MB on 32-bit
    constexpr int kLargestHeapBlock = 4 * 1024 * 1024 * static_cast<int>(sizeof(long));
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace shell
