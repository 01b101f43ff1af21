#include "layout_fixture.h"

#include "pages/page_procedures.h"

#include <page_template_ids.h>

namespace qdtest {

void LayoutPageTest::SetUp() {
    PageTest::SetUp();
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
    if (index < 0)
        return -1;
    return static_cast<int32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

bool LayoutPageTest::Choose(HWND page, int list, int32_t value) {
    std::vector<int32_t> values = Values(page, list);
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return qd::ChooseItem(GetDlgItem(page, list), static_cast<int>(i));
    return false;
}

LONG LayoutPageTest::DriverSelection(BYTE dmPubId) const {
    for (auto update = host.driver.updates.rbegin(); update != host.driver.updates.rend(); ++update)
        if (update->item->DMPubID == dmPubId)
            return update->selection;
    return -1;
}

} // namespace qdtest
