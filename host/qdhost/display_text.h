// Texts from outside (printer data, the user's key, a device's answers, a job file) as the
// host prints them on a terminal: nothing in them can steer it.
#pragma once

#include <string>

namespace qdhost {

// The text with every control character (C0, DEL and C1) shown as '?'; in UTF-8.
std::string PrintableText(const std::u16string& text);
// Text of the system code page, the same way.
std::string PrintableAnsi(const std::string& text);
// Bytes with everything but printable ASCII shown as \xNN.
std::string EscapedBytes(const std::string& bytes);

} // namespace qdhost
