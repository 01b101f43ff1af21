// Lists of named values (registry values, printer data), their JSON form and the size
// protocol of the calls that read them.
#include "named_values_json.h"

#include <qd/platform.h>

#include <cstring>

namespace qd {

const NamedValue* ValueList::Find(std::u16string_view name) const {
    for (auto& value : items_)
        if (EqualNoCase(value.name, name))
            return &value;
    return nullptr;
}

void ValueList::Set(std::u16string_view name, DWORD type, std::vector<BYTE> data) {
    if (auto* value = const_cast<NamedValue*>(Find(name))) {
        value->type = type;
        value->data = std::move(data);
        return;
    }
    items_.push_back({std::u16string(name), type, std::move(data)});
}

bool ValueList::Erase(std::u16string_view name) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (EqualNoCase(it->name, name)) {
            items_.erase(it);
            return true;
        }
    }
    return false;
}

std::string HexFromBytes(const std::vector<BYTE>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (BYTE b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

bool BytesFromHex(const std::string& hex, std::vector<BYTE>& bytes) {
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    if (hex.size() % 2)
        return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<BYTE>(high << 4 | low));
    }
    return true;
}

nlohmann::json NamedValueToJson(const NamedValue& value) {
    return {{"name", ToUtf8(value.name)}, {"type", value.type}, {"data", HexFromBytes(value.data)}};
}

void PutNamedValue(nlohmann::ordered_json& json, const NamedValue& value) {
    json["name"] = ToUtf8(value.name);
    json["type"] = value.type;
    json["data"] = HexFromBytes(value.data);
}

bool NamedValueFromJson(const nlohmann::json& json, NamedValue& value) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("type") || !json["type"].is_number_unsigned() || !json.contains("data") ||
        !json["data"].is_string() || !BytesFromHex(json["data"].get<std::string>(), value.data))
        return false;
    value.name = ToUtf16(json["name"].get<std::string>());
    value.type = json["type"].get<DWORD>();
    return true;
}

nlohmann::json ValuesToJson(const ValueList& values) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& value : values.items())
        list.push_back(NamedValueToJson(value));
    return list;
}

bool ValuesFromJson(const nlohmann::json& json, ValueList& values) {
    if (!json.is_array())
        return false;
    for (auto& item : json) {
        NamedValue value;
        if (!NamedValueFromJson(item, value))
            return false;
        values.Set(value.name, value.type, std::move(value.data));
    }
    return true;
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
