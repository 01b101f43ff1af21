/*
 * Writes the PostScript of the watermark: the procedure set once, then a stamp on each page that
 * carries the watermark. Each stamp is written in five parts in a fixed order: the printable
 * area's coordinates and clip, the text as a hex string, the parameters as one line of values,
 * then the body. The body pops those values back with ed, the last pushed first, so the order of
 * values in EmitStampParameters and the order of names in kStampBody's first four lines must
 * change together. The body calls fm, ifm, MF and RunDrawStamp, so the procedure set must already
 * stand earlier in the same output.
 */
#include "watermark_ps.h"

#include "page_setup.h"
#include "resident_fonts.h"
#include "system_code_page.h"

#include "common/bounded_text.h"

#include <cstddef>
#include <cstring>

namespace {

// The procedures of the stamp: the frame shapes, the pattern that makes the text
// transparent, and the drawing of one stamp.
constexpr const char* kProcSet[] = {
    "%%BeginFeature:WMKQ_WaterMark",
    "/ellipsedict 8 dict def ellipsedict /mtrx matrix put ",
    "/ellipse { ellipsedict begin /endangle exch def /startangle exch def /yrad exch def /xrad "
    "exch def /y exch def /x exch def",
    "/savematrix mtrx currentmatrix def x y translate xrad yrad scale 0 0 1 startangle endangle "
    "arc savematrix setmatrix end } def",
    "/fm { [1 0 0 1 0 0]scale exch[1 0 0 1 0 0] rotate [1 0 0 1 0 0] concatmatrix [1 0 0 -1 0 "
    "0] [1 0 0 1 0 0] concatmatrix } bd",
    "/ifm { [1 0 0.25 1 0 0] 4 1 roll fm [1 0 0 1 0 0]concatmatrix } bd",
    "/MF { exch selectfont } bd /rgb { setrgbcolor } bd /ed { exch def } bd ",
    "/DP { 25 dict begin /ph ed /pw ed /pp ed /ps ed /pi[-1 0 0 1 0 0]def /PatternType 1 def "
    "/PaintType 1 def /TilingType 1 def",
    "/BBox [0 0 pw ph] def /XStep pw def /YStep ph def /PaintProc { pop pdx pdy translate pp } "
    "def",
    "currentdict pi makepattern setpattern } def",
    "/pdx 0 def /pdy 0 def",
    "/DrawStamp { /pattern ed /blue ed /green ed /red ed /WMpat save def red green blue rgb "
    "pattern",
    "{ 32 32 scale OEMDEV.bBkGrnd {8 8} {32 32} ifelse true [8 0 0 -8 0 8] { ps } imagemask } "
    "bind 32 32 DP cvx exec",
    "/svc ed /shc ed /sh ed /sw ed /mode ed newpath /mw sw 1.2 mul def /mh sh 1.5 mul def mh "
    "0.06 mul setlinewidth [] 0 setdash",
    "mode 1 eq { pop pop } if",
    "mode 2 eq { shc svc translate mw mh div dup 0.7 gt exch 1.43 lt and { /mh mw def } if mw 2 "
    "div mh 2 div 0 360 ellipse } if",
    "mode 3 eq { shc mw 2 div sub svc mh 2 div sub translate moveto 0 mh rlineto mw 0 rlineto 0 "
    "mh neg rlineto } if",
    "mode 4 eq { shc mw 2 div sub svc mh 2 div sub translate",
    "/SemicircleRadius mh 2 div def exch SemicircleRadius add exch mh add moveto",
    "currentpoint SemicircleRadius sub SemicircleRadius 90 270 arc mw mh sub 0 rlineto",
    "currentpoint SemicircleRadius add SemicircleRadius -90 90 arc } if",
    "closepath stroke end WMpat restore } bd",
    "/showbold { 1 copy 2 copy gsave sBdx 0 rmoveto show grestore",
    "gsave 0 sBdx rmoveto show grestore gsave sBdx sBdx rmoveto show grestore show } bd",
    "/RunDrawStamp { WMARKINFO.wFrame StrWidth StrHeight StrHorizonCentre StrVerticalCentre "
    "WMARKINFO.szWmkStr",
    "WMARKINFO.nStyle 3 eq WMARKINFO.nStyle 4 eq or { /sBdx WMARKINFO.wSize 6 div def "
    "/showbold } { /show } ifelse",
    "WMARKINFO.myRed WMARKINFO.myGreen WMARKINFO.myBlue OEMDEV.bBkGrnd { <CC339966669933CC> } { "
    "<FFFFFFFFFFFFFFFF> } ifelse",
    "DrawStamp } bd",
    "%%EndFeature",
};

// The stamp's body: takes the text line's and the parameter line's values (the last one
// first), measures the text, and draws the stamp once or repeated over the page. Lines 20 to
// 24 end with LF alone.
struct BodyLine {
    // One line of PostScript, without its line end.
    const char* text;
    // The line end written after the text, kCrLf or kLf.
    const char* end;
};

// The first four lines pop, in this order: the three flags, frame, y, x, angle, the blue, green
// and red components, size, style, font name and text. That is the reverse of the order in which
// they are pushed.
constexpr BodyLine kStampBody[] = {
    {"/LATIN1 ed /OEMDEV.bMultiStamp ed /OEMDEV.bBkGrnd ed", kCrLf},
    {"/WMARKINFO.wFrame ed /WMARKINFO.ptStrPOS.y ed /WMARKINFO.ptStrPOS.x ed", kCrLf},
    {"/WMARKINFO.nAngle ed /WMARKINFO.myBlue ed /WMARKINFO.myGreen ed /WMARKINFO.myRed ed", kCrLf},
    {"/WMARKINFO.wSize ed /WMARKINFO.nStyle ed /WMARKINFO.myFontName ed /WMARKINFO.szWmkStr ed",
     kCrLf},
    {"gsave 0 WMARKINFO.wSize 100 mul 12 div dup WMARKINFO.nStyle 2 eq WMARKINFO.nStyle 4 eq or",
     kCrLf},
    {"{ ifm } { fm } ifelse", kCrLf},
    {"LATIN1 { WMARKINFO.myFontName findfont dup length dict begin", kCrLf},
    {"{ 1 index /FID ne {def} {pop pop} ifelse } forall", kCrLf},
    {"/Encoding ISOLatin1Encoding def currentdict end", kCrLf},
    {"/WMKQWM-ISOLatin1 exch definefont pop /WMKQWM-ISOLatin1 MF }", kCrLf},
    {"{ WMARKINFO.myFontName MF } ifelse", kCrLf},
    {"gsave newpath 0 0 moveto WMARKINFO.szWmkStr true charpath flattenpath pathbbox", kCrLf},
    {"4 copy 3 -1 roll sub abs /StrHeight ed sub abs /StrWidth ed", kCrLf},
    {"3 -1 roll add 2 div /StrVerticalCentre ed add 2 div /StrHorizonCentre ed grestore", kCrLf},
    {"clippath pathbbox", kCrLf},
    {"/PrintableMaxY exch abs def /PrintableMaxX exch abs def", kCrLf},
    {"/PrintableMinY exch abs def /PrintableMinX exch abs def", kCrLf},
    {"WMARKINFO.nAngle neg rotate /MarkWidth WMARKINFO.wFrame 1 eq {StrWidth StrHeight add def}",
     kCrLf},
    {"{StrWidth StrHeight add 1.18 mul def} ifelse /MarkHeight StrHeight 2.0 mul def", kCrLf},
    {"OEMDEV.bMultiStamp {", kLf},
    {"WMARKINFO.wFrame 1 eq{ clippath pathbbox /MaxY ed /MaxX ed /MinY ed /MinX ed", kLf},
    {"MinY MarkHeight 2 div add MarkHeight MaxY MarkHeight 2 div add { MinX MarkWidth MaxX { 1 "
     "index 2 copy moveto RunDrawStamp }for pop } bind for }if",
     kLf},
    {"WMARKINFO.wFrame 1 gt{ clippath pathbbox /MaxY ed /MaxX ed /MinY ed /MinX ed", kLf},
    {"MinY MarkHeight 1.333 div add MarkHeight MaxY MarkHeight 1.333 div add { MinX MarkWidth 10 "
     "div add MarkWidth MaxX { 1 index 2 copy moveto RunDrawStamp }for pop } bind for }if }",
     kLf},
    {"{ StrHorizonCentre neg StrVerticalCentre neg translate", kCrLf},
    {"/wmXMove PrintableMaxX PrintableMinX lt { PrintableMaxX } {PrintableMinX } ifelse "
     "WMARKINFO.ptStrPOS.x mul 100 div def",
     kCrLf},
    {"/wmYMove PrintableMaxY PrintableMinY lt { PrintableMaxY } {PrintableMinY } ifelse "
     "WMARKINFO.ptStrPOS.y mul 100 div def",
     kCrLf},
    {"WMARKINFO.nAngle cos wmXMove mul WMARKINFO.nAngle sin wmYMove mul neg add", kCrLf},
    {"WMARKINFO.nAngle sin wmXMove mul WMARKINFO.nAngle cos wmYMove mul add", kCrLf},
    {"2 copy moveto RunDrawStamp } ifelse grestore", kCrLf},
};

// The stamp's text in the system code page, at most this many bytes.
constexpr size_t kTextBytes = 63;

// A PostScript boolean literal for the parameter line.
const char* Flag(bool value) {
    return value ? "true" : "false";
}

// Frames 1 none, 2 circle, 3 box, 4 box with round ends; the procedures draw no other and
// would leave the stamp's position on the stack.
int32_t FrameOf(const WatermarkRecord& mark) {
    // Any other value, such as 0 or 5, becomes kWatermarkFrameNone.
    uint16_t frame = mark.Frame;
    return frame >= 1 && frame <= 4 ? frame : kWatermarkFrameNone;
}

// The page geometry: the coordinate system of the printable area in device pixels, with
// the origin in its centre, clipped to it.
void EmitStampGeometry(const JobContext& job, SpoolWriter& out) {
    const RenderPluginPdev& pdev = *job.pdev;
    const DocSettings& settings = *job.settings;
    bool landscape = IsLandscape(*job.devmode);
    // The printable area in device pixels is the page less the printable offset on both sides, so
    // a 4960-pixel page with an offset of 100 gives 4760.
    int32_t width = pdev.PageWidth - 2 * pdev.PrintableOffsetX;
    int32_t height = pdev.PageHeight - 2 * pdev.PrintableOffsetY;
    // In landscape the area's width and height swap.
    int32_t pw = landscape ? height : width;
    int32_t ph = landscape ? width : height;
    // The printable area's far edge from the page origin, measured along the page height, or along
    // the page width in landscape; only the portrait matrix uses it.
    int32_t hh = landscape ? pdev.PageWidth - pdev.PrintableOffsetX
                           : pdev.PageHeight - pdev.PrintableOffsetY;
    // Each dimension goes from pixels to points (times 72, divided by the resolution, rounded) and
    // is halved, which moves the origin to the area's centre; 4760 pixels at 600 dpi gives 571.2,
    // rounded to 571, giving 285.5. The y move is multiplied by -1 in portrait.
    out.Format("%d 72 mul %d div round 2 div %d 72 mul %d div round 2 div %d mul translate\n", pw,
               ResolutionX(settings), ph, ResolutionY(settings), landscape ? 1 : -1);
    // The output paper's margin becomes the translation part of the matrix in both orientations.
    int32_t a = PaperMargin(settings.OutPaperSize);
    if (landscape)
        out.Format("[0 0.12 0.12 0 %d %d] concat\n", a, a);
    else
        out.Format("[0.12 0 0 -0.12 %d %d 72 mul %d div round] concat\n", a, hh,
                   ResolutionY(settings));
    // The clip rectangle starts half the area back from the new origin, so it is centred on it;
    // the body's clippath pathbbox later reads this clip as the printable bounds.
    if (landscape)
        out.Format("%d -2 div %d -2 div %d %d rectclip\n", ph, pw, ph, pw);
    else
        out.Format("%d -2 div %d -2 div %d %d rectclip\n", pw, ph, pw, ph);
}

// A text field of the watermark record, copied out of the packed record.
using MarkText = WCHAR[ARRAYSIZE(WatermarkRecord::Text)];

// Copying the field's bytes, found by offset, gives an aligned local array wherever the field sits
// in the packed record.
void ReadMarkText(const DocSettings& settings, size_t offset, MarkText& text) {
    std::memcpy(text, reinterpret_cast<const BYTE*>(&settings) + offset, sizeof text);
}

void EmitStampText(const DocSettings& settings, SpoolWriter& out) {
    MarkText mark;
    ReadMarkText(settings, offsetof(DocSettings, WatermarkRecord.Text), mark);
    char text[kTextBytes + 1];
    // BoundedLength stops at the field's size when no terminator is found, and at most 63 bytes of
    // converted text are kept.
    size_t length = WideToAnsi(mark, BoundedLength(mark, ARRAYSIZE(mark)), text, kTextBytes);
    // The text goes out as a PostScript hex string, so every byte, a parenthesis or backslash
    // included, passes as data: "AB" becomes <4142>.
    out.Text("<");
    for (size_t i = 0; i < length; ++i)
        out.Format("%02X", static_cast<unsigned char>(text[i]));
    out.Text(">\r\n");
}

// A colour component as a fraction with two decimals: 255 is 1.00, 128 is 0.50.
void EmitComponent(SpoolWriter& out, uint32_t color, int shift) {
    // The byte after the shift scales to 0..100 by integer division: 128 gives 12800 / 255 = 50,
    // written as 0.50.
    int value = static_cast<int>((color >> shift) & 0xFF) * 100 / 255;
    out.Format(" %d.%02d", value / 100, value % 100);
}

void EmitStampParameters(const DocSettings& settings, SpoolWriter& out) {
    const WatermarkRecord& mark = settings.WatermarkRecord;
    MarkText face;
    ReadMarkText(settings, offsetof(DocSettings, WatermarkRecord.FontFace), face);
    // The style stays 1 unless ChooseResidentFont writes another value through the pointer.
    int style = 1;
    const ResidentFontEntry& font = ChooseResidentFont(face, mark.Style, &style);
    // The font's PostScript name goes out as a literal name, which the body stores as myFontName.
    out.Format("/%s %d %d", font.PsName, style, mark.PointSize);
    // The bytes at shifts 0, 8 and 16 are pushed first to last, so the body stores them as myRed,
    // myGreen and myBlue.
    EmitComponent(out, mark.Color, 0);
    EmitComponent(out, mark.Color, 8);
    EmitComponent(out, mark.Color, 16);
    // The y position is negated as a long long, so the negation cannot overflow the field's own
    // type.
    long long y = mark.PositionY;
    // The last three values become bBkGrnd, bMultiStamp and LATIN1. When LATIN1 is true, the body
    // re-encodes the font to ISOLatin1Encoding before selecting it.
    out.Format(" %d %d %lld %d %s %s %s\r\n", mark.Angle, mark.PositionX, -y, FrameOf(mark),
               Flag(settings.WM_Transparent), Flag(settings.WM_Repeat), Flag(font.Reencode == 1));
}

} // namespace

// The lines hold no line end of their own, so each one is followed by CRLF.
void EmitWatermarkProcSet(SpoolWriter& out) {
    for (const char* line : kProcSet) {
        out.Text(line);
        out.Text(kCrLf);
    }
}

void EmitWatermarkStamp(const JobContext& job, SpoolWriter& out) {
    const DocSettings& settings = *job.settings;
    // A page is skipped when the watermark number is 0, or when only the first page carries the
    // watermark and the page count is not 1.
    if (settings.Watermark == 0 || (settings.WM_FirstPage == 1 && job.pdev->DocumentPageCount != 1))
        return;
    int32_t nup = job.pdev->NupCode;
    // For an N-up code other than 0 and the booklet code, the stamp is drawn in the current
    // matrix. Otherwise the matrix is reset and the page's rotation and fit scale are applied
    // again first.
    if (nup != 0 && nup != kNupBooklet) {
        out.Text("\n:\n");
    } else {
        out.Text("\n:\ninitmatrix\n");
        EmitRotate180(job, out);
        EmitFitScale(job, out);
    }
    // The geometry must come before the body, whose clippath pathbbox reads the clip it sets. The
    // text must come before the parameters, since the text is popped last.
    EmitStampGeometry(job, out);
    EmitStampText(settings, out);
    EmitStampParameters(settings, out);
    // Each body line is written with its own line end.
    for (const BodyLine& line : kStampBody) {
        out.Text(line.text);
        out.Text(line.end);
    }
    out.Text(";\n");
}
