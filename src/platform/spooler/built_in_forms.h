// The forms every print server has, one per public paper size, in the order of their
// DMPAPER values.
#pragma once

#include <windows.h>

#include <span>

namespace qd::spooler {

struct BuiltInForm {
    short paper; // the DMPAPER value
    const char16_t* name;
    LONG width; // thousandths of a millimetre
    LONG length;
};

std::span<const BuiltInForm> BuiltInForms();

} // namespace qd::spooler
