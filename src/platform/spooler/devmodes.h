// DEVMODEs as the spooler keeps them: the public part and the driver's part in one block of
// dmSize + dmDriverExtra bytes, and their ANSI form.
#pragma once

#include <windows.h>

#include <vector>

namespace qd::spooler {

// The block of a caller's DEVMODE; false for one too short to reach dmFields or one that
// cuts its form name.
bool DevmodeBlock(const DEVMODEW* devmode, std::vector<BYTE>& block);
// Whether a block read back from disk has the shape DevmodeBlock gives.
bool IsDevmodeBlock(const std::vector<BYTE>& block);
// The ANSI form of a block (device and form names in the ANSI code page), and back.
std::vector<BYTE> DevmodeToAnsi(const std::vector<BYTE>& wide);
bool DevmodeFromAnsi(const BYTE* ansi, std::vector<BYTE>& wide);

} // namespace qd::spooler
