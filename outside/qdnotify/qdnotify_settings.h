// What steers the stand-in QDNOTIFY.DLL, for the tests and the host: values under
// HKEY_LOCAL_MACHINE\SOFTWARE\QDNOTIFY, and the log in the Windows folder that records each
// call.
#pragma once

#include <windef.h>

inline constexpr WCHAR kQdNotifySettingsKey[] = u"SOFTWARE\\QDNOTIFY";
// REG_SZ: when present, the identifier handed back is this text (at most 26 characters).
inline constexpr WCHAR kQdNotifyRewriteValue[] = u"RewriteJobId";
// REG_DWORD: what BdcSetNotifyPrint answers (0, success, when absent).
inline constexpr WCHAR kQdNotifyResultValue[] = u"Result";
// One line per call in the Windows folder: the printer name, the identifier received and
// the one handed back, separated by tabs, ended by CR LF; bytes as the caller gave them.
inline constexpr WCHAR kQdNotifyLogName[] = u"QDNOTIFY.LOG";
