// The plug-in interfaces: each slot at its documented vtable index, the vtable pointer at
// offset 0 where a C caller finds lpVtbl, and the interface ids.
#include <prcomoem.h>
#include <ps_driver_features.h>

#include <gmock/gmock.h>

#include <cstring>

namespace {

// Under the Itanium ABI a pointer to a virtual member function holds 1 + the slot's byte
// offset in the vtable.
template <typename Method> size_t SlotOf(Method method) {
    // Under this ABI a pointer to a member function is two words: the pointer or vtable offset,
    // then the adjustment for this.
    static_assert(sizeof(method) == 2 * sizeof(ptrdiff_t));
    ptrdiff_t words[2];
    std::memcpy(words, &method, sizeof words);
    // For example, on a 64-bit build slot 3 sits at byte offset 24, so the word holds 25, and (25
    // - 1) / 8 gives 3.
    return static_cast<size_t>(words[0] - 1) / sizeof(void*);
}

TEST(DriverKitInterfacesTest, PrintOemUISlots) {
    // QueryInterface, AddRef and Release fill slots 0 to 2 of every interface, so each interface's
    // own methods begin at 3.
    EXPECT_EQ(SlotOf(&IPrintOemUI::QueryInterface), 0u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::AddRef), 1u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::Release), 2u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::GetInfo), 3u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::DevMode), 4u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::PublishDriverInterface), 5u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::CommonUIProp), 6u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::DocumentPropertySheets), 7u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::DevicePropertySheets), 8u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::DevQueryPrintEx), 9u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::DeviceCapabilities), 10u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::UpgradePrinter), 11u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::PrinterEvent), 12u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::DriverEvent), 13u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::QueryColorProfile), 14u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::FontInstallerDlgProc), 15u);
    EXPECT_EQ(SlotOf(&IPrintOemUI::UpdateExternalFonts), 16u);
}

TEST(DriverKitInterfacesTest, PrintOemPSSlots) {
    EXPECT_EQ(SlotOf(&IPrintOemPS::QueryInterface), 0u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::GetInfo), 3u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::DevMode), 4u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::EnableDriver), 5u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::DisableDriver), 6u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::EnablePDEV), 7u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::DisablePDEV), 8u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::ResetPDEV), 9u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::PublishDriverInterface), 10u);
    EXPECT_EQ(SlotOf(&IPrintOemPS::Command), 11u);
}

TEST(DriverKitInterfacesTest, DriverServiceAndFactorySlots) {
    // The UI and PS service interfaces share DrvGetDriverSetting at slot 3 but differ from slot 4
    // on.
    EXPECT_EQ(SlotOf(&IPrintOemDriverUI::DrvGetDriverSetting), 3u);
    EXPECT_EQ(SlotOf(&IPrintOemDriverUI::DrvUpgradeRegistrySetting), 4u);
    EXPECT_EQ(SlotOf(&IPrintOemDriverUI::DrvUpdateUISetting), 5u);
    EXPECT_EQ(SlotOf(&IPrintOemDriverPS::DrvGetDriverSetting), 3u);
    EXPECT_EQ(SlotOf(&IPrintOemDriverPS::DrvWriteSpoolBuf), 4u);
    EXPECT_EQ(SlotOf(&IClassFactory::CreateInstance), 3u);
    EXPECT_EQ(SlotOf(&IClassFactory::LockServer), 4u);
}

// A driver service object reached the way a C caller reaches it: through the table of
// function pointers at the start of the object.
struct FakeDriverPS final : IPrintOemDriverPS {
    // Only DrvWriteSpoolBuf does real work, reporting every byte as written, so a call that
    // reaches it can be told by its result.
    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP DrvGetDriverSetting(PVOID, PCSTR, PVOID, DWORD, PDWORD, PDWORD) override {
        return E_FAIL;
    }
    STDMETHODIMP DrvWriteSpoolBuf(PDEVOBJ, PVOID, DWORD cbSize, DWORD* written) override {
        *written = cbSize;
        return S_OK;
    }
};

// Mirrors the table as C sees it. The four slots 0 to 3 run from QueryInterface through
// DrvGetDriverSetting, so the pointer that follows is slot 4, matching SlotOf for
// DrvWriteSpoolBuf.
struct DriverPSVtbl {
    void* slots[4];
    HRESULT (*DrvWriteSpoolBuf)(IPrintOemDriverPS* self, PDEVOBJ, PVOID, DWORD, DWORD*);
};

TEST(DriverKitInterfacesTest, VtablePointerSitsAtOffsetZero) {
    FakeDriverPS driver;
    const DriverPSVtbl* lpVtbl;
    // Copies the first pointer-sized bytes of the object, which is where a C caller reads lpVtbl.
    std::memcpy(&lpVtbl, static_cast<const void*>(&driver), sizeof lpVtbl);
    DWORD written = 0;
    char bytes[] = "%!PS";
    // Calls through the table with the object passed explicitly as the first argument, and expects
    // FakeDriverPS's override to answer with the full count.
    EXPECT_EQ(lpVtbl->DrvWriteSpoolBuf(&driver, nullptr, bytes, 4, &written), S_OK);
    EXPECT_EQ(written, 4u);
}

TEST(DriverKitInterfacesTest, InterfaceIds) {
    // Spot-checks one field of several ids. The PS service id is then compared in full.
    EXPECT_EQ(IID_IUnknown.Data4[0], 0xC0);
    EXPECT_EQ(IID_IClassFactory.Data1, 1u);
    EXPECT_EQ(IID_IPrintOemUI.Data1, 0xC6A7A9D0u);
    EXPECT_EQ(IID_IPrintOemPS.Data2, 0x8E1A);
    // The two service interfaces must have distinct ids, or QueryInterface could not answer one
    // and refuse the other.
    EXPECT_FALSE(IsEqualIID(IID_IPrintOemDriverUI, IID_IPrintOemDriverPS));
    EXPECT_TRUE(IsEqualIID(
        IID_IPrintOemDriverPS,
        GUID{0xD90060C7, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}}));
}

} // namespace
