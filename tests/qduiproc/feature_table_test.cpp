// The feature table against the T610 capability tables: every option of every row has its
// value; the lookups by keyword and by control; the fields by their widths; and the helpers
// that join messages.
#include "constraint_fixture.h"

#include "constraints/feature_lookup.h"
#include "constraints/feature_values.h"
#include "constraints/hint_helpers.h"

#include <gtest/gtest.h>
#include <qd/platform.h>

namespace {

using namespace qdtest;

// All the constraint fixture's members are used as they stand: the page, the settings and the
// options.
class FeatureTableTest : public ConstraintTest {};

// Both binding corners are run, 0 and 4, because DoubleSides maps its options differently under
// each. Number edits and push buttons have no options. Every row but a push button has a setting
// to bind to. The row count is checked against kFeatureRowCount.
TEST_F(FeatureTableTest, EveryOptionOfEveryRowHasItsValueInTheT610Tables) {
    OpenPage();
    for (uint8_t corner : {0, 4}) {
        settings.BindingCorner = corner;
        FeatureBinding binding{};
        ASSERT_TRUE(BindFeatureSettings(page, &binding));
        size_t rows = 0;
        // The table ends at the first row whose keyword is empty.
        for (const FeatureRow* row = FeatureTable; row->keyword[0]; ++row, ++rows) {
            bool valued = row->controlKind != qd::FeatureControl::NumberEdit &&
                          row->controlKind != qd::FeatureControl::PushButton;
            EXPECT_EQ(!row->options.empty(), valued) << row->keyword;
            EXPECT_EQ(GetFeatureSetting(*row, binding) != nullptr,
                      row->controlKind != qd::FeatureControl::PushButton)
                << row->keyword;
            for (size_t i = 0; i < row->options.size(); ++i)
                EXPECT_NE(OptionIdFromIndex(*row, static_cast<int32_t>(i)), kValueNotInTable)
                    << row->keyword << " " << row->options[i].keyword;
        }
        EXPECT_EQ(rows, kFeatureRowCount);
    }
}

// Each option keyword is turned into an index, and the index into its stored value. Duplex is
// index 1 but stores 2 at corner 3 and 3 at corner 4. Matching is case-sensitive, so "OFF" is
// listed and "off" is not. ZoomNum takes the number itself, so "150" is index and value 150.
TEST_F(FeatureTableTest, OptionKeywordsAndTheirValues) {
    struct Case {
        const char* feature;
        const char16_t* option;
        uint8_t bindingCorner;
        int32_t index;
        int32_t value;
    };
    const Case cases[] = {
        {"DoubleSides", u"Simplex", 0, 0, 1},
        {"DoubleSides", u"Duplex", 3, 1, 2}, // long edge
        {"DoubleSides", u"Duplex", 4, 1, 3}, // short edge
        {"WM_Repeat", u"OFF", 0, 2, 0},
        {"WM_Repeat", u"On", 0, 1, 1},
        {"WM_Repeat", u"off", 0, kOptionNotListed, kValueNotInTable},
        {"WM_Repeat", u"", 0, kOptionEmpty, kValueOfEmptyOption},
        {"ZoomNum", u"150", 0, 150, 150},
        {"ZoomNum", u"", 0, kOptionEmpty, kOptionEmpty},
        {"CenterErase", u"CenterEraseON", 0, 1, 1},
        {"Watermark", u"WM_None", 0, 0, 0},
        {"Watermark", u"WM_Draft", 0, kOptionNotListed, kValueNotInTable},
        {"OpMemory", u"256MB", 0, 1, 256},
        {"PrnModel", u"ModelT610", 0, 2, 2},
        {"OpDuplex", u"EnaOpDuplex", 0, 1, 1},
        {"OptPunchHole3", u"EnaOpPunchHole3", 0, 1, 1},
        {"Orientation", u"Landscape", 0, 1, 2},
        {"Zoom", u"ZoomManual", 0, 1, 0},
        {"ColorMatch", u"ColorMatch_Auto", 0, 0, 10},
        {"Staple", u"Staple2", 0, 2, 4},
        {"PaperType", u"OHP", 0, 13, 260},
        {"OutPaperSize", u"UsePaperSize", 0, 0, 357},
    };
    OpenPage();
    for (const Case& c : cases) {
        settings.BindingCorner = c.bindingCorner;
        FeatureBinding binding{};
        ASSERT_TRUE(BindFeatureSettings(page, &binding));
        // The keyword buffer has kRuleKeywordChars characters, and at most one fewer is copied in,
        // so it is always terminated.
        char16_t option[qd::kRuleKeywordChars] = {};
        std::u16string(c.option).copy(option, qd::kRuleKeywordChars - 1);
        const FeatureRow& row = Row(c.feature);
        int32_t index = OptionIndexFromKeyword(option, row);
        EXPECT_EQ(index, c.index) << c.feature << " " << qd::ToUtf8(c.option);
        EXPECT_EQ(OptionIdFromIndex(row, index), c.value)
            << c.feature << " " << qd::ToUtf8(c.option);
    }
}

// "staple" misses row 16's "Staple". ColorMatch has two rows and the search stops at 48. A buffer
// filled right to its end with no terminator matches nothing.
TEST_F(FeatureTableTest, KeywordsAreComparedCaseSensitivelyAndTheFirstRowWins) {
    EXPECT_EQ(FindFeatureByKeyword(u"Staple"), 16u);
    EXPECT_EQ(FindFeatureByKeyword(u"staple"), kNoFeatureRow);
    EXPECT_EQ(FindFeatureByKeyword(u"ColorMatch"), 48u) << "row 49 has the same keyword";
    EXPECT_EQ(FindFeatureByKeyword(u""), kNoFeatureRow);
    char16_t unterminated[qd::kRuleKeywordChars];
    std::fill(std::begin(unterminated), std::end(unterminated), u'A');
    EXPECT_EQ(FindFeatureByKeyword(unterminated), kNoFeatureRow);
}

// The page's window ID picks which page's rows a control belongs to. Control 1020 is row 5 on
// pages 0, 101 and 130 but is not found on page 100.
TEST_F(FeatureTableTest, ControlsAreFoundOnTheirPages) {
    struct Case {
        LONG_PTR windowId;
        int32_t control;
        uint32_t row;
    };
    const Case cases[] = {
        {0, 1052, 8},
        {103, 1052, 8}, // the Configure rows share their list
        {0, 1020, 5},
        {101, 1020, 5},
        {130, 1020, 5},
        {100, 1020, kNoFeatureRow},
        {106, 1036, 19},
        {0, 1035, 19},
        {100, 1036, kNoFeatureRow}, // radio buttons
        {0, 2850, 49},
        {176, 2847, 48},
        {0, 1040, kNoFeatureRow}, // a companion
        {0, 0, kNoFeatureRow},
    };
    OpenPage();
    for (const Case& c : cases) {
        SetWindowLongPtrW(page, GWLP_ID, c.windowId);
        EXPECT_EQ(FindFeatureByControl(page, c.control), c.row) << c.windowId << " " << c.control;
    }
}

// Each field is written at offset 1 of a six-byte buffer filled with 0xAA. The guard bytes before
// and after show the width: 0x1FF keeps only 0xFF, a signed byte and a short read 0xFF and 0xFFFF
// as -1, and -2 as a word reads 65534. Width 7 acts as four bytes, while kWidthNone and 11 write
// nothing and read 0.
TEST_F(FeatureTableTest, FieldsAreReadAndWrittenAtTheirWidth) {
    struct Case {
        int32_t width;
        int32_t stored;
        int32_t loaded;
        size_t bytes;
    };
    const Case cases[] = {
        {kWidthByte, 0x1FF, 0xFF, 1},
        {kWidthSignedByte, 0xFF, -1, 1},
        {kWidthShort, 0xFFFF, -1, 2},
        {kWidthWord, 0xFFFF, 65535, 2},
        {kWidthWordToo, -2, 65534, 2},
        {kWidthLong, -2, -2, 4},
        {7, 0x12345678, 0x12345678, 4},
        {kWidthNone, 5, 0, 0},
        {11, 5, 0, 0},
    };
    for (const Case& c : cases) {
        FeatureRow row{};
        row.field.width = c.width;
        BYTE field[6];
        memset(field, 0xAA, sizeof field);
        StoreFeatureValue(row, field + 1, c.stored);
        EXPECT_EQ(LoadFeatureValue(field + 1, row), c.loaded) << c.width;
        EXPECT_EQ(field[0], 0xAA) << c.width;
        EXPECT_EQ(field[1 + c.bytes], 0xAA) << c.width << ": only the field's bytes are written";
    }
}

// Row 49's field is the photo colour match when QualityAdjustMode is 1 and the simple one when it
// is 0. OpHDD lives in the options, so a binding without options gives no field.
TEST_F(FeatureTableTest, TheSecondColorMatchFieldFollowsTheAdjustmentMode) {
    const FeatureRow& photo = FeatureTable[49];
    FeatureBinding binding{&settings, &options};
    settings.QualityAdjustMode = 1;
    EXPECT_EQ(GetFeatureSetting(photo, binding), &settings.ColorMatch_Photo);
    settings.QualityAdjustMode = 0;
    EXPECT_EQ(GetFeatureSetting(photo, binding), &settings.ColorMatch_Simple);
    EXPECT_EQ(GetFeatureSetting(FeatureTable[48], binding), &settings.ColorMatch_Text);
    EXPECT_EQ(GetFeatureSetting(Row("OpHDD"), binding), reinterpret_cast<BYTE*>(&options.OpHDD));
    EXPECT_EQ(GetFeatureSetting(Row("OpHDD"), FeatureBinding{&settings, nullptr}), nullptr);
}

// A message joins a non-empty buffer after "\r\n\n". A written "\n" in the text becomes "\r\n",
// while a lone trailing backslash stays. The result is cut to one character less than the buffer,
// so "cut to the room" in 8 keeps 7, and in 8 even the separator is cut to "\r\n".
TEST_F(FeatureTableTest, MessagesAreJoinedWithinTheirBuffer) {
    struct Case {
        const char16_t* before;
        const char16_t* text;
        size_t chars;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"", u"first", 16, u"first"},
        {u"first", u"second", 32, u"first\r\n\nsecond"},
        {u"", u"one\\ntwo", 16, u"one\r\ntwo"},
        {u"", u"a\\", 16, u"a\\"},
        {u"", u"cut to the room", 8, u"cut to "},
        {u"first", u"second", 9, u"first\r\n\n"},
        {u"first", u"second", 8, u"first\r\n"},
    };
    for (const Case& c : cases) {
        // The buffer is filled with '#' so that anything written past the terminator shows. The
        // text before is copied in, then terminated.
        std::u16string buffer(c.chars, u'#');
        std::u16string(c.before).copy(buffer.data(), c.chars);
        buffer[std::u16string(c.before).size()] = 0;
        AppendMessageText(buffer.data(), c.chars, c.text);
        EXPECT_EQ(std::u16string(buffer.c_str()), c.after) << qd::ToUtf8(c.text);
    }
}

} // namespace
