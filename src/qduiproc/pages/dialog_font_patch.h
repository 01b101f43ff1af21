// A copy of a dialog template whose font is the system's GUI font, for hosts that lack the
// template's own font (the Windows 9x family).
#pragma once

#include <windows.h>

// Finds the dialog template. Without a buffer: twice its size, the room the patched copy is
// given; 0 when there is no such template. With a buffer of that room: the patched copy in the
// buffer and the same count; 0 when the template cannot be loaded or the buffer is smaller.
DWORD LoadDialogTemplate(HMODULE module, int templateId, BYTE* buffer, DWORD bufferSize);
// Copies the template into the buffer and, when the template sets its own font (DS_SETFONT,
// which gives it its font block), replaces the font by the GUI font's
// point size (and weight, italic flag and character set) and face, moving the dialog items to
// the next DWORD boundary after the new face. A template whose header runs past its size, or
// whose patched copy would not fit the buffer, is copied unchanged. FALSE when the template
// itself does not fit.
BOOL PatchDialogTemplateFont(const BYTE* resource, DWORD size, BYTE* buffer, DWORD bufferSize);
