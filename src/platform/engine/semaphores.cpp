// Engine semaphores: re-entrant locks, as the engine's are.
#include <qd/engine_control.h>
#include <winddi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct Semaphore {
    // The mutex is recursive, so a thread may acquire it again while holding it; each acquire
    // needs its own release.
    std::recursive_mutex lock;
};

// Counts live semaphores, as read by EngineSemaphores.
std::atomic<size_t> alive{0};
std::atomic<bool> nextCreationFails{false};

Semaphore& FromHandle(HSEMAPHORE handle) {
    // A null handle stops the process instead of locking nothing.
    if (!handle) {
        std::fprintf(stderr, "engine semaphore call with a null semaphore\n");
        std::abort();
    }
    return *reinterpret_cast<Semaphore*>(handle);
}

} // namespace

namespace qd {

size_t EngineSemaphores() {
    return alive.load();
}

void FailNextEngineSemaphore(bool fail) {
    nextCreationFails.store(fail);
}

} // namespace qd

extern "C" {

HSEMAPHORE APIENTRY EngCreateSemaphore(VOID) {
    // Only the next creation fails, because exchange also clears the flag; a failed creation is
    // not counted.
    if (nextCreationFails.exchange(false))
        return nullptr;
    ++alive;
    return reinterpret_cast<HSEMAPHORE>(new Semaphore);
}

VOID APIENTRY EngAcquireSemaphore(HSEMAPHORE handle) {
    FromHandle(handle).lock.lock();
}

VOID APIENTRY EngReleaseSemaphore(HSEMAPHORE handle) {
    FromHandle(handle).lock.unlock();
}

VOID APIENTRY EngDeleteSemaphore(HSEMAPHORE handle) {
    // Deleting null is allowed and leaves the count unchanged.
    if (!handle)
        return;
    delete &FromHandle(handle);
    --alive;
}

} // extern "C"
