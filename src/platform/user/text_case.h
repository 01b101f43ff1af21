// Upper and lower case of characters (ASCII and Latin-1 letters).
#pragma once

namespace qd::user {

char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);

} // namespace qd::user
