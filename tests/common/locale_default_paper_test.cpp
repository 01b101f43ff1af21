// The default paper follows the user locale's country code; when the locale cannot be read
// the template's paper stays.
#include <common/doc_settings_defaults.h>
#include <common/locale_default_paper.h>

#include <qd/kernel_control.h>

#include <gmock/gmock.h>

#include <cstring>

namespace {

class LocaleDefaultPaperTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDocSettingsTemplate(); }
    void TearDown() override {
        // Undoes the country code and the locale failure set by the tests.
        qd::ResetMachineSettings();
        ResetDocSettingsTemplate();
    }
};

TEST_F(LocaleDefaultPaperTest, CountryCodeChoosesThePaper) {
    struct Case {
        DWORD country;
        int16_t paper;
        const char* keyword;
    } cases[] = {{1, 1, "Letter"}, {2, 1, "Letter"}, {44, 9, "A4"}, {81, 9, "A4"}, {0, 9, "A4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        qd::SetUserCountryCode(c.country);
        char keyword[32];
        // Filled with 'x', so the keyword must bring its own terminator.
        std::memset(keyword, 'x', sizeof keyword);
        EXPECT_EQ(LocaleDefaultPaper(keyword, sizeof keyword), c.paper);
        EXPECT_STREQ(keyword, c.keyword);
        // The chosen paper is also written into the shared template.
        EXPECT_EQ(int{DocSettingsTemplate.PaperSize}, c.paper);
    }
}

TEST_F(LocaleDefaultPaperTest, UnreadableLocaleKeepsTheTemplatePaper) {
    qd::FailLocaleQuery(ERROR_INVALID_PARAMETER);
    struct Case {
        int16_t paper;
        const char* keyword; // null: the buffer is not written
    } cases[] = {{1, "Letter"}, {9, "A4"}, {8, nullptr}, {256, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        DocSettingsTemplate.PaperSize = c.paper;
        char keyword[32] = "PaperFromFile";
        EXPECT_EQ(LocaleDefaultPaper(keyword, sizeof keyword), c.paper);
        EXPECT_STREQ(keyword, c.keyword ? c.keyword : "PaperFromFile");
        EXPECT_EQ(int{DocSettingsTemplate.PaperSize}, c.paper);
    }
}

TEST_F(LocaleDefaultPaperTest, KeywordIsOptionalAndBounded) {
    qd::SetUserCountryCode(1);
    // A null keyword buffer is allowed and still answers the paper.
    EXPECT_EQ(LocaleDefaultPaper(nullptr, 0), 1);
    char small[4] = "zzz";
    LocaleDefaultPaper(small, sizeof small);
    // A 4-byte buffer takes three characters and the terminator.
    EXPECT_STREQ(small, "Let");
}

} // namespace
