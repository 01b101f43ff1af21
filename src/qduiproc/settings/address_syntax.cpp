#include "address_syntax.h"

#include <string_view>
#include <vector>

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

// The parts between the separators, empty ones included; none for an empty text.
std::vector<Text> Split(Text text, WCHAR separator) {
    std::vector<Text> parts;
    if (text.empty())
        return parts;
    for (size_t start = 0;;) {
        size_t cut = text.find(separator, start);
        parts.push_back(text.substr(start, cut - start));
        if (cut == Text::npos)
            return parts;
        start = cut + 1;
    }
}

bool AllOf(Text text, bool (*test)(WCHAR)) {
    for (WCHAR c : text)
        if (!test(c))
            return false;
    return true;
}

bool IsIpv4(Text text) {
    std::vector<Text> parts = Split(text, u'.');
    if (parts.size() != 4)
        return false;
    for (Text part : parts) {
        if (part.empty() || part.size() > 3 || !AllOf(part, IsDigit))
            return false;
        unsigned value = 0;
        for (WCHAR c : part)
            value = value * 10 + (c - u'0');
        if (value > 255)
            return false;
    }
    return true;
}

// The 16-bit groups of one side of an IPv6 address; an IPv4 address may end the address and
// counts as two groups. -1 when a group is malformed.
int Ipv6Groups(Text side, bool endsAddress) {
    std::vector<Text> groups = Split(side, u':');
    int count = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        bool last = endsAddress && i + 1 == groups.size();
        if (last && groups[i].find(u'.') != Text::npos) {
            if (!IsIpv4(groups[i]))
                return -1;
            count += 2;
        } else if (groups[i].empty() || groups[i].size() > 4 || !AllOf(groups[i], IsHexDigit)) {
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
    Text tail = text.substr(gap + 2);
    if (tail.find(u"::") != Text::npos)
        return false;
    int before = Ipv6Groups(text.substr(0, gap), tail.empty());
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
    for (Text label : Split(text, u'.')) {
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
