// The pages of a COMPROPSHEETUI. The tree page shows the OPTITEMs; nothing is drawn, and a
// person's choices in the tree come from qd::ChooseOptItem and its neighbours. The caller's
// callback (OPTIF_CALLBACK items) hears the focus moving to an item and each change; the page
// tells it of activation, leaving and apply, and a callback answering
// CPSUICB_ACTION_NO_APPLY_EXIT keeps the sheet from closing. Items whose OPTIF_CHANGED the
// callback set are shown again, which clears the flag.
#include "item_pages.h"

#include "sheet_pages.h"
#include "window_store.h"

#include <qd/user_control.h>

namespace qd::user {
namespace {

// The tree page's tab title when the item name yields no text.
constexpr WCHAR kDefaultTitle[] = u"Options";

std::u16string TextOrResource(LPCWSTR text, HINSTANCE instance) {
    if (!text)
        return u"";
    if (!IS_INTRESOURCE(text))
        return text;
    const WCHAR* loaded = nullptr;
    // With a buffer length of 0, LoadStringW stores a read-only pointer to the resource text and
    // returns its length; that text need not end in a zero, hence the length is passed on.
    int length = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)),
                             reinterpret_cast<LPWSTR>(&loaded), 0);
    return length > 0 ? std::u16string(loaded, length) : u"";
}

// A child dialog template without controls: the tree page.
std::vector<BYTE> TreePageTemplate() {
    // Style, extended style, no controls, position 0,0 and a size of 240 by 160 dialog units.
    DLGTEMPLATE header{WS_CHILD | DS_CONTROL | DS_3DLOOK, 0, 0, 0, 0, 240, 160};
    std::vector<BYTE> bytes(reinterpret_cast<BYTE*>(&header),
                            reinterpret_cast<BYTE*>(&header) + sizeof header);
    bytes.resize(bytes.size() + 6, 0); // no menu, the dialog class, an empty caption
    return bytes;
}

LONG Tell(HWND page, Node& node, WORD reason, int item, LONG oldSel) {
    COMPROPSHEETUI& ui = node.items;
    if (!ui.pfnCallBack)
        return CPSUICB_ACTION_NONE;
    CPSUICBPARAM param{};
    param.cbSize = sizeof param;
    param.Reason = reason;
    param.hDlg = page;
    param.pOptItem = ui.pOptItem;
    param.cOptItem = ui.cOptItem;
    // Null when there is no item array or the index is past its end.
    param.pCurItem = ui.pOptItem && item < ui.cOptItem ? &ui.pOptItem[item] : nullptr;
    param.OldSel = oldSel;
    param.UserData = ui.UserData;
    LONG action = ui.pfnCallBack(&param);
    // Either answer stands for showing the items again, which here only clears OPTIF_CHANGED on
    // all of them.
    if (action == CPSUICB_ACTION_OPTIF_CHANGED || action == CPSUICB_ACTION_REINIT_ITEMS)
        for (WORD i = 0; ui.pOptItem && i < ui.cOptItem; ++i)
            ui.pOptItem[i].Flags &= ~OPTIF_CHANGED;
    return action;
}

Node* NodeOfPage(HWND page);

INT_PTR CALLBACK TreePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // For a property sheet page the init lParam is its PROPSHEETPAGEW, whose lParam holds the
        // Node; NodeOfPage reads it back from DWLP_USER.
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        return TRUE;
    }
    Node* node = NodeOfPage(page);
    if (message != WM_NOTIFY || !node)
        return FALSE;
    LRESULT answer = 0;
    switch (reinterpret_cast<NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE:
        Tell(page, *node, CPSUICB_REASON_SETACTIVE, node->currentItem, 0);
        break;
    case PSN_KILLACTIVE:
        Tell(page, *node, CPSUICB_REASON_KILLACTIVE, node->currentItem, 0);
        break;
    case PSN_APPLY:
        // A callback refusing the apply makes the page answer PSNRET_INVALID_NOCHANGEPAGE, so the
        // sheet stays open on this page.
        if (Tell(page, *node, CPSUICB_REASON_APPLYNOW, node->currentItem, 0) ==
            CPSUICB_ACTION_NO_APPLY_EXIT)
            answer = PSNRET_INVALID_NOCHANGEPAGE;
        break;
    default:
        return FALSE;
    }
    // A dialog procedure gives a notification's result through DWLP_MSGRESULT and returns TRUE to
    // mark it handled.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, answer);
    return TRUE;
}

Node* NodeOfPage(HWND page) {
    // Any dialog not run by TreePageProc is refused, so DWLP_USER is read as a page structure only
    // on tree pages.
    if (GetWindowLongPtrW(page, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(TreePageProc))
        return nullptr;
    auto* header = reinterpret_cast<PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    return header ? reinterpret_cast<Node*>(header->lParam) : nullptr;
}

HPROPSHEETPAGE TreePage(Node& node) {
    COMPROPSHEETUI& ui = node.items;
    // The title and template are kept in node because the page structure only points at them; node
    // must outlive the page.
    node.itemPageTitle = TextOrResource(ui.pOptItemName, ui.hInstCaller);
    if (node.itemPageTitle.empty())
        node.itemPageTitle = kDefaultTitle;
    node.itemPageTemplate = TreePageTemplate();
    PROPSHEETPAGEW page{};
    page.dwSize = PROPSHEETPAGEW_V2_SIZE;
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    page.hInstance = ui.hInstCaller;
    page.pResource = reinterpret_cast<LPCDLGTEMPLATEW>(node.itemPageTemplate.data());
    page.pszTitle = node.itemPageTitle.c_str();
    page.pfnDlgProc = TreePageProc;
    page.lParam = reinterpret_cast<LPARAM>(&node);
    return CreatePropertySheetPageW(&page);
}

HPROPSHEETPAGE CallerPage(const COMPROPSHEETUI& ui, const DLGPAGE& dialog) {
    PROPSHEETPAGEW page{};
    page.dwSize = PROPSHEETPAGEW_V2_SIZE;
    // Caller pages come from the caller's module by template id and receive UserData, not the
    // Node, as lParam.
    page.dwFlags = dialog.pTabName ? PSP_USETITLE : 0;
    page.hInstance = ui.hInstCaller;
    page.pszTemplate = MAKEINTRESOURCEW(dialog.DlgTemplateID);
    page.pszTitle = dialog.pTabName;
    page.pfnDlgProc = dialog.DlgProc;
    page.lParam = static_cast<LPARAM>(ui.UserData);
    return CreatePropertySheetPageW(&page);
}

// The options a person can choose for an item, from low to high; none for items without
// a choice (push buttons, edit boxes).
bool Choices(const OPTITEM& item, LONG& low, LONG& high) {
    const OPTTYPE* type = item.pOptType;
    if (!type)
        return false;
    switch (type->Type) {
    case TVOT_2STATES:
    case TVOT_CHKBOX:
        low = 0, high = 1;
        return true;
    case TVOT_3STATES:
        low = 0, high = 2;
        return true;
    case TVOT_LISTBOX:
    case TVOT_COMBOBOX:
    case TVOT_NSTATES_EX:
        // Listed and n-state types offer indexes 0 to Count-1, e.g. a combo box of 3 gives 0..2; a
        // Count of 0 gives a high of -1, so no selection fits.
        low = 0, high = static_cast<LONG>(type->Count) - 1;
        return true;
    case TVOT_UDARROW:
    case TVOT_TRACKBAR:
    case TVOT_SCROLLBAR:
        if (!type->pOptParam || type->Count < 2)
            return false;
        // Range types keep their bounds in the second OPTPARAM: IconID is the low end and lParam
        // the high end.
        low = static_cast<LONG>(type->pOptParam[1].IconID);
        high = static_cast<LONG>(type->pOptParam[1].lParam);
        return true;
    }
    return false;
}

bool OptionOffered(const OPTITEM& item, LONG selection) {
    const OPTTYPE* type = item.pOptType;
    // Range types offer every value in range; listed types refuse an option whose OPTPARAM is
    // hidden or disabled. pOptType must be non-null, which Choices checks first.
    bool listed =
        type->Type != TVOT_UDARROW && type->Type != TVOT_TRACKBAR && type->Type != TVOT_SCROLLBAR;
    if (!listed || !type->pOptParam || selection >= type->Count)
        return true;
    return !(type->pOptParam[selection].Flags & (OPTPF_HIDE | OPTPF_DISABLED));
}

// An item a person sees: neither it nor an item above it in the tree is hidden.
std::vector<bool> Shown(const COMPROPSHEETUI& ui) {
    std::vector<bool> shown(ui.cOptItem, false);
    std::vector<BYTE> hiddenLevels;
    for (WORD i = 0; ui.pOptItem && i < ui.cOptItem; ++i) {
        const OPTITEM& item = ui.pOptItem[i];
        // hiddenLevels holds the levels of hidden ancestors; an entry at the current level or
        // deeper closes a finished branch. E.g. levels 0 (hidden), 1, 1, 0 hide both level-1
        // items, and the last level-0 item pops the entry and is shown.
        while (!hiddenLevels.empty() && hiddenLevels.back() >= item.Level)
            hiddenLevels.pop_back();
        bool hidden = (item.Flags & OPTIF_HIDE) != 0;
        shown[i] = !hidden && hiddenLevels.empty();
        // A hidden item is pushed even under a hidden ancestor, so its level still hides its own
        // children.
        if (hidden)
            hiddenLevels.push_back(item.Level);
    }
    return shown;
}

// The item a person may touch on a shown tree page; null otherwise.
OPTITEM* Reachable(HWND page, int index, Node*& node) {
    // node is set whenever the page is a shown tree page, even when the item is refused; callers
    // use it only together with an item.
    node = IsWindowVisible(page) ? NodeOfPage(page) : nullptr;
    if (!node || index < 0 || index >= node->items.cOptItem || !node->items.pOptItem)
        return nullptr;
    OPTITEM& item = node->items.pOptItem[index];
    if (!Shown(node->items)[index] || (item.Flags & OPTIF_DISABLED))
        return nullptr;
    return &item;
}

// The person moves to the item: its callback hears it.
void Focus(HWND page, Node& node, int index) {
    // currentItem changes first, so this callback and later activation, leaving and apply notices
    // all name this item.
    node.currentItem = index;
    if (node.items.pOptItem[index].Flags & OPTIF_CALLBACK)
        Tell(page, node, CPSUICB_REASON_OPTITEM_SETFOCUS, index, 0);
}

void Changed(HWND page, Node& node, int index, WORD reason, LONG oldSel) {
    if (node.items.pOptItem[index].Flags & OPTIF_CALLBACK)
        Tell(page, node, reason, index, oldSel);
    // Marks the sheet changed, which enables its Apply button.
    PropSheet_Changed(GetParent(page), page);
}

} // namespace

void MakeItemPages(Node& node) {
    COMPROPSHEETUI& ui = node.items;
    // Without dialog pages the sheet gets one tree page; a page that fails to be created is left
    // out.
    if (!ui.pDlgPage || ui.cDlgPage == 0) {
        if (HPROPSHEETPAGE page = TreePage(node))
            node.pages.push_back(page);
        return;
    }
    for (WORD i = 0; i < ui.cDlgPage; ++i) {
        const DLGPAGE& dialog = ui.pDlgPage[i];
        HPROPSHEETPAGE page =
            dialog.DlgTemplateID == DP_STD_TREEVIEWPAGE ? TreePage(node) : CallerPage(ui, dialog);
        if (page)
            node.pages.push_back(page);
    }
}

} // namespace qd::user

namespace qd {

using namespace user;

std::vector<int> VisibleOptItems(HWND page) {
    std::vector<int> visible;
    Node* node = NodeOfPage(page);
    if (!node)
        return visible;
    // Only hiding counts here; disabled items and the page's own visibility do not.
    std::vector<bool> shown = Shown(node->items);
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i])
            visible.push_back(static_cast<int>(i));
    return visible;
}

bool ChooseOptItem(HWND page, int index, LONG selection) {
    Node* node = nullptr;
    OPTITEM* item = Reachable(page, index, node);
    LONG low = 0, high = 0;
    // Everything is checked before the focus moves, so a refused choice leaves currentItem and Sel
    // as they were; e.g. a TVOT_3STATES item refuses 3.
    if (!item || !Choices(*item, low, high) || selection < low || selection > high ||
        !OptionOffered(*item, selection))
        return false;
    Focus(page, *node, index);
    // The callback hears the old selection while Sel already holds the new one.
    LONG old = item->Sel;
    item->Sel = selection;
    Changed(page, *node, index, CPSUICB_REASON_SEL_CHANGED, old);
    return true;
}

bool CheckOptItem(HWND page, int index, bool checked) {
    Node* node = nullptr;
    OPTITEM* item = Reachable(page, index, node);
    // Only an extended check box that is not an extended push button and is neither hidden nor
    // disabled can be checked.
    if (!item || !item->pExtChkBox ||
        (item->Flags & (OPTIF_EXT_IS_EXTPUSH | OPTIF_EXT_HIDE | OPTIF_EXT_DISABLED)))
        return false;
    Focus(page, *node, index);
    // The old state goes to the callback as 1 or 0.
    LONG old = (item->Flags & OPTIF_ECB_CHECKED) ? 1 : 0;
    item->Flags = checked ? item->Flags | OPTIF_ECB_CHECKED : item->Flags & ~OPTIF_ECB_CHECKED;
    Changed(page, *node, index, CPSUICB_REASON_ECB_CHANGED, old);
    return true;
}

bool PushOptItem(HWND page, int index) {
    Node* node = nullptr;
    OPTITEM* item = Reachable(page, index, node);
    if (!item)
        return false;
    // A usable extended push button takes precedence, so the callback hears CPSUICB_REASON_EXTPUSH
    // rather than PUSHBUTTON.
    bool extPush = (item->Flags & OPTIF_EXT_IS_EXTPUSH) && item->pExtPush &&
                   !(item->Flags & (OPTIF_EXT_HIDE | OPTIF_EXT_DISABLED));
    bool button = item->pOptType && item->pOptType->Type == TVOT_PUSHBUTTON;
    if (!extPush && !button)
        return false;
    Focus(page, *node, index);
    // Pushing changes nothing: Sel is passed as OldSel and the sheet is not marked changed.
    if (item->Flags & OPTIF_CALLBACK)
        Tell(page, *node, extPush ? CPSUICB_REASON_EXTPUSH : CPSUICB_REASON_PUSHBUTTON, index,
             item->Sel);
    return true;
}

} // namespace qd
