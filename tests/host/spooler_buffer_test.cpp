// The host's reads of the spooler's size-then-read calls: data that grows between the calls
// is asked for again until the read is whole; a call that fails otherwise, or that says the
// buffer is too small without asking for more, ends the read with its error.
#include <spooler_buffer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Data that grows by `growth` bytes after each call, up to `calls` calls, as a printer that
// another program changes between a reader's calls.
class GrowingData {
public:
    GrowingData(size_t size, size_t growth, int calls)
        : size_(size), growth_(growth), calls_(calls) {}

    // The BOOL kind: FALSE with ERROR_INSUFFICIENT_BUFFER while the buffer is too small.
    BOOL Get(LPBYTE buffer, DWORD size, LPDWORD needed) { return Read(buffer, size, needed) == 0; }
    // The GetPrinterData kind: ERROR_MORE_DATA while the buffer is too small.
    DWORD GetData(LPBYTE buffer, DWORD size, LPDWORD needed) {
        DWORD error = Read(buffer, size, needed);
        return error == ERROR_INSUFFICIENT_BUFFER ? ERROR_MORE_DATA : error;
    }

    std::string Content() const { return std::string(size_, 'd'); }
    int calls() const { return made_; }

private:
    DWORD Read(LPBYTE buffer, DWORD size, LPDWORD needed) {
        ++made_;
        *needed = static_cast<DWORD>(size_);
        DWORD error = ERROR_SUCCESS;
        if (size < size_)
            error = ERROR_INSUFFICIENT_BUFFER;
        else
            std::memset(buffer, 'd', size_);
        SetLastError(error);
        if (made_ < calls_)
            size_ += growth_;
        return error;
    }

    size_t size_, growth_;
    int calls_, made_ = 0;
};

TEST(SpoolerBufferTest, DataThatGrowsBetweenTheCallsIsAskedForUntilWhole) {
    for (int growths : {0, 1, 5}) {
        GrowingData data(100, 40, growths + 1);
        std::vector<BYTE> buffer = qdhost::SpoolerBuffer(
            [&](LPBYTE b, DWORD size, LPDWORD needed) { return data.Get(b, size, needed); });
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), data.Content()) << growths;
        EXPECT_EQ(data.calls(), growths + 2) << growths;

        GrowingData value(100, 40, growths + 1);
        DWORD error = ERROR_GEN_FAILURE;
        std::vector<BYTE> bytes = qdhost::SpoolerData(
            [&](LPBYTE b, DWORD size, LPDWORD needed) { return value.GetData(b, size, needed); },
            error);
        EXPECT_EQ(error, ERROR_SUCCESS) << growths;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), value.Content()) << growths;
    }
}

TEST(SpoolerBufferTest, AFailureEndsTheReadWithItsError) {
    struct Case {
        DWORD error;
        DWORD needed;
    };
    // Another error; "too small" for a size the buffer already has.
    for (Case c : {Case{ERROR_INVALID_HANDLE, 100}, Case{ERROR_INSUFFICIENT_BUFFER, 0}}) {
        int calls = 0;
        std::vector<BYTE> buffer =
            qdhost::SpoolerBuffer([&](LPBYTE, DWORD, LPDWORD needed) -> BOOL {
                ++calls;
                *needed = c.needed;
                SetLastError(c.error);
                return FALSE;
            });
        EXPECT_TRUE(buffer.empty());
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(calls, 1);

        DWORD error = ERROR_SUCCESS;
        DWORD answer = c.error == ERROR_INSUFFICIENT_BUFFER ? ERROR_MORE_DATA : c.error;
        std::vector<BYTE> bytes = qdhost::SpoolerData(
            [&](LPBYTE, DWORD, LPDWORD needed) -> DWORD {
                *needed = c.needed;
                return answer;
            },
            error);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(error, answer);
    }
}

} // namespace
