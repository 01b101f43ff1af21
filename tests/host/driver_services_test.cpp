// The services the host's driver offers a rendering plug-in: the printer's installable
// options by feature, with the size protocol, and bytes into the job stream of a device.
#include <driver_services.h>
#include <host_device.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test gets a fresh services object. TearDown drops the reference that creating it gave.
class DriverServicesTest : public ::testing::Test {
protected:
    void TearDown() override { services->Release(); }

    // Built from feature and selected-option pairs. The tests look features up by these exact
    // names.
    qdhost::DriverServices* services =
        new qdhost::DriverServices({{"Finisher", "WX308"}, {"HardDisk", "True"}});
};

TEST_F(DriverServicesTest, AnswersTheSelectedOptionOfAFeature) {
    char buffer[20];
    std::memset(buffer, 'x', sizeof buffer);
    DWORD needed = 0, options = 0;
    EXPECT_EQ(services->DrvGetDriverSetting(nullptr, "Finisher", buffer, sizeof buffer, &needed,
                                            &options),
              S_OK);
    EXPECT_STREQ(buffer, "WX308");
    // "WX308" is 5 characters plus the terminating zero, so needed is 6. The count of options
    // comes back as 1.
    EXPECT_EQ(needed, 6u);
    EXPECT_EQ(options, 1u);

    needed = 0;
    // Room for 5 bytes is one short of 6. The call fails with the buffer error but still reports
    // 6, so a caller can size its buffer and ask again.
    EXPECT_EQ(services->DrvGetDriverSetting(nullptr, "Finisher", buffer, 5, &needed, nullptr),
              HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(needed, 6u);
    EXPECT_EQ(
        services->DrvGetDriverSetting(nullptr, "finisher", buffer, sizeof buffer, &needed, nullptr),
        E_INVALIDARG)
        << "features compare case-sensitively";
    EXPECT_EQ(
        services->DrvGetDriverSetting(nullptr, nullptr, buffer, sizeof buffer, &needed, nullptr),
        E_INVALIDARG);
}

TEST_F(DriverServicesTest, WritesIntoTheStreamOfTheDevice) {
    qdhost::HostDevice device;
    DWORD written = 0;
    char bytes[] = {'a', '\0', 'b'};
    EXPECT_EQ(services->DrvWriteSpoolBuf(&device.devobj, bytes, 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    // A zero-byte write succeeds and adds nothing. The stream keeps the embedded zero of "a\0b",
    // so writes go by count, not by string length.
    EXPECT_EQ(services->DrvWriteSpoolBuf(&device.devobj, bytes, 0, &written), S_OK);
    EXPECT_EQ(device.stream, std::string("a\0b", 3));
    // A null device fails the write, and written is reset to 0 rather than keeping the earlier 3.
    EXPECT_EQ(services->DrvWriteSpoolBuf(nullptr, bytes, 3, &written), E_FAIL);
    EXPECT_EQ(written, 0u);
}

TEST_F(DriverServicesTest, IsTheDriversServicesInterface) {
    void* object = nullptr;
    EXPECT_EQ(services->QueryInterface(IID_IPrintOemDriverPS, &object), S_OK);
    EXPECT_EQ(object, static_cast<IPrintOemDriverPS*>(services));
    // The successful QueryInterface added a reference. Releasing it here keeps the count right for
    // TearDown's Release.
    services->Release();
    EXPECT_EQ(services->QueryInterface(IID_IPrintOemDriverUI, &object), E_NOINTERFACE);
    // On failure the out pointer is cleared to null.
    EXPECT_EQ(object, nullptr);
}

} // namespace
