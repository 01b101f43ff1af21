// Reading the JSON texts of state files by the shape their format gives them, without
// building what the format does not hold: a reader's memory then follows what the file holds
// for it, not the structure around it, and nesting is bounded before anything is built.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qd::machine {

struct JsonShape;

// A member an object of a format holds, with the shape of its value (null: a scalar).
using JsonMember = std::pair<std::string_view, const JsonShape*>;

// The shape of a JSON value in a format: an object with the members the format knows (any
// other member is skipped unread), or an array with the shape of its items. A scalar is kept
// as it is wherever it stands; a container where the shape has a scalar, or a container of
// the other kind, reads as null; so what a reader then checks of the kept value it finds as
// the whole text would give it, but for members it never looks at.
struct JsonShape {
    enum Kind { kObject, kArray };
    Kind kind = kObject;
    std::vector<JsonMember> members;  // of an object
    const JsonShape* items = nullptr; // of an array: null for scalar items
    // A value of this shape is handed to the reader (JsonTaker) as it begins and once it has
    // ended, and not kept where it stands: an array of such items is left empty, so no more
    // than the items open at once are held.
    bool handedOver = false;

    // An object of these members (handed over or not), an array of these items.
    static JsonShape Object(std::vector<JsonMember> members, bool handedOver = false);
    static JsonShape Array(const JsonShape* items = nullptr);

    // The shape of a member of an object (null for a scalar); `known` says whether the
    // shape has the member at all.
    const JsonShape* Member(std::string_view name, bool& known) const;
};

// What a reader does with the values handed over. Either call answers false to stop.
class JsonTaker {
public:
    virtual ~JsonTaker() = default;
    virtual bool Begin(const JsonShape& shape) = 0;
    virtual bool Take(const JsonShape& shape, nlohmann::json& value) = 0;
};

// An object keeps at most the members its shape knows, but an array kept where it stands (not
// handed over) keeps every item, and its reader makes a record of each: a read keeps at most
// kMostArrayBytes of such items, each counted as kArrayItemBytes, about what an item takes as
// JSON and as its reader's record, and a text's bytes besides.
inline constexpr uint64_t kMostArrayBytes = uint64_t{16} << 20;
inline constexpr uint64_t kArrayItemBytes = 128;

enum class JsonRead {
    kRead,    // the text is JSON: `kept` holds what the shape keeps of it
    kNotJson, // the text is no JSON: `byte` says where
    kTooDeep, // the text nests containers deeper than the bound
    kTooWide, // the arrays kept whole hold more than kMostArrayBytes
    kStopped, // the taker stopped the read
};

// Reads a text of the shape: what is kept goes to `kept`, the values of handed-over shapes
// to the taker (which may be null when the shape hands nothing over). Containers nested more
// than `mostDepth` deep stop the read, kept or skipped alike, and so does an item of an array
// kept whole beyond kMostArrayBytes, before they are built. Memory that cannot be had throws
// std::bad_alloc.
JsonRead ReadShapedJson(std::string_view text, const JsonShape& shape, size_t mostDepth,
                        nlohmann::json& kept, JsonTaker* taker, size_t& byte);

// Whether the member `name` of a kept object is an array whose items were all handed over:
// an item of another shape (a text where the shape has an object) is kept in the array, and
// makes the text not of its format.
bool HandsOverAll(const nlohmann::json& object, const char* name);

// What is wrong with a file whose read ended so ("is not valid JSON (at byte 17)", "nests its
// JSON deeper than 4 levels", "holds more than 16 MiB of array items"); "" for a text read or
// stopped by its taker, which says what is wrong then.
std::string JsonReadText(JsonRead read, size_t byte, size_t mostDepth);

} // namespace qd::machine
