// Writes a dialog template description back into its binary form: the tests compare it with
// what llvm-rc compiled, and build templates in memory with it.
#pragma once

#include <dialog_template.h>

#include <vector>

namespace usertest {

std::vector<BYTE> WriteDialogTemplate(const qd::user::DialogTemplate& dialogTemplate);

} // namespace usertest
