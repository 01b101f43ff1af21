// System errors in words for the host's one-line messages: the words beside the number, and a
// write refused because the machine's state cannot be written named as such.
#pragma once

#include <windows.h>

#include <string>

namespace qdhost {

// "not enough space on the disk (error 112)". Access denied or write-protect while a folder of
// the state root cannot be written: "the state folder X is read-only (error 5)".
std::string ErrorText(DWORD error);

// A failed call's HRESULT: a Windows error as ErrorText says it, another in words with its
// number ("unspecified failure (0x80004005)").
std::string HresultText(HRESULT result);

} // namespace qdhost
