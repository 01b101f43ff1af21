// Typed access to the fields of a JSON source, each failure told with its place.
#pragma once

#include "json_type.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace vpdc {

// Parses a source; comments (// and /* */) are allowed. Throws SourceError.
Json ParseSource(const std::string& file, const std::string& text);

// "sections[3]" and the like.
std::string IndexPlace(const std::string& place, const char* member, size_t index);
std::string MemberPlace(const std::string& place, const char* member);

// The object at `place` with only the given members; throws PlaceError otherwise.
void RequireObject(const Json& value, const std::string& place,
                   std::initializer_list<const char*> members);
const Json& RequireArray(const Json& object, const char* member, const std::string& place);
bool HasMember(const Json& object, const char* member);

int64_t IntegerField(const Json& object, const char* member, int64_t minimum, int64_t maximum,
                     const std::string& place);
int64_t IntegerValue(const Json& value, int64_t minimum, int64_t maximum, const std::string& place);
std::string StringField(const Json& object, const char* member, const std::string& place);
bool BoolField(const Json& object, const char* member, const std::string& place);

// A keyword: 1 to `most` printable ASCII characters without blanks.
std::string KeywordField(const Json& object, const char* member, size_t most,
                         const std::string& place);
void CheckKeyword(const std::string& keyword, size_t most, const std::string& place);
// A display text in UTF-8 without zero characters, as UTF-16.
std::u16string TextField(const Json& object, const char* member, const std::string& place);
std::string TextToUtf8(const std::u16string& text, const std::string& place);

} // namespace vpdc
