// Messages gathered for one message box or tooltip: each message number once, behind the
// heading of its table (message 0), joined into a bounded text.
#pragma once

#include "settings/text_tables.h"

#include <bitset>

// The text of a message; nullptr for a number outside its table or an empty slot.
const WCHAR* MessageText(MessageTableId table, int32_t number);

// The message numbers met so far, each answered "new" once.
class MessageNumbers {
public:
    static constexpr size_t kMostSlots = 256;
    // TRUE the first time a number is taken.
    bool TakeNew(int32_t number);

private:
    std::bitset<kMostSlots> seen_;
};

class MessageCollection {
public:
    // `text` (of `chars` characters) is cleared and receives the collection.
    MessageCollection(MessageTableId table, WCHAR* text, size_t chars);

    // Adds the message unless it was added before. FALSE, and nothing added, for a number
    // without a message.
    bool Add(int32_t number);
    // Whether any message was added, a repeated one included.
    bool Collected() const { return collected_; }

private:
    MessageTableId table_;
    WCHAR* text_;
    size_t chars_;
    MessageNumbers numbers_;
    bool collected_ = false;
};
