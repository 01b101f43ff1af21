// The clipboard's text, shared by cut, copy and paste of edit controls.
#include "clipboard.h"

namespace qd::user {

std::u16string& ClipboardText() {
    static std::u16string text;
    return text;
}

} // namespace qd::user
