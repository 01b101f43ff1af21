// The harness of the property-page tests inside the test program, for every page's tests.
//
// PageHost is one sheet's page data as the user-interface plug-in builds it: a PageDataBlock
// (document pages) or a DevicePageContext that points back to it (printer pages), the
// driver's two parameter blocks with the sheet's settings record, public DEVMODE and printer,
// the driver's items, a driver interface that records every DrvUpdateUISetting, the plug-in's
// common-UI callback that records every apply with its callback block, and the page context
// (the PROPSHEETPAGE) that leads to it all.
//
// PageTest loads the T610 capability tables into the settings core of the test program, the
// picture library QDIMAGES and the templates of QDDLGRES, installs the page frame's records
// reader, and opens pages:
//
//     class BasicsTest : public qdtest::PageTest {};
//     TEST_F(BasicsTest, CollateFollowsTheBox) {
//         HWND page = OpenPage(IDD_BASICS, Prc_DocPaper1Proc);   // WM_INITDIALOG has run
//         qd::Click(Control(page, IDC_COLLATE));                 // a person's actions
//         EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);            // leaving the page
//         Notify(page, PSN_APPLY);
//         EXPECT_EQ(host.settings.Collate, 0);                   // the sheet's record
//         EXPECT_EQ(ChangeCount(page), 1);                       // PSM_CHANGED heard
//         EXPECT_EQ(host.applies.size(), 1u);                    // the plug-in was called
//     }
//
// Set up `host` (settings, options, flags, driver items) before OpenPage; OpenPrinterPage
// opens a printer page on the host's DevicePageContext. The page is a child of a stand-in
// sheet window that counts PSM_CHANGED. Rules for the constraint engine come from
// UseRules; without them the engine runs on no rules. For a page inside a whole property
// sheet built by QDUIPLUG and the host's driver, see sheet_fixture.h.
#pragma once

#include "../settings_fixture.h"

#include "pages/page_context.h"

#include <common/page_data_block.h>
#include <prsht.h>

#include <memory>
#include <string>
#include <vector>

namespace qdtest {

// The driver interface of the host: the option keywords it answers and the items it took.
class RecordingDriver : public IPrintOemDriverUI {
public:
    struct Update {
        OPTITEM* item;
        DWORD flags; // the item's flags during the call
        LONG selection;
        DWORD mode;
        PVOID object;
    };
    std::vector<Update> updates;
    std::string hardDisk = "False"; // the answer for "HardDisk"

    STDMETHOD(QueryInterface)(REFIID, void** object) override;
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(DrvGetDriverSetting)
    (PVOID, PCSTR feature, PVOID output, DWORD size, PDWORD needed, PDWORD options) override;
    STDMETHOD(DrvUpgradeRegistrySetting)(HANDLE, PCSTR, PCSTR) override { return E_NOTIMPL; }
    STDMETHOD(DrvUpdateUISetting)(PVOID object, PVOID item, DWORD, DWORD mode) override;
};

// An apply as the plug-in's callback heard it.
struct ApplyRecord {
    CPSUICBPARAM callback;
    PageCallbackBlock pages;
};

struct PageHost {
    PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // The context of a document page (the block as page data) or of a printer page (the
    // device context as page data).
    PageContext* DocumentContext();
    PageContext* PrinterContext();
    // Puts the driver's items into the common-UI parameters.
    void SetDriverItems(std::vector<OPTITEM> driverItems);

    OEMUIOBJ object = {sizeof(OEMUIOBJ), nullptr};
    DocSettings settings{}; // the sheet's record, pOEMDM
    DEVMODEW devmode{};     // the public part
    RecordingDriver driver;
    std::vector<OPTITEM> items;
    std::vector<ApplyRecord> applies;
    OEMUIPSPARAM sheet{};
    OEMCUIPPARAM common{};
    PageDataBlock block{};
    DevicePageContext device{};
    PROPSHEETPAGEW page{};
};

class PageTest : public SettingsCoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the rules (a JSON rules array of a constraint source) for the constraint engine.
    static void UseRules(const std::string& rules);

    // Makes the page from its QDDLGRES template with the procedure and the host's document
    // (printer) context, as the sheet does when the page is first shown, and shows it.
    HWND OpenPage(int templateId, DLGPROC procedure);
    HWND OpenPrinterPage(int templateId, DLGPROC procedure);
    // The page's WM_NOTIFY of a sheet notification; the page's answer (DWLP_MSGRESULT when
    // the procedure handled the message).
    LRESULT Notify(HWND page, int code);
    static HWND Control(HWND page, int id) { return GetDlgItem(page, id); }
    // PSM_CHANGED notices the stand-in sheet had from the page.
    int ChangeCount(HWND page) const;

    std::unique_ptr<PageHost> owned = std::make_unique<PageHost>();
    PageHost& host = *owned;
    HWND sheet = nullptr;
    HMODULE templates = nullptr;
    HMODULE images = nullptr;

private:
    HWND MakePage(int templateId, DLGPROC procedure, PageContext* context);
};

} // namespace qdtest
