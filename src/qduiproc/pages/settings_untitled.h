// Any change the user makes on a document page leaves the favourite that the settings came
// from: the settings then name no favourite.
#pragma once

#include <common/doc_settings.h>
#include <windows.h>

// When the page has a context and its sheet a favourites list: clears the favourite's name
// and kind in the settings, makes no favourite of the list current, shows the untitled entry
// in the page's favourites combo and updates its Save button.
void MarkSettingsUntitled(HWND page, DocSettings* settings);
