// The plug-in object and its module: the class object, the unload query, the GetInfo table,
// the driver interface, and the slots that are left to the driver.
#include "ui_plugin_fixture.h"

#include <common/plugin_class_ids.h>

#include <gmock/gmock.h>

#include <cstring>

namespace {

using qdtest::UiPluginTest;

class PluginObjectTest : public UiPluginTest {
protected:
    void SetUp() override {
        UiPluginTest::SetUp();
        Load();
    }
};

struct InfoCase {
    DWORD mode;
    DWORD size;
    HRESULT result;
    DWORD needed;
    DWORD error;
    const char* written; // the 4 bytes written, or null for none
};

TEST_F(PluginObjectTest, GetInfoAnswersSignatureAndVersionOnly) {
    // A signature needs 4 bytes, so a size of 3 fails and reports 4. The version writes 4 bytes
    // even with 8 available. Publisher info with enough room reports that it is not supported and
    // sets needed to 0. With 2 bytes it reports 4 needed. The interface version and mode 7 leave
    // needed at the 0xCC sentinel.
    const InfoCase cases[] = {
        {OEMGI_GETSIGNATURE, 4, S_OK, 4, 0, "SPLX"},
        {OEMGI_GETSIGNATURE, 3, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, nullptr},
        {OEMGI_GETVERSION, 8, S_OK, 4, 0, "\x01\x00\x00\x00"},
        {OEMGI_GETPUBLISHERINFO, 4, E_FAIL, 0, ERROR_NOT_SUPPORTED, nullptr},
        {OEMGI_GETPUBLISHERINFO, 2, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, nullptr},
        {OEMGI_GETINTERFACEVERSION, 4, E_FAIL, 0xCC, ERROR_INVALID_PARAMETER, nullptr},
        {7, 4, E_FAIL, 0xCC, ERROR_INVALID_PARAMETER, nullptr},
    };
    for (const InfoCase& c : cases) {
        char buffer[8];
        // The 0x55 fill shows whether the call wrote anything.
        std::memset(buffer, 0x55, sizeof buffer);
        DWORD needed = 0xCC;
        // The error is cleared so the check below sees only this call's error.
        SetLastError(0);
        EXPECT_EQ(Plugin()->GetInfo(c.mode, buffer, c.size, &needed), c.result) << c.mode;
        EXPECT_EQ(needed, c.needed) << c.mode << " " << c.size;
        if (FAILED(c.result)) {
            EXPECT_EQ(GetLastError(), c.error) << c.mode << " " << c.size;
        }
        if (c.written) {
            EXPECT_EQ(std::memcmp(buffer, c.written, 4), 0) << c.mode;
        } else {
            EXPECT_EQ(buffer[0], 0x55) << c.mode << ": the buffer stays untouched";
        }
    }
    char buffer[4];
    // A null pointer for the needed size fails even for the signature, which otherwise succeeds
    // with 4 bytes.
    EXPECT_EQ(Plugin()->GetInfo(OEMGI_GETSIGNATURE, buffer, 4, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(PluginObjectTest, ModuleStaysWhileAnObjectLivesOrAServerLockIsHeld) {
    std::string error;
    // A second load of the module gives a handle that stays valid after the fixture's driver is
    // released below.
    auto held = qdhost::PluginModule::Load(u"QDUIPLUG.DLL", qdhost::DriverMode::User, error);
    ASSERT_TRUE(held) << error;
    const qdhost::PluginModule& module = *held;
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "the driver's object lives";
    IClassFactory* factory = nullptr;
    ASSERT_EQ(module.GetClassObject(UiPluginClassId, IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory)),
              S_OK);
    IUnknown* unknown = nullptr;
    // The factory refuses IPrintOemDriverUI, sets the output to null, and refuses aggregation with
    // an outer object.
    EXPECT_EQ(
        factory->CreateInstance(nullptr, IID_IPrintOemDriverUI, reinterpret_cast<void**>(&unknown)),
        E_NOINTERFACE);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IUnknown,
                                      reinterpret_cast<void**>(&unknown)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    IPrintOemUI* plugin = driver->plugin();
    // The extra reference keeps the plug-in object alive after driver.reset(). The Release below
    // returning 0 shows that it was the last reference.
    plugin->AddRef();
    driver.reset();
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "a second reference and a lock";
    EXPECT_EQ(plugin->Release(), 0u);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "the lock alone";
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    // After the lock is dropped and the object is gone, the module may unload. This shows that the
    // two refused CreateInstance calls left no count behind.
    EXPECT_EQ(module.CanUnloadNow(), S_OK) << "the refused instances left no object";
    factory->Release();
}

TEST_F(PluginObjectTest, ClassObjectIsOnlyForThePluginsClass) {
    // The output starts non-null so the check shows that the refused call clears it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(driver->module().GetClassObject(RenderPluginClassId, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    // The class object is served only as IClassFactory. Asking for IPrintOemUI directly is
    // refused.
    EXPECT_EQ(driver->module().GetClassObject(UiPluginClassId, IID_IPrintOemUI, &object),
              E_NOINTERFACE);
}

// A driver object that answers for the driver interface and counts its references.
class CountingServices final : public IPrintOemDriverUI {
public:
    // Only IUnknown and IPrintOemDriverUI are answered, and each answer adds a reference. Release
    // never frees the object, because the test keeps it on the stack.
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
        if (riid != IID_IUnknown && riid != IID_IPrintOemDriverUI) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(DrvGetDriverSetting)(PVOID, PCSTR, PVOID, DWORD, PDWORD, PDWORD) override {
        return E_FAIL;
    }
    STDMETHOD(DrvUpgradeRegistrySetting)(HANDLE, PCSTR, PCSTR) override { return E_NOTIMPL; }
    STDMETHOD(DrvUpdateUISetting)(PVOID, PVOID, DWORD, DWORD) override { return E_NOTIMPL; }

    // The count starts at 1 for the test's own reference, so 2 means the plug-in holds one.
    ULONG refs = 1;
};

TEST_F(PluginObjectTest, DriverInterfaceIsKeptOnceAndReleasedWithTheObject) {
    IPrintOemUI* plugin = NewPlugin();
    CountingServices first, second;
    // A null interface is refused.
    EXPECT_EQ(plugin->PublishDriverInterface(nullptr), E_FAIL);
    EXPECT_EQ(plugin->PublishDriverInterface(&first), S_OK);
    EXPECT_EQ(plugin->PublishDriverInterface(&second), S_OK);
    // The plug-in kept and referenced the first interface. The second was accepted but not
    // referenced. Releasing the plug-in object returns the first interface's count to 1.
    EXPECT_EQ(first.refs, 2u);
    EXPECT_EQ(second.refs, 1u) << "the first interface stays";
    EXPECT_EQ(plugin->Release(), 0u);
    EXPECT_EQ(first.refs, 1u);
}

TEST_F(PluginObjectTest, SlotsLeftToTheDriverAnswerNotImplemented) {
    DEVQUERYPRINT_INFO query;
    // The 0x5A fill shows that DevQueryPrintEx writes nothing to the query, since cchNeeded keeps
    // the fill.
    std::memset(&query, 0x5A, sizeof query);
    EXPECT_EQ(Plugin()->DevQueryPrintEx(nullptr, &query, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(Plugin()->FontInstallerDlgProc(nullptr, WM_INITDIALOG, 0, 0), E_NOTIMPL);
    EXPECT_EQ(Plugin()->UpdateExternalFonts(nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(query.cchNeeded, 0x5A5A5A5Au);
}

} // namespace
