/*
 * Moves text between dialog edits and fixed-size byte fields through a bounded UTF-16 stack
 * buffer, converting with the given code page. Passwords are deciphered into a stack buffer before
 * they are shown and enciphered after they are read. Every wide or clear buffer is wiped with
 * SecureZeroMemory before return.
 */
#include "identity_fields.h"

#include <common/bounded_text.h>
#include <common/code_page_text.h>
#include <common/password_field.h>

#include <cstring>

namespace {

constexpr int kEditChars = 200;

void ShowWide(HWND dialog, int control, const char* text, size_t length, UINT codePage,
              int maxChars) {
    WCHAR wide[kEditChars + 1] = {};
    // The limit is at most kEditChars, so the terminator written at the converted count stays
    // inside the buffer; a failed conversion returns 0 and shows an empty edit.
    int limit = maxChars < kEditChars ? maxChars : kEditChars;
    int written = MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), wide, limit);
    wide[written > 0 ? written : 0] = 0;
    SetDlgItemTextW(dialog, control, wide);
    SecureZeroMemory(wide, sizeof wide);
}

} // namespace

void ShowFieldText(HWND dialog, int control, const char* field, size_t bytes, UINT codePage,
                   int maxChars) {
    ShowWide(dialog, control, field, BoundedLength(field, bytes), codePage, maxChars);
}

void ReadFieldText(HWND dialog, int control, int maxChars, UINT codePage, char* field,
                   size_t bytes) {
    WCHAR wide[kEditChars + 1] = {};
    int limit = maxChars < kEditChars ? maxChars : kEditChars;
    // The count passed includes the terminator, so at most `limit` characters are read.
    UINT length = GetDlgItemTextW(dialog, control, wide, limit + 1);
    std::memset(field, 0, bytes);
    // One byte fewer than the field is converted, so the zero fill leaves the field terminated.
    WideToCodePage(wide, length, codePage, field, bytes - 1);
    SecureZeroMemory(wide, sizeof wide);
}

void ShowPasswordField(HWND dialog, int control, const uint8_t* field, uint32_t bytes) {
    char clear[kLargestPasswordFieldSize] = {};
    uint32_t length = DecipherField(field, clear, bytes);
    ShowWide(dialog, control, clear, length, CP_ACP, static_cast<int>(bytes) - 1);
    SecureZeroMemory(clear, sizeof clear);
}

void StorePasswordField(HWND dialog, int control, uint8_t* field, uint32_t bytes) {
    char clear[kLargestPasswordFieldSize] = {};
    ReadFieldText(dialog, control, static_cast<int>(bytes) - 1, CP_ACP, clear, bytes);
    EncipherField(clear, field, bytes);
    SecureZeroMemory(clear, sizeof clear);
}

void CutEditToBytes(HWND dialog, int control, size_t maxBytes) {
    WCHAR wide[kEditChars + 1] = {};
    UINT length = GetDlgItemTextW(dialog, control, wide, kEditChars + 1);
    size_t fit = CodePageFitUnits(wide, length, CP_ACP, maxBytes);
    // Returning when everything fits matters, because setting the text below sends EN_UPDATE again
    // and the second pass ends here.
    if (fit >= length)
        return;
    // The selection is read before the text is replaced and is clamped to the cut: a caret at 70
    // with 64 characters kept ends at 64.
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(dialog, control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    wide[fit] = 0;
    SetDlgItemTextW(dialog, control, wide);
    SendDlgItemMessageW(dialog, control, EM_SETSEL, start < fit ? start : fit,
                        end < fit ? end : fit);
}
