// The harness of pages inside whole property sheets: QDUIPLUG, loaded by the host's stand-in
// PostScript driver from a driver folder with the real QDUIPROC, QDDLGRES, QDIMAGES and
// QDDEVPRC and the T610 data files (the machine of the plug-in's tests: a printer "T610 PS"
// of the driver "T610 PostScript"), builds the document or printer sheet with the driver's own
// items, and a person plays it:
//
//     class VersionSheetTest : public qdtest::PageSheetTest {};
//     TEST_F(VersionSheetTest, ShowsTheDriversName) {
//         RunDocumentSheet([&](qdtest::SheetSession& session) {
//             HWND page = session.Page(IDD_VERSION);            // its tab chosen, made if new
//             qd::Click(GetDlgItem(page, IDC_DEFAULT));            // a person's actions
//             DocSettings* live = session.Settings(page);       // the record the pages edit
//             session.Ok();                                     // or Cancel, Apply
//         });
//         EXPECT_EQ(Settings().Copies, 1);                      // what OK left in the DEVMODE
//     }
//
// Page procedures run inside QDUIPROC.DLL here, with the library's own tables as its attach
// filled them from the capability file beside it (UseCapabilitySource before the sheet runs
// replaces that file). A sheet the person leaves open is closed with OK.
#pragma once

#include <ui_plugin_fixture.h>

#include <prsht.h>

#include <functional>

namespace qdtest {

class SheetSession {
public:
    explicit SheetSession(HWND sheetWindow) : sheet(sheetWindow) {}

    // The page made from this template, after choosing its tab; null when the sheet has none.
    HWND Page(int templateId);
    // The page's data as QDUIPLUG gave it (a printer page's through its back pointer).
    static PageDataBlock* Block(HWND page);
    static DocSettings* Settings(HWND page);
    static DeviceOptions* Options(HWND page);
    // The page's answer to a sheet notification, as the sheet would send it.
    LRESULT Notify(HWND page, int code) const;
    void Ok() const { Press(PSBTN_OK); }
    void Cancel() const { Press(PSBTN_CANCEL); }
    void Apply() const { Press(PSBTN_APPLYNOW); }
    bool Open() const;

    HWND sheet;

private:
    void Press(int button) const;
};

class PageSheetTest : public UiPluginTest {
protected:
    void SetUp() override;

    using Person = std::function<void(SheetSession& session)>;
    // The document sheet on `devmode` (the plug-in's defaults until a test sets it), which
    // takes the sheet's DEVMODE when it ends with OK.
    qdhost::SheetRun RunDocumentSheet(const Person& person, DWORD sheetFlags = 0);
    qdhost::SheetRun RunPrinterSheet(const Person& person, DWORD sheetFlags = 0);
    // The private record of `devmode`.
    DocSettings& Settings();

    qdhost::DevModeBuffer devmode;

private:
    void Register(const Person& person);
};

} // namespace qdtest
