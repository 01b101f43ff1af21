/*
 * Supplies the Layout page fixture. SetUp gives the host an N-up and a duplex driver item, and
 * Open builds the page. The list readers return each combo item's data, and Choose maps a value
 * back to its index before choosing it. DrawnCells has the page draw one owner-drawn item onto an
 * off-screen bitmap and reads the blits from the draw journal. DriverSelection scans the driver's
 * updates from newest to oldest.
 */
#include "layout_fixture.h"

#include "pages/page_procedures.h"

#include <page_template_ids.h>
#include <qd/gdi_control.h>

namespace qdtest {

void LayoutPageTest::SetUp() {
    PageTest::SetUp();
    // The N-up item gets seven options and the duplex item three.
    host.SetDriverItems(
        {make_.Add(DMPUB_NUP, u"Pages per Sheet",
                   {Id(64865), Id(64866), Id(64867), Id(64868), Id(64869), Id(64870), Id(64873)}),
         make_.Add(DMPUB_DUPLEX, u"Duplex", {u"None", u"DuplexNoTumble", u"DuplexTumble"})});
}

HWND LayoutPageTest::Open() {
    return OpenPage(IDD_LAYOUT, Prc_DocPaper2Proc);
}

std::vector<int32_t> LayoutPageTest::Values(HWND page, int list) {
    std::vector<int32_t> values;
    HWND combo = GetDlgItem(page, list);
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        values.push_back(
            static_cast<int32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return values;
}

int32_t LayoutPageTest::Chosen(HWND page, int list) {
    HWND combo = GetDlgItem(page, list);
    LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL returns -1 when nothing is selected, and that is passed back without reading
    // item data.
    if (index < 0)
        return -1;
    return static_cast<int32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// This is a linear search over item data. If no item holds the value, the result is false and
// nothing is chosen.
bool LayoutPageTest::Choose(HWND page, int list, int32_t value) {
    std::vector<int32_t> values = Values(page, list);
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return qd::ChooseItem(GetDlgItem(page, list), static_cast<int>(i));
    return false;
}

std::vector<std::pair<WORD, LONG>> LayoutPageTest::DrawnCells(HWND window, int list,
                                                              int32_t value) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is 200 by 40 pixels, matching rcItem below.
    HBITMAP surface = CreateCompatibleBitmap(screen, 200, 40);
    HGDIOBJ old = SelectObject(dc, surface);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(list);
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = GetDlgItem(window, list);
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 40};
    // The page draws from itemData, so the picture follows the value passed in, whatever item 0 of
    // the list really holds.
    item.itemData = static_cast<ULONG_PTR>(value);
    qd::ClearDrawJournal();
    SendMessageW(window, WM_DRAWITEM, static_cast<WPARAM>(list), reinterpret_cast<LPARAM>(&item));
    std::vector<std::pair<WORD, LONG>> cells;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.call == "StretchBlt")
            cells.emplace_back(record.sourceId, record.sourceRect.top / 32);
    // The old bitmap is selected back before the surface is deleted.
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return cells;
}

LONG LayoutPageTest::DriverSelection(BYTE dmPubId) const {
    // The search runs newest first, so the last update for that DMPubID wins; -1 means the driver
    // never saw the item.
    for (auto update = host.driver.updates.rbegin(); update != host.driver.updates.rend(); ++update)
        if (update->item->DMPubID == dmPubId)
            return update->selection;
    return -1;
}

} // namespace qdtest
