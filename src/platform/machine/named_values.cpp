// Lists of named values (registry values, printer data), their JSON form and the size
// protocol of the calls that read them.
#include "named_values_json.h"

#include <qd/platform.h>

#include <array>
#include <cstring>

namespace qd {

std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded)
        c = FoldCase(c);
    return folded;
}

const NamedValue* ValueList::Find(std::u16string_view name) const {
    auto it = index_.find(FoldedName(name));
    return it == index_.end() ? nullptr : &items_[it->second];
}

void ValueList::Set(std::u16string_view name, DWORD type, std::vector<BYTE> data) {
    auto [it, added] = index_.try_emplace(FoldedName(name), items_.size());
    if (added) {
        items_.push_back({std::u16string(name), type, std::move(data)});
        erased_.push_back(false);
        return;
    }
    items_[it->second].type = type;
    items_[it->second].data = std::move(data);
}

bool ValueList::Erase(std::u16string_view name) {
    auto it = index_.find(FoldedName(name));
    if (it == index_.end())
        return false;
    items_[it->second] = {};
    erased_[it->second] = true;
    ++holes_;
    index_.erase(it);
    return true;
}

const std::vector<NamedValue>& ValueList::items() const {
    if (holes_)
        CloseHoles();
    return items_;
}

void ValueList::CloseHoles() const {
    std::vector<size_t> moved(items_.size());
    size_t kept = 0;
    for (size_t at = 0; at < items_.size(); ++at) {
        if (erased_[at])
            continue;
        moved[at] = kept;
        if (kept != at)
            items_[kept] = std::move(items_[at]);
        ++kept;
    }
    items_.resize(kept);
    erased_.assign(kept, false);
    holes_ = 0;
    for (auto& [folded, at] : index_)
        at = moved[at];
}

std::string HexFromBytes(const std::vector<BYTE>& bytes) {
    return HexFromBytes(bytes.data(), bytes.size());
}

std::string HexFromBytes(const BYTE* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string hex(size * 2, '\0');
    for (size_t i = 0; i < size; ++i) {
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 15];
    }
    return hex;
}

namespace {

// The value of each hexadecimal digit (lower case, as written), -1 for every other byte.
constexpr std::array<signed char, 256> kNibbles = [] {
    std::array<signed char, 256> nibbles{};
    for (int c = 0; c < 256; ++c)
        nibbles[c] = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    return nibbles;
}();

} // namespace

bool BytesFromHex(std::string_view hex, std::vector<BYTE>& bytes) {
    if (hex.size() % 2)
        return false;
    bytes.resize(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = kNibbles[static_cast<unsigned char>(hex[2 * i])];
        int low = kNibbles[static_cast<unsigned char>(hex[2 * i + 1])];
        if ((high | low) < 0)
            return false;
        bytes[i] = static_cast<BYTE>(high << 4 | low);
    }
    return true;
}

namespace {

// A value's data is written as "data", its bytes in hexadecimal, up to a run of zero bytes
// at its end, which "zeros" counts instead: the slots of an empty list (favourites kept as
// numbered 1024-byte values) take a few bytes each rather than two thousand, and a store
// holding them is read many times faster.
constexpr size_t kFewestCountedZeros = 32;
constexpr uint64_t kMostCountedZeros = uint64_t{1} << 24;

// The zero bytes at the end of the data that "zeros" counts: none when the run is short.
size_t CountedZeros(const std::vector<BYTE>& data) {
    size_t zeros = 0;
    while (zeros < data.size() && zeros < kMostCountedZeros && data[data.size() - 1 - zeros] == 0)
        ++zeros;
    return zeros >= kFewestCountedZeros ? zeros : 0;
}

// The value's members, into a plain object or one whose members keep their order.
template <typename Json> void PutValue(Json& json, const NamedValue& value) {
    json["name"] = ToUtf8(value.name);
    json["type"] = value.type;
    size_t zeros = CountedZeros(value.data);
    json["data"] = HexFromBytes(value.data.data(), value.data.size() - zeros);
    if (zeros)
        json["zeros"] = zeros;
}

// The data of a value; the budget, when there is one, takes its bytes before they are made.
bool DataFromJson(const nlohmann::json& json, std::vector<BYTE>& data, ValueBudget* budget) {
    auto hex = json.find("data");
    auto zeros = json.find("zeros");
    if (hex == json.end() || !hex->is_string() ||
        (zeros != json.end() &&
         (!zeros->is_number_unsigned() || zeros->get<uint64_t>() > kMostCountedZeros)))
        return false;
    const std::string& digits = hex->get_ref<const std::string&>();
    uint64_t counted = zeros == json.end() ? 0 : zeros->get<uint64_t>();
    if (budget && !budget->Take(digits.size() / 2 + counted))
        return false;
    if (!BytesFromHex(digits, data))
        return false;
    data.resize(data.size() + counted);
    return true;
}

} // namespace

void PutNamedValue(nlohmann::ordered_json& json, const NamedValue& value) {
    PutValue(json, value);
}

bool ValueBudget::Take(uint64_t bytes) {
    if (bytes > left) {
        exceeded = true;
        return false;
    }
    left -= bytes;
    return true;
}

uint64_t ValueBytes(const NamedValue& value) {
    return kValueBytes + value.data.size() + value.name.size() * sizeof(char16_t);
}

bool NamedValueFromJson(const nlohmann::json& json, NamedValue& value, ValueBudget* budget) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("type") || !json["type"].is_number_unsigned() ||
        (budget &&
         !budget->Take(kValueBytes + json["name"].get_ref<const std::string&>().size() * 2)) ||
        !DataFromJson(json, value.data, budget))
        return false;
    value.name = ToUtf16(json["name"].get<std::string>());
    value.type = json["type"].get<DWORD>();
    return true;
}

nlohmann::json ValuesToJson(const ValueList& values) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& value : values.items()) {
        nlohmann::json item = nlohmann::json::object();
        PutValue(item, value);
        list.push_back(std::move(item));
    }
    return list;
}

const std::vector<machine::JsonMember>& NamedValueMembers() {
    static const std::vector<machine::JsonMember> members = {
        {"name", nullptr}, {"type", nullptr}, {"data", nullptr}, {"zeros", nullptr}};
    return members;
}

const machine::JsonShape& NamedValueShape() {
    static const machine::JsonShape shape = machine::JsonShape::Object(NamedValueMembers(), true);
    return shape;
}

DWORD CopyValueData(const std::vector<BYTE>& data, LPBYTE buffer, DWORD capacity, DWORD* needed) {
    if (needed)
        *needed = static_cast<DWORD>(data.size());
    if (!buffer)
        return ERROR_SUCCESS;
    if (capacity < data.size())
        return ERROR_MORE_DATA;
    if (!data.empty())
        std::memcpy(buffer, data.data(), data.size());
    return ERROR_SUCCESS;
}

bool IsStringValueType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::vector<BYTE> AnsiValueData(DWORD type, const std::vector<BYTE>& stored) {
    if (!IsStringValueType(type))
        return stored;
    std::u16string wide(stored.size() / 2, u'\0');
    if (!wide.empty())
        std::memcpy(wide.data(), stored.data(), wide.size() * 2);
    std::string ansi = ToAnsi(wide);
    return std::vector<BYTE>(ansi.begin(), ansi.end());
}

std::vector<BYTE> StoredValueData(DWORD type, const BYTE* ansi, DWORD size) {
    std::vector<BYTE> bytes(ansi, ansi + (ansi ? size : 0));
    if (!IsStringValueType(type))
        return bytes;
    std::u16string wide =
        FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<BYTE> stored(wide.size() * 2);
    if (!stored.empty())
        std::memcpy(stored.data(), wide.data(), stored.size());
    return stored;
}

} // namespace qd
