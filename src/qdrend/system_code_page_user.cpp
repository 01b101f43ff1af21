/*
 * Hands the conversion to WideToCodePage with the system ANSI code page, CP_ACP.
 */
#include "system_code_page.h"

#include "common/code_page_text.h"

#include <windows.h>

size_t WideToAnsi(const WCHAR* text, size_t length, char* out, size_t max) {
    return WideToCodePage(text, length, CP_ACP, out, max);
}
