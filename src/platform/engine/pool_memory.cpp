// Pool memory: blocks with their owner's tag, counted so that the tests see what a caller has
// not given back. Freeing a block that is not one (twice, or never allocated) stops the
// process, as it stops Windows.
#include <qd/engine_control.h>
#include <winddi.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

struct Pool {
    std::mutex lock;
    std::unordered_map<void*, ULONG> tags;
    unsigned allocationsUntilFailure = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

bool NextAllocationFails(Pool& pool) {
    return pool.allocationsUntilFailure != 0 && --pool.allocationsUntilFailure == 0;
}

} // namespace

namespace qd {

size_t EnginePoolBlocks(ULONG tag) {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    size_t count = 0;
    for (auto& [block, blockTag] : pool.tags)
        count += tag == 0 || blockTag == tag;
    return count;
}

void FailNthEngineAllocation(unsigned k) {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    pool.allocationsUntilFailure = k;
}

} // namespace qd

extern "C" {

PVOID APIENTRY EngAllocMem(ULONG flags, ULONG size, ULONG tag) {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    if (size == 0 || NextAllocationFails(pool))
        return nullptr;
    void* block = (flags & FL_ZERO_MEMORY) ? std::calloc(1, size) : std::malloc(size);
    if (block)
        pool.tags[block] = tag;
    return block;
}

VOID APIENTRY EngFreeMem(PVOID mem) {
    if (!mem)
        return;
    Pool& pool = ThePool();
    {
        std::lock_guard guard(pool.lock);
        if (pool.tags.erase(mem) == 0) {
            std::fprintf(stderr, "EngFreeMem: %p is not a pool block\n", mem);
            std::abort();
        }
    }
    std::free(mem);
}

} // extern "C"
