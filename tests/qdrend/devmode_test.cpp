// The DevMode handler of the private record in both builds: sizes, defaults, which bytes a
// conversion takes from the incoming record, records that are not the plug-in's, and the
// public fields that follow the record in both directions.
#include "render_fixture.h"

#include "record_image.h"

#include <common/doc_settings_defaults.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace qdtest;

namespace {

// One DevMode call's blocks: public DEVMODEs and private records in and out.
struct Exchange {
    // Passed to the handler as pPublicDMIn and pPublicDMOut by Call, or left out when a test calls
    // with withPublic false.
    DEVMODEW in = {};
    DEVMODEW out = {};
    // Passed as pOEMDMIn and pOEMDMOut; tests often overwrite these records byte by byte with
    // memset and memcpy, so they are treated as raw images as well as structs.
    DocSettings inRecord;
    DocSettings outRecord;
};

// Parameterised over kRenderBuilds at the end of the file, so every TEST_P below runs once against
// each build's plugin and can branch on Kernel().
class DevModeTest : public RenderTest {
protected:
    // The module's default record.
    DocSettings Defaults() {
        // Taken from the module's own default DEVMODE, so the expected record is whatever the
        // build produces, not a separately initialised DocSettings.
        qdhost::DevModeBuffer devmode = DefaultDevMode();
        return Record(devmode);
    }

    Exchange DefaultExchange() {
        Exchange x;
        // Both records start at the module defaults, so a test only has to change the bytes or
        // fields it probes.
        x.inRecord = x.outRecord = Defaults();
        qdhost::SetDriverDefaults(x.in, u"T610");
        qdhost::SetDriverDefaults(x.out, u"T610");
        // Clearing the input mask means no public field overrides the record unless a test sets
        // its bit; the copies case with fields 0 keeps the record's 5 for this reason.
        x.in.dmFields = 0;
        return x;
    }

    // The default buffer size of 3384 is the size OEMDM_SIZE reports; withPublic false passes null
    // public DEVMODEs so only the record-to-record path is exercised.
    HRESULT Call(DWORD mode, Exchange& x, bool withPublic = true, DWORD bufferSize = 3384) {
        OEMDMPARAM param = {};
        param.cbSize = sizeof param;
        param.pPublicDMIn = withPublic ? &x.in : nullptr;
        param.pPublicDMOut = withPublic ? &x.out : nullptr;
        param.pOEMDMIn = &x.inRecord;
        param.pOEMDMOut = &x.outRecord;
        param.cbBufSize = bufferSize;
        return plugin->DevMode(mode, &param);
    }
};

// kUntouched is set before each failing call so the test can tell whether the handler wrote the
// last error: the kernel build leaves it alone, the user build sets ERROR_INVALID_PARAMETER.
TEST_P(DevModeTest, SizeIsTheRecordsAndOtherModesFail) {
    OEMDMPARAM param = {};
    param.cbBufSize = 12345;
    // The size query overwrites whatever cbBufSize held, 12345 here, with the record size.
    EXPECT_EQ(plugin->DevMode(OEMDM_SIZE, &param), S_OK);
    EXPECT_EQ(param.cbBufSize, 3384u);
    for (DWORD mode : {0u, 5u}) {
        SetLastError(kUntouched);
        EXPECT_EQ(plugin->DevMode(mode, &param), E_FAIL);
        EXPECT_EQ(GetLastError(), Kernel() ? kUntouched : ERROR_INVALID_PARAMETER);
    }
    SetLastError(kUntouched);
    // A null parameter block fails with the same last-error rule as an unknown mode.
    EXPECT_EQ(plugin->DevMode(OEMDM_SIZE, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), Kernel() ? kUntouched : ERROR_INVALID_PARAMETER);
}

TEST_P(DevModeTest, DefaultsFillTheRecordAndBothPublicDevModes) {
    DocSettings expected;
    InitDocSettingsDefaults(&expected);
    Exchange x = DefaultExchange();
    // Filling the output record with 0xA5 first proves that the default mode writes every byte of
    // it, since the result must match the InitDocSettingsDefaults image exactly.
    std::memset(&x.outRecord, 0xA5, sizeof x.outRecord);
    // A set input mask checks that the defaults are written into the input DEVMODE's values while
    // its dmFields stays as it was.
    x.in.dmFields = DM_COPIES;
    x.out.dmFields = 0;
    // Set to a non-default method so the handler's rewrite to DMICMMETHOD_NONE is visible.
    x.out.dmICMMethod = DMICMMETHOD_DEVICE;
    ASSERT_EQ(Call(OEMDM_DEFAULT, x), S_OK);
    EXPECT_TRUE(SameImage(ImageOf(expected), ImageOf(x.outRecord)));
    EXPECT_EQ(x.in.dmPaperSize, +expected.PaperSize);
    EXPECT_EQ(x.in.dmMediaType, static_cast<DWORD>(expected.PaperType));
    EXPECT_EQ(x.in.dmDefaultSource, +expected.InTray);
    EXPECT_EQ(x.in.dmPrintQuality, +expected.ResolutionX);
    EXPECT_EQ(x.in.dmYResolution, +expected.ResolutionY);
    EXPECT_EQ(x.in.dmFields, static_cast<DWORD>(DM_COPIES)) << "the input's fields stay";
    EXPECT_EQ(x.out.dmFields, static_cast<DWORD>(DM_COLLATE));
    EXPECT_EQ(x.out.dmCollate, DMCOLLATE_TRUE);
    EXPECT_EQ(x.out.dmICMMethod, static_cast<DWORD>(DMICMMETHOD_NONE));
}

// The default mode needs only an output record: no output DEVMODE and a cbBufSize of zero still
// succeed.
TEST_P(DevModeTest, DefaultsWithoutAnOutputDevModeStillFillTheRecordAndInput) {
    Exchange x = DefaultExchange();
    x.outRecord = {};
    // Zeroed so the A4 value read afterwards can only have been written by the handler.
    x.in.dmPaperSize = 0;
    OEMDMPARAM param = {};
    param.pPublicDMIn = &x.in;
    param.pOEMDMOut = &x.outRecord;
    ASSERT_EQ(plugin->DevMode(OEMDM_DEFAULT, &param), S_OK);
    EXPECT_EQ(+x.outRecord.Size, 3384u);
    EXPECT_EQ(x.in.dmPaperSize, DMPAPER_A4);
    // Without an output record there is nowhere to write the defaults, and the same call fails.
    param.pOEMDMOut = nullptr;
    EXPECT_EQ(plugin->DevMode(OEMDM_DEFAULT, &param), E_FAIL);
}

// The offsets a conversion takes from the incoming record, as the record's layout names
// them: 12..15 and 16..3380, but not 383..385, 403, 1122, 1932..1956, 2759..2858 and
// 2941..2943.
bool TakenFromIncoming(size_t offset) {
    // Inclusive byte ranges; an offset inside any run is left to the output record.
    struct Run {
        size_t first, last;
    };
    const Run kept[] = {{383, 385},   {403, 403},   {1122, 1122},
                        {1932, 1956}, {2759, 2858}, {2941, 2943}};
    // Offsets 0..11 hold the size, signature and version words that Pattern writes at 0, 4 and 8,
    // and these come from the output record; so do 3381 and above.
    if (offset < 12 || offset > 3380)
        return false;
    // For example offset 400 is taken from the incoming record, while 403 and 2800 fall in kept
    // runs and are not.
    for (const Run& run : kept)
        if (offset >= run.first && offset <= run.last)
            return false;
    return true;
}

// Two patterns with different multipliers make the incoming and output bytes differ at most
// offsets, so a byte taken from the wrong record shows: at offset 15 the values are 108 and 200.
RecordImage Pattern(int multiplier, int offset) {
    RecordImage image;
    for (size_t i = 0; i < image.bytes.size(); ++i)
        image.U8(i, static_cast<int>(i) * multiplier + offset);
    // A valid header of size 3384, signature "SPLX" and version 1 makes the handler accept the
    // record as its own instead of replacing it with defaults.
    image.U32(0, 3384);
    image.Text8(4, "SPLX");
    image.U32(8, 1);
    return image;
}

TEST_P(DevModeTest, ConversionTakesExactlyTheCopiedBytes) {
    RecordImage incoming = Pattern(7, 3), output = Pattern(13, 5);
    Exchange x;
    std::memcpy(&x.inRecord, incoming.bytes.data(), sizeof x.inRecord);
    std::memcpy(&x.outRecord, output.bytes.data(), sizeof x.outRecord);
    // No public DEVMODEs, so the output can differ from the expected image only through the record
    // copy itself.
    ASSERT_EQ(Call(OEMDM_CONVERT, x, false), S_OK);
    RecordImage expected = output;
    // Expected is the output record with exactly the taken offsets replaced by the incoming bytes;
    // the whole image is compared, so an extra or missing byte fails.
    for (size_t i = 0; i < expected.bytes.size(); ++i)
        if (TakenFromIncoming(i))
            expected.bytes[i] = incoming.bytes[i];
    EXPECT_TRUE(SameImage(expected, ImageOf(x.outRecord)));
}

TEST_P(DevModeTest, RecordsOfAnotherVersionSizeOrSignatureGiveDefaults) {
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    } cases[] = {{"version 2", 8, 2}, {"size 3000", 0, 3000}, {"signature SPLY", 4, 0x594C5053}};
    DocSettings defaults = Defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exchange x = DefaultExchange();
        // Everything past the first 16 bytes of the incoming record is 0x5A, so any byte leaking
        // from a rejected record would show in the output.
        std::memset(reinterpret_cast<char*>(&x.inRecord) + 16, 0x5A, sizeof x.inRecord - 16);
        // Exactly one header word is made wrong per case: the version at 8, the size at 0 or the
        // signature at 4.
        std::memcpy(reinterpret_cast<char*>(&x.inRecord) + c.at, &c.value, 4);
        // The output keeps a valid 12-byte header but a 0x77 body, so matching the defaults
        // exactly shows that the handler rewrites the body too.
        std::memset(&x.outRecord, 0x77, sizeof x.outRecord);
        std::memcpy(&x.outRecord, &defaults, 12);
        ASSERT_EQ(Call(OEMDM_CONVERT, x, false), S_OK);
        EXPECT_TRUE(SameImage(ImageOf(defaults), ImageOf(x.outRecord)));
    }
}

TEST_P(DevModeTest, AForeignShortPartIsNotReadPastItsHeader) {
    // Exactly the 12 bytes of another plug-in's header: reading further would leave the block.
    auto foreign = std::make_unique<uint8_t[]>(12);
    // A 12-byte header with a foreign signature and version 1; nothing beyond these 12 bytes is
    // allocated.
    const uint32_t header[3] = {12, 0x44434241, 1};
    std::memcpy(foreign.get(), header, 12);
    Exchange x = DefaultExchange();
    // The public paper size and duplex must still reach the output record although the private
    // input is unusable.
    x.in.dmFields = DM_PAPERSIZE | DM_DUPLEX;
    x.in.dmPaperSize = DMPAPER_A3;
    x.in.dmDuplex = DMDUP_VERTICAL;
    OEMDMPARAM param = {};
    param.pPublicDMIn = &x.in;
    param.pPublicDMOut = &x.out;
    param.pOEMDMIn = foreign.get();
    param.pOEMDMOut = &x.outRecord;
    param.cbBufSize = sizeof x.outRecord;
    ASSERT_EQ(plugin->DevMode(OEMDM_MERGE, &param), S_OK);
    DocSettings defaults = Defaults();
    EXPECT_EQ(+x.outRecord.PaperSize, DMPAPER_A3);
    EXPECT_EQ(+x.outRecord.DoubleSides, DMDUP_VERTICAL);
    EXPECT_EQ(x.out.dmICMMethod, static_cast<DWORD>(defaults.IcmMethod))
        << "colour matching from the defaults";
}

TEST_P(DevModeTest, MergeOfAnOlderRecordAppliesThePublicFieldsToTheDefaults) {
    Exchange x = DefaultExchange();
    // Version 2 marks the incoming record as older; its copies of 42 must not reach the output.
    x.inRecord.Version = 2;
    x.inRecord.Copies = 42;
    x.in.dmFields = DM_PAPERSIZE | DM_DUPLEX | DM_COPIES;
    x.in.dmPaperSize = DMPAPER_A3;
    // DM_DEFAULTSOURCE and DM_COLLATE are not in the mask, yet the source 259 reaches the record
    // and dmCollate reaches the output DEVMODE.
    x.in.dmDefaultSource = 259;
    x.in.dmCollate = DMCOLLATE_FALSE;
    x.in.dmDuplex = DMDUP_HORIZONTAL;
    x.in.dmCopies = 3;
    // An odd version in the output record shows that the whole record, header included, is
    // rewritten to the defaults.
    x.outRecord.Version = 7;
    DocSettings expected = Defaults();
    ASSERT_EQ(Call(OEMDM_MERGE, x), S_OK);
    // A3 also sets the record's paper dimensions to 2970 by 4200, in the tenths of a millimetre
    // the public DEVMODE uses; the expected copies stay the defaults', so neither 42 nor 3
    // arrives.
    expected.PaperSize = DMPAPER_A3;
    expected.PaperWidth = 2970;
    expected.PaperLength = 4200;
    expected.InTray = 259;
    expected.DoubleSides = DMDUP_HORIZONTAL;
    EXPECT_TRUE(SameImage(ImageOf(expected), ImageOf(x.outRecord)));
    EXPECT_EQ(x.out.dmPaperWidth, 2970);
    EXPECT_EQ(x.out.dmPaperLength, 4200);
    EXPECT_EQ(x.out.dmCollate, DMCOLLATE_FALSE);
    EXPECT_EQ(x.out.dmICMMethod, static_cast<DWORD>(expected.IcmMethod));
    EXPECT_EQ(x.out.dmDuplex, DMDUP_HORIZONTAL);
}

// With DM_COPIES set, values below 1 become 1 and values above 9999 become 9999; without the bit,
// the record's 5 stays even though dmCopies says 20000.
TEST_P(DevModeTest, CopiesAreClampedToTheCopyLimit) {
    struct Case {
        DWORD fields;
        short copies;
        uint16_t expected;
    } cases[] = {{DM_COPIES, 0, 1},       {DM_COPIES, -5, 1},       {DM_COPIES, 7, 7},
                 {DM_COPIES, 9999, 9999}, {DM_COPIES, 20000, 9999}, {0, 20000, 5}};
    for (const Case& c : cases) {
        Exchange x = DefaultExchange();
        x.inRecord.Copies = 5;
        x.in.dmFields = c.fields;
        x.in.dmCopies = c.copies;
        ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
        EXPECT_EQ(+x.outRecord.Copies, c.expected) << c.copies;
    }
}

// Landscape (2) is kept; 3 is neither orientation and gives 1, as does a value whose
// DM_ORIENTATION bit is clear.
TEST_P(DevModeTest, OnlyPortraitOrLandscapeChangeTheOrientation) {
    struct Case {
        DWORD fields;
        short orientation;
        uint8_t expected;
    } cases[] = {{DM_ORIENTATION, 2, 2}, {DM_ORIENTATION, 3, 1}, {0, 2, 1}};
    for (const Case& c : cases) {
        Exchange x = DefaultExchange();
        x.in.dmFields = c.fields;
        x.in.dmOrientation = c.orientation;
        ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
        EXPECT_EQ(+x.outRecord.Orientation, c.expected) << c.orientation;
    }
}

// For a length of 5000 the width is brought into 2100..2970, so 1000 becomes 2100, 3100 becomes
// 2970 and 2500 stays; at length 4572 a width of 1000 is kept. Both the public output and the
// record get the adjusted width.
TEST_P(DevModeTest, LongUserPapersAreLimitedInWidth) {
    struct Case {
        short width, length, expectedWidth;
    } cases[] = {{1000, 5000, 2100}, {3100, 5000, 2970}, {2500, 5000, 2500}, {1000, 4572, 1000}};
    for (const Case& c : cases) {
        Exchange x = DefaultExchange();
        x.in.dmFields = DM_PAPERSIZE;
        x.in.dmPaperSize = DMPAPER_USER;
        x.in.dmPaperWidth = c.width;
        x.in.dmPaperLength = c.length;
        ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.length));
        EXPECT_EQ(x.out.dmPaperWidth, c.expectedWidth);
        EXPECT_EQ(x.out.dmPaperLength, c.length);
        EXPECT_EQ(+x.outRecord.PaperSize, DMPAPER_USER);
        EXPECT_EQ(+x.outRecord.UserPaper_Width, c.expectedWidth);
        EXPECT_EQ(+x.outRecord.UserPaper_Length, c.length);
        EXPECT_EQ(x.out.dmFields & (DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH),
                  static_cast<DWORD>(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH));
    }
}

// A size within a small margin of A4's 2100 by 2970 is recognised: 2100 by 2972 and 2097 by 2967
// become A4, while 2100 by 2974 stays a user paper. The public output keeps paper size 0.
TEST_P(DevModeTest, AnUnnamedPaperTakesTheIdOfATableRowOfItsSize) {
    struct Case {
        short width, length, expectedId;
    } cases[] = {{2100, 2972, DMPAPER_A4}, {2097, 2967, DMPAPER_A4}, {2100, 2974, DMPAPER_USER}};
    for (const Case& c : cases) {
        Exchange x = DefaultExchange();
        x.in.dmFields = DM_PAPERSIZE;
        x.in.dmPaperSize = 0;
        x.in.dmPaperWidth = c.width;
        x.in.dmPaperLength = c.length;
        ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
        EXPECT_EQ(+x.outRecord.PaperSize, c.expectedId) << c.width << " x " << c.length;
        EXPECT_EQ(x.out.dmPaperSize, 0);
    }
}

// No DM_DEFAULTSOURCE bit is set, yet the source is checked: 4, 7 and 257..261 stay, while
// DMBIN_FORMSOURCE, 256 and 262 become 7. Output DEVMODE and record agree, and the field bit is
// set.
TEST_P(DevModeTest, TraysOtherThanTheDevicesBecomeAutomatic) {
    struct Case {
        short source, expected;
    } cases[] = {{DMBIN_FORMSOURCE, 7}, {4, 4}, {7, 7}, {257, 257}, {261, 261}, {262, 7}, {256, 7}};
    for (const Case& c : cases) {
        Exchange x = DefaultExchange();
        x.in.dmDefaultSource = c.source;
        x.out.dmFields = 0;
        ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
        EXPECT_EQ(x.out.dmDefaultSource, c.expected) << c.source;
        EXPECT_EQ(+x.outRecord.InTray, c.expected) << c.source;
        EXPECT_TRUE(x.out.dmFields & DM_DEFAULTSOURCE);
    }
}

// Under horizontal duplex (3), corners 1 and 0 become 7 and 6; under vertical duplex (2), 7 and 4
// become 1 and 2; 3, 5 and 10 are kept, and simplex keeps every corner. The public duplex passes
// through unchanged.
TEST_P(DevModeTest, TheBindingCornerFollowsTheDuplexMode) {
    struct Case {
        short duplex;
        uint8_t corner, expected;
    } cases[] = {{3, 1, 7}, {3, 0, 6}, {3, 5, 5}, {2, 7, 1},  {2, 4, 2},
                 {2, 3, 3}, {1, 5, 5}, {1, 0, 0}, {2, 10, 10}};
    for (const Case& c : cases) {
        Exchange x = DefaultExchange();
        x.inRecord.BindingCorner = c.corner;
        x.in.dmFields = DM_DUPLEX;
        x.in.dmDuplex = c.duplex;
        ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
        EXPECT_EQ(+x.outRecord.BindingCorner, c.expected) << c.duplex << "/" << int(c.corner);
        EXPECT_EQ(x.out.dmDuplex, c.duplex);
    }
}

// The ICM method comes from the record rather than the public input; DM_SCALE is cleared from the
// output mask and DM_COLLATE is set.
TEST_P(DevModeTest, ColourMatchingAndScaleFollowTheRecord) {
    Exchange x = DefaultExchange();
    x.inRecord.IcmMethod = DMICMMETHOD_DEVICE;
    x.out.dmFields |= DM_SCALE;
    ASSERT_EQ(Call(OEMDM_CONVERT, x), S_OK);
    EXPECT_EQ(x.out.dmICMMethod, static_cast<DWORD>(DMICMMETHOD_DEVICE));
    EXPECT_FALSE(x.out.dmFields & DM_SCALE);
    EXPECT_TRUE(x.out.dmFields & DM_COLLATE);
}

TEST_P(DevModeTest, BytesBehindTheRecordAreCopiedWithinTheOutputBuffer) {
    struct Larger {
        DocSettings record;
        uint8_t extra[16];
    };
    Larger in, out;
    in.record = out.record = Defaults();
    // Both records claim 3400 bytes, 16 more than the handler's record, with 16 extra bytes placed
    // behind it.
    in.record.Size = out.record.Size = 3400;
    std::memset(in.extra, 0x11, sizeof in.extra);
    std::memset(out.extra, 0x22, sizeof out.extra);
    OEMDMPARAM param = {};
    param.pOEMDMIn = &in;
    param.pOEMDMOut = &out;
    // 3392 is the record's 3384 plus 8, so only the first 8 extra bytes lie inside the output
    // buffer and may be copied; the last 8 keep their 0x22 and the output Size is reset to 3384.
    param.cbBufSize = 3392;
    ASSERT_EQ(plugin->DevMode(OEMDM_CONVERT, &param), S_OK);
    EXPECT_EQ(+out.record.Size, 3384u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out.extra[i], i < 8 ? 0x11 : 0x22) << i;
}

// One instantiation per entry in kRenderBuilds, named by BuildName.
INSTANTIATE_TEST_SUITE_P(Builds, DevModeTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
