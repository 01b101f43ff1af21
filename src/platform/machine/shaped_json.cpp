// JSON texts read by their format's shape, through the parser's events: no document is
// built but what the shape keeps.
#include "shaped_json.h"

#include <string>

namespace qd::machine {

// kind stays at its default, kObject.
JsonShape JsonShape::Object(std::vector<JsonMember> members, bool handedOver) {
    JsonShape shape;
    shape.members = std::move(members);
    shape.handedOver = handedOver;
    return shape;
}

JsonShape JsonShape::Array(const JsonShape* items) {
    JsonShape shape;
    shape.kind = kArray;
    shape.items = items;
    return shape;
}

const JsonShape* JsonShape::Member(std::string_view name, bool& known) const {
    // The first member with the name wins. A scalar member returns null with known true, and an
    // unknown one returns null with known false.
    for (auto& [member, shape] : members)
        if (member == name) {
            known = true;
            return shape;
        }
    known = false;
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// The parser's events, kept where the shape keeps them.
class ShapedEvents {
public:
    ShapedEvents(const JsonShape& shape, size_t mostDepth, JsonTaker* taker)
        : shape_(shape), mostDepth_(mostDepth), taker_(taker) {}

    // Every scalar event goes through Scalar, which charges it against the array bound and then
    // keeps or drops it.
    bool null() { return Scalar(Json()); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Scalar(Json(value));
    }
    bool string(Json::string_t& value) {
        // A string's cost includes its length in bytes: "abc" as an item of a kept array costs 128
        // + 3 = 131.
        return Afford(value.size()) && Keep(Json(std::move(value)));
    }
    // Binary values are kept as null.
    bool binary(Json::binary_t&) { return Scalar(Json()); }
    bool start_object(size_t) { return Start(JsonShape::kObject); }
    bool start_array(size_t) { return Start(JsonShape::kArray); }
    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool key(Json::string_t& name) {
        // Keys inside a skipped container are ignored, since nothing there is kept.
        if (skipped_)
            return true;
        Open& open = open_.back();
        // This records which member comes next, whether the shape knows it, and its shape, for the
        // value event that follows.
        open.next = open.shape->Member(name, open.known);
        open.name = std::move(name);
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
        // Returning false ends sax_parse, and the byte position is kept for JsonReadText.
        result_ = JsonRead::kNotJson;
        byte_ = position;
        return false;
    }

    JsonRead result() const { return result_; }
    size_t byte() const { return byte_; }
    Json& kept() { return kept_; }

private:
    // A container being read and kept.
    struct Open {
        const JsonShape* shape;
        Json value;
        // In an object: the member whose value comes next, whether the shape knows it, and
        // its shape.
        std::string name;
        bool known = false;
        const JsonShape* next = nullptr;
    };

    // Where the next value stands: false when it is skipped; else `shape` receives the shape
    // it has there (null: a scalar).
    bool Slot(const JsonShape*& shape) const {
        if (open_.empty()) {
            // The whole text is read against the root shape and is never skipped.
            shape = &shape_;
            return true;
        }
        const Open& open = open_.back();
        // Every array item is read with the items' shape, but only known object members are read.
        shape = open.shape->kind == JsonShape::kObject ? open.next : open.shape->items;
        return open.shape->kind == JsonShape::kArray || open.known;
    }

    void Place(Json value) {
        if (open_.empty()) {
            kept_ = std::move(value);
            return;
        }
        Open& open = open_.back();
        if (open.shape->kind == JsonShape::kArray) {
            open.value.push_back(std::move(value));
            return;
        }
        open.value[open.name] = std::move(value);
        // Once a member's value is placed, only a fresh key event can let another one in.
        open.known = false;
    }

    // Counts the next value against the bound of arrays kept whole when it is kept as an
    // item of one, with the bytes of its text: false, stopping the read, beyond the bound.
    bool Afford(size_t textBytes) {
        // Only values whose innermost open container is an array are charged. A skipped value, a
        // top-level value or an object member costs nothing.
        if (skipped_ || open_.empty() || open_.back().shape->kind != JsonShape::kArray)
            return true;
        uint64_t cost = kArrayItemBytes + textBytes;
        // The budget is shared by all arrays in one read: 16 MiB / 128 allows 131072 empty-text
        // items.
        if (cost > arrayBytesLeft_) {
            result_ = JsonRead::kTooWide;
            return false;
        }
        arrayBytesLeft_ -= cost;
        return true;
    }

    bool Scalar(Json value) { return Afford(0) && Keep(std::move(value)); }

    // Places a scalar where the shape keeps it.
    bool Keep(Json value) {
        const JsonShape* shape = nullptr;
        // A dropped value still answers true, so parsing goes on.
        if (!skipped_ && Slot(shape))
            Place(std::move(value));
        return true;
    }

    bool Start(JsonShape::Kind kind) {
        // Kept and skipped containers count alike. With mostDepth 4 and four already open, a fifth
        // start fails.
        if (open_.size() + skipped_ >= mostDepth_) {
            result_ = JsonRead::kTooDeep;
            return false;
        }
        const JsonShape* shape = nullptr;
        // A container inside a skipped one, or under an unknown member, is skipped whole, and only
        // its depth is counted.
        if (skipped_ || !Slot(shape)) {
            ++skipped_;
            return true;
        }
        // A container where the shape expects a scalar or the other kind is placed as null and
        // charged as one item, and its contents are skipped.
        if (!shape || shape->kind != kind) {
            if (!Afford(0))
                return false;
            Place(Json());
            ++skipped_;
            return true;
        }
        // A handed-over container is announced to the taker before its contents are read, and it
        // is not charged as an array item.
        if (shape->handedOver && !taker_->Begin(*shape)) {
            result_ = JsonRead::kStopped;
            return false;
        }
        if (!shape->handedOver && !Afford(0))
            return false;
        open_.push_back({shape,
                         kind == JsonShape::kObject ? Json::object() : Json::array(),
                         {},
                         false,
                         nullptr});
        return true;
    }

    bool End() {
        // The end of a skipped container only lowers the skip depth.
        if (skipped_) {
            --skipped_;
            return true;
        }
        Open ended = std::move(open_.back());
        open_.pop_back();
        // A kept container goes into its parent. A handed-over one goes only to the taker and is
        // never placed, so its parent array stays empty.
        if (!ended.shape->handedOver) {
            Place(std::move(ended.value));
            return true;
        }
        if (!taker_->Take(*ended.shape, ended.value)) {
            result_ = JsonRead::kStopped;
            return false;
        }
        return true;
    }

    const JsonShape& shape_;
    size_t mostDepth_;
    JsonTaker* taker_;
    std::vector<Open> open_;
    size_t skipped_ = 0; // the depth within a container that is skipped
    uint64_t arrayBytesLeft_ = kMostArrayBytes;
    Json kept_;
    JsonRead result_ = JsonRead::kRead;
    size_t byte_ = 0;
};

} // namespace

JsonRead ReadShapedJson(std::string_view text, const JsonShape& shape, size_t mostDepth,
                        nlohmann::json& kept, JsonTaker* taker, size_t& byte) {
    ShapedEvents events(shape, mostDepth, taker);
    // sax_parse answers false on a parse error or when any handler returns false.
    bool read = Json::sax_parse(text.begin(), text.end(), &events);
    byte = events.byte();
    if (!read)
        return events.result() == JsonRead::kRead ? JsonRead::kNotJson : events.result();
    // kept is assigned only after a full read, and is left alone otherwise.
    kept = std::move(events.kept());
    return JsonRead::kRead;
}

bool HandsOverAll(const nlohmann::json& object, const char* name) {
    auto member = object.find(name);
    // Handed-over items are never placed, so an empty array means every item went to the taker. A
    // missing or non-array member answers false.
    return member != object.end() && member->is_array() && member->empty();
}

std::string JsonReadText(JsonRead read, size_t byte, size_t mostDepth) {
    switch (read) {
    case JsonRead::kNotJson:
        return "is not valid JSON (at byte " + std::to_string(byte) + ")";
    case JsonRead::kTooDeep:
        return "nests its JSON deeper than " + std::to_string(mostDepth) + " levels";
    case JsonRead::kTooWide:
        // 16 << 20 shifted right by 20 gives 16.
        return "holds more than " + std::to_string(kMostArrayBytes >> 20) + " MiB of array items";
    case JsonRead::kRead:
    case JsonRead::kStopped:
        break;
    }
    // kRead and kStopped fall through to "".
    return "";
}

} // namespace qd::machine
