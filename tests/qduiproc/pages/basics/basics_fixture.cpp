/*
 * Fills the host with the five driver items the Basics page keeps in step, and implements small
 * readers of the page's controls that work only through window messages. IndexOfData scans a combo
 * list by item data, and Choose uses it to pick an item through the control as a person would.
 * LastDriverSelection reads the host's recorded driver updates.
 */
#include "basics_fixture.h"

#include "settings/option_tables.h"

#include <qd/user_control.h>

namespace qdtest {

void BasicsPageTest::SetUp() {
    PageTest::SetUp();
    // LastDriverSelection indexes host.items by the DriverItem enum, so this order must stay
    // kForm, kOrientation, kMedia, kSource, kCopies.
    host.SetDriverItems({
        make.Add(DMPUB_FORMNAME, u"Form", {u"A4", u"Letter", u"User"}),
        make.Add(DMPUB_ORIENTATION, u"Orientation", {Id(64753), Id(64754)}),
        make.Add(DMPUB_MEDIATYPE, u"Media", {u"Plain", u"OHP", u"Thick1"}),
        make.Add(DMPUB_DEFSOURCE, u"Source", {TrayTable.rows[0].name, TrayTable.rows[1].name}),
        make.Add(DMPUB_COPIES_COLLATE, u"Copies", {}),
    });
}

int BasicsPageTest::IndexOfData(HWND page, int combo, LRESULT data) {
    LRESULT count = SendDlgItemMessageW(page, combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendDlgItemMessageW(page, combo, CB_GETITEMDATA, i, 0) == data)
            return static_cast<int>(i);
    return -1;
}

LRESULT BasicsPageTest::SelectedData(HWND page, int combo) {
    LRESULT index = SendDlgItemMessageW(page, combo, CB_GETCURSEL, 0, 0);
    // A negative CB_GETCURSEL means no selection, and -1 is answered without asking for item data.
    return index < 0 ? -1 : SendDlgItemMessageW(page, combo, CB_GETITEMDATA, index, 0);
}

std::u16string BasicsPageTest::ItemText(HWND page, int combo, int index) {
    WCHAR text[128] = {};
    SendDlgItemMessageW(page, combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

std::u16string BasicsPageTest::EditText(HWND page, int edit) {
    WCHAR text[128] = {};
    GetDlgItemTextW(page, edit, text, 128);
    return text;
}

bool BasicsPageTest::Choose(HWND page, int combo, LRESULT data) {
    int index = IndexOfData(page, combo, data);
    // When no item holds the data, nothing is clicked and false is answered.
    return index >= 0 && qd::ChooseItem(GetDlgItem(page, combo), index);
}

LONG BasicsPageTest::LastDriverSelection(DriverItem item) const {
    const OPTITEM* wanted = &host.items[item];
    // Updates are walked newest first and matched by the item's address, so the latest update for
    // the item wins.
    for (auto update = host.driver.updates.rbegin(); update != host.driver.updates.rend(); ++update)
        if (update->item == wanted)
            return update->selection;
    return -1;
}

} // namespace qdtest
