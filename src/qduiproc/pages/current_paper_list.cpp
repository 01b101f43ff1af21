/*
 * Keeps the current paper list in one file-local pointer that the setter replaces and the getter
 * returns.
 */
#include "current_paper_list.h"

namespace {

PaperListEntry* PaperList = nullptr;

} // namespace

PaperListEntry* CurrentPaperList() {
    return PaperList;
}

void SetCurrentPaperList(PaperListEntry* list) {
    PaperList = list;
}
