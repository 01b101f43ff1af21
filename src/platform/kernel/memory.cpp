// Local, global and heap memory. Every block carries a small header with its size and the
// heap it came from, so sizes can be answered and a block freed into the wrong heap is
// refused. Moveable blocks are fixed: the handle is the block itself, locking returns it.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

struct Heap;

constexpr uint32_t kBlockMagic = 0x4b4c4251; // "QBLK"

// Sits directly in front of every block handed out; alignas(16) makes its size a multiple of 16,
// so the caller's data is 16-byte aligned whenever malloc's pointer is.
struct alignas(16) BlockHeader {
    SIZE_T size;
    Heap* heap;
    uint32_t magic;
};

struct Heap {
    std::mutex lock;
    // Membership in this set, not the magic, decides whether Find and Release accept a pointer.
    std::unordered_set<BlockHeader*> blocks;
};

Heap localHeap;   // LocalAlloc and GlobalAlloc
Heap processHeap; // GetProcessHeap

// Does pointer arithmetic only and reads nothing, so callers check membership in a heap before
// touching the header.
BlockHeader* HeaderOf(LPCVOID mem) {
    if (!mem)
        return nullptr;
    auto* header = const_cast<BlockHeader*>(static_cast<const BlockHeader*>(mem) - 1);
    return header;
}

void* Allocate(Heap* heap, SIZE_T bytes, bool zero) {
    // The cap also keeps sizeof(BlockHeader) + bytes from wrapping around.
    if (bytes > (SIZE_T(1) << 40)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
    if (!header) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    header->size = bytes;
    header->heap = heap;
    header->magic = kBlockMagic;
    if (zero)
        std::memset(header + 1, 0, bytes);
    // The header is filled in before the block joins the set, so another thread never finds a
    // half-built header.
    std::lock_guard guard(heap->lock);
    heap->blocks.insert(header);
    return header + 1;
}

// Finds the block in its heap; null (last error set) when it is not a live block of it.
BlockHeader* Find(Heap* heap, LPCVOID mem) {
    BlockHeader* header = HeaderOf(mem);
    std::lock_guard guard(heap->lock);
    if (!header || heap->blocks.find(header) == heap->blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return header;
}

bool Release(Heap* heap, LPVOID mem) {
    BlockHeader* header = HeaderOf(mem);
    {
        std::lock_guard guard(heap->lock);
        // Erasing under the lock settles two frees of one block, since only one of them finds it;
        // the memory itself is freed after the lock is dropped.
        if (!header || heap->blocks.erase(header) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
    }
    header->magic = 0;
    std::free(header);
    return true;
}

// Always moves the block: a new block is taken, the smaller of the two sizes is copied (100 bytes
// shrunk to 40 copies 40), and the old block is released; if the new allocation fails, the old
// block stays live and unchanged.
void* Reallocate(Heap* heap, LPVOID mem, SIZE_T bytes, bool zero) {
    BlockHeader* old = Find(heap, mem);
    if (!old)
        return nullptr;
    void* fresh = Allocate(heap, bytes, zero);
    if (!fresh)
        return nullptr;
    std::memcpy(fresh, mem, old->size < bytes ? old->size : bytes);
    Release(heap, mem);
    return fresh;
}

// The handle is the Heap object's own address, cast back without a look-up.
Heap* HeapOf(HANDLE handle) {
    return static_cast<Heap*>(handle);
}

} // namespace

extern "C" {

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) {
    return Allocate(&localHeap, bytes, flags & LMEM_ZEROINIT);
}

HLOCAL WINAPI LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags) {
    return Reallocate(&localHeap, mem, bytes, flags & LMEM_ZEROINIT);
}

HLOCAL WINAPI LocalFree(HLOCAL mem) {
    // A null handle is a no-op; as on Windows, null means success and the handle itself comes back
    // on failure.
    if (!mem)
        return nullptr;
    return Release(&localHeap, mem) ? nullptr : mem;
}

SIZE_T WINAPI LocalSize(HLOCAL mem) {
    BlockHeader* header = Find(&localHeap, mem);
    return header ? header->size : 0;
}

LPVOID WINAPI LocalLock(HLOCAL mem) {
    // A block is its own handle, so locking returns the same pointer.
    return Find(&localHeap, mem) ? mem : nullptr;
}

BOOL WINAPI LocalUnlock(HLOCAL mem) {
    if (!Find(&localHeap, mem))
        return FALSE;
    SetLastError(NO_ERROR);
    return FALSE; // a fixed block is never locked: FALSE with NO_ERROR, as Windows answers
}

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    // Global blocks live in localHeap too, so Local and Global calls accept each other's blocks.
    return LocalAlloc(flags, bytes);
}
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
    return LocalReAlloc(mem, bytes, flags);
}
HGLOBAL WINAPI GlobalFree(HGLOBAL mem) {
    return LocalFree(mem);
}
SIZE_T WINAPI GlobalSize(HGLOBAL mem) {
    return LocalSize(mem);
}
LPVOID WINAPI GlobalLock(HGLOBAL mem) {
    return LocalLock(mem);
}
BOOL WINAPI GlobalUnlock(HGLOBAL mem) {
    return LocalUnlock(mem);
}

HANDLE WINAPI GetProcessHeap(void) {
    return &processHeap;
}

// Flags and sizes are ignored; a heap's only limit is Allocate's cap.
HANDLE WINAPI HeapCreate(DWORD, SIZE_T, SIZE_T) {
    auto* heap = new (std::nothrow) Heap;
    if (!heap)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return heap;
}

BOOL WINAPI HeapDestroy(HANDLE handle) {
    Heap* heap = HeapOf(handle);
    // The two static heaps are refused; any other heap frees every one of its blocks along with
    // itself.
    if (!heap || heap == &processHeap || heap == &localHeap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (BlockHeader* block : heap->blocks) {
        block->magic = 0;
        std::free(block);
    }
    delete heap;
    return TRUE;
}

LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
    if (!heap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return Allocate(HeapOf(heap), bytes, flags & HEAP_ZERO_MEMORY);
}

LPVOID WINAPI HeapReAlloc(HANDLE heap, DWORD flags, LPVOID mem, SIZE_T bytes) {
    if (!heap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    BlockHeader* old = Find(HeapOf(heap), mem);
    if (!old)
        return nullptr;
    // Read before Reallocate, which frees the old header.
    SIZE_T oldSize = old->size;
    auto* fresh = static_cast<BYTE*>(Reallocate(HeapOf(heap), mem, bytes, false));
    // Only the grown tail is zeroed after the copy: growing 16 bytes to 48 zeroes bytes 16 to 47,
    // and shrinking zeroes nothing.
    if (fresh && (flags & HEAP_ZERO_MEMORY) && bytes > oldSize)
        std::memset(fresh + oldSize, 0, bytes - oldSize);
    return fresh;
}

BOOL WINAPI HeapFree(HANDLE heap, DWORD, LPVOID mem) {
    // A null block succeeds before the heap is even checked.
    if (!mem)
        return TRUE;
    if (!heap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return Release(HeapOf(heap), mem) ? TRUE : FALSE;
}

SIZE_T WINAPI HeapSize(HANDLE heap, DWORD, LPCVOID mem) {
    // Failure is reported as (SIZE_T)-1 rather than 0, because a zero-byte block has size 0.
    if (!heap)
        return static_cast<SIZE_T>(-1);
    BlockHeader* header = Find(HeapOf(heap), mem);
    return header ? header->size : static_cast<SIZE_T>(-1);
}

} // extern "C"
