// Pool memory with its tags and injected failures, and semaphores that one thread may take
// again while they keep other threads out.
#include <qd/engine_control.h>
#include <winddi.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// EnginePoolTag is constexpr, so both tags are fixed at compile time; two different tags let the
// test see that counts are kept per tag.
constexpr ULONG kTag = qd::EnginePoolTag("Test");
constexpr ULONG kOtherTag = qd::EnginePoolTag("Tst2");

TEST(PoolMemoryTest, BlocksAreCountedByTagUntilFreed) {
    // Tag 0 asks for the count of all blocks, whatever their tag: two kTag blocks and one
    // kOtherTag block raise it by 3.
    size_t before = qd::EnginePoolBlocks(0);
    void* a = EngAllocMem(0, 16, kTag);
    void* b = EngAllocMem(FL_ZERO_MEMORY, 32, kTag);
    void* c = EngAllocMem(0, 8, kOtherTag);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(qd::EnginePoolBlocks(kTag), 2u);
    EXPECT_EQ(qd::EnginePoolBlocks(kOtherTag), 1u);
    EXPECT_EQ(qd::EnginePoolBlocks(0), before + 3);
    EngFreeMem(a);
    EngFreeMem(c);
    EXPECT_EQ(qd::EnginePoolBlocks(kTag), 1u);
    EXPECT_EQ(qd::EnginePoolBlocks(kOtherTag), 0u);
    EngFreeMem(b);
    // Freeing null is accepted and changes no count.
    EngFreeMem(nullptr);
    EXPECT_EQ(qd::EnginePoolBlocks(0), before);
}

TEST(PoolMemoryTest, EmptyRequestsAndInjectedFailuresGiveNull) {
    EXPECT_EQ(EngAllocMem(0, 0, kTag), nullptr);
    // With the argument 2, the second allocation after this call fails while the first and third
    // succeed, so the injected failure hits one call only.
    qd::FailNthEngineAllocation(2);
    void* first = EngAllocMem(0, 8, kTag);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(EngAllocMem(0, 8, kTag), nullptr);
    void* third = EngAllocMem(0, 8, kTag);
    EXPECT_NE(third, nullptr);
    EngFreeMem(first);
    EngFreeMem(third);
    EXPECT_EQ(qd::EnginePoolBlocks(kTag), 0u);
}

TEST(PoolMemoryDeathTest, FreeingABlockTwiceStopsTheProcess) {
    void* block = EngAllocMem(0, 8, kTag);
    EngFreeMem(block);
    // The second free dies with a message containing "not a pool block", so a freed block is no
    // longer known to the pool.
    EXPECT_DEATH(EngFreeMem(block), "not a pool block");
}

TEST(SemaphoreTest, TheHolderMayAcquireAgain) {
    HSEMAPHORE semaphore = EngCreateSemaphore();
    ASSERT_NE(semaphore, nullptr);
    EngAcquireSemaphore(semaphore);
    // Acquiring twice from one thread must not block; each acquire is matched by its own release
    // before the semaphore is deleted.
    EngAcquireSemaphore(semaphore);
    EngReleaseSemaphore(semaphore);
    EngReleaseSemaphore(semaphore);
    EngDeleteSemaphore(semaphore);
}

TEST(SemaphoreTest, KeepsOtherThreadsOutWhileHeld) {
    HSEMAPHORE semaphore = EngCreateSemaphore();
    ASSERT_NE(semaphore, nullptr);
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                EngAcquireSemaphore(semaphore);
                // The read and the write are split so an unguarded increment could lose updates; 8
                // threads of 10000 rounds reach 80000 only if the semaphore lets one thread in at
                // a time.
                long seen = counter;
                counter = seen + 1;
                EngReleaseSemaphore(semaphore);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 80000);
    EngDeleteSemaphore(semaphore);
}

TEST(SemaphoreTest, CreationCanBeMadeToFailOnce) {
    size_t before = qd::EngineSemaphores();
    // The failure applies to the next creation only: the following call succeeds and is the only
    // one counted.
    qd::FailNextEngineSemaphore(true);
    EXPECT_EQ(EngCreateSemaphore(), nullptr);
    HSEMAPHORE semaphore = EngCreateSemaphore();
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(qd::EngineSemaphores(), before + 1);
    EngDeleteSemaphore(semaphore);
    EXPECT_EQ(qd::EngineSemaphores(), before);
}

} // namespace
