/*
 * Gives the limits of a user paper dimension in 0.1 mm and converts them to whole shown units.
 */
#include "custom_size_units.h"

#include "pages/settings_classes.h"

SizeRange UserPaperLimits(bool width) {
    if (width)
        return {GetUserPaperWidthMin(), GetUserPaperWidthMax()};
    return {GetUserPaperLengthMin(), GetUserPaperLengthMax()};
}

SizeRange ShownRange(SizeRange tenths, bool inches) {
    if (inches)
        return {TenthMmToHundredthInchUp(tenths.minimum),
                TenthMmToHundredthInchDown(tenths.maximum)};
    // Adding 9 rounds the minimum up: 1005 gives 101, while a maximum of 4329 gives 432.
    return {(tenths.minimum + 9) / 10, tenths.maximum / 10};
}
