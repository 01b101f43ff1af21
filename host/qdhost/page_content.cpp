/*
 * Writes PostScript page content. TextPages lays plain text out in Courier on pages of the given
 * size and counts the characters it cannot print. SamplePages returns a generator that appends
 * numbered sample pages on request. Both re-encode their fonts to Latin-1 through LatinFont and
 * pass text through Escaped, so every byte the pages show is Latin-1.
 */
#include "page_content.h"

#include <qd/platform.h>

#include <algorithm>
#include <cstdio>

namespace qdhost {
namespace {

// All sizes are in PostScript points (72 to the inch), so the margin is half an inch.
constexpr double kMargin = 36;
constexpr double kFontSize = 10;
constexpr double kLeading = 12;
constexpr double kAdvance = 6; // Courier's advance at 10 points
constexpr int kTabStop = 8;

// A font of the name with the Latin-1 encoding, so that the page's bytes are Latin-1.
std::string LatinFont(const std::string& name, const std::string& base) {
    // Copies every entry of the base font's dictionary except FID, replaces the Encoding and
    // defines the result under the new name.
    return "/" + name + " /" + base +
           " findfont dup length dict begin {1 index /FID ne {def} {pop pop} ifelse} forall "
           "/Encoding ISOLatin1Encoding def currentdict end definefont pop\n";
}

// Latin-1 bytes as they stand inside a PostScript string.
std::string Escaped(const std::string& latin1) {
    std::string literal;
    for (unsigned char c : latin1) {
        // Parentheses and backslash get a backslash; bytes below 0x20 or from 0x7F up become
        // three-digit octal, so 0xE9 becomes \351.
        if (c == '(' || c == ')' || c == '\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            literal += octal;
        } else {
            literal += static_cast<char>(c);
        }
    }
    return literal;
}

// A PostScript string of Latin-1 bytes.
std::string Literal(const std::string& latin1) {
    return "(" + Escaped(latin1) + ")";
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The text's lines as Latin-1, each cut into lines of at most `columns` characters; a form
// feed is a line of its own ("\f"). Counts the characters that Latin-1 lacks.
std::vector<std::string> TextLines(const std::string& text, size_t columns, int& unprintable) {
    // Starts with one empty line, so a text ending in '\n' ends with an empty line.
    std::vector<std::string> lines(1);
    auto breakLine = [&] { lines.emplace_back(); };
    for (char16_t c : qd::ToUtf16(text)) {
        if (c == u'\n') {
            breakLine();
        } else if (c == u'\f') {
            // The "\f" marker line, then a fresh line for the text after it.
            lines.push_back("\f");
            breakLine();
        } else if (c == u'\t') {
            // Pads to the next multiple of 8 with at least one space, wrapping at the column
            // limit; at column 3 it adds 5 spaces.
            do {
                if (lines.back().size() == columns)
                    breakLine();
                lines.back() += ' ';
            } while (lines.back().size() % kTabStop);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            // The high surrogate has already taken the branch below, where it counts as one
            // unprintable character and one '?'.
            continue; // the second half of a character beyond the BMP, which printed as one
        } else if (c >= 0x20 && c != 0x7F) {
            if (lines.back().size() == columns)
                breakLine();
            lines.back() += c <= 0xFF ? static_cast<char>(c) : '?';
            unprintable += c > 0xFF;
        }
    }
    return lines;
}

std::string TextPageStart() {
    return LatinFont("QDText", "Courier") + "/QDText findfont " + Number(kFontSize) +
           " scalefont setfont\n";
}

} // namespace

TextPagesOf TextPages(const std::string& text, PageSize page) {
    // At least one column and one line; on 595 by 842 points this gives (595-72)/6 = 87 columns
    // and (842-72)/12 = 64 lines.
    size_t columns = static_cast<size_t>(std::max(1.0, (page.width - 2 * kMargin) / kAdvance));
    int perPage = static_cast<int>(std::max(1.0, (page.height - 2 * kMargin) / kLeading));
    // The first page starts with the font setup, and every later page gets its own.
    TextPagesOf laidOut = {{TextPageStart()}};
    std::vector<std::string>& pages = laidOut.pages;
    int line = 0;
    for (const std::string& content : TextLines(text, columns, laidOut.unprintable)) {
        // A form feed starts a page without taking a line, even on a fresh page; a full page
        // starts a new one before this line.
        if (content == "\f" || line == perPage) {
            pages.push_back(TextPageStart());
            line = 0;
            if (content == "\f")
                continue;
        }
        // The baseline of the first line is one font size below the margin: 842 - 36 - 10 = 796,
        // then 784.
        double y = page.height - kMargin - kFontSize - line * kLeading;
        // Empty lines advance the position without drawing.
        if (!content.empty())
            pages.back() +=
                Number(kMargin) + " " + Number(y) + " moveto " + Literal(content) + " show\n";
        ++line;
    }
    return laidOut;
}

PageSource SamplePages(int count, PageSize page, const std::string& title) {
    std::string latinTitle;
    // Each UTF-16 unit outside printable Latin-1 becomes '?', so a character beyond the BMP gives
    // two.
    for (char16_t c : qd::ToUtf16(title))
        latinTitle += c >= 0x20 && c <= 0xFF ? static_cast<char>(c) : '?';
    std::string centre = Number(page.width / 2);
    // A page is these parts with its number between them.
    std::string frame = LatinFont("QDSans", "Helvetica") +
                        LatinFont("QDSansBold", "Helvetica-Bold") + "2 setlinewidth " +
                        Number(kMargin) + " " + Number(kMargin) + " " +
                        Number(page.width - 2 * kMargin) + " " + Number(page.height - 2 * kMargin) +
                        " rectstroke\n/QDSansBold findfont 72 scalefont setfont (Page ";
    std::string titleStart =
        ") dup stringwidth pop 2 div neg " + centre + " add " + Number(page.height / 2) +
        " moveto show\n/QDSans findfont 18 scalefont setfont (" + Escaped(latinTitle + " - page ");
    // Each text is centred by subtracting half its stringwidth from the centre; the title line
    // sits 48 points below the page number.
    std::string end = " of " + std::to_string(count) + ") dup stringwidth pop 2 div neg " + centre +
                      " add " + Number(page.height / 2 - 48) + " moveto show\n";
    // The lambda keeps its own copies of the parts and count; page 2 of 5 appends a large "Page 2"
    // and below it "TITLE - page 2 of 5", and numbers outside 1 to count append nothing and give
    // false.
    return [=](int number, std::string& stream) {
        if (number < 1 || number > count)
            return false;
        std::string digits = std::to_string(number);
        stream.append(frame).append(digits).append(titleStart).append(digits).append(end);
        return true;
    };
}

} // namespace qdhost
