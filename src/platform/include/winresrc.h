// What resource scripts (.rc) include: the window, dialog and control style constants of
// winuser.h and commctrl.h (both readable by the resource compiler, which defines
// RC_INVOKED) and the language ids the scripts name.
#pragma once

#include "winuser.h"
#include "commctrl.h"

#ifndef LANG_JAPANESE
#define LANG_JAPANESE 0x11
#endif
#ifndef SUBLANG_JAPANESE_JAPAN
#define SUBLANG_JAPANESE_JAPAN 0x01
#endif
