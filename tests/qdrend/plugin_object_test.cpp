// The module and the plug-in object in both builds: the class object it serves, the factory,
// the object's interfaces and GetInfo, the driver services it holds, the Command results over
// a whole job, unloading, and reference counts under threads.
#include "render_fixture.h"

#include <ps_job.h>

#include <common/plugin_class_ids.h>

#include <gmock/gmock.h>

#include <string_view>
#include <thread>
#include <vector>

using namespace qdtest;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Driver services that count their references.
class CountedServices final : public IPrintOemDriverPS {
public:
    // Starts at 1 for the test's own reference. The object lives on the stack, so Release never
    // deletes it.
    LONG refs = 1;
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
        bool known = riid == IID_IPrintOemDriverPS || riid == IID_IUnknown;
        *ppv = known ? this : nullptr;
        // Adds one only for a known interface, as a successful QueryInterface hands out a
        // reference.
        refs += known;
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(DrvGetDriverSetting)(PVOID, PCSTR, PVOID, DWORD, PDWORD, PDWORD) override {
        return E_NOTIMPL;
    }
    STDMETHOD(DrvWriteSpoolBuf)(PDEVOBJ, PVOID, DWORD, DWORD*) override { return E_NOTIMPL; }
};

// An object that answers for nothing: neither a driver nor a usable outer object.
class NotADriverOuter final : public IUnknown {
public:
    STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts, since the object lives on the stack.
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
};

// One GetInfo call: the mode, the buffer size passed and whether pcbNeeded is null, plus the
// result, needed size, last error and leading buffer bytes expected.
struct GetInfoCase {
    const char* name;
    DWORD mode;
    DWORD bufferSize;
    bool nullNeeded;
    HRESULT result;
    DWORD needed;
    DWORD lastError; // user-mode build; the kernel-mode build sets none
    std::string_view bytes;
};

// Version reports 4 needed even with an 8-byte buffer. A 3-byte signature buffer fails yet still
// reports 4. Publisher info fails with 8 needed and leaves the last error alone. A null needed
// pointer fails with ERROR_INVALID_PARAMETER.
const GetInfoCase kGetInfoCases[] = {
    {"Signature", OEMGI_GETSIGNATURE, 4, false, S_OK, 4, kUntouched, "SPLX"},
    {"Version", OEMGI_GETVERSION, 8, false, S_OK, 4, kUntouched, {"\x01\0\0\0", 4}},
    {"ShortBuffer", OEMGI_GETSIGNATURE, 3, false, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, ""},
    {"PublisherInfo", OEMGI_GETPUBLISHERINFO, 64, false, E_FAIL, 8, kUntouched, ""},
    {"InterfaceVersion", OEMGI_GETINTERFACEVERSION, 64, false, E_FAIL, 0, ERROR_INVALID_PARAMETER,
     ""},
    {"NoNeeded", OEMGI_GETSIGNATURE, 4, true, E_FAIL, 0, ERROR_INVALID_PARAMETER, ""},
};

TEST_P(RenderTest, GetInfoAnswersSignatureAndVersionOnly) {
    for (const GetInfoCase& c : kGetInfoCases) {
        SCOPED_TRACE(c.name);
        char buffer[64] = {};
        DWORD needed = 0;
        // Presetting a known value shows whether GetInfo set the last error at all.
        SetLastError(kUntouched);
        EXPECT_EQ(plugin->GetInfo(c.mode, buffer, c.bufferSize, c.nullNeeded ? nullptr : &needed),
                  c.result);
        EXPECT_EQ(needed, c.needed);
        EXPECT_EQ(GetLastError(), Kernel() ? kUntouched : c.lastError);
        // Only as many bytes as expected are compared, so an empty expectation checks nothing in
        // the buffer.
        EXPECT_EQ(std::string_view(buffer, c.bytes.size()), c.bytes);
    }
}

TEST_P(RenderModuleTest, ServesOnlyTheRenderPluginClass) {
    // A non-null start value shows the failure writes null to the out pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(module->GetClassObject(UiPluginClassId, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);

    IUnknown* factory = nullptr;
    ASSERT_EQ(module->GetClassObject(RenderPluginClassId, IID_IUnknown,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    // The class object answers IUnknown but not the plug-in interface.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->QueryInterface(IID_IPrintOemPS, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Zero shows the test held the only reference to the factory.
    EXPECT_EQ(factory->Release(), 0u);
}

TEST_P(RenderModuleTest, FactoryRefusesAggregationAndForeignInterfaces) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(module->GetClassObject(RenderPluginClassId, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    NotADriverOuter outer;
    void* object = reinterpret_cast<void*>(1);
    // A non-null outer is refused with CLASS_E_NOAGGREGATION, even for the plug-in's own
    // interface.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IPrintOemPS, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // Without an outer, asking for an interface the object lacks fails and leaves no object alive,
    // which CanUnloadNow then shows.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(module->CanUnloadNow(), S_OK) << "a refused object does not stay alive";
    factory->Release();
}

TEST_P(RenderModuleTest, CannotUnloadWhileAnObjectOrALockLives) {
    EXPECT_EQ(module->CanUnloadNow(), S_OK);
    IPrintOemPS* plugin = NewPlugin();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);
    EXPECT_EQ(plugin->Release(), 0u);
    EXPECT_EQ(module->CanUnloadNow(), S_OK);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(module->GetClassObject(RenderPluginClassId, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    // Holding a factory does not block unloading; LockServer does, until it is undone.
    EXPECT_EQ(module->CanUnloadNow(), S_OK) << "a factory alone does not hold the module";
    factory->LockServer(TRUE);
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(module->CanUnloadNow(), S_OK);
    factory->Release();
}

TEST_P(RenderTest, AnswersForItsOwnInterfacesOnly) {
    IUnknown* unknown = nullptr;
    ASSERT_EQ(plugin->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // IUnknown is the same pointer as the plug-in. Releasing it gives 1 because the fixture still
    // holds its reference.
    EXPECT_EQ(unknown, static_cast<IUnknown*>(plugin));
    EXPECT_EQ(unknown->Release(), 1u);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(plugin->QueryInterface(IID_IPrintOemUI, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST_P(RenderModuleTest, KeepsTheFirstDriverServicesUntilDisabled) {
    IPrintOemPS* plugin = NewPlugin();
    ASSERT_TRUE(plugin);
    NotADriverOuter stranger;
    // An object that is not driver services is refused, and so is null.
    EXPECT_EQ(plugin->PublishDriverInterface(&stranger), E_FAIL);
    EXPECT_EQ(plugin->PublishDriverInterface(nullptr), E_FAIL);
    CountedServices first, second;
    EXPECT_EQ(plugin->PublishDriverInterface(&first), S_OK);
    EXPECT_EQ(plugin->PublishDriverInterface(&second), S_OK);
    // The first services gain one reference. The second are accepted with S_OK but not held, since
    // the object keeps the first until DisableDriver.
    EXPECT_EQ(first.refs, 2);
    EXPECT_EQ(second.refs, 1);
    EXPECT_EQ(plugin->DisableDriver(), S_OK);
    EXPECT_EQ(first.refs, 1);
    // After DisableDriver, the next services published are held in their place.
    EXPECT_EQ(plugin->PublishDriverInterface(&second), S_OK);
    EXPECT_EQ(second.refs, 2);
    EXPECT_EQ(plugin->Release(), 0u);
    EXPECT_EQ(second.refs, 1) << "the object releases what it holds when it goes";
}

TEST_P(RenderTest, EveryInjectionPointOfAJobSucceedsWithResultZero) {
    qdhost::DevModeBuffer devmode = DefaultDevMode();
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    std::vector<qdhost::Injection> injections;
    qdhost::JobDescription job;
    job.documentName = u"Report";
    job.jobId = 7;
    job.pages = 2;
    ASSERT_TRUE(qdhost::PrintJob(*driver, *device, job, &injections));
    // Two pages give 21 injection calls for the job plus 10 per page.
    EXPECT_EQ(injections.size(), 21u + 2 * 10u);
    for (const qdhost::Injection& injection : injections) {
        EXPECT_EQ(injection.result, S_OK) << injection.point;
        EXPECT_EQ(injection.pluginResult, 0u) << injection.point;
    }
    EXPECT_EQ(injections.front().point, static_cast<DWORD>(PSINJECT_BEGINSTREAM));
    EXPECT_EQ(injections.back().point, static_cast<DWORD>(PSINJECT_ENDSTREAM));
    // StartDoc first, then StartPage and SendPage for each page, then EndDoc.
    EXPECT_THAT(device->CalledIndexes(),
                ElementsAre(INDEX_DrvStartDoc, INDEX_DrvStartPage, INDEX_DrvSendPage,
                            INDEX_DrvStartPage, INDEX_DrvSendPage, INDEX_DrvEndDoc));
    // The first call, StartDoc, carries the document name and the job id.
    EXPECT_EQ(device->calls[0].text, u"Report");
    EXPECT_EQ(device->calls[0].value, 7u);
    // The stream opens with the PJL universal exit sequence and JOB. It closes with EOJ between
    // two such sequences.
    EXPECT_THAT(device->stream, StartsWith("\x1B%-12345X@PJL JOB\r\n"));
    EXPECT_THAT(device->stream, HasSubstr("@PJL ENTER LANGUAGE=POSTSCRIPT\r\n%!PS-Adobe-3.0\n"));
    EXPECT_THAT(device->stream, EndsWith("%%EOF\n\x1B%-12345X@PJL EOJ\r\n\x1B%-12345X"));
    DWORD result = kUntouched;
    // A command index the plug-in does not know still returns S_OK with a result of 0.
    EXPECT_EQ(plugin->Command(&device->devobj, 12345, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 0u);
    driver->DisableDevice(*device);
}

TEST_P(RenderModuleTest, ReferenceCountsStayExactUnderThreads) {
    // Eight threads each make 20000 AddRef and Release pairs. A lost increment or decrement would
    // change the counts checked after the join.
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    IPrintOemPS* plugin = NewPlugin();
    ASSERT_TRUE(plugin);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([plugin] {
            for (int i = 0; i < kRounds; ++i) {
                plugin->AddRef();
                plugin->Release();
            }
        });
    for (auto& thread : threads)
        thread.join();
    // After the threads only the creation reference remains, so AddRef gives 2 and two Releases
    // bring the count to 0.
    EXPECT_EQ(plugin->AddRef(), 2u);
    EXPECT_EQ(plugin->Release(), 1u);
    EXPECT_EQ(plugin->Release(), 0u);
    EXPECT_EQ(module->CanUnloadNow(), S_OK);
}

TEST_P(RenderModuleTest, RacingReleasesFreeTheObjectExactlyOnce) {
    constexpr int kThreads = 8;
    // In each of 200 rounds, eight references are released by eight threads at once. CanUnloadNow
    // is S_OK only once the object is gone, so a round in which no Release frees it fails.
    for (int round = 0; round < 200; ++round) {
        IPrintOemPS* shared = NewPlugin();
        ASSERT_TRUE(shared);
        for (int t = 1; t < kThreads; ++t)
            shared->AddRef();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([shared] { shared->Release(); });
        for (auto& thread : threads)
            thread.join();
        ASSERT_EQ(module->CanUnloadNow(), S_OK) << "round " << round;
    }
}

} // namespace
