// The Layout page inside the test program: the host's record, the driver's N-up and duplex
// items, and readers of what the page's lists offer.
#pragma once

#include "../driver_item_maker.h"
#include "../page_fixture.h"

#include <qd/user_control.h>

#include <vector>

namespace qdtest {

class LayoutPageTest : public PageTest {
protected:
    void SetUp() override;

    HWND Open();
    // The values of a list's items, in order, and of its selection (-1 for none).
    static std::vector<int32_t> Values(HWND page, int list);
    static int32_t Chosen(HWND page, int list);
    // Chooses the item holding the value, as a person does.
    static bool Choose(HWND page, int list, int32_t value);
    // Has the window draw the item of the list holding the value (a whole item, on a
    // bitmap) and answers the strip blits of the journal: the source bitmap's resource id
    // and the cell (the source's top / 32) of each.
    static std::vector<std::pair<WORD, LONG>> DrawnCells(HWND window, int list, int32_t value);
    // The selection the driver last took for the item with the DMPubID; -1 when it took none.
    LONG DriverSelection(BYTE dmPubId) const;

private:
    Items make_;
};

} // namespace qdtest
