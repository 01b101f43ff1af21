// The paper list of the Basics page of the open sheet: built when the page is set up and
// freed with the page; favourites applied meanwhile find the driver's form by its names.
#pragma once

#include "settings/paper_list.h"

// None while no Basics page has its list.
PaperListEntry* CurrentPaperList();
void SetCurrentPaperList(PaperListEntry* list);
