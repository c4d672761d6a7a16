#include "shell/Memory.h"

#include <cstdlib>
#include <sys/resource.h>
#include <thread>

#include <gtest/gtest.h>

// What the program frees stays for its next use: the two blocks Qt's PDF writer takes for each page
// it compresses (16 MB each, where the allocator allows it; 4 MB ones otherwise), written over 1 MB
// and freed, are taken again for the next page without touching new memory, in the print's own
// thread as in the main one.
TEST(Memory, APagesBuffersAreUsedAgainWithoutTouchingNewMemory) {
    shell::keepFreedMemory();
    const auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    };
    const std::size_t size = sizeof(long) == 8 ? (std::size_t{16} << 20) + 2 : std::size_t{4} << 20;
    const auto pages = [&] {
        const auto page = [size] {
            char* blocks[2];
            for (char*& block : blocks) {
                block = static_cast<char*>(std::malloc(size));
                for (std::size_t i = 0; i < (1u << 20); i += 4096)
                    block[i] = 1;
            }
            for (char* block : blocks)
                std::free(block);
        };
        page();
        const long before = faults();
        for (int i = 0; i < 5; ++i)
            page();
        return faults() - before;
    };
    // the print's thread first: the allocator's own adjustments after a first free would hide it
    long inThread = -1;
    std::thread([&] { inThread = pages(); }).join();
    EXPECT_LT(inThread, 16) << "in a thread";
    EXPECT_LT(pages(), 16) << "in the main thread";
}
