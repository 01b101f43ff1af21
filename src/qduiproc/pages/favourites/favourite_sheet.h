// What the favourites area and its dialogs share: the sheet's favourites list, its printer,
// who may write the shared favourites, the limits on how many favourites there may be, and
// the favourites' 8-bit texts (system code page) shown in and read from wide controls.
#pragma once

#include "pages/page_context.h"

#include "stores/easyset_list.h"

inline constexpr DWORD kMaxSharedFavourites = 30;
inline constexpr DWORD kMaxPersonalFavourites = 20;
inline constexpr DWORD kMaxFavourites = 50;
// Characters a person may type for a name and a comment.
inline constexpr int kFavouriteNameLimit = 30;
inline constexpr int kFavouriteCommentLimit = 255;

inline constexpr DWORD kPrinterNameChars = 260;

// The favourites list of the context's sheet; none before the first document page made it.
EasySetList* SheetEasySets(const PageContext* context);
// The name of the sheet's printer; empty when it cannot be read.
void SheetPrinterName(const PageContext* context, WCHAR (&name)[kPrinterNameChars]);
// TRUE when the user administers the sheet's printer and so may write its shared favourites.
BOOL MayWriteSharedFavourites(const PageContext* context);
// Writes the favourites of the kinds asked for and the user's order of them as one Save:
// TRUE, or FALSE with the error, every list then as it was before.
BOOL SaveSheetFavourites(const PageContext* context, const EasySetList* list, bool shared,
                         bool personal);

// A favourite's name or comment field as a wide text of at most chars - 1 characters.
void FavouriteTextToWide(const char* field, size_t bytes, WCHAR* text, size_t chars);
// The text of a dialog's control in the system code page, cut to the field and terminated.
void ReadFavouriteText(HWND dialog, int control, char* field, size_t bytes);
void ShowFavouriteText(HWND dialog, int control, const char* field, size_t bytes);
