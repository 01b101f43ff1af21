#include "address_syntax.h"

#include <string_view>

namespace {

constexpr size_t kMaxHostName = 253;
constexpr size_t kMaxLabel = 63;

using Text = std::u16string_view;

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(WCHAR c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsLetter(WCHAR c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The parts between the separators, in order, empty ones included; none for an empty text.
class Parts {
public:
    Parts(Text text, WCHAR separator) : rest_(text), separator_(separator), done_(text.empty()) {}

    // The next part; false after the last.
    bool Next(Text* part) {
        if (done_)
            return false;
        size_t cut = rest_.find(separator_);
        done_ = cut == Text::npos;
        *part = done_ ? rest_ : Text(rest_.data(), cut);
        if (!done_)
            rest_.remove_prefix(cut + 1);
        return true;
    }
    // Whether the part Next gave is the last.
    bool Last() const { return done_; }

private:
    Text rest_;
    WCHAR separator_;
    bool done_;
};

bool AllOf(Text text, bool (*test)(WCHAR)) {
    for (WCHAR c : text)
        if (!test(c))
            return false;
    return true;
}

bool IsIpv4(Text text) {
    Parts parts(text, u'.');
    int count = 0;
    for (Text part; parts.Next(&part); ++count) {
        if (count == 4 || part.empty() || part.size() > 3 || !AllOf(part, IsDigit))
            return false;
        unsigned value = 0;
        for (WCHAR c : part)
            value = value * 10 + (c - u'0');
        if (value > 255)
            return false;
    }
    return count == 4;
}

// The 16-bit groups of one side of an IPv6 address; an IPv4 address may end the address and
// counts as two groups. -1 when a group is malformed.
int Ipv6Groups(Text side, bool endsAddress) {
    Parts groups(side, u':');
    int count = 0;
    for (Text group; groups.Next(&group);) {
        if (endsAddress && groups.Last() && group.find(u'.') != Text::npos) {
            if (!IsIpv4(group))
                return -1;
            count += 2;
        } else if (group.empty() || group.size() > 4 || !AllOf(group, IsHexDigit)) {
            return -1;
        } else {
            ++count;
        }
    }
    return count;
}

bool IsIpv6(Text text) {
    size_t gap = text.find(u"::");
    if (gap == Text::npos)
        return Ipv6Groups(text, true) == 8;
    Text tail(text.data() + gap + 2, text.size() - gap - 2);
    if (tail.find(u"::") != Text::npos)
        return false;
    int before = Ipv6Groups(Text(text.data(), gap), tail.empty());
    int after = Ipv6Groups(tail, true);
    return before >= 0 && after >= 0 && before + after <= 7;
}

bool IsLabelChar(WCHAR c) {
    return IsLetter(c) || IsDigit(c) || c == u'-';
}

bool IsHostName(Text text) {
    if (text.empty() || text.size() > kMaxHostName)
        return false;
    bool numeric = true;
    Parts labels(text, u'.');
    for (Text label; labels.Next(&label);) {
        if (label.empty() || label.size() > kMaxLabel || label.front() == u'-' ||
            label.back() == u'-' || !AllOf(label, IsLabelChar))
            return false;
        numeric = numeric && AllOf(label, IsDigit);
    }
    // Digits and dots alone are an IPv4 address or nothing.
    return !numeric || IsIpv4(text);
}

} // namespace

bool IsHostNameOrAddress(const WCHAR* text) {
    if (!text)
        return false;
    Text view(text);
    return view.find(u':') != Text::npos ? IsIpv6(view) : IsHostName(view);
}
