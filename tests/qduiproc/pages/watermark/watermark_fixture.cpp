/*
 * Sets up a printer for the Watermark page tests, and stores and reads back its shared and
 * personal watermark lists around the page under test. SetUp installs a driver from three
 * placeholder files, then adds a printer that names that driver, then seeds its shared list with
 * the defaults. Tests either write both lists and open the page with OpenWithLists, or write them
 * by hand and call Open. They then read the page through Rows and Selected, and the stores through
 * SharedNames and PersonalNames. The page handle is kept in `page`, and Rows and Selected read
 * from it, so they need a prior Open.
 */
#include "watermark_fixture.h"

#include "pages/page_procedures.h"
#include "settings/watermark_tables.h"
#include "stores/default_exports.h"
#include "stores/watermark_store.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/spooler_control.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

constexpr char16_t kDriver[] = u"T610 PostScript";
constexpr char16_t kMaker[] = u"BRELIX QUENTAR";

// Copies each record's name out of the list and then frees the list, so callers get owned strings
// and never hold the store's memory.
std::vector<std::u16string> NamesOf(const WatermarkRecord* records, DWORD count) {
    std::vector<std::u16string> names;
    for (DWORD i = 0; i < count; ++i)
        names.emplace_back(records[i].Name);
    FreeWatermarkList(const_cast<WatermarkRecord*>(records));
    return names;
}

} // namespace

const Names kBuiltIns = {u"CONFIDENTIAL", u"TOP SECRET", u"COPY",
                         u"DO NOT COPY",  u"DRAFT",      u"FINAL"};

Names With(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Each file's content is just its own name, because the test only needs the files to exist. The
// driver must be added before AddPrinterW, since the printer refers to it by name.
void WatermarkPageTest::SetUp() {
    PageTest::SetUp();
    for (const char* file : {"PSCRIPT5.DLL", "T610.PPD", "PS5UI.DLL"})
        WriteHostFile(qd::PrinterDriverDirectory() + "/" + file, file);
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(kDriver);
    driver.pDriverPath = const_cast<LPWSTR>(u"PSCRIPT5.DLL");
    driver.pDataFile = const_cast<LPWSTR>(u"T610.PPD");
    driver.pConfigFile = const_cast<LPWSTR>(u"PS5UI.DLL");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
    PRINTER_INFO_2W info = {};
    info.pPrinterName = printerName.data();
    info.pPortName = const_cast<LPWSTR>(u"FILE:");
    info.pDriverName = const_cast<LPWSTR>(kDriver);
    info.pPrintProcessor = const_cast<LPWSTR>(u"winprint");
    info.pDatatype = const_cast<LPWSTR>(u"RAW");
    printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(printer, nullptr);
    // Seeds the shared list with the built-ins. The settings below then start every test on row 0
    // with all three options off.
    ASSERT_TRUE(WriteDefaultWatermarks(printer));
    host.sheet.hPrinter = printer;
    host.settings.Watermark = 0;
    host.settings.WM_Transparent = 0;
    host.settings.WM_FirstPage = 0;
    host.settings.WM_Repeat = 0;
}

// Restores the interface and administrator state that tests may change. The printer is closed only
// if SetUp got far enough to open it.
void WatermarkPageTest::TearDown() {
    qd::ResetUserInterface();
    qd::SetPrinterAdministrator(true);
    if (printer)
        ClosePrinter(printer);
    PageTest::TearDown();
}

// The record starts zeroed and copy writes no terminator, so the zeros already in the record end
// the name, text and face after at most 31 characters.
WatermarkRecord WatermarkPageTest::Mark(const std::u16string& name) {
    WatermarkRecord record{};
    name.copy(record.Name, 31);
    name.copy(record.Text, 31);
    std::u16string(u"Arial").copy(record.FontFace, 31);
    record.Style = 1;
    record.PointSize = 72;
    record.Color = 0xFF;
    record.Frame = kWatermarkFrameNone;
    return record;
}

void WatermarkPageTest::StoreShared(const std::vector<WatermarkRecord>& records) {
    ASSERT_TRUE(WriteSharedWatermarks(printerName.c_str(), records.data(),
                                      static_cast<DWORD>(records.size())));
}

void WatermarkPageTest::StorePersonal(const std::vector<WatermarkRecord>& records) {
    // An empty vector's data() may be null, so the address of a zeroed record is passed instead,
    // still with a count of 0.
    WatermarkRecord none{};
    ASSERT_TRUE(WriteUserWatermarks(kMaker, printerName.c_str(),
                                    records.empty() ? &none : records.data(),
                                    static_cast<DWORD>(records.size())));
}

// Reads through the printer handle, while StoreShared writes by printer name.
std::vector<std::u16string> WatermarkPageTest::SharedNames() {
    WatermarkRecord* list = nullptr;
    DWORD count = ReadSharedWatermarks(printer, &list);
    return NamesOf(list, count);
}

std::vector<std::u16string> WatermarkPageTest::PersonalNames() {
    WatermarkRecord* list = nullptr;
    DWORD count = ReadUserWatermarks(kMaker, printerName.c_str(), &list);
    return NamesOf(list, count);
}

// The digits are ASCII, so a character-by-character widening is enough; for example, extra = 2
// appends "S1" and "S2".
std::vector<WatermarkRecord> WatermarkPageTest::BuiltInsAnd(size_t extra) {
    std::vector<WatermarkRecord> records(DefaultWatermarks.rows,
                                         DefaultWatermarks.rows + DefaultWatermarks.Count());
    for (size_t i = 1; i <= extra; ++i) {
        std::string number = std::to_string(i);
        records.push_back(Mark(u"S" + std::u16string(number.begin(), number.end())));
    }
    return records;
}

HWND WatermarkPageTest::Open() {
    page = OpenPage(IDD_WATERMARK, Prc_DocWMarkProc);
    return page;
}

// Both stores are rewritten on every call, so repeated calls in one test do not pile up records.
// Personal names run "PA", "PB" and so on; 20 records end at "PT".
HWND WatermarkPageTest::OpenWithLists(size_t extraShared, size_t personal, bool administrator,
                                      int row) {
    StoreShared(BuiltInsAnd(extraShared));
    std::vector<WatermarkRecord> records;
    for (size_t i = 0; i < personal; ++i)
        records.push_back(Mark(u"P" + std::u16string(1, char16_t(u'A' + i))));
    StorePersonal(records);
    qd::SetPrinterAdministrator(administrator);
    host.settings.Watermark = static_cast<uint16_t>(row);
    return Open();
}

// Each row's text is read into a 64-character buffer.
std::vector<std::u16string> WatermarkPageTest::Rows() {
    HWND list = Control(page, IDC_WATERMARK_LIST);
    std::vector<std::u16string> rows;
    auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR text[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.emplace_back(text);
    }
    return rows;
}

// LB_GETCURSEL gives LB_ERR (-1) when no row is selected.
int WatermarkPageTest::Selected() {
    return static_cast<int>(SendDlgItemMessageW(page, IDC_WATERMARK_LIST, LB_GETCURSEL, 0, 0));
}

} // namespace qdtest
