// The watermark edit dialog's name and text. The text takes double-byte characters only with
// a Japanese face: with the five western faces of the built-in face list they are removed as
// they are typed (strip mode); with a longer face list a text holding them is not taken and
// OK asks for a Japanese face (refuse mode).
#pragma once

#include "watermark_edit_state.h"

// Sets the mode from the number of faces offered: strip with the five built-in ones.
void SetDoubleByteMode(size_t faces);

// EN_CHANGE of the text: -1 when the double-byte rule refuses it (the record keeps its text),
// else the text goes to the record and the preview; 1 when it is not empty, 0 when it is.
int WatermarkTextChanged(HWND dialog);
// The name into the record: 1, or 0 after telling the user that it is empty or that another
// watermark of the lists (other than the one edited) has it.
int StoreWatermarkName(HWND dialog);
// A warning over the dialog with the messages' caption: a text, or a message by number.
void WarnWatermarkEdit(HWND dialog, const WCHAR* text);
void WarnWatermarkEdit(HWND dialog, int message);
