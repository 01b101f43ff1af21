/*
 * Reads a printer's watermarks and favourites through the settings library's list readers. Their
 * entries are copied into host types, and each library list is freed after copying. Watermarks are
 * read shared first, then personal, which fixes the numbering the settings record uses. Favourites
 * come in the order the easy-set list gives after both reads into one list.
 */
#include "printer_lists.h"

#include "display_text.h"

#include <easyset_list.h>
#include <easyset_store.h>
#include <value_store.h>
#include <watermark_store.h>

#include <qd/platform.h>

#include <algorithm>
#include <cstring>

namespace qdhost {
namespace {

void TakeWatermarks(WatermarkRecord* list, DWORD count, bool shared,
                    std::vector<WatermarkChoice>& choices) {
    // A null list is taken as empty whatever the count; the list is freed in either case.
    for (DWORD i = 0; list && i < count; ++i)
        choices.push_back({list[i], shared});
    FreeWatermarkList(list);
}

// A text field of the system code page, up to its terminator, in UTF-8.
template <size_t N> std::string AnsiField(const char (&field)[N]) {
    size_t length = 0;
    // Stops at the first zero or at the array's end, so a field filled to its size without a
    // terminator is still read within bounds.
    while (length < N && field[length])
        ++length;
    return PrintableAnsi(std::string(field, length));
}

} // namespace

std::string FieldText(const void* field, size_t chars) {
    std::u16string text(chars, u'\0');
    // Copying into an aligned u16string lets the field sit at any address in a packed record.
    std::memcpy(text.data(), field, chars * sizeof(char16_t));
    // With no terminator, find returns npos and min keeps all `chars` characters.
    text.resize(std::min(text.find(u'\0'), chars));
    return PrintableText(text);
}

std::vector<WatermarkChoice> PrinterWatermarks(const HostPrinter& printer) {
    std::vector<WatermarkChoice> choices;
    WatermarkRecord* list = nullptr;
    DWORD count = ReadSharedWatermarks(printer.handle(), &list);
    TakeWatermarks(list, count, true, choices);
    // Reset so the personal read starts from no list.
    list = nullptr;
    count = ReadUserWatermarks(kMakerName, printer.name().c_str(), &list);
    TakeWatermarks(list, count, false, choices);
    return choices;
}

std::vector<Favourite> PrinterFavourites(const HostPrinter& printer) {
    std::vector<Favourite> favourites;
    EasySetList* list = CreateEasySetList();
    if (!list)
        return favourites;
    ReadSharedEasySets(printer.handle(), list);
    ReadPersonalEasySets(kMakerName, printer.name().c_str(), list);
    for (EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node))
        favourites.push_back({AnsiField(node->Record.Name), AnsiField(node->Record.Comment),
                              node->Kind == kEasySetShared, node->Record.BuiltIn != 0});
    FreeEasySetList(list);
    return favourites;
}

} // namespace qdhost
