// The JSON form of named values (name, type, and data as hexadecimal text, byte for byte,
// with a long run of zero bytes ending the data given by its count), for the sources that
// read and write the state files that hold them.
#pragma once

#include <qd/persistence.h>

#include <nlohmann/json.hpp>

namespace qd {

// Adds the value's members to an object whose members keep their order (a journal's change,
// which a person reads by its leading members).
void PutNamedValue(nlohmann::ordered_json& json, const NamedValue& value);
// False for a malformed form.
bool NamedValueFromJson(const nlohmann::json& json, NamedValue& value);

// A value list as an array of named values, and back (false for a malformed form).
nlohmann::json ValuesToJson(const ValueList& values);
bool ValuesFromJson(const nlohmann::json& json, ValueList& values);

} // namespace qd
