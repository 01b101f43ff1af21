// The machine settings as the kernel's own calls read them (the setters are in
// qd/kernel_control.h).
#pragma once

#include <qd/kernel_control.h>

#include <optional>

namespace qd::kernel {

OsVersion CurrentOsVersion();
DWORD VersionQueryFailure();
LCID UserLocale();
// The country code set for the user's locale, when one was set.
std::optional<DWORD> UserCountryOverride();
DWORD LocaleQueryFailure();
std::u16string ComputerName();
std::optional<SYSTEMTIME> FixedClock();
// True when this persisted write is the one FailNthPersistedWrite chose to fail.
bool NextPersistedWriteFails();
// True when this flush of a store's changes is the one FailNthFlush chose to fail.
bool NextFlushFails();

// Whether the platform knows this locale (locale.cpp); the setter refuses anything else.
bool IsKnownLocale(LCID locale);

} // namespace qd::kernel
