/*
 * Copies the original's or the output's user paper fields between the record and UserPaperFields.
 * Load and store map the same five fields, so storing what was loaded leaves the record unchanged.
 */
#include "user_paper_fields.h"

UserPaperFields LoadUserPaper(const DocSettings& s, bool output) {
    // Initialiser order follows the struct: unit, width, length, then the inch values.
    if (output)
        return {s.OutUserPaper_Unit, s.OutUserPaper_Width, s.OutUserPaper_Length,
                s.OutUserPaper_WidthInch, s.OutUserPaper_LengthInch};
    return {s.UserPaper_Unit, s.UserPaper_Width, s.UserPaper_Length, s.UserPaper_WidthInch,
            s.UserPaper_LengthInch};
}

void StoreUserPaper(DocSettings& s, bool output, const UserPaperFields& f) {
    if (output) {
        s.OutUserPaper_Unit = f.unit;
        s.OutUserPaper_Width = f.width;
        s.OutUserPaper_Length = f.length;
        s.OutUserPaper_WidthInch = f.widthInch;
        s.OutUserPaper_LengthInch = f.lengthInch;
    } else {
        s.UserPaper_Unit = f.unit;
        s.UserPaper_Width = f.width;
        s.UserPaper_Length = f.length;
        s.UserPaper_WidthInch = f.widthInch;
        s.UserPaper_LengthInch = f.lengthInch;
    }
}
