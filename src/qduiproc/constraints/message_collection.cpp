/*
 * Collects message texts into a caller's buffer. MessageText turns a number into a non-empty slot,
 * MessageNumbers remembers which numbers were already taken, and MessageCollection writes the
 * table's heading before the first new message and appends each new message once.
 */
#include "message_collection.h"

#include "hint_helpers.h"

// Stops the build when a message table has more slots than MessageNumbers can mark.
static_assert([] {
    for (const qd::MessageTableSpec& table : qd::kMessageTables)
        if (table.slots > MessageNumbers::kMostSlots)
            return false;
    return true;
}());

const WCHAR* MessageText(MessageTableId table, int32_t number) {
    if (number < 0)
        return nullptr;
    const WCHAR* text = MessageSlot(table, static_cast<uint32_t>(number));
    return text && text[0] ? text : nullptr;
}

bool MessageNumbers::TakeNew(int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= kMostSlots || seen_[number])
        return false;
    seen_[number] = true;
    return true;
}

MessageCollection::MessageCollection(MessageTableId table, WCHAR* text, size_t chars)
    : table_(table), text_(text), chars_(chars) {
    text_[0] = 0;
}

bool MessageCollection::Add(int32_t number) {
    const WCHAR* message = MessageText(table_, number);
    if (!message)
        return false;
    if (numbers_.TakeNew(number)) {
        if (!collected_)
            if (const WCHAR* heading = MessageText(table_, 0))
                AppendMessageText(text_, chars_, heading);
        AppendMessageText(text_, chars_, message);
    }
    collected_ = true;
    return true;
}
