/*
 * Text and keyword helpers of the constraint engine: messages are appended to a bounded wide
 * buffer through a writer that finds the existing end and writes a terminator when it finishes,
 * rule keywords are read as clamped integers, and the Duplex rows of the DoubleSides table are
 * switched by binding corner.
 */
#include "hint_helpers.h"

#include <climits>
#include <cstdint>

namespace {

// Writes characters behind the text of a buffer while there is room for the terminator.
class BufferTail {
public:
    BufferTail(WCHAR* buffer, size_t chars) : buffer_(buffer), room_(chars - 1), length_(0) {
        while (length_ < room_ && buffer_[length_])
            ++length_;
    }
    ~BufferTail() { buffer_[length_] = 0; }
    bool Empty() const { return length_ == 0; }
    void Put(WCHAR c) {
        if (length_ < room_)
            buffer_[length_++] = c;
    }

private:
    WCHAR* buffer_;
    size_t room_;
    size_t length_;
};

} // namespace

void AppendMessageText(WCHAR* buffer, size_t chars, const WCHAR* text) {
    if (chars == 0)
        return;
    // Setting the last character to the terminator first bounds BufferTail's scan, even when the
    // buffer came in with no terminator.
    buffer[chars - 1] = 0;
    BufferTail tail(buffer, chars);
    if (!tail.Empty())
        for (WCHAR c : {u'\r', u'\n', u'\n'})
            tail.Put(c);
    for (; *text; ++text) {
        // Example: the text a, backslash, n, b writes a, CR, LF, b; the extra increment skips the
        // n.
        if (text[0] == u'\\' && text[1] == u'n') {
            tail.Put(u'\r');
            tail.Put(u'\n');
            ++text;
            continue;
        }
        tail.Put(*text);
    }
}

int32_t ParseRuleNumber(const char16_t (&text)[qd::kRuleKeywordChars]) {
    bool negative = text[0] == u'-';
    int64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < qd::kRuleKeywordChars; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            break;
        value = value * 10 + (text[i] - u'0');
        // The check after each digit keeps value well inside 64 bits: ten nines stop at the tenth
        // digit and give INT32_MAX, or INT32_MIN after a minus sign.
        if (value > INT32_MAX)
            return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void SelectDuplexKeywordRow(DoubleSidesEntry* table, int32_t bindingCorner) {
    bool shortEdge = bindingCorner >= 4;
    for (DoubleSidesEntry* entry = table; entry->keyword[0]; ++entry) {
        if (entry->value == 2)
            entry->available = shortEdge ? 0 : 1;
        else if (entry->value == 3)
            entry->available = shortEdge ? 1 : 0;
    }
}
