// Freed heap memory handed back: the pages of many small blocks freed under
// one still in use (which keeps the allocator from giving them back itself)
// leave the resident set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/FreedMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#define FREED_MEMORY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define FREED_MEMORY_SANITIZED 1
#endif
#endif

namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

TEST(FreedMemory, ThePagesOfFreedBlocksLeaveTheResidentSet) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only this allocator keeps freed pages";
#elif defined(FREED_MEMORY_SANITIZED)
    GTEST_SKIP() << "a sanitizer's allocator stands in for the one whose pages are given back";
#endif
    ASSERT_GT(residentKiB(), 0);
    constexpr int kBlocks = 8192;
    constexpr std::size_t kBlock = 4000; // far below the size the allocator maps on its own
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        ASSERT_TRUE(blocks.back());
        std::memset(blocks.back(), i & 0xFF, kBlock);
    }
    char* pin = static_cast<char*>(std::malloc(64)); // above them all, still in use
    ASSERT_TRUE(pin);
    std::memset(pin, 1, 64);
    unsigned long sum = 0;
    for (char* b : blocks) {
        sum += static_cast<unsigned char>(static_cast<volatile char*>(b)[kBlock / 2]);
        std::free(b);
    }
    const long before = residentKiB();
    rt::handBackFreedMemory();
    const long after = residentKiB();
    std::free(pin);
    EXPECT_GT(sum, 0u);
    // About 31 MiB were freed, of which the allocator still held more than
    // 8 MiB; they go.
    EXPECT_GT(before - after, 8 * 1024) << "resident " << before << " KiB before, " << after << " KiB after";
}

} // namespace
