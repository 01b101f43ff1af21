// The installed font families that EnumFontFamiliesW reports.
#pragma once

#include <qd/gdi_control.h>

namespace qd::gdi {

void ResetFontFamilies();

} // namespace qd::gdi
