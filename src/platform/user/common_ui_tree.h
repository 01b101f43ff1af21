// The common-UI framework's tree of what page providers add to a sheet: groups, providers
// (PFNPROPSHEETUI), item pages (COMPROPSHEETUI) and property pages, each behind a handle.
#pragma once

#include <windows.h>

#include <compstui.h>
#include <prsht.h>

#include <memory>
#include <string>
#include <vector>

namespace qd::user {

enum class NodeKind { Root, Group, Provider, ItemPages, Page };

struct Node {
    NodeKind kind = NodeKind::Group;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    // Provider: the provider and the PROPSHEETUI_INFO it is called with, kept for its life.
    PFNPROPSHEETUI provider = nullptr;
    PROPSHEETUI_INFO info{};
    // ItemPages: the caller's description and the page template made for its items.
    COMPROPSHEETUI items{};
    std::vector<BYTE> itemPageTemplate;
    std::u16string itemPageTitle;
    int currentItem = 0; // the item that last had the focus on the tree page
    // Page, and the pages of ItemPages: the property pages.
    std::vector<HPROPSHEETPAGE> pages;

    HANDLE Handle() { return reinterpret_cast<HANDLE>(this); }
};

// The sheet function handed to page providers (PROPSHEETUI_INFO.pfnComPropSheet).
LONG_PTR CALLBACK ComPropSheet(HANDLE handle, UINT function, LPARAM lParam1, LPARAM lParam2);

} // namespace qd::user
