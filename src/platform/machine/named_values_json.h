// The JSON form of named values (name, type, and data as hexadecimal text, byte for byte,
// with a long run of zero bytes ending the data given by its count), for the sources that
// read and write the state files that hold them.
#pragma once

#include "shaped_json.h"

#include <qd/persistence.h>
#include <qd/state_journal.h>

#include <nlohmann/json.hpp>

namespace qd {

// A value counts against a store's bound (kMostStoreBytes) as its name's and data's bytes and
// this many more, about what it takes in memory beside them, so that a store of many small
// values is bounded as one of large values is.
inline constexpr uint64_t kValueBytes = 128;

// What a reader of a store may still take in: the values read count against it, as
// ValueBytes counts them, before their zeros are spelled out.
struct ValueBudget {
    uint64_t left = kMostStoreBytes;
    bool exceeded = false;
    bool Take(uint64_t bytes);
};

// The bytes a value holds in memory, as a store counts them (kValueBytes included).
uint64_t ValueBytes(const NamedValue& value);

// Adds the value's members to an object whose members keep their order (a journal's change,
// which a person reads by its leading members).
void PutNamedValue(nlohmann::ordered_json& json, const NamedValue& value);
// False for a malformed form, or one beyond the budget (which then says so).
bool NamedValueFromJson(const nlohmann::json& json, NamedValue& value,
                        ValueBudget* budget = nullptr);

// The members of a named value, in the shape of a value handed over as it is read.
const machine::JsonShape& NamedValueShape();
// The members of a named value, for the shapes of changes that carry one.
const std::vector<machine::JsonMember>& NamedValueMembers();

// A value list as an array of named values.
nlohmann::json ValuesToJson(const ValueList& values);

} // namespace qd
