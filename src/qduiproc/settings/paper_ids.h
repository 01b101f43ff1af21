// The kinds of paper ids a settings record holds besides the rows of the paper table.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr int32_t kFirstCustomPaper = 512; // papers of the printer's "CustomPaperData"
inline constexpr int32_t kLastCustomPaper = 522;
inline constexpr int32_t kServerFormBase = 0x1000; // 0x1000 | n: the n-th server form
inline constexpr int32_t kDriverPaperBit = 0x100;  // 256..511: the driver's own papers
inline constexpr int32_t kHalfSheetBase = 292;     // 292..294: half sheets

constexpr bool IsCustomPaperId(int32_t id) {
    return id >= kFirstCustomPaper && id <= kLastCustomPaper;
}
constexpr bool IsServerFormId(int32_t id) {
    return (id & 0xF000) == kServerFormBase;
}
// A paper whose size the record itself carries (FormWidth, FormLength).
constexpr bool IsFormPaperId(int32_t id) {
    return IsCustomPaperId(id) || IsServerFormId(id);
}

// The server form or custom paper last chosen on the Basics page; their names are shown for
// a record whose paper is such a form.
struct ServerFormChoice {
    WCHAR name[32];
    int32_t width; // 0.1 mm
    int32_t length;
};
extern ServerFormChoice CurrentServerForm;
extern WCHAR CurrentCustomPaperName[32];
