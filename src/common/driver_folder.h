// The printer driver folder of this build's processor below the spooler's driver directory
// (C:\WINDOWS\System32\spool\drivers\<folder>\<version>), where the driver's files and the
// capability file lie.
#pragma once

inline constexpr const char16_t* kDriverProcessorFolder = sizeof(void*) == 8 ? u"x64" : u"W32X86";
// The driver versions: 3 for user-mode drivers, 2 for kernel-mode drivers.
inline constexpr const char16_t* kUserModeDriverVersion = u"3";
inline constexpr const char16_t* kKernelModeDriverVersion = u"2";
