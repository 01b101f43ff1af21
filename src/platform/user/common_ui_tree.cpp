// CommonPropertySheetUIW and the sheet function of the page providers. A provider adds pages,
// groups and further providers under the handle it was given; the sheet shows every page in
// tree order, starting at the page CPSFUNC_SET_HSTARTPAGE names. A result set with
// CPSFUNC_SET_RESULT is told to the provider that owns the handle (PROPSHEETUI_REASON_SET_RESULT)
// and from it to every provider above. When the sheet closes every provider hears
// PROPSHEETUI_REASON_DESTROY, the innermost first.
#include "common_ui_tree.h"

#include "item_pages.h"
#include "modal_runs.h"

#include <qd/user_control.h>

#include <algorithm>
#include <set>

namespace qd::user {
namespace {

// Shared by every sheet: the set of handles that name a live node, and the node
// CPSFUNC_SET_HSTARTPAGE chose for the sheet being built.
struct Framework {
    std::set<Node*> live;
    Node* start = nullptr;
};

Framework& State() {
    static Framework framework;
    return framework;
}

// Only set membership is checked before the cast pointer is answered, so a handle of a removed
// node yields nullptr and is never dereferenced.
Node* NodeOf(HANDLE handle) {
    auto* node = static_cast<Node*>(handle);
    return State().live.count(node) ? node : nullptr;
}

void Track(Node& node) {
    State().live.insert(&node);
    for (auto& child : node.children)
        Track(*child);
}

// The start page is cleared when it lies in the removed subtree, so a later node allocated at the
// same address cannot be taken for it.
void Untrack(Node& node) {
    State().live.erase(&node);
    if (State().start == &node)
        State().start = nullptr;
    for (auto& child : node.children)
        Untrack(*child);
}

// The reason is written into the node's own PROPSHEETUI_INFO, the structure the provider is called
// with.
LONG CallProvider(Node& node, WORD reason, LPARAM lParam) {
    node.info.Reason = reason;
    return node.provider(&node.info, lParam);
}

// Starts at the node itself; answers nullptr when only groups, pages and the root lie above.
Node* ProviderOf(Node* node) {
    while (node && node->kind != NodeKind::Provider)
        node = node->parent;
    return node;
}

// Places a new node under parent at index (the end for -1); answers its handle.
Node* Adopt(Node& parent, std::unique_ptr<Node> node, size_t index) {
    node->parent = &parent;
    Node* raw = node.get();
    // Any index past the end appends: with three children, an index of 10 places the node at
    // position 3.
    index = std::min(index, parent.children.size());
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(index),
                           std::move(node));
    Track(*raw);
    return raw;
}

size_t IndexOf(const Node& node) {
    auto& siblings = node.parent->children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &node)
            return i;
    return siblings.size();
}

void Remove(Node& node) {
    // Handles of the whole subtree become invalid first; erasing the owning unique_ptr then frees
    // the node and its descendants, so it must not be used afterwards.
    Untrack(node);
    auto& siblings = node.parent->children;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(IndexOf(node)));
}

// Visiting children before their parent gives the innermost-first order; accepted goes to each
// provider as its lParam.
void DestroyProviders(Node& node, LPARAM accepted) {
    for (auto& child : node.children)
        DestroyProviders(*child, accepted);
    if (node.kind == NodeKind::Provider)
        CallProvider(node, PROPSHEETUI_REASON_DESTROY, accepted);
}

void DestroyPages(Node& node) {
    for (auto& child : node.children)
        DestroyPages(*child);
    for (HPROPSHEETPAGE page : node.pages)
        DestroyPropertySheetPage(page);
    node.pages.clear();
}

std::unique_ptr<Node> NewPage(HPROPSHEETPAGE page) {
    if (!page)
        return nullptr;
    auto node = std::make_unique<Node>();
    node->kind = NodeKind::Page;
    node->pages.push_back(page);
    return node;
}

std::unique_ptr<Node> NewItemPages(const COMPROPSHEETUI* items) {
    // Descriptions smaller than COMPROPSHEETUI are refused; the structure itself is copied into
    // the node.
    if (!items || items->cbSize < sizeof(COMPROPSHEETUI))
        return nullptr;
    auto node = std::make_unique<Node>();
    node->kind = NodeKind::ItemPages;
    node->items = *items;
    return node;
}

// A provider is placed first, so that the pages it adds during its INIT land under it; one that
// fails its INIT is taken out again.
Node* AddProvider(Node& parent, size_t index, PFNPROPSHEETUI provider, LPARAM lParam) {
    if (!provider)
        return nullptr;
    auto fresh = std::make_unique<Node>();
    fresh->kind = NodeKind::Provider;
    fresh->provider = provider;
    fresh->info.cbSize = sizeof(PROPSHEETUI_INFO);
    fresh->info.Version = PROPSHEETUI_INFO_VERSION;
    fresh->info.pfnComPropSheet = ComPropSheet;
    fresh->info.lParamInit = lParam;
    Node* node = Adopt(parent, std::move(fresh), index);
    // Set only after adoption, once the node has its final address; the provider reads it from
    // info during INIT.
    node->info.hComPropSheet = node->Handle();
    // INIT must answer a positive value, and the node must still be live: the provider may delete
    // its own node through the sheet function during INIT, which frees it.
    if (CallProvider(*node, PROPSHEETUI_REASON_INIT, lParam) > 0 && NodeOf(node->Handle()))
        return node;
    if (NodeOf(node->Handle())) {
        DestroyPages(*node);
        Remove(*node);
    }
    return nullptr;
}

Node* Add(Node& parent, size_t index, std::unique_ptr<Node> node) {
    if (!node)
        return nullptr;
    Node* added = Adopt(parent, std::move(node), index);
    if (added->kind == NodeKind::ItemPages)
        MakeItemPages(*added);
    return added;
}

LONG_PTR Insert(Node& owner, HANDLE reference, const INSERTPSUIPAGE_INFO* insert) {
    if (!insert || insert->cbSize < sizeof(INSERTPSUIPAGE_INFO))
        return 0;
    Node* at = reference ? NodeOf(reference) : &owner;
    // BEFORE and AFTER, the modes below FIRST_CHILD, place a sibling, so they are refused at the
    // root, which has no parent.
    if (!at || (at->parent == nullptr && insert->Mode < INSPSUIPAGE_MODE_FIRST_CHILD))
        return 0;
    Node* parent = at;
    // Any other mode, LAST_CHILD among them, appends under the reference node.
    size_t index = at->children.size();
    switch (insert->Mode) {
    case INSPSUIPAGE_MODE_BEFORE:
    case INSPSUIPAGE_MODE_AFTER:
        parent = at->parent;
        // For a reference at sibling index 2, BEFORE gives index 2 and AFTER gives 3.
        index = IndexOf(*at) + (insert->Mode == INSPSUIPAGE_MODE_AFTER ? 1 : 0);
        break;
    case INSPSUIPAGE_MODE_FIRST_CHILD:
        index = 0;
        break;
    case INSPSUIPAGE_MODE_INDEX:
        index = insert->dwData2;
        break;
    }
    Node* added = nullptr;
    switch (insert->Type) {
    case PSUIPAGEINSERT_GROUP_PARENT:
        added = Add(*parent, index, std::make_unique<Node>());
        break;
    case PSUIPAGEINSERT_PCOMPROPSHEETUI:
        added = Add(*parent, index,
                    NewItemPages(reinterpret_cast<const COMPROPSHEETUI*>(insert->dwData1)));
        break;
    case PSUIPAGEINSERT_PFNPROPSHEETUI:
        added = AddProvider(*parent, index, reinterpret_cast<PFNPROPSHEETUI>(insert->dwData1),
                            static_cast<LPARAM>(insert->dwData2));
        break;
    case PSUIPAGEINSERT_PROPSHEETPAGE:
        added = Add(*parent, index,
                    NewPage(CreatePropertySheetPageW(
                        reinterpret_cast<const PROPSHEETPAGEW*>(insert->dwData1))));
        break;
    case PSUIPAGEINSERT_HPROPSHEETPAGE:
        added = Add(*parent, index, NewPage(reinterpret_cast<HPROPSHEETPAGE>(insert->dwData1)));
        break;
    }
    return added ? reinterpret_cast<LONG_PTR>(added->Handle()) : 0;
}

// Pre-order: a node's own pages come before those of its children. startIndex becomes the count of
// pages collected before start is reached: if a first child holds one page and start is the second
// child, startIndex is 1. If start is never met, startIndex keeps the caller's value.
void CollectPages(Node& node, std::vector<HPROPSHEETPAGE>& pages, Node* start, int& startIndex) {
    if (&node == start)
        startIndex = static_cast<int>(pages.size());
    pages.insert(pages.end(), node.pages.begin(), node.pages.end());
    for (auto& child : node.children)
        CollectPages(*child, pages, start, startIndex);
}

// The nearest provider at or above node hears SET_RESULT first; then each provider above hears it
// with the provider below as from and the Result that one left in its info. For provider B under
// A, a result set on B's page reaches B, then A with B's handle and B's info.Result.
LONG_PTR SetResult(Node& node, HANDLE from, LONG_PTR result) {
    Node* provider = ProviderOf(&node);
    if (!provider)
        return 0;
    SETRESULT_INFO info{sizeof(SETRESULT_INFO), 0, from, result};
    CallProvider(*provider, PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&info));
    if (Node* above = ProviderOf(provider->parent))
        SetResult(*above, provider->Handle(), static_cast<LONG_PTR>(provider->info.Result));
    return 1;
}

LONG_PTR PageCount(Node& node) {
    std::vector<HPROPSHEETPAGE> pages;
    int ignored = 0;
    CollectPages(node, pages, nullptr, ignored);
    return static_cast<LONG_PTR>(pages.size());
}

// Writes handles of direct children only, at most room of them, yet answers the full child count,
// so a first call with a null out can learn the size.
LONG_PTR PageHandles(Node& node, HANDLE* out, LPARAM room) {
    LONG_PTR count = 0;
    for (auto& child : node.children) {
        if (out && count < room)
            out[count] = child->Handle();
        ++count;
    }
    return count;
}

LONG_PTR SetTitle(Node* node, LPCWSTR title) {
    // Groups and providers hold no pages of their own, so titling them answers 0.
    if (!node || node->pages.empty() || !title)
        return 0;
    for (HPROPSHEETPAGE page : node->pages)
        SetPageTitle(page, title);
    return 1;
}

// A node of one provider's subtree: pages may be added under it.
bool CanHold(const Node& node) {
    // Root, groups and providers can hold children; pages and item pages are leaves.
    return node.kind != NodeKind::Page && node.kind != NodeKind::ItemPages;
}

} // namespace

LONG_PTR CALLBACK ComPropSheet(HANDLE handle, UINT function, LPARAM lParam1, LPARAM lParam2) {
    Node* node = NodeOf(handle);
    if (!node)
        return 0;
    auto addUnder = [&](std::unique_ptr<Node> child) -> LONG_PTR {
        Node* added =
            CanHold(*node) ? Add(*node, node->children.size(), std::move(child)) : nullptr;
        return added ? reinterpret_cast<LONG_PTR>(added->Handle()) : 0;
    };
    switch (function) {
    case CPSFUNC_ADD_HPROPSHEETPAGE:
        return addUnder(NewPage(reinterpret_cast<HPROPSHEETPAGE>(lParam1)));
    case CPSFUNC_ADD_PROPSHEETPAGEW:
        return addUnder(
            NewPage(CreatePropertySheetPageW(reinterpret_cast<const PROPSHEETPAGEW*>(lParam1))));
    case CPSFUNC_ADD_PCOMPROPSHEETUIW: {
        LONG_PTR added = addUnder(NewItemPages(reinterpret_cast<const COMPROPSHEETUI*>(lParam1)));
        // lParam2, when given, receives how many property pages the new item-page node holds, or 0
        // on failure.
        if (lParam2)
            *reinterpret_cast<LONG*>(lParam2) =
                added ? static_cast<LONG>(NodeOf(reinterpret_cast<HANDLE>(added))->pages.size())
                      : 0;
        return added;
    }
    case CPSFUNC_ADD_PFNPROPSHEETUIW: {
        Node* added = CanHold(*node)
                          ? AddProvider(*node, node->children.size(),
                                        reinterpret_cast<PFNPROPSHEETUI>(lParam1), lParam2)
                          : nullptr;
        return added ? reinterpret_cast<LONG_PTR>(added->Handle()) : 0;
    }
    case CPSFUNC_INSERT_PSUIPAGEW:
        return Insert(*node, reinterpret_cast<HANDLE>(lParam1),
                      reinterpret_cast<const INSERTPSUIPAGE_INFO*>(lParam2));
    case CPSFUNC_DELETE_HCOMPROPSHEET: {
        Node* doomed = NodeOf(reinterpret_cast<HANDLE>(lParam1));
        if (!doomed || !doomed->parent)
            return 0;
        // Providers in the subtree hear DESTROY with 0 before their pages are destroyed and their
        // nodes freed.
        DestroyProviders(*doomed, 0);
        DestroyPages(*doomed);
        Remove(*doomed);
        return 1;
    }
    case CPSFUNC_SET_HSTARTPAGE:
        // An unknown handle clears the start page and answers 0, so the sheet opens on its first
        // page.
        State().start = NodeOf(reinterpret_cast<HANDLE>(lParam1));
        return State().start ? 1 : 0;
    case CPSFUNC_GET_PAGECOUNT:
        return PageCount(*node);
    case CPSFUNC_GET_HPSUIPAGES:
        return PageHandles(*node, reinterpret_cast<HANDLE*>(lParam1), lParam2);
    case CPSFUNC_SET_RESULT:
        return SetResult(*node, lParam1 ? reinterpret_cast<HANDLE>(lParam1) : handle, lParam2);
    case CPSFUNC_SET_PSUIPAGE_TITLEW:
        return SetTitle(NodeOf(reinterpret_cast<HANDLE>(lParam1)),
                        reinterpret_cast<LPCWSTR>(lParam2));
    }
    return 0;
}

} // namespace qd::user

using namespace qd::user;

namespace {

// The title is a string or a resource id in hInst; LoadStringW with a length of 0 hands back a
// pointer into the resource text, and the length it answers bounds the copy.
std::u16string HeaderTitle(const PROPSHEETUI_INFO_HEADER& header) {
    if (!header.pTitle)
        return u"";
    if (!IS_INTRESOURCE(header.pTitle))
        return header.pTitle;
    const WCHAR* text = nullptr;
    int length =
        LoadStringW(header.hInst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(header.pTitle)),
                    reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::u16string(text, length) : u"";
}

// Reached only with non-negative results: 0 maps to CANCEL, and any other positive value not named
// here maps to OK.
DWORD SheetOutcome(INT_PTR result) {
    switch (result) {
    case ID_PSRESTARTWINDOWS:
        return CPSUI_RESTARTWINDOWS;
    case ID_PSREBOOTSYSTEM:
        return CPSUI_REBOOTSYSTEM;
    }
    return result > 0 ? CPSUI_OK : CPSUI_CANCEL;
}

} // namespace

extern "C" LONG_PTR WINAPI CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI provider,
                                                  LPARAM lParam, LPDWORD pResult) {
    // Preset so each early failure leaves CANCEL for the caller.
    if (pResult)
        *pResult = CPSUI_CANCEL;
    auto root = std::make_unique<Node>();
    root->kind = NodeKind::Root;
    // Tracking the root lets ComPropSheet accept its handle; the start page is reset so a choice
    // from an earlier sheet does not carry over.
    Track(*root);
    State().start = nullptr;
    Node* top = AddProvider(*root, 0, provider, lParam);
    // Stays -1 when the top provider fails INIT or no page was added, leading to the
    // ERR_CPSUI_GETLASTERROR answer below.
    INT_PTR result = -1;
    if (top) {
        PROPSHEETUI_INFO_HEADER header{sizeof header, 0, nullptr, owner, nullptr, {}};
        // The provider fills the header; its hInst serves both to load a title given as a resource
        // id and as the sheet's instance.
        CallProvider(*top, PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header));
        std::u16string caption = HeaderTitle(header);
        std::vector<HPROPSHEETPAGE> pages;
        int start = 0;
        CollectPages(*root, pages, State().start, start);
        PROPSHEETHEADERW sheet{};
        sheet.dwSize = sizeof sheet;
        sheet.hwndParent = owner;
        sheet.hInstance = header.hInst;
        sheet.pszCaption = caption.c_str();
        sheet.nPages = static_cast<UINT>(pages.size());
        sheet.nStartPage = static_cast<UINT>(start);
        sheet.phpage = pages.data();
        result = pages.empty() ? -1 : PropertySheetW(&sheet);
        if (result < 0)
            DestroyPages(*root);
        // accepted is 1 only for a positive sheet result.
        DestroyProviders(*root, result > 0);
    }
    // Every handle of the tree becomes invalid before root goes out of scope and frees it.
    Untrack(*root);
    if (result < 0) {
        SetLastError(ERROR_CANCELLED);
        return ERR_CPSUI_GETLASTERROR;
    }
    if (pResult)
        *pResult = SheetOutcome(result);
    return 1;
}
