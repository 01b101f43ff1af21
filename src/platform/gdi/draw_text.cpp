// DrawTextW: lines in a rectangle, aligned, with prefix underlines, end ellipsis, word
// breaks and tab expansion; DT_CALCRECT measures without drawing.
#include "journal.h"
#include "raster_op.h"
#include "text_draw.h"

#include <algorithm>

using namespace qd::gdi;

namespace {

struct Line {
    // The text after prefix removal, tab expansion, wrapping and ellipsis; run holds its measured
    // form.
    std::u16string text;
    int underline = -1; // index of the character a prefix underlines, or -1
    TextRun run;
};

// Removes '&' prefixes: "&&" shows one '&', "&x" shows x underlined.
std::u16string StripPrefixes(std::u16string_view text, int& underline) {
    std::u16string out;
    underline = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '&' followed by any character consumes that character; a second '&' is kept without
        // underlining. Example: "Save &As && Go&" becomes "Save As & Go" with underline 5.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&')
                underline = int(out.size());
        } else if (text[i] == u'&') {
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            // "\r\n" counts as one break; "a\n" gives two lines, "a" and an empty one, and empty
            // text gives one empty line.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Tab stops every eight characters.
std::u16string ExpandTabs(const std::u16string& text) {
    std::u16string out;
    int stop = 8, column = 0;
    for (char16_t c : text) {
        if (c != u'\t') {
            out += c;
            ++column;
            continue;
        }
        // The loop runs at least once, so a tab at a stop still adds 8 spaces. Example: "ab\tc"
        // becomes "ab", six spaces, then "c".
        do {
            out += u' ';
        } while (++column % stop);
    }
    return out;
}

int Width(const RealizedFont& font, std::u16string_view text) {
    return Sum(Advances(font, CodePoints(text)));
}

// Greedy word wrap at spaces; a word wider than the line stays whole.
std::vector<std::u16string> Wrap(const std::u16string& text, const RealizedFont& font, int width) {
    std::vector<std::u16string> lines;
    std::u16string current;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(u' ', i);
        // Words are cut at single spaces, and the lines are rebuilt with single spaces between
        // words.
        std::u16string word = text.substr(i, end == std::u16string::npos ? end : end - i);
        std::u16string candidate = current.empty() ? word : current + u' ' + word;
        // The first word of a line is always taken, so a word wider than the width gets a line of
        // its own.
        if (!current.empty() && Width(font, candidate) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = end == std::u16string::npos ? text.size() : end + 1;
    }
    lines.push_back(current);
    return lines;
}

// Cuts a line to fit the width with "..." at its end.
std::u16string WithEllipsis(const std::u16string& text, const RealizedFont& font, int width) {
    if (Width(font, text) <= width)
        return text;
    std::u16string kept = text;
    // Characters are removed from the end until the text plus "..." fits; if nothing fits, only
    // "..." is left.
    while (!kept.empty() && Width(font, kept + u"...") > width)
        kept.pop_back();
    return kept + u"...";
}

std::vector<Line> LayOut(std::u16string_view text, UINT format, const RealizedFont& font,
                         int width) {
    std::vector<Line> lines;
    std::vector<std::u16string> texts;
    // A single line drops CR and LF rather than breaking on them.
    if (format & DT_SINGLELINE) {
        std::u16string flat;
        for (char16_t c : text)
            if (c != u'\r' && c != u'\n')
                flat += c;
        texts.push_back(flat);
    } else {
        texts = SplitLines(text);
    }
    for (auto& raw : texts) {
        int underline = -1;
        std::u16string shown = (format & DT_NOPREFIX) ? raw : StripPrefixes(raw, underline);
        if (format & DT_EXPANDTABS)
            shown = ExpandTabs(shown);
        std::vector<std::u16string> pieces{shown};
        // Wrapping applies only to multi-line text with DT_WORDBREAK, and uses the box width in
        // device pixels.
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            pieces = Wrap(shown, font, width);
        for (size_t p = 0; p < pieces.size(); ++p) {
            Line line;
            line.text =
                (format & DT_END_ELLIPSIS) ? WithEllipsis(pieces[p], font, width) : pieces[p];
            // The prefix underline is kept only when the line was not split, since its index
            // refers to the unwrapped text.
            line.underline = pieces.size() == 1 ? underline : -1;
            lines.push_back(std::move(line));
        }
    }
    // Runs are measured after the ellipsis is applied, so the widths match what is drawn.
    for (auto& line : lines) {
        line.run.text = CodePoints(line.text);
        line.run.advances = Advances(font, line.run.text);
        line.run.width = Sum(line.run.advances);
    }
    return lines;
}

// The top of the first line: single lines may be centred or put at the bottom.
int FirstLineTop(const RECT& box, UINT format, int textHeight) {
    if (!(format & DT_SINGLELINE))
        return box.top;
    // Vertical placement is used only with DT_SINGLELINE. Example: box 0..30 with text 16 high
    // centres at top 7.
    if (format & DT_VCENTER)
        return box.top + (box.bottom - box.top - textHeight) / 2;
    if (format & DT_BOTTOM)
        return box.bottom - textHeight;
    return box.top;
}

int LineLeft(const RECT& box, UINT format, int width) {
    // Text wider than the box starts left of box.left when centred or right-aligned.
    if (format & DT_CENTER)
        return box.left + (box.right - box.left - width) / 2;
    if (format & DT_RIGHT)
        return box.right - width;
    return box.left;
}

void UnderlinePrefix(DeviceContext& dc, const Line& line, PointF origin, const RECT* clip) {
    // No underline is drawn without a prefix or when the index lies past the run's end.
    if (line.underline < 0 || line.underline >= int(line.run.advances.size()))
        return;
    int x = int(origin.x);
    for (int i = 0; i < line.underline; ++i)
        x += line.run.advances[i];
    Spans bar;
    // origin.y is the baseline, so the bar is one pixel tall just below it and as wide as the
    // underlined character.
    bar.Add(int(origin.y) + 1, x, x + line.run.advances[line.underline]);
    Canvas canvas = CanvasOf(dc);
    if (clip)
        bar = bar.Clipped(*clip);
    PaintSpans(canvas, bar, SolidInk(canvas, dc.state.textColor), RopIndex(PATCOPY));
}

// DT_CALCRECT: the rectangle grows or shrinks to the text, which is not drawn.
int Measure(const std::vector<Line>& lines, int textHeight, const Mapping& m, RECT& rect) {
    int widest = 0;
    for (auto& line : lines)
        widest = std::max(widest, line.run.width);
    rect.right = rect.left + m.LogicalWidth(widest);
    // The height is negated when the mapping flips y, so the bottom lies below the top in device
    // space.
    rect.bottom = rect.top + (m.FlipsY() ? -1 : 1) * m.LogicalHeight(textHeight);
    return m.LogicalHeight(textHeight);
}

} // namespace

extern "C" int WINAPI DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
    auto guard = Lock();
    RealizedFont font;
    auto dc = TextDc(handle, font);
    if (!dc)
        return 0;
    if (!text || !rect || count < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view chars =
        count == -1 ? std::u16string_view(text) : std::u16string_view(text, size_t(count));
    // The text is always laid out horizontally, whatever angle the selected font has.
    font.angle = 0;
    const Mapping& m = dc->state.mapping;
    RECT box = m.ToDevice(*rect);
    std::vector<Line> lines = LayOut(chars, format, font, box.right - box.left);
    int lineHeight = font.Height(), textHeight = lineHeight * int(lines.size());
    // Measuring returns before the bitmap check, so DT_CALCRECT also works on a DC with nothing to
    // draw on.
    if (format & DT_CALCRECT)
        return Measure(lines, textHeight, m, *rect);
    if (!dc->state.bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Unless DT_NOCLIP is given, drawing is clipped to the box in device coordinates.
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
    int top = FirstLineTop(box, format, textHeight);
    DrawRecord record = RecordFor("DrawTextW", *dc);
    for (size_t i = 0; i < lines.size(); ++i) {
        PointF origin{double(LineLeft(box, format, lines[i].run.width)),
                      double(top + int(i) * lineHeight + font.ascent)};
        DrawRun(*dc, font, lines[i].run, origin, dc->state.bkMode == OPAQUE, clip);
        UnderlinePrefix(*dc, lines[i], origin, clip);
        record.text += (i ? u"\n" : u"") + lines[i].text;
    }
    record.rect = box;
    record.flags = format;
    AddFont(record, *dc);
    Journal(std::move(record));
    bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    // Placed single lines report the height from the box top to the text bottom. Example: box
    // 0..30, text 16 centred at top 7 gives 23.
    return m.LogicalHeight(placed ? top + textHeight - box.top : textHeight);
}
