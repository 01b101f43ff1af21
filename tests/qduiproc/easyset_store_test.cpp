// The favourites store: the blob in 117 values of the printer data and of the user's key,
// round trips across a restart, damaged and cut blobs, records with bad headers, counts
// from storage, shared favourites without passwords, failed writes that leave the old blob,
// and refused access rights.
#include "stores_fixture.h"

#include <easyset_save.h>
#include <easyset_store.h>

#include <cstring>

using namespace qdtest;

namespace {

// A Kind of zero is shared and anything else is personal, so lists holding both kinds compare as
// plain strings.
std::vector<std::string> Names(const EasySetList* list) {
    std::vector<std::string> names;
    for (EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node))
        names.push_back(std::string(node->Record.Name) + (node->Kind ? "/personal" : "/shared"));
    return names;
}

// Distinct bytes in each password field and in Reserved3225 show exactly which of them a store
// blanks.
void SetPasswords(DocSettings& settings) {
    std::memset(settings.UserPassword, 0x5A, sizeof settings.UserPassword);
    std::memset(settings.DepartmentPassword, 0x6B, sizeof settings.DepartmentPassword);
    std::memset(settings.SecuredJobPassword, 0x7C, sizeof settings.SecuredJobPassword);
    std::memset(settings.Reserved3225, 0x11, sizeof settings.Reserved3225);
}

// The result is true when blanking a copy changes nothing, that is, when the fields
// BlankPasswordFields covers are already blank.
bool PasswordsBlank(const DocSettings& settings) {
    DocSettings blank = settings;
    BlankPasswordFields(&blank);
    return std::memcmp(&blank, &settings, sizeof blank) == 0;
}

// The holder owns a list for its scope, so a failed assertion does not leak it.
class EasySetListHolder {
public:
    EasySetListHolder() : list(CreateEasySetList()) {}
    ~EasySetListHolder() { FreeEasySetList(list); }
    EasySetList* list;
};

// The parameter is the kind under test, shared or personal. Each helper sends the call to that
// kind's store: the shared one through the administrator's printer handle, the personal one
// through the maker name and printer.
class EasySetStoreTest : public StoresTest, public ::testing::WithParamInterface<int> {
protected:
    int kind() const { return GetParam(); }

    // Each call reads the store anew into a fresh list and returns only the names.
    std::vector<std::string> Load() {
        EasySetListHolder loaded;
        if (kind() == kEasySetShared)
            ReadSharedEasySets(admin, loaded.list);
        else
            ReadPersonalEasySets(kMakerName, kPrinter, loaded.list);
        return Names(loaded.list);
    }

    BOOL Save(const EasySetList* list) {
        return kind() == kEasySetShared ? SaveSharedEasySets(list, kPrinter)
                                        : SavePersonalEasySets(list, kMakerName, kPrinter);
    }

    BOOL WriteBlob(const EasySetBlob& blob) {
        return kind() == kEasySetShared ? WriteSharedEasySetBlob(admin, &blob)
                                        : WritePersonalEasySetBlob(kMakerName, kPrinter, &blob);
    }

    // Saves favourites of this test's kind with the given names.
    void SaveNames(std::initializer_list<const char*> names) {
        EasySetListHolder holder;
        for (const char* name : names)
            AppendFavourite(holder.list, name, kind());
        ASSERT_TRUE(Save(holder.list));
    }

    // Names of this kind's favourites end in "/shared" or "/personal".
    std::string Suffix() const { return kind() ? "/personal" : "/shared"; }
};

// Only favourites of the store's own kind are written. "Of the other kind" must appear in neither
// store.
TEST_P(EasySetStoreTest, FavouritesSurviveARestartCutInto117Values) {
    EasySetListHolder holder;
    EasySetRecord first = Favourite("Draft copies", 3);
    SetPasswords(first.Settings);
    AppendEasySet(holder.list, &first, kind());
    AppendFavourite(holder.list, "Of the other kind", 1 - kind());
    AppendFavourite(holder.list, "Second", kind(), 7);
    ASSERT_TRUE(Save(holder.list));

    // The blob fills 116 values of 1024 bytes and ends with 740 in the 117th, 116 × 1024 + 740 =
    // 119524 bytes, with no 118th value.
    EXPECT_EQ(Value(kind(), u"EasySet001").size(), 1024u);
    EXPECT_EQ(Value(kind(), u"EasySet116").size(), 1024u);
    EXPECT_EQ(Value(kind(), u"EasySet117").size(), 740u);
    EXPECT_EQ(Value(kind(), u"EasySet118"), kMissing);
    EXPECT_EQ(Value(1 - kind(), u"EasySet001"), kMissing);

    Restart();
    EasySetListHolder loaded;
    if (kind() == kEasySetShared)
        ReadSharedEasySets(admin, loaded.list);
    else
        ReadPersonalEasySets(kMakerName, kPrinter, loaded.list);
    ASSERT_EQ(Names(loaded.list),
              (std::vector<std::string>{"Draft copies" + Suffix(), "Second" + Suffix()}));
    // First holds "Draft copies" with three copies, and Last holds "Second" with seven.
    const EasySetRecord& read = loaded.list->First->Record;
    EXPECT_STREQ(read.Comment, "comment of a favourite");
    EXPECT_EQ(read.Settings.Copies, 3);
    EXPECT_EQ(loaded.list->Last->Record.Settings.Copies, 7);
    // Only the personal store, in the user's own hive, keeps the passwords.
    EasySetRecord expected = first;
    if (kind() == kEasySetShared)
        BlankPasswordFields(&expected.Settings);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
    EXPECT_EQ(PasswordsBlank(read.Settings), kind() == kEasySetShared);
}

// Each damage changes one value of a saved one-record blob. A size off by one byte either way, a
// short middle value or a missing value all make the load return nothing. Putting the saved bytes
// back brings the record back, which shows that the damage alone emptied the load.
TEST_P(EasySetStoreTest, ABlobThatDoesNotAddUpLoadsNothing) {
    struct Damage {
        const char* what;
        const char16_t* value;
        size_t size; // 0: the value is deleted
    } damages[] = {
        {"last value one byte short", u"EasySet117", 739},
        {"last value one byte long", u"EasySet117", 741},
        {"a middle value short", u"EasySet050", 1000},
        {"a middle value missing", u"EasySet050", 0},
        {"the first value missing", u"EasySet001", 0},
    };
    SaveNames({"Kept"});
    for (const Damage& d : damages) {
        // The saved bytes are kept so the value can be put back after the damage is checked.
        std::vector<BYTE> value = Value(kind(), d.value);
        if (d.size == 0) {
            DeleteValue(kind(), d.value);
        } else {
            std::vector<BYTE> changed = value;
            changed.resize(d.size);
            SetValue(kind(), d.value, REG_BINARY, changed);
        }
        EXPECT_TRUE(Load().empty()) << d.what;
        SetValue(kind(), d.value, REG_BINARY, value);
        EXPECT_EQ(Load().size(), 1u) << d.what;
    }
}

// Each header field of the second of three records is damaged in turn. Reading keeps "First" and
// stops there, so "Third" is lost as well. Once the record is patched back, all three load again.
TEST_P(EasySetStoreTest, ReadingStopsAtTheFirstRecordWithABadHeader) {
    struct Case {
        const char* what;
        void (*damage)(EasySetRecord&);
    } cases[] = {
        {"magic", [](EasySetRecord& r) { r.Magic[3] = 'X'; }},
        {"version", [](EasySetRecord& r) { r.Version = 2; }},
        {"settings offset", [](EasySetRecord& r) { r.SettingsOffset = 596; }},
        {"settings size", [](EasySetRecord& r) { r.SettingsSize = 3380; }},
        {"inner size", [](EasySetRecord& r) { r.Settings.Size = 3380; }},
        {"inner signature", [](EasySetRecord& r) { r.Settings.Signature[0] = 'X'; }},
        {"inner version", [](EasySetRecord& r) { r.Settings.Version = 2; }},
    };
    SaveNames({"First", "Second", "Third"});
    const EasySetRecord second = Favourite("Second");
    // The second record starts one record's size after the start of the records.
    const size_t at = offsetof(EasySetBlob, Records) + sizeof(EasySetRecord);
    for (const Case& c : cases) {
        EasySetRecord damaged = second;
        c.damage(damaged);
        PatchBlob(kind(), at, &damaged, sizeof damaged);
        EXPECT_EQ(Load(), std::vector<std::string>{"First" + Suffix()}) << c.what;
        PatchBlob(kind(), at, &second, sizeof second);
    }
    EXPECT_EQ(Load().size(), 3u);
}

// Thirty favourites are saved, and the stored count at the blob's start is then patched to 31, to
// 0x80000000 and to 0xFFFFFFFF. In each case the load takes exactly kEasySetSlots records.
TEST_P(EasySetStoreTest, AStoredCountAboveThirtyTakesTheThirtySlots) {
    EasySetListHolder holder;
    for (DWORD i = 0; i < kEasySetSlots; ++i)
        AppendFavourite(holder.list, "Many", kind());
    ASSERT_TRUE(Save(holder.list));
    for (DWORD count : {DWORD{31}, DWORD{0x80000000}, DWORD{0xFFFFFFFF}}) {
        PatchBlob(kind(), 0, &count, sizeof count);
        EXPECT_EQ(Load().size(), kEasySetSlots) << count;
    }
}

// Writes 1, 59 and 117 are the first, a middle and the last of the 117 values. After each failure,
// the restart reads the two old favourites back from storage.
TEST_P(EasySetStoreTest, AFailedWriteLeavesTheOldBlob) {
    SaveNames({"Old one", "Old two"});
    // Early, middle and last value of the blob.
    for (unsigned k : {1u, 59u, 117u}) {
        EasySetListHolder replacement;
        AppendFavourite(replacement.list, "New", kind());
        qd::FailNthPersistedWrite(k);
        EXPECT_FALSE(Save(replacement.list)) << k;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT)) << k;
        qd::FailNthPersistedWrite(0);
        Restart();
        EXPECT_EQ(Load(), (std::vector<std::string>{"Old one" + Suffix(), "Old two" + Suffix()}))
            << k;
    }
}

// After the failed write, the store has no first value, and nothing loads even after a restart.
TEST_P(EasySetStoreTest, AFailedWriteIntoAnEmptyStoreLeavesNoBlob) {
    EasySetListHolder holder;
    AppendFavourite(holder.list, "New", kind());
    qd::FailNthPersistedWrite(kind() == kEasySetShared ? 40 : 1);
    EXPECT_FALSE(Save(holder.list));
    qd::FailNthPersistedWrite(0);
    Restart();
    EXPECT_EQ(Value(kind(), u"EasySet001"), kMissing);
    EXPECT_TRUE(Load().empty());
}

// One favourite over kEasySetSlots is refused, and the store keeps its earlier single favourite.
TEST_P(EasySetStoreTest, MoreFavouritesOfAKindThanABlobHoldsAreRefused) {
    SaveNames({"Old"});
    EasySetListHolder holder;
    for (DWORD i = 0; i <= kEasySetSlots; ++i)
        AppendFavourite(holder.list, "One too many", kind());
    EXPECT_FALSE(Save(holder.list));
    EXPECT_EQ(Load(), std::vector<std::string>{"Old" + Suffix()});
}

INSTANTIATE_TEST_SUITE_P(Kinds, EasySetStoreTest,
                         ::testing::Values(kEasySetShared, kEasySetPersonal),
                         [](const auto& info) { return info.param ? "Personal" : "Shared"; });

// Without the right to administer the printer, only the shared Save fails, with access denied, and
// writes no shared value. A handle opened only for use then reads no shared favourites, while the
// personal store still gives its one favourite.
TEST_F(StoresTest, SharedFavouritesNeedTheRightToAdministerThePrinter) {
    EasySetListHolder holder;
    AppendFavourite(holder.list, "Shared", kEasySetShared);
    AppendFavourite(holder.list, "Personal", kEasySetPersonal);
    qd::SetPrinterAdministrator(false);
    EXPECT_FALSE(SaveSharedEasySets(holder.list, kPrinter));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(SavePersonalEasySets(holder.list, kMakerName, kPrinter));
    EXPECT_EQ(Value(kEasySetShared, u"EasySet001"), kMissing);

    HANDLE user = Open(PRINTER_ACCESS_USE);
    EasySetListHolder loaded;
    ReadSharedEasySets(user, loaded.list);
    ReadPersonalEasySets(kMakerName, u"\\\\server\\T610 PS", loaded.list);
    EXPECT_EQ(Names(loaded.list), std::vector<std::string>{"Personal/personal"});
}

// The same record is appended three times. Once its signature is cleared, it is refused, as is a
// null list. The counts are split by kind.
TEST_F(StoresTest, ListNodesCountSelectAndRefuseInvalidRecords) {
    EasySetListHolder holder;
    EasySetList* list = holder.list;
    EasySetRecord record = Favourite("A");
    EasySetNode* a = AppendEasySet(list, &record, kEasySetShared);
    EasySetNode* b = AppendEasySet(list, &record, kEasySetPersonal);
    AppendEasySet(list, &record, kEasySetPersonal);
    record.Settings.Signature[0] = 0;
    EXPECT_EQ(AppendEasySet(list, &record, kEasySetShared), nullptr);
    EXPECT_EQ(AppendEasySet(nullptr, &record, kEasySetShared), nullptr);
    EXPECT_EQ(CountEasySets(list), 3u);
    EXPECT_EQ(CountSharedEasySets(list), 1u);
    EXPECT_EQ(CountPersonalEasySets(list), 2u);
    EXPECT_EQ(CountEasySets(nullptr), 0u);

    // Indexes start at 0, so index 1 is the second node. Index 3, past the end, returns null and
    // also clears the current favourite.
    EXPECT_EQ(SelectEasySetByIndex(list, 1), b);
    EXPECT_EQ(GetCurrentEasySet(list), b);
    EXPECT_EQ(SelectEasySetByIndex(list, 3), nullptr);
    EXPECT_EQ(GetCurrentEasySet(list), nullptr);
    EXPECT_TRUE(SelectEasySet(list, a));
    EasySetNode stranger = {};
    // A node that is not in the list is refused and leaves the current favourite as it was.
    EXPECT_FALSE(SelectEasySet(list, &stranger));
    EXPECT_EQ(GetCurrentEasySet(list), a);

    // Clearing the list empties it and clears the current favourite.
    ClearEasySetList(list);
    EXPECT_EQ(GetFirstEasySet(list), nullptr);
    EXPECT_EQ(GetCurrentEasySet(list), nullptr);
}

} // namespace
