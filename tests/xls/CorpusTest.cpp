#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Replays the fuzzing corpus (seeds and the inputs that once found faults) through the fuzz entry
// point, without libFuzzer.
TEST(FuzzCorpus, EveryInputIsReadOrRefused) {
    const auto dir = std::filesystem::path(ORVANEL_TEST_DIR) / "fuzz" / "corpus";
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(b.data(), b.size()), 0);
        ++count;
    }
    EXPECT_GT(count, 5);
}
