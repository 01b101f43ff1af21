// The Watermark page's tests: a page of the host's document sheet on a printer that has the
// built-in watermarks in its shared list, and a user with a personal list.
#pragma once

#include "page_fixture.h"

#include <common/watermark_record.h>

#include <string>
#include <vector>

namespace qdtest {

using Names = std::vector<std::u16string>;

// The names of the built-in watermarks.
extern const Names kBuiltIns;
// The names followed by more.
Names With(Names names, const Names& more);

class WatermarkPageTest : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record named and worded `name`, in Arial.
    static WatermarkRecord Mark(const std::u16string& name);
    // Replaces the stored lists (before the page is opened).
    void StoreShared(const std::vector<WatermarkRecord>& records);
    void StorePersonal(const std::vector<WatermarkRecord>& records);
    // The names the stores hold now.
    std::vector<std::u16string> SharedNames();
    std::vector<std::u16string> PersonalNames();
    // The built-in records, then `extra` more shared ones named "S1", "S2", ...
    std::vector<WatermarkRecord> BuiltInsAnd(size_t extra);

    HWND Open();
    // Opens the page on the built-ins and `extraShared` more shared watermarks and
    // `personal` personal ones, for an administrator or not, with row `row` chosen.
    HWND OpenWithLists(size_t extraShared, size_t personal, bool administrator, int row);
    // The list's rows as shown.
    std::vector<std::u16string> Rows();
    int Selected();
    bool Enabled(int control) { return IsWindowEnabled(Control(page, control)); }
    std::u16string RecordName() { return std::u16string(host.settings.WatermarkRecord.Name); }

    HANDLE printer = nullptr;
    std::u16string printerName = u"T610 PS";
    HWND page = nullptr;
};

} // namespace qdtest
