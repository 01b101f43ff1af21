/*
 * Handles the edit dialog's name and text fields. A text change is checked against the double-byte
 * rule, which is skipped for a Japanese face. The rule either strips the double-byte characters
 * from the control or refuses the change; a text that passes goes to the record and the preview.
 * The name is stored only when it is not empty and no other watermark in either list already has
 * it. The mode is file state, set once by init through SetDoubleByteMode and read by every text
 * change.
 */
#include "watermark_edit_texts.h"

#include "pages/general_messages.h"
#include "preview/watermark/watermark_preview.h"
#include "settings/fixed_table.h"

#include <common/watermark_dialog_ids.h>

#include <initializer_list>

namespace {

constexpr size_t kWesternFaces = 5;
constexpr int kReadChars = 62;      // 61 characters and the terminator
constexpr int kCodePageBytes = 260; // 259 bytes and the terminator
constexpr int kEmptyNameMessage = 15;
constexpr int kNameUsedMessage = 18;

constexpr const WCHAR* kJapaneseFaces[] = {u"平成明朝W3", u"平成角ゴシックW5"};

// 0 means strip mode. Any other value is the number of faces past the five western ones, and means
// refuse mode.
size_t DoubleByteMode = 0;

// Compares an exact, case-sensitive copy of the face with each face in kJapaneseFaces.
bool JapaneseFace(const WatermarkRecord& record) {
    WCHAR face[kNameChars] = {};
    lstrcpynW(face, record.FontFace, kNameChars);
    for (const WCHAR* japanese : kJapaneseFaces)
        if (lstrcmpW(face, japanese) == 0)
            return true;
    return false;
}

// The control's text without its double-byte characters, which are counted.
struct Stripped {
    char kept[kCodePageBytes] = {};
    int doubleBytes = 0;
};

// The bytes (at most kCodePageBytes - 1 of them) without their double-byte characters.
Stripped StripDoubleBytes(const char* bytes) {
    Stripped result;
    int length = 0;
    // Example: the bytes A, lead, trail, B keep "AB" and count one double-byte character. A lead
    // byte in the last place counts as one and ends the scan.
    for (const char* at = bytes; *at; ++at) {
        if (IsDBCSLeadByte(static_cast<BYTE>(*at))) {
            ++result.doubleBytes;
            if (!at[1])
                break;
            ++at;
        } else if (length < kCodePageBytes - 1) {
            result.kept[length++] = *at;
        }
    }
    return result;
}

void SetTextFromCodePage(HWND control, const char* bytes) {
    WCHAR text[kCodePageBytes] = {};
    // Converts with the same ANSI code page that ApplyDbcsTextRule used to make the bytes, so the
    // kept single-byte text comes back unchanged.
    MultiByteToWideChar(CP_ACP, 0, bytes, -1, text, kCodePageBytes);
    SetWindowTextW(control, text);
}

bool ApplyDbcsTextRule(HWND dialog, const WatermarkRecord& record) {
    if (JapaneseFace(record))
        return true;
    HWND control = GetDlgItem(dialog, IDC_WME_TEXT);
    WCHAR text[kCodePageBytes] = {};
    GetWindowTextW(control, text, kCodePageBytes);
    char bytes[kCodePageBytes] = {};
    // At most kCodePageBytes - 1 bytes are written, leaving the zeroed last byte as a terminator.
    WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, kCodePageBytes - 1, nullptr, nullptr);
    // An empty conversion is accepted, and nothing is stripped or refused.
    if (bytes[0] == 0)
        return true;
    DWORD start = 0, end = 0;
    // The selection is read before the text is rewritten, because setting the window text resets
    // it. The old positions are then put back.
    SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    Stripped stripped = StripDoubleBytes(bytes);
    if (DoubleByteMode != 0)
        return stripped.doubleBytes == 0;
    if (stripped.doubleBytes > 0) {
        SetTextFromCodePage(control, stripped.kept);
        SendMessageW(control, EM_SETSEL, start, end);
    }
    return true;
}

// While editing, the record at the settings' row is the one edited, whatever list the
// dialog now names.
bool NameTaken(const WatermarkEditRecords& records, const WCHAR* name) {
    // Rows are numbered as in the page's list box: row 0 is "<None>", then the shared records,
    // then the personal ones. This matches settings->Watermark.
    uint32_t row = 1;
    for (uint32_t kind : {kWatermarkShared, kWatermarkPersonal}) {
        WatermarkList list = WatermarkListOf(records.work, kind);
        for (uint32_t i = 0; i < list.Count(); ++i, ++row) {
            // The record being edited is skipped by its row, so keeping a watermark's own name is
            // not a clash, even after the dialog switched its list.
            bool edited = records.Editing() && records.settings->Watermark == row;
            WCHAR other[kNameChars] = {};
            lstrcpynW(other, list.records[i].Name, kNameChars);
            if (!edited && lstrcmpW(other, name) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

void SetDoubleByteMode(size_t faces) {
    // Example: 7 faces give 2 (refuse mode), while 5 or fewer give 0 (strip mode).
    DoubleByteMode = faces > kWesternFaces ? faces - kWesternFaces : 0;
}

int WatermarkTextChanged(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records)
        return 0;
    // A refused text leaves the record and the preview as they were. The -1 tells the caller about
    // the refusal.
    if (!ApplyDbcsTextRule(dialog, records.Record()))
        return -1;
    WCHAR text[kReadChars] = {};
    // Reads up to 61 characters. The record keeps what fits in kNameChars.
    GetDlgItemTextW(dialog, IDC_WME_TEXT, text, kReadChars);
    lstrcpynW(records.Record().Text, text, kNameChars);
    SetPreviewText(records.work->Preview, records.Record().Text);
    RepaintEditPreview(dialog);
    return text[0] ? 1 : 0;
}

int StoreWatermarkName(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records)
        return 0;
    WCHAR name[kReadChars] = {};
    GetDlgItemTextW(dialog, IDC_WME_NAME, name, kReadChars);
    // Emptiness is checked first, so an empty name never reaches the list scan. Message 15 is for
    // an empty name and message 18 for a name already used.
    int refusal =
        name[0] == 0 ? kEmptyNameMessage : (NameTaken(records, name) ? kNameUsedMessage : 0);
    if (refusal) {
        WarnWatermarkEdit(dialog, refusal);
        return 0;
    }
    lstrcpynW(records.Record().Name, name, kNameChars);
    return 1;
}

void WarnWatermarkEdit(HWND dialog, const WCHAR* text) {
    ShowGeneralMessage(dialog, text, MB_ICONWARNING);
}

void WarnWatermarkEdit(HWND dialog, int message) {
    // Looks up the message text by its number and shows it with the same warning icon as the text
    // overload.
    WarnWatermarkEdit(dialog, GeneralMessage(message));
}
