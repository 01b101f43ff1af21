// The Basics page's tests: the page opened on the host's document context with the driver's
// items of paper, orientation, media, source and copies, and small readers of its controls.
#pragma once

#include "../driver_item_maker.h"
#include "../page_fixture.h"

#include "pages/page_procedures.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

#include <string>

namespace qdtest {

class BasicsPageTest : public PageTest {
protected:
    // The driver items the page keeps in step, in this order.
    enum DriverItem { kForm, kOrientation, kMedia, kSource, kCopies };

    void SetUp() override;
    HWND Open() { return OpenPage(IDD_BASICS, Prc_DocPaper1Proc); }

    // The list's index of the item whose data is `data`; -1 for none.
    static int IndexOfData(HWND page, int combo, LRESULT data);
    static LRESULT SelectedData(HWND page, int combo);
    static std::u16string ItemText(HWND page, int combo, int index);
    static std::u16string EditText(HWND page, int edit);
    // Chooses the item with the data as a person does.
    static bool Choose(HWND page, int combo, LRESULT data);
    // The selection the driver took for the item in its last update; -1 when none came.
    LONG LastDriverSelection(DriverItem item) const;

    Items make;
};

} // namespace qdtest
