// The class of the operating system the libraries run on, which several settings and pages
// branch on.
#pragma once

enum OsVersionClass : int {
    kOsWindows9x = -1, // the 9x family, or a version below NT 4.0
    kOsNt4 = 0,
    kOsWindows2000 = 1,
    kOsWindowsXp = 2,
    kOsServer2003 = 3,
    kOsLater = 4,
};

// From GetVersionExW; a version that cannot be read counts as a version below NT 4.0.
OsVersionClass GetOsVersionClass();
