/*
 * Writes a PostScript resource that searches userdict for a dictionary defining definenup, begins
 * that dictionary and redefines its N-up procedures there. EmitNupResource writes the shared lines
 * of kHead first, then the five lines of the page order that LinesOfOrder picks from the device's
 * NupOrder, and then closes the resource, the dictionary and the conditional. Every line goes
 * through Line, so each one ends with kCrLf. Nothing is written unless NupCode is 1 to 5, the same
 * range that IsNup and NupPagesPerSide accept.
 */
#include "nup_resource.h"

namespace {

// Lines 1 to 26: the search for the driver's N-up dictionary, the state of the layout, and
// the procedures that start a sheet and a page.
constexpr const char* kHead[] = {
    "userdict {dup type /dicttype eq {exch pop dup /definenup known {begin exit}",
    "{pop} ifelse}{pop pop} ifelse} forall",
    "/definenup where {",
    "%%BeginResource: file Pscript_Nup 5.0 0",
    "U `/realshowpage 0 d/$m matrix d/nx_nup 0 d/ny_nup 0 d/pagew_nup 0 d/pageh_nup",
    "0 d/paperw_nup 0 d/paperh_nup 0 d/nups 0 d/pgx_nup 0 d/pgy_nup 0 d",
    "/papermarg_nup 1 d/pagemarg_nup 10 d/framenup T d/nupv 8 array d/xoffset 0 d",
    "/yoffset 0 d/borderlinewidth 0 d/nupangle 0 d E/definenup{/LH/nupshowpage ld",
    "nupv astore !/pgx_nup 0 store/pgy_nup 0 store}bd/startnup{! ! nupv aload !",
    "/ny_nup ~ store/nx_nup ~ store/pageh_nup ~ store/pagew_nup ~ store ! @/nupangle",
    "~ store R/borderlinewidth ~ store/pgy_nup ~ store/pgx_nup ~ store clippath/nups",
    "pathbbox 3 -1 $ sub papermarg_nup sub ny_nup V pagemarg_nup sub pageh_nup V ~ 3",
    "-1 $ sub papermarg_nup sub nx_nup V pagemarg_nup sub pagew_nup V 2 copy gt{~}if",
    "! store nups @ +S/paperw_nup pagew_nup pagemarg_nup nups V add store/paperh_nup",
    "pageh_nup pagemarg_nup nups V add store pathbbox $m aload ! pagemarg_nup nups V",
    "@ 8 ^ 11 ^ sub paperh_nup ny_nup mul sub add 2 V ~ 9 ^ 12 ^ sub paperw_nup",
    "nx_nup mul sub add 2 V 7 ^ 0 eq{8 -4 $ 4 2 $ 8 4 $}if 8 -2 $ add 0 gt{9}{neg 7}",
    "? ^ add 4 -1 $ sub ~ 5 -2 $ add 0 gt{5}{neg 3}? ^ add 3 -1 $ sub 2 copy/yoffset",
    "~ store/xoffset ~ store + ! ! ! !/paperw_nup paperw_nup paperh_nup $m",
    "idtransform abs/paperh_nup ~ store abs store/pagew_nup pagew_nup pageh_nup $m",
    "idtransform abs/pageh_nup ~ store abs store $m 0 get abs $m 1 get abs lt{",
    "/nx_nup ny_nup/ny_nup nx_nup store store}if borderlinewidth 0 gt{.48 nups V @",
    "/borderlinewidth ~ store Lw}{/framenup F d}? $m concat pgx_nup paperw_nup mul",
    "pgy_nup paperh_nup mul + $m matrix invertmatrix concat N startpage}bd/reinitnup",
    "{startnup}bd/startpage{: 0 0 $m transform pagew_nup pageh_nup $m dtransform rc}",
    "bd/realshowpage/LH ld/nupshowpage{; $m concat framenup{pagemarg_nup 2 V nups V",
};

// Lines 27 to 31: the step from one page of a sheet to the next, and the end of a sheet, in
// the device's page order.
struct OrderLines {
    // Each order has exactly five lines. The first line of every set continues the nupshowpage
    // procedure that kHead's last line leaves open, so a set must follow kHead directly and must
    // keep its closing braces in step with it.
    const char* lines[5];
};

// Steps pgx_nup down by one. When it reaches -1, it wraps to nx_nup minus 1 and pgy_nup moves up
// by one, wrapping to 0 at ny_nup.
constexpr OrderLines kRightToLeft = {{
    "@ $m idtransform abs neg ~ abs neg ~ paperw_nup paperh_nup rs}if/pgx_nup",
    "pgx_nup 1 sub @ -1 eq{! nx_nup 1 sub store paperw_nup nx_nup 1 sub mul/pgy_nup",
    "pgy_nup 1 add @ ny_nup eq{! 0 store paperh_nup 1 ny_nup sub mul}{store",
    "paperh_nup}?}{store paperw_nup neg 0}? + $m matrix invertmatrix concat",
    "startpage}bd/finalpage{; realshowpage/LH/realshowpage ld}bd",
}};

// Steps pgy_nup down, wrapping from -1 to ny_nup minus 1, and then steps pgx_nup up. kOrder5 steps
// pgy_nup up and then pgx_nup up. kOrder7 steps pgy_nup up and then pgx_nup down.
constexpr OrderLines kOrder3 = {{
    "@ $m idtransform abs neg ~ abs neg ~ paperw_nup paperh_nup rs}if/pgy_nup",
    "pgy_nup 1 sub @ -1 eq{! ny_nup 1 sub store paperh_nup ny_nup 1 sub mul/pgx_nup",
    "pgx_nup 1 add @ nx_nup eq{! 0 store paperw_nup 1 nx_nup sub mul}{store paperw_nup}?}",
    "{store 0 paperh_nup neg}? + $m matrix invertmatrix concat startpage}bd",
    "/finalpage{; realshowpage/LH/realshowpage ld}bd",
}};

constexpr OrderLines kOrder5 = {{
    "@ $m idtransform abs neg ~ abs neg ~ paperw_nup paperh_nup rs}if/pgy_nup",
    "pgy_nup 1 add @ ny_nup eq{! 0 store paperh_nup 1 ny_nup sub mul/pgx_nup pgx_nup",
    "1 add @ nx_nup eq{! 0 store paperw_nup 1 nx_nup sub mul}{store paperw_nup}?}",
    "{store paperh_nup 0}? ~ + $m matrix invertmatrix concat startpage}bd/finalpage{",
    "; realshowpage/LH/realshowpage ld}bd",
}};

constexpr OrderLines kOrder7 = {{
    "@ $m idtransform abs neg ~ abs neg ~ paperw_nup paperh_nup rs}if/pgy_nup",
    "pgy_nup 1 add @ ny_nup eq{! 0 store paperh_nup 1 ny_nup sub mul/pgx_nup pgx_nup",
    "1 sub @ -1 eq{! nx_nup 1 sub store paperw_nup nx_nup 1 sub mul}{store",
    "paperw_nup neg}?}{store paperh_nup 0}? ~ + $m matrix invertmatrix concat",
    "startpage}bd/finalpage{; realshowpage/LH/realshowpage ld}bd",
}};

// Steps pgx_nup up, wrapping to 0 at nx_nup, and then steps pgy_nup up. Every unlisted order value
// uses these lines.
constexpr OrderLines kLeftToRight = {{
    "@ $m idtransform abs neg ~ abs neg ~ paperw_nup paperh_nup rs}if/pgx_nup",
    "pgx_nup 1 add @ nx_nup eq{! 0 store paperw_nup 1 nx_nup sub mul/pgy_nup pgy_nup",
    "1 add @ ny_nup eq{! 0 store paperh_nup 1 ny_nup sub mul}{store paperh_nup}?}",
    "{store paperw_nup 0}? + $m matrix invertmatrix concat startpage}bd/finalpage{;",
    "realshowpage/LH/realshowpage ld}bd",
}};

// Orders 1 and 6 share one set of lines; 0, 2, 4 and any other value fall to left-to-right.
// EmitNupStart in page_setup.cpp chooses the starting column or row from the same order values, so
// the two switches must change together.
const OrderLines& LinesOfOrder(int32_t order) {
    switch (order) {
    case 1:
    case 6:
        return kRightToLeft;
    case 3:
        return kOrder3;
    case 5:
        return kOrder5;
    case 7:
        return kOrder7;
    default:
        return kLeftToRight;
    }
}

// Writes one resource line followed by CR LF.
void Line(SpoolWriter& out, const char* text) {
    out.Text(text);
    out.Text(kCrLf);
}

} // namespace

void EmitNupResource(const JobContext& job, SpoolWriter& out) {
    if (job.pdev->NupCode < 1 || job.pdev->NupCode > 5)
        return;
    for (const char* line : kHead)
        Line(out, line);
    for (const char* line : LinesOfOrder(job.pdev->NupOrder).lines)
        Line(out, line);
    // Closes, in turn, the resource opened in kHead, the dictionary that the search began, and the
    // brace of "/definenup where {".
    Line(out, "%%EndResource");
    Line(out, "end");
    Line(out, "} if");
}
