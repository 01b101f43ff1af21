// The registry's key tree, as the kernel library keeps a hive in memory and the hive's
// files record it, and the changes made to it: each change is written to the hive's journal
// and then made in the tree, and a reader makes the journal's changes again in order.
#pragma once

#include <qd/persistence.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qd::machine {

// Windows' limits, which the calls keep and the hive's files are read within: a key lies at
// most 512 levels below its hive's root, a key's name has at most 255 characters and a
// value's name at most 16,383.
inline constexpr size_t kDeepestKey = 512;
inline constexpr size_t kLongestKeyName = 255;
inline constexpr size_t kLongestValueName = 16383;

struct RegKey;

// Names compared without regard to case, for the order of subkeys.
struct NameOrder {
    using is_transparent = void;
    bool operator()(const std::unique_ptr<RegKey>& a, const std::unique_ptr<RegKey>& b) const;
    bool operator()(const std::unique_ptr<RegKey>& a, std::u16string_view b) const;
    bool operator()(std::u16string_view a, const std::unique_ptr<RegKey>& b) const;
};

// A key's subkeys, in the order of their names without regard to case: found and added by
// name at a cost that grows with the logarithm of their number, and found by place (as
// RegEnumKeyExW asks) at a cost that does not grow with it when the places are asked in
// turn.
class Subkeys {
public:
    using Set = std::set<std::unique_ptr<RegKey>, NameOrder>;

    Subkeys();
    ~Subkeys();
    Subkeys(Subkeys&& other) noexcept;
    Subkeys& operator=(Subkeys&& other) noexcept;

    RegKey* Find(std::u16string_view name) const;
    // The subkey of this name, added (never written) when missing; `added` says whether.
    RegKey& Add(std::u16string_view name, bool& added);
    // Puts a key in, in place of one of the same name.
    void Put(std::unique_ptr<RegKey> key);
    bool Remove(std::u16string_view name);
    // The subkey at a place in the order; place < size().
    const RegKey& At(size_t place) const;

    size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    Set::const_iterator begin() const { return keys_.begin(); }
    Set::const_iterator end() const { return keys_.end(); }

private:
    void Changed();

    Set keys_;
    // The place last asked for, from which the next is found.
    mutable Set::const_iterator cursor_;
    mutable size_t cursorPlace_ = 0;
};

struct RegKey {
    std::u16string name;
    FILETIME written = {};
    ValueList values;
    Subkeys subkeys;

    RegKey* Child(std::u16string_view childName);
    const RegKey* Child(std::u16string_view childName) const;
    bool RemoveChild(std::u16string_view childName);
    // The key at path below this one, or null.
    RegKey* Walk(const std::vector<std::u16string>& path);
    const RegKey* Walk(const std::vector<std::u16string>& path) const;
};

// One change of a hive: a value set or deleted (the key's last write time becomes
// `written`), a key created with the keys above it that are missing (each created key
// written at `written`), or a key deleted.
struct HiveChange {
    enum Kind { kNone, kSetValue, kDeleteValue, kCreateKey, kDeleteKey };
    Kind kind = kNone;
    std::vector<std::u16string> path; // the key's names below the hive's root
    NamedValue value;                 // the value set, or the name of the value deleted
    FILETIME written = {};
};

// Whether a key's path keeps Windows' limits of depth and name length.
bool KeyPathFits(const std::vector<std::u16string>& path);

// Makes the change in the tree; false when it does not fit the tree (its key is missing,
// the value or key to delete is not there), which then stays as it was.
bool ApplyHiveChange(RegKey& root, HiveChange change);

} // namespace qd::machine
