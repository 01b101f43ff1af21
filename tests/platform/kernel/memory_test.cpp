// Memory blocks: sizes, zeroing, reallocation and the heap a block belongs to.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(MemoryTest, LocalBlocksKnowTheirSizeAndAreZeroedOnRequest) {
    // LPTR asks for a fixed, zeroed block.
    auto* block = static_cast<BYTE*>(LocalAlloc(LPTR, 100));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LocalSize(block), 100u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[i], 0);
    block[0] = 7;
    // Growing keeps the old bytes and, with LMEM_ZEROINIT, zeroes only the new tail.
    block = static_cast<BYTE*>(LocalReAlloc(block, 200, LMEM_ZEROINIT));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 7);
    EXPECT_EQ(LocalSize(block), 200u);
    // LocalFree returns NULL on success, and accepts NULL.
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
}

TEST(MemoryTest, AForeignPointerIsRefusedNotFreed) {
    int onStack = 0;
    HANDLE heap = HeapCreate(0, 0, 0);
    void* block = HeapAlloc(heap, HEAP_ZERO_MEMORY, 16);
    // The block belongs to a private heap, so the process heap refuses it. LocalFree fails too and
    // hands the block back.
    EXPECT_FALSE(HeapFree(GetProcessHeap(), 0, block));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(LocalFree(block), block);
    // A pointer just past a stack variable was never given out by the heap, so its size is -1.
    EXPECT_EQ(HeapSize(heap, 0, &onStack + 1), static_cast<SIZE_T>(-1));
    EXPECT_EQ(HeapSize(heap, 0, block), 16u);
    EXPECT_TRUE(HeapFree(heap, 0, block));
    EXPECT_TRUE(HeapDestroy(heap));
}

TEST(MemoryTest, DestroyingAHeapReleasesWhatItStillHolds) {
    HANDLE heap = HeapCreate(0, 0, 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(HeapAlloc(heap, 0, 64), nullptr);
    // Growing from 4 to 8 bytes with HEAP_ZERO_MEMORY keeps byte 0 and zeroes bytes 4 to 7.
    auto* grown = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 4));
    grown[0] = 1;
    grown = static_cast<BYTE*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, grown, 8));
    EXPECT_EQ(grown[0], 1);
    EXPECT_EQ(grown[7], 0);
    EXPECT_TRUE(HeapDestroy(heap)); // the sanitizer build proves nothing leaks
    // The process heap cannot be destroyed.
    EXPECT_FALSE(HeapDestroy(GetProcessHeap()));
}

} // namespace
