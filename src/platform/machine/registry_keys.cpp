// The registry's key tree and the changes made to it.
#include "registry_keys.h"

#include <qd/platform.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace qd::machine {
namespace {

// FoldCase, with the letters of ASCII folded here.
char16_t Folded(char16_t c) {
    // Code units from 0x80 up go to FoldCase; below that only a–z change, so a digit or '_'
    // compares as its own code and 'k' (0x6B) compares as 'K' (0x4B).
    if (c >= 0x80)
        return FoldCase(c);
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Characters alike need no folding: names of many keys share their beginnings.
bool LessNoCase(std::u16string_view a, std::u16string_view b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Units that are already equal skip the two folds.
        if (a[i] == b[i])
            continue;
        char16_t x = Folded(a[i]), y = Folded(b[i]);
        if (x != y)
            return x < y;
    }
    // When every common unit matches after folding, the shorter name sorts first, so "Run" comes
    // before "RunOnce", while "run" and "RUN" are each not less than the other and the set holds
    // them as one key.
    return a.size() < b.size();
}

// Each name of the path is found or added in turn. Only keys added here take the change's write
// time, and keys already there keep theirs. An empty path changes nothing, and the answer is
// always true.
bool CreateKeys(RegKey& root, const HiveChange& change) {
    RegKey* key = &root;
    for (auto& part : change.path) {
        bool added = false;
        key = &key->subkeys.Add(part, added);
        if (added)
            key->written = change.written;
    }
    return true;
}

bool DeleteKey(RegKey& root, const HiveChange& change) {
    // An empty path names the root itself, which has no parent to remove it from.
    if (change.path.empty())
        return false;
    // The path without its last name: for {"A","B","C"} this is {"A","B"}.
    std::vector<std::u16string> parent(change.path.begin(), change.path.end() - 1);
    RegKey* above = root.Walk(parent);
    return above && above->RemoveChild(change.path.back());
}

} // namespace

bool NameOrder::operator()(const std::unique_ptr<RegKey>& a,
                           const std::unique_ptr<RegKey>& b) const {
    // These overloads accept a name on either side, so the set's find and lower_bound take a
    // u16string_view without building a RegKey.
    return LessNoCase(a->name, b->name);
}
bool NameOrder::operator()(const std::unique_ptr<RegKey>& a, std::u16string_view b) const {
    return LessNoCase(a->name, b);
}
bool NameOrder::operator()(std::u16string_view a, const std::unique_ptr<RegKey>& b) const {
    return LessNoCase(a, b->name);
}

Subkeys::Subkeys() {
    // The cursor starts at begin() of the empty set rather than as a singular iterator.
    Changed();
}

Subkeys::~Subkeys() = default;

// Both cursors are reset because the moved nodes now belong to this set, so the other's cursor
// would walk someone else's keys.
Subkeys::Subkeys(Subkeys&& other) noexcept : keys_(std::move(other.keys_)) {
    Changed();
    other.Changed();
}

Subkeys& Subkeys::operator=(Subkeys&& other) noexcept {
    keys_ = std::move(other.keys_);
    Changed();
    other.Changed();
    return *this;
}

// An insert or erase shifts the places after it, or frees the cursor's node, so the cursor goes
// back to place 0.
void Subkeys::Changed() {
    cursor_ = keys_.begin();
    cursorPlace_ = 0;
}

RegKey* Subkeys::Find(std::u16string_view name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? nullptr : it->get();
}

RegKey& Subkeys::Add(std::u16string_view name, bool& added) {
    auto at = keys_.lower_bound(name);
    // lower_bound gives the first key not sorting before name. If that key equals the name
    // ignoring case, it is returned. Otherwise, inserting at that hint puts the new key just
    // before it.
    added = at == keys_.end() || !EqualNoCase((*at)->name, name);
    if (!added)
        return **at;
    auto key = std::make_unique<RegKey>();
    // The name is stored as given, so the first spelling added keeps its case.
    key->name = name;
    RegKey& inserted = **keys_.insert(at, std::move(key));
    Changed();
    return inserted;
}

void Subkeys::Put(std::unique_ptr<RegKey> key) {
    // A snapshot holds the subkeys in order: each goes after the last.
    auto at = keys_.end();
    // An empty set, or a name sorting after the last key, goes at end(). Otherwise a key of the
    // same name is erased first. std::set still orders a key whose hint is wrong, just more
    // slowly.
    if (!keys_.empty() && !LessNoCase((*keys_.rbegin())->name, key->name)) {
        at = keys_.find(std::u16string_view(key->name));
        if (at != keys_.end())
            at = keys_.erase(at);
    }
    keys_.insert(at, std::move(key));
    Changed();
}

bool Subkeys::Remove(std::u16string_view name) {
    auto at = keys_.find(name);
    if (at == keys_.end())
        return false;
    // Erasing frees the unique_ptr, and with it the subkey's whole subtree.
    keys_.erase(at);
    Changed();
    return true;
}

const RegKey& Subkeys::At(size_t place) const {
    // From the nearest of the first place, the place last asked for and the end.
    auto distance = [](size_t a, size_t b) { return a > b ? a - b : b - a; };
    // For size 10, cursor at 8 and place 1, the distance is 7 and 1 < 7, so the walk starts at
    // begin().
    if (place < distance(place, cursorPlace_)) {
        cursor_ = keys_.begin();
        cursorPlace_ = 0;
    }
    // With size 10, cursor at 2 and place 9, 10 − 9 = 1 < 7, so the walk starts from end(). place
    // must be below size(), or this subtraction wraps.
    if (keys_.size() - place < distance(place, cursorPlace_)) {
        cursor_ = keys_.end();
        cursorPlace_ = keys_.size();
    }
    // A negative count walks back, since set iterators are bidirectional. Asking places in turn
    // costs one step each.
    std::advance(cursor_,
                 static_cast<std::ptrdiff_t>(place) - static_cast<std::ptrdiff_t>(cursorPlace_));
    cursorPlace_ = place;
    return **cursor_;
}

RegKey* RegKey::Child(std::u16string_view childName) {
    return subkeys.Find(childName);
}

const RegKey* RegKey::Child(std::u16string_view childName) const {
    return subkeys.Find(childName);
}

bool RegKey::RemoveChild(std::u16string_view childName) {
    return subkeys.Remove(childName);
}

RegKey* RegKey::Walk(const std::vector<std::u16string>& path) {
    // Casting away const is sound here because this overload is reached only through a non-const
    // key.
    return const_cast<RegKey*>(std::as_const(*this).Walk(path));
}

const RegKey* RegKey::Walk(const std::vector<std::u16string>& path) const {
    const RegKey* key = this;
    // Each name is found without regard to case. The first missing one gives null, and an empty
    // path gives this key.
    for (auto& part : path)
        if (!(key = key->Child(part)))
            return nullptr;
    return key;
}

// An empty path fits.
bool KeyPathFits(const std::vector<std::u16string>& path) {
    return path.size() <= kDeepestKey &&
           std::all_of(path.begin(), path.end(),
                       [](const std::u16string& name) { return name.size() <= kLongestKeyName; });
}

bool ApplyHiveChange(RegKey& root, HiveChange change) {
    // Key changes are settled before the walk, since creating needs no existing key.
    if (change.kind == HiveChange::kCreateKey)
        return CreateKeys(root, change);
    if (change.kind == HiveChange::kDeleteKey)
        return DeleteKey(root, change);
    RegKey* key = root.Walk(change.path);
    // An empty path sets or deletes values of the root.
    if (!key || change.kind == HiveChange::kNone)
        return false;
    // kDeleteValue is the only kind left here. A failed Erase returns before the write time
    // changes.
    if (change.kind == HiveChange::kSetValue)
        key->values.Set(change.value.name, change.value.type, std::move(change.value.data));
    else if (!key->values.Erase(change.value.name))
        return false;
    key->written = change.written;
    return true;
}

} // namespace qd::machine
