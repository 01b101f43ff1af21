// The text on the clipboard, shared by cut, copy and paste of edit controls.
#pragma once

#include <string>

namespace qd::user {

std::u16string& ClipboardText();

} // namespace qd::user
