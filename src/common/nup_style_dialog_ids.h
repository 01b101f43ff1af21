// Control ids of the N-up style dialog (template IDD_QDIMG_NUP_STYLE of the picture library)
// beyond those it shares with the Layout page (the N-up list, its label and mark, the picture
// pane, Default and the hint area). Macros, so that the template's script includes this
// header too.
#pragma once

#define IDC_STYLE_ORDER_LABEL 2357
#define IDC_STYLE_ORDER 2358
#define IDC_STYLE_BORDER 2359
#define IDC_STYLE_BORDER_MARK 2360
