// Binding of the SNMP layer: both system libraries, one of them missing, an entry missing, and
// the systems that bind otherwise (NT 4.0 without the string-to-identifier call, Windows 9x
// without the manager libraries).
#include "mib_exports.h"
#include "oid_string.h"
#include "snmp_layer.h"
#include "snmp_session.h"
#include "support/dev_query.h"
#include "support/snmp_agent.h"

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <temp_root.h>

namespace {

using qdtest::FakeAgent;
namespace ber = qdtest::ber;

// Checks whether a module is already mapped into this process. GetModuleHandleW neither loads the
// module nor adds a reference, so the check leaves the binding state as it was. The cast works
// because the UTF-16 literal has the same layout as a wide string on Windows.
bool Loaded(const char16_t* name) {
    return GetModuleHandleW(reinterpret_cast<LPCWSTR>(name)) != nullptr;
}

// An SNMPAPI.DLL that lacks SnmpUtilVarBindListFree, beside a complete MGMTAPI.DLL.
void InstallIncompleteLibraries() {
    // The first flag installs SNMPAPI.DLL and the second MGMTAPI.DLL. Only the manager library is
    // installed here, so the SNMPAPI.DLL copied next is the only one in the system folder.
    qdtest::InstallManagerLibraries(false, true);
    qdtest::CopyHostFile(std::string(QD_TEST_INCOMPLETE_DIR) + "/SNMPAPI.DLL",
                         qd::HostPathFromWindows(u"C:\\WINDOWS\\System32\\SNMPAPI.DLL"));
}

class BindingTest : public qdtest::RootedTest {
protected:
    // The binding holds for the whole process, so each test unbinds at the end and the next test
    // starts from an unbound layer.
    void TearDown() override { UnbindSnmpLayer(); }
};

TEST_F(BindingTest, BothLibrariesBindTheSystemEntries) {
    qdtest::InstallManagerLibraries(true, true);
    // BindSnmpLayer returns 1 when every entry is bound and 0 when binding fails.
    ASSERT_EQ(BindSnmpLayer(), 1);
    EXPECT_TRUE(IsSnmpLayerBound());
    // With both libraries present on the current system version, the open and parse entries point
    // into the system libraries rather than to the client's own functions.
    EXPECT_NE(Snmp().MgrOpen, &OpenSnmpSession);
    EXPECT_NE(Snmp().MgrStrToOid, &ParseOidString);
    EXPECT_TRUE(Loaded(u"MGMTAPI.DLL") && Loaded(u"SNMPAPI.DLL"));
    // A second bind while already bound still reports success and needs only the one unbind that
    // follows.
    EXPECT_EQ(BindSnmpLayer(), 1) << "bound once per process";
    UnbindSnmpLayer();
    EXPECT_FALSE(IsSnmpLayerBound());
    // Unbinding frees both libraries it loaded, so neither stays mapped.
    EXPECT_FALSE(Loaded(u"MGMTAPI.DLL") || Loaded(u"SNMPAPI.DLL"));
}

TEST_F(BindingTest, OneLibraryAloneGivesTheOwnClientAndStaysLoaded) {
    // Each round installs only one library under a fresh TempRoot, so the library from the
    // previous round is gone.
    for (bool snmpApi : {true, false}) {
        qdtest::TempRoot root;
        qdtest::InstallManagerLibraries(snmpApi, !snmpApi);
        ASSERT_EQ(BindSnmpLayer(), 1);
        // One library alone is not enough for the system path, so both entries fall back to the
        // own client, but the lone library remains loaded until the unbind.
        EXPECT_EQ(Snmp().MgrOpen, &OpenSnmpSession);
        EXPECT_EQ(Snmp().MgrStrToOid, &ParseOidString);
        EXPECT_TRUE(Loaded(snmpApi ? u"SNMPAPI.DLL" : u"MGMTAPI.DLL"));
        UnbindSnmpLayer();
        EXPECT_FALSE(Loaded(snmpApi ? u"SNMPAPI.DLL" : u"MGMTAPI.DLL"));
    }
}

// For each system version the table gives the expected binding. If the version cannot be read, the
// layer takes the own client completely, the same as Windows 98. NT 4.0 binds the system manager
// but keeps the own parser.
TEST_F(BindingTest, TheSystemVersionChoosesTheEntries) {
    struct Case {
        const char* what;
        qd::OsVersion version;
        DWORD versionFailure;
        bool systemManager; // MGMTAPI.DLL and SNMPAPI.DLL bound
        bool ownParser;     // ParseOidString as the string-to-identifier entry
    } cases[] = {
        {"Windows 98", qd::Windows98(), 0, false, true},
        {"NT 4.0", qd::WindowsNT4(), 0, true, true},
        {"Windows 2000", qd::Windows2000(), 0, true, false},
        {"Windows 10", qd::Windows10(), 0, true, false},
        {"version unreadable", qd::Windows10(), ERROR_INVALID_PARAMETER, false, true},
    };
    qdtest::InstallManagerLibraries(true, true);
    for (auto& c : cases) {
        // Both settings are set in every round, and the failure code is zero for every case but
        // the last, so no round inherits the previous round's version.
        qd::SetOsVersion(c.version);
        qd::FailVersionQuery(c.versionFailure);
        ASSERT_EQ(BindSnmpLayer(), 1) << c.what;
        EXPECT_TRUE(IsSnmpLayerBound()) << c.what;
        EXPECT_EQ(Snmp().MgrOpen != &OpenSnmpSession, c.systemManager) << c.what;
        EXPECT_EQ(Snmp().MgrStrToOid == &ParseOidString, c.ownParser) << c.what;
        EXPECT_EQ(Loaded(u"MGMTAPI.DLL") && Loaded(u"SNMPAPI.DLL"), c.systemManager) << c.what;
        // Without this unbind the next round's bind would return early, and the next version would
        // never be tested.
        UnbindSnmpLayer();
    }
}

// On NT 4.0 the requests go through the manager library and their identifiers through the own
// parser.
TEST_F(BindingTest, NT4QueriesThroughTheManagerLibraryWithTheOwnParser) {
    qdtest::InstallManagerLibraries(true, true);
    qd::SetOsVersion(qd::WindowsNT4());
    std::string address = qdtest::OwnLoopbackAddress(1);
    // The agent answers only requests that contain this BER-encoded sysObjectID identifier and
    // stays silent for all others.
    const std::string sysObjectId = ber::Oid({1, 3, 6, 1, 2, 1, 1, 2, 0});
    FakeAgent agent(address, [&](const std::string& request, int) {
        if (request.find(sysObjectId) == std::string::npos)
            return std::vector<FakeAgent::Reply>{};
        std::string model = ber::Oid({1, 3, 6, 1, 4, 1, 52817, 1, 1, 1, 2, 1, 15, 3, 2});
        return std::vector<FakeAgent::Reply>{
            {ber::Response("mirdle", ber::RequestId(request), model)}};
    });
    // Loading the library under test binds the layer, which is why MGMTAPI.DLL is already mapped
    // just after the load.
    qdtest::DevQuery q = qdtest::LoadDevQuery();
    EXPECT_TRUE(Loaded(u"MGMTAPI.DLL"));
    // A true result with exactly one request shows that the own parser's identifier went out
    // through the manager library and that the returned model was accepted.
    EXPECT_TRUE(q.IsModelOK(address.c_str())) << GetLastError();
    EXPECT_EQ(agent.requests(), 1);
    FreeLibrary(q.module);
}

TEST_F(BindingTest, AMissingEntryLeavesNothingBound) {
    InstallIncompleteLibraries();
    // Binding fails because SNMPAPI.DLL lacks an entry.
    EXPECT_EQ(BindSnmpLayer(), 0);
    const SnmpLayer& layer = Snmp();
    // The failure is rolled back completely: every pointer is left null, including those that
    // could have been bound, and both libraries are unloaded.
    EXPECT_FALSE(layer.MemAlloc || layer.MemFree || layer.OidFree || layer.VarBindFree ||
                 layer.VarBindListFree || layer.MgrOpen || layer.MgrClose || layer.MgrRequest ||
                 layer.MgrStrToOid);
    EXPECT_FALSE(Loaded(u"MGMTAPI.DLL") || Loaded(u"SNMPAPI.DLL"));
    UnbindSnmpLayer();
    // Unbinding after a failed bind, and unbinding twice, must both be harmless.
    UnbindSnmpLayer(); // nothing is freed twice
    EXPECT_FALSE(IsSnmpLayerBound());
}

TEST_F(BindingTest, AnUnboundLayerAnswersEveryQueryWithZeroAndNoError) {
    InstallIncompleteLibraries();
    qdtest::DevQuery q = qdtest::LoadDevQuery();
    ASSERT_NE(q.module, nullptr) << "a failed binding does not stop the library from loading";
    MibOptionEntry option = {};
    MibSupplyEntry supply = {};
    // This sentinel error value shows whether any query writes the last error. The final check
    // expects it unchanged.
    SetLastError(1234);
    EXPECT_FALSE(q.IsAccessOK("127.0.0.1"));
    EXPECT_FALSE(q.IsModelOK("127.0.0.1"));
    // The output entries are zeroed, and the queries must fail without depending on them.
    EXPECT_FALSE(q.OptionRequest("127.0.0.1", 1, &option));
    EXPECT_FALSE(q.MrkSupRequest("127.0.0.1", 1, &supply));
    EXPECT_EQ(q.OverlayRequest("127.0.0.1", 0), nullptr);
    EXPECT_EQ(q.ProfileRequest("127.0.0.1"), nullptr);
    EXPECT_EQ(q.ModelCheckInfo(), nullptr);
    EXPECT_EQ(q.OptionReqInfo(), nullptr);
    EXPECT_EQ(q.MrkSupReqInfo(), nullptr);
    EXPECT_EQ(q.OvlReqInfo(), nullptr);
    EXPECT_EQ(q.CMProfReqInfo(), nullptr);
    EXPECT_EQ(GetLastError(), 1234u);
    FreeLibrary(q.module);
}

TEST_F(BindingTest, WithOnlyTheManagerLibraryTheOwnClientAnswers) {
    // Only MGMTAPI.DLL is installed, so the own client serves the queries even though that library
    // stays loaded.
    qdtest::InstallManagerLibraries(false, true);
    std::string address = qdtest::OwnLoopbackAddress(1);
    FakeAgent agent(address, [](const std::string& request, int) {
        return std::vector<FakeAgent::Reply>{
            {ber::Response("mirdle", ber::RequestId(request), ber::Integer(1))}};
    });
    qdtest::DevQuery q = qdtest::LoadDevQuery();
    EXPECT_TRUE(q.IsAccessOK(address.c_str()));
    EXPECT_EQ(agent.requests(), 1);
    EXPECT_TRUE(Loaded(u"MGMTAPI.DLL"));
    FreeLibrary(q.module);
}

} // namespace
