// The Windows interfaces of the headless platform, as one include.
#pragma once

#include <cstring>

#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "winfile.h"
#include "winnls.h"
#include "winreg.h"
#include "winver.h"
#include "wingdi.h"
#include "winspool.h"
#include "winuser.h"
