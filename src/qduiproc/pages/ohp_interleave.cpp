/*
 * Turns the transparency interleave off when several uncollated copies are set, then reports the
 * page changed.
 */
#include "ohp_interleave.h"

#include "page_frame.h"

void FixOhpInterleave(HWND page, const PageContext* context) {
    DocSettings* settings = GetDocSettings(context);
    if (!settings || settings->Copies < 2 || settings->Collate || !settings->OHP_Interleave)
        return;
    settings->OHP_Interleave = 0;
    MarkPageChanged(page, true);
}
