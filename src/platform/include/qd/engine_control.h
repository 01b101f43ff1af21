// Control of the kernel-mode engine services for the host and the tests (no Windows
// interface): what the engine holds for its callers, and faults to inject.
#pragma once

#include <windef.h>

#include <cstddef>

namespace qd {

// Pool blocks not yet freed: with this tag, or of every tag when tag is 0.
size_t EnginePoolBlocks(ULONG tag);
// Makes the k-th EngAllocMem from now fail (k = 1: the next one); 0 cancels a failure still
// pending.
void FailNthEngineAllocation(unsigned k);

// Semaphores created and not yet deleted.
size_t EngineSemaphores();
// Makes the next EngCreateSemaphore fail (false cancels it while still pending).
void FailNextEngineSemaphore(bool fail);

// Palettes created and not yet deleted, and data files loaded and not yet freed.
size_t EnginePalettes();
size_t EngineModules();

// A pool tag from its four characters, as the engine stores it ("Doem" -> 'D' in the low byte).
constexpr ULONG EnginePoolTag(const char (&text)[5]) {
    return static_cast<ULONG>(static_cast<unsigned char>(text[0])) |
           static_cast<ULONG>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<ULONG>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<ULONG>(static_cast<unsigned char>(text[3])) << 24;
}

} // namespace qd
