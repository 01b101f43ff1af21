// The pages of a COMPROPSHEETUI: the tree page that shows its OPTITEMs, and the caller's own
// dialog pages (DLGPAGE).
#pragma once

#include "common_ui_tree.h"
#include "sheet_pages.h"

namespace qd::user {

// Makes the node's pages (Node::pages) from its COMPROPSHEETUI.
void MakeItemPages(Node& node);

} // namespace qd::user
