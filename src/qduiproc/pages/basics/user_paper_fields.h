// The user-defined size of the original or the output paper as one value: its unit and its
// width and length in 0.1 mm and in 0.01 inch, read from and written to the record.
#pragma once

#include <common/doc_settings.h>

struct UserPaperFields {
    uint8_t unit; // 0 millimetres, 1 inches
    int16_t width, length;
    int16_t widthInch, lengthInch;
};

UserPaperFields LoadUserPaper(const DocSettings& settings, bool output);
void StoreUserPaper(DocSettings& settings, bool output, const UserPaperFields& fields);
