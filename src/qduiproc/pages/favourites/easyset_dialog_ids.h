// Control ids of the three favourites dialogs (save, edit, apply options) that the picture
// library QDIMAGES holds as templates. Macros, so that the resource compiler reads the file
// too.
#pragma once

// Save and Edit: the favourite's name, comment and kind.
#define IDC_FAVOURITE_NAME_LABEL 2820
#define IDC_FAVOURITE_NAME 2821
#define IDC_FAVOURITE_COMMENT_LABEL 2822
#define IDC_FAVOURITE_COMMENT 2823
#define IDC_FAVOURITE_SHARING 2824
#define IDC_FAVOURITE_SHARED 2825
#define IDC_FAVOURITE_PERSONAL 2826

// Edit: the list of favourites and what can be done with the chosen one.
#define IDC_FAVOURITE_LIST 2828
#define IDC_FAVOURITE_UP 2829
#define IDC_FAVOURITE_DOWN 2830
#define IDC_FAVOURITE_DELETE 2831
#define IDC_FAVOURITE_OPTIONS 2832
#define IDC_FAVOURITE_LIST_LABEL 2841

// Apply options: which of the current settings a favourite replaces.
#define IDC_FAVOURITE_RECALL_GROUP 2834
#define IDC_FAVOURITE_RECALL_PAPER 2835
#define IDC_FAVOURITE_RECALL_COPIES 2836
#define IDC_FAVOURITE_DEFAULT 1022
